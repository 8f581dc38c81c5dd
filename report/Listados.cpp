#include "Listados.h"

#include <string>

namespace kiv {

namespace {

const std::string& Etiqueta(const TListaNombres& nombresFilas, std::int32_t id)
{
    static const std::string columnas = "Columnas";
    static const std::string decision = "Variables de decisi\xF3n";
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
    if (fila.Count() == 0) reporte.AgregarLinea("Fila vac\xED" "a.");
    for (const TElemento& e : fila.Elementos())
        reporte.AgregarLinea(std::to_string(e.Valor) + ' ' + nombresColumnas[e.Clave]);
    reporte.AgregarLinea("");
}

void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const TMatriz& matriz)
{
    reporte.AgregarLinea(std::string(62, '-'));
    reporte.AgregarLinea(titulo);
    if (matriz.NumFilas() == 0) {
        reporte.AgregarLinea("Matriz vac\xED" "a.");
        reporte.AgregarLinea("");
        return;
    }
    MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Columnas());
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Fila(i));
}

} // namespace kiv
