#include "report/Listados.h"

#include "report/TextosReporte.h"

#include <string>

namespace kiv {

namespace {

const std::string& Etiqueta(const TListaNombres& nombresFilas, std::int32_t id)
{
    static const std::string columnas = textos_reporte::kColumnas;
    static const std::string decision = textos_reporte::kVariablesDecision;
    if (id == -2) return decision;
    if (id == -1) return columnas;
    return nombresFilas[id];
}

} // namespace

void MostrarLista(Reporte& reporte, std::string_view titulo, const TListaNombres& lista)
{
    reporte.AgregarLinea(std::string(titulo) + '\r');
    for (std::int32_t i = 0; i < lista.Count(); ++i) reporte.AgregarLinea(lista[i]);
    reporte.AgregarLinea("");
}

void MostrarFila(Reporte& reporte, const TListaNombres& nombresFilas, const TListaNombres& nombresColumnas,
                 const TFila& fila)
{
    reporte.AgregarLinea(Etiqueta(nombresFilas, fila.Id()));
    if (fila.Count() == 0) reporte.AgregarLinea(textos_reporte::kFilaVacia);
    for (const TElemento& e : fila.Elementos())
        reporte.AgregarLinea(std::to_string(e.Valor) + ' ' + nombresColumnas[e.Clave]);
    reporte.AgregarLinea("");
}

void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const TMatriz& matriz)
{
    reporte.AgregarLinea(std::string(textos_reporte::kAnchoRegla, textos_reporte::kReglaMatriz));
    reporte.AgregarLinea(titulo);
    if (matriz.NumFilas() == 0) {
        reporte.AgregarLinea(textos_reporte::kMatrizVacia);
        reporte.AgregarLinea("");
        return;
    }
    MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Columnas());
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Fila(i));
}

} // namespace kiv
