// The smallest square block search of the ordering by diagonalized matrix:
// a set of functions that among themselves hold exactly as many distinct
// variables as there are functions.
#pragma once

#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"

#include <cstdint>
#include <vector>

namespace kiv {

// Column positions of one trial, strictly decreasing: element 0 is the
// largest. -1 in element 0 marks a vector not filled yet.
using TVector = std::vector<std::int32_t>;

// Steps `posiciones` (length k, 1 <= k <= total, positions 0 .. total-1) to
// the next k-combination. From the marker it yields (k-1, ..., 1, 0) first
// and then every combination once, in lexicographic order of the positions
// read in ascending order, (total-1, ..., total-k) last. Returns false, and
// leaves the vector unchanged, when it already held the last one.
// Cost: O(k) per call.
bool SiguienteCombinacion(std::int32_t total, TVector& posiciones);

// Finds the first square block of `matriz` in a fixed order of trials and
// copies its rows (with their current entries, in `matriz`'s row order) into
// `bloque`, whose `Columnas` then hold the block's variables with their
// counts. `matriz` is only read and must hold at least one row (with none
// the result is kInconsistente); `bloque` must be empty on entry.
//
// Order of trials: for each size n from the shortest row's entry count up to
// `matriz`'s column count, the candidates are the rows with at most n
// entries. If they cannot all be matched to distinct columns (some of them
// hold fewer columns among themselves than they are, as when they hold more
// rows than columns) the search stops with kInconsistente; if they hold at
// least n rows, then for each k from n up to their column count every
// k-combination of their `Columnas` positions (SiguienteCombinacion order) is
// tried: the candidates all of whose columns were chosen form the trial's
// block, which wins when it is non-empty and square. So smaller n wins over
// larger, then smaller k, then the earlier combination, and a block may have
// fewer columns than were chosen.
//
// Returns kExito with the block in `bloque`, or kInconsistente with `bloque`
// empty when no square block can be taken. Never returns kErrorEnDatos.
//
// BuscarBloque gives, for every input, the block of that order of trials
// without walking it: when all rows can be matched to distinct columns the
// block is a strongly connected component of the matching's graph
// (BusquedaIncremental explains which one), found in near-linear time.
// Otherwise the sizes are taken one by one: each is settled the same way on
// its candidates, and the first whose candidates cannot be matched ends the
// search. Cost: a matching per size at worst.
//
// `interrupcion`, when given, is polled at every size (EOrdenacionCancelada
// stops the search); it changes no result.
TResultado BuscarBloque(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion = nullptr);

// The order of trials walked literally: the reference that BuscarBloque is
// checked against. For each n it may try every combination of the C
// candidate columns of size n or more, up to 2^C trials, and each trial
// copies the whole candidate matrix and removes k columns from the copy; it
// is practical only for small matrices.
TResultado BuscarBloqueReferencia(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion = nullptr);

// The sizes of the order of trials one by one, each settled by a matching of
// its candidates, as BuscarBloque does when not every row can be matched.
TResultado BuscarBloquePorTamanos(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion = nullptr);

// Appends to `bloquesFunciones` a row with Id `numero` and one entry per row
// of `bloque`, in order (Clave = the row's Id, Valor = its entry count), and
// to `bloquesVariables` a row with Id `numero` and one entry per entry of
// `bloque`'s `Columnas`, in order (Clave = the column, Valor = its count).
// A `numero` already present raises EElementoDuplicado ("Error en isertar
// fila.").
void RegistrarBloque(std::int32_t numero, const TMatriz& bloque, TMatriz& bloquesFunciones, TMatriz& bloquesVariables);

} // namespace kiv
