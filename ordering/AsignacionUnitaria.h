// The unit assignments of the heuristic selection on a compressed work
// matrix: AsignarFilasUnitarias without a matrix to change.
#pragma once

#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"
#include "ordering/TrabajoComprimido.h"

namespace kiv {

// Repeats forward passes over the rows of `trabajo` until one assigns
// nothing: each row left with one entry goes to `unitarias` (in order of
// assignment) and leaves with its entry's column. kInconsistente as soon as
// such a column leaves another row empty (that row leaves too); else kExito.
//
// Rows keep their relative order as others leave, so a row's place in a
// pass is its position: the single rows ahead of the pass's cursor wait in
// a heap by position, those behind it for the next pass. Cost: the entries
// of the columns taken off, and a logarithm per assigned row.
TResultado AsignarUnitarias(TrabajoComprimido& trabajo, Asignaciones& unitarias, Interrupcion* interrupcion = nullptr);

} // namespace kiv
