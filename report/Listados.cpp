/*
 * Turns name lists, rows and matrices into report lines. The matrix listings share one path:
 * MostrarRegla writes the heading and tells whether to stop there, then the column totals and each
 * row go through MostrarEntradas under a label from Etiqueta. The overloads differ in where the
 * totals come from: two read them from the matrix given, while MostrarFilas has them counted from
 * the chosen rows.
 */
#include "report/Listados.h"

#include "core/NumeracionClaves.h"
#include "report/TextosReporte.h"

#include <charconv>
#include <string>
#include <vector>

namespace kiv {

namespace {

const std::string& Etiqueta(const TListaNombres& nombresFilas, std::int32_t id)
{
    // Static because the function returns a reference: the reserved Ids have no entry in the list
    // to refer to, and a local string would be gone on return.
    static const std::string columnas = textos_reporte::kColumnas;
    static const std::string decision = textos_reporte::kVariablesDecision;
    if (id == -2) return decision;
    if (id == -1) return columnas;
    return nombresFilas[id];
}

// The lines of a row with the given label and entries.
void MostrarEntradas(Reporte& reporte, const std::string& etiqueta, const TListaNombres& nombresColumnas,
                     std::span<const TElemento> elementos)
{
    reporte.AgregarLinea(etiqueta);
    if (elementos.empty()) reporte.AgregarLinea(textos_reporte::kFilaVacia);
    // One buffer for every line: a plant's listing has millions of them.
    std::string linea;
    for (const TElemento& e : elementos) {
        char numero[16];
        // to_chars writes no terminating zero, so the end it returns is what bounds the digits in
        // the assign below.
        const auto fin = std::to_chars(numero, numero + sizeof numero, e.Valor).ptr;
        // Looked up before the line is put together, so a key outside the list raises its error
        // with the label and the earlier entries written, but nothing of this entry.
        const std::string& nombre = nombresColumnas[e.Clave];
        linea.assign(numero, fin);
        linea.push_back(' ');
        linea.append(nombre);
        reporte.AgregarLinea(linea);
    }
    reporte.AgregarLinea("");
}

// The rule and the title; for a matrix without rows also its empty-matrix
// lines, and true then.
bool MostrarRegla(Reporte& reporte, std::string_view titulo, bool vacia)
{
    reporte.AgregarLinea(std::string(textos_reporte::kAnchoRegla, textos_reporte::kReglaMatriz));
    reporte.AgregarLinea(titulo);
    if (!vacia) return false;
    reporte.AgregarLinea(textos_reporte::kMatrizVacia);
    reporte.AgregarLinea("");
    return true;
}

// The `Columnas` of a copy of the rows at `posiciones`, in that order.
std::vector<TElemento> ColumnasDeLasFilas(const TMatriz& matriz, std::span<const std::int32_t> posiciones)
{
    NumeracionClaves numeracion(ClavesDe(matriz.Columnas().Elementos()));
    std::vector<TElemento> columnas;
    for (const std::int32_t p : posiciones)
        for (const TElemento& e : matriz.Fila(p).Elementos()) {
            const std::int32_t n = numeracion.Numero(e.Clave);
            // Relies on Numero giving 0, 1, 2 and so on in the order keys are first asked for: a
            // number equal to the size is a new key and gets its slot here, a smaller one finds
            // its slot. Rows with keys 7, 3 and then 3, 9 give 7, 3, 9 with counts 1, 2, 1. A
            // position listed twice is counted twice.
            if (n == static_cast<std::int32_t>(columnas.size())) columnas.push_back({e.Clave, 0});
            ++columnas[static_cast<std::size_t>(n)].Valor;
        }
    return columnas;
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
    MostrarEntradas(reporte, Etiqueta(nombresFilas, fila.Id()), nombresColumnas, fila.Elementos());
}

void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const TMatriz& matriz)
{
    if (MostrarRegla(reporte, titulo, matriz.NumFilas() == 0)) return;
    // `Columnas` is itself a row here, labelled through its own Id; the other two listings hold
    // bare entries and pass -1 themselves.
    MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Columnas());
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        MostrarFila(reporte, nombresFilas, nombresColumnas, matriz.Fila(i));
}

void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const MatrizListada& matriz)
{
    if (MostrarRegla(reporte, titulo, matriz.NumFilas() == 0)) return;
    MostrarEntradas(reporte, Etiqueta(nombresFilas, -1), nombresColumnas, matriz.columnas);
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        MostrarEntradas(reporte, Etiqueta(nombresFilas, matriz.ids[static_cast<std::size_t>(i)]), nombresColumnas,
                        matriz.Fila(i));
}

void MostrarFilas(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                  const TListaNombres& nombresColumnas, const TMatriz& matriz, std::span<const std::int32_t> posiciones)
{
    if (MostrarRegla(reporte, titulo, posiciones.empty())) return;
    // The temporary vector lives until the call ends, so the span over it stays valid throughout.
    MostrarEntradas(reporte, Etiqueta(nombresFilas, -1), nombresColumnas, ColumnasDeLasFilas(matriz, posiciones));
    for (const std::int32_t p : posiciones) {
        const TFila& fila = matriz.Fila(p);
        MostrarEntradas(reporte, Etiqueta(nombresFilas, fila.Id()), nombresColumnas, fila.Elementos());
    }
}

} // namespace kiv
