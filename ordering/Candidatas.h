// Candidate ranking of the heuristic selection: which functions of the work
// matrix qualify for an occurrence count, in what order they are ranked, and
// which variable a function is solved for.
//
// The work matrix holds functions as rows (Id = position in `Funciones`) and
// variables as entries (Clave = position in `Variables`, Valor = the file value
// 0..10); its `Columnas` give each variable's occurrence count. None of these
// routines changes the work matrix.
#pragma once

#include "core/Objetos.h"

#include <cstdint>

namespace kiv {

// The ranked row of `fila`, a row of `trabajo`: same Id, one entry per entry
// of `fila` with the same Clave and, as Valor, that variable's occurrence
// count in `trabajo` now. Entries stand in ascending count; equal counts in
// the reverse of their order in `fila` (a new entry goes in front of its
// equals). Cost: one `Columnas` lookup per entry and one sort.
TFila FilaClasificada(const TFila& fila, const TMatriz& trabajo);
// The same ranked row built literally, each entry inserted by a scan of the
// result: the reference FilaClasificada is checked against, and the one the
// literal ranking (ClasificarCandidata) uses.
TFila FilaClasificadaReferencia(const TFila& fila, const TMatriz& trabajo);

// Ranks `fila` (a row of `trabajo`) and inserts a copy of its ranked row into
// `ranking` at its place: fewer entries first; among equal lengths, the
// greater count at the first differing position first; among rows equal in
// both, when `iteracion` and `cuenta` == 1, the smaller chosen file value
// first (on equal values the row offered later first), else the order in
// which rows are offered.
void ClasificarCandidata(bool iteracion, std::int32_t cuenta, const TFila& fila, const TMatriz& trabajo,
                         TMatriz& ranking);

// Offers to `ClasificarCandidata`, in the row order of `trabajo`, every row
// that holds at least one variable whose occurrence count equals `cuenta`;
// each such row is offered once. `ranking` is appended to (normally empty on
// entry); it stays empty when no row qualifies.
void BuscarCandidatas(bool iteracion, std::int32_t cuenta, const TMatriz& trabajo, TMatriz& ranking);

// The output choice of a ranked row `clasificada` whose function is still a
// row of `trabajo`: Clave = the variable, Valor = its file value in the
// function. Among the first ranked variable and the following ones of count
// 1 (the walk stops at the first count above 1), the one with the smallest
// file value; on equal values the one ranked earlier.
TElemento ElegirVariableSalida(const TMatriz& trabajo, const TFila& clasificada);

} // namespace kiv
