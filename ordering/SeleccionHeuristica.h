// Heuristic selection: orders one independent subsystem into a sequence in
// which every function computes one variable.
//
// The work matrix is a copy of the subsystem (rows = functions, entries =
// variables with their file values, `Columnas` = occurrence counts) that these
// routines consume. First `AsignarFilasUnitarias` assigns single-variable
// functions forward; then `SeleccionHeuristica` decides the rest from the end
// of the sequence backward, setting verification functions aside where every
// variable occurs twice or more.
//
// The selection's arguments travel as one ParametrosSeleccion.
//
// Names are appended to `Variables` ("Ver" + counter) and `Funciones` ("It" +
// the verification variable's name); both lists must be unsorted, so a new
// name's position is Count() - 1 and no existing position moves.
//
// On kInconsistente every argument is left as it stood at that moment, partly
// filled; the caller discards it.
//
// The loops poll `interrupcion`, when given, once per function they take
// off, and advance its count by the functions taken off (assigned or set
// aside); a stop asked for ends them with EOrdenacionCancelada, leaving the
// arguments as they stood. It changes no result.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/ParametrosSeleccion.h"
#include "ordering/Resultado.h"

#include <cstdint>

namespace kiv {

// Repeats forward passes over `trabajo` until one assigns nothing: each row
// with one entry is appended to `unitarias` (in order of assignment), removed
// with its variable's column. kInconsistente as soon as that removal leaves
// another function with no variable; else kExito. The passes run on
// compressed arrays (AsignarUnitarias) and the matrix is rebuilt once with
// what is left: cost in proportion to its entries, with no scan of the rows
// per pass.
TResultado AsignarFilasUnitarias(TMatriz& trabajo, TMatriz& unitarias, Interrupcion* interrupcion = nullptr);
// The same passes walked literally, a scan of the rows each: the reference
// that AsignarFilasUnitarias is checked against.
TResultado AsignarFilasUnitariasReferencia(TMatriz& trabajo, TMatriz& unitarias, Interrupcion* interrupcion = nullptr);

// Empties `trabajo` by repeating: if the smallest occurrence count k is 2 or
// more, set k - 1 functions aside (`ElegirVerificaciones`); then assign one
// candidate (`AsignarCandidata`). Rows are appended to `heuristicas` in the
// order decided (last of the sequence first). `contadorVerificaciones` and
// `variablesDecision` carry over between subsystems of one run. kInconsistente
// when a candidate leaves more functions than variables, or when a
// verification is still unpaired at the end; kExito otherwise, also for an
// empty `trabajo` (nothing changes then).
//
// The rankings are kept up to date as functions leave (SeleccionRapida)
// instead of being rebuilt over the whole work matrix for every choice; the
// result is that of SeleccionHeuristicaReferencia, which rebuilds them with
// ElegirVerificaciones and AsignarCandidata as written.
TResultado SeleccionHeuristica(const ParametrosSeleccion& seleccion);
TResultado SeleccionHeuristicaReferencia(const ParametrosSeleccion& seleccion);

// Sets k - 1 functions aside, one for each target count k, k - 1, ..., 2: the
// first (iteracion) or last ranked candidate is removed from `trabajo`, gets a
// new variable "Ver<n>" (n = the incremented counter) appended to `variables`,
// a verification row (function: Ver<n>, value 1) in `heuristicas` and an entry
// (Ver<n>, 1) at the end of `pendientes`. Requires k to be the smallest count
// of `trabajo`.
void ElegirVerificaciones(const ParametrosSeleccion& seleccion, std::int32_t k, TFila& pendientes);

// Assigns the first (iteracion) or last ranked candidate for count 1 to its
// output variable: removes it from `trabajo` and appends its output row to
// `heuristicas`. Its other count-1 variables, in ranked order, are each paired
// with the latest pending verification (a new function "It" + that name in
// `funciones`, an iteration row in `heuristicas`, a row (verification,
// variable) in `subsistema`) or, with none pending, appended to
// `variablesDecision`. kInconsistente, before anything is appended, when the
// removal leaves more rows than columns. Requires a variable of count 1.
TResultado AsignarCandidata(const ParametrosSeleccion& seleccion, TFila& pendientes);

} // namespace kiv
