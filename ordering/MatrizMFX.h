// The MFX matrix of a subsystem ordered by heuristic selection: every
// function with the one variable it computes, in solution order.
#pragma once

#include "core/Objetos.h"
#include "ordering/TrabajoComprimido.h"

namespace kiv {

// Appends to `mfx` copies of the rows of `unitarias`, first to last (found in
// solution order), then of `heuristicas`, last to first (decided backward).
// For each such row, `bloques` gets, at the same position, a row with the same
// Id holding the one entry (Id, 1): every function is a block of its own.
// Both outputs are expected empty on entry; the inputs are not changed.
void ArmarMatrizMFX(const TMatriz& unitarias, const TMatriz& heuristicas, TMatriz& bloques, TMatriz& mfx);

// The MFX matrix alone from the decided rows as lists, in the same order:
// `unitarias` first to last, then `heuristicas` last to first. Its blocks
// need no matrix: row i is block i (AdyacenciaEntreFunciones).
TMatriz MatrizMFX(const Asignaciones& unitarias, const Asignaciones& heuristicas);

} // namespace kiv
