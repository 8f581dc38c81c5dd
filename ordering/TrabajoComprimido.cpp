/*
 * Leaves the incidence as read and records removals beside it: a flag per row and column, a count
 * of entries left per row, and tallies of the rows still in and of the empty ones among them.
 * QuitarColumna lowers the counts and passes emptied rows to QuitarFila, which keeps both tallies
 * right. Devolver reads the flags to build a matrix from what remains.
 */
#include "ordering/TrabajoComprimido.h"

#include <utility>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace kiv {

TrabajoComprimido::TrabajoComprimido(const TMatriz& matriz) : TrabajoComprimido(Incidencia(matriz)) {}

TrabajoComprimido::TrabajoComprimido(Incidencia incidencia)
    : incidencia_(std::move(incidencia)), filaFuera_(U(incidencia_.NumFilas()), 0),
      columnaFuera_(U(incidencia_.NumColumnas()), 0), largo_(U(incidencia_.NumFilas())),
      filasDentro_(incidencia_.NumFilas())
{
    for (std::int32_t f = 0; f < incidencia_.NumFilas(); ++f) {
        largo_[U(f)] = incidencia_.Largo(f);
        if (largo_[U(f)] == 0) ++vacias_;
    }
}

void TrabajoComprimido::QuitarFila(std::int32_t f)
{
    filaFuera_[U(f)] = 1;
    --filasDentro_;
    // `vacias_` covers rows still in, so an empty row leaves that tally too. A second call for the
    // same row would lower the tallies again; QuitarColumna checks FilaFuera first.
    if (largo_[U(f)] == 0) --vacias_;
}

std::int32_t TrabajoComprimido::QuitarColumna(std::int32_t c, std::vector<std::int32_t>& quedanUnica)
{
    columnaFuera_[U(c)] = 1;
    std::int32_t salen = 0;
    for (const std::int32_t f : incidencia_.FilasDeColumna(c)) {
        if (FilaFuera(f)) continue;
        // Reports a row once, when it falls from 2 entries to 1; a row that began with one is not
        // reported.
        if (--largo_[U(f)] == 1) quedanUnica.push_back(f);
        else if (largo_[U(f)] == 0) ++vacias_;
    }
    // As the matrix does: rows without entries leave, those that were
    // empty before too.
    if (vacias_ > 0)
        for (std::int32_t f = 0; f < NumFilas(); ++f)
            if (!FilaFuera(f) && largo_[U(f)] == 0) QuitarFila(f), ++salen;
    return salen;
}

void TrabajoComprimido::Devolver(TMatriz& matriz) const
{
    TMatriz devuelta;
    std::unordered_set<std::int32_t> claves;
    std::int32_t menorId = -4; // below the reserved Ids
    std::vector<TFila> filas;
    for (std::int32_t f = 0; f < NumFilas(); ++f) {
        if (FilaFuera(f)) continue;
        TFila& fila = filas.emplace_back(incidencia_.Id(f));
        const std::span<const std::int32_t> columnas = incidencia_.Columnas(f);
        const std::span<const TElemento> elementos = incidencia_.Elementos(f);
        for (std::size_t j = 0; j < columnas.size(); ++j)
            if (!ColumnaFuera(columnas[j])) {
                fila.Agregar(elementos[j]);
                claves.insert(elementos[j].Clave);
            }
        // With no Id below -4 the temporary row gets -5, which no row still in has.
        menorId = std::min(menorId, fila.Id());
    }
    if (!filas.empty()) {
        // A row first, holding the keys still in in the old `Columnas` order,
        // fixes that order for the rows that follow; it leaves at once.
        TFila orden(SumarSinDesborde(menorId, -1));
        // The set only answers membership; the order comes from `matriz`, so that is overwritten
        // last.
        for (const TElemento& c : matriz.Columnas().Elementos())
            if (claves.contains(c.Clave)) orden.Agregar({c.Clave, 1});
        devuelta.AgregarFila(std::move(orden));
        for (TFila& fila : filas) devuelta.AgregarFila(std::move(fila));
        devuelta.QuitarFila(SumarSinDesborde(menorId, -1));
    }
    matriz = std::move(devuelta);
}

} // namespace kiv
