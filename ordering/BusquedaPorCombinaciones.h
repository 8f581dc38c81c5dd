// The trials of one size of the block search, for candidates that cannot
// all be matched to distinct variables.
#pragma once

#include "core/Objetos.h"
#include "ordering/Interrupcion.h"

#include <cstdint>

namespace kiv {

// Tries the k-combinations of the candidates' `Columnas` positions, for k
// from n up, in the order of SiguienteCombinacion, and copies into `bloque`
// the candidates all of whose columns lie in the first combination that
// gives a non-empty square block. False, with `bloque` untouched, when none
// does.
//
// The trials of smaller sizes and of smaller k having failed, a combination
// succeeds only when it is exactly the columns of its block; so the
// combinations are walked depth first, position by position, choosing a
// position before leaving it out, and a branch is dropped as soon as it
// cannot end that way: more than k candidates already inside the chosen
// columns, fewer than k candidates not yet shut out, or a chosen column
// whose candidates are all shut out. Still exponential at worst: one
// branch in 1,024 polls `interrupcion` (when given), which may end the
// search with EOrdenacionCancelada.
bool BuscarPorCombinaciones(const TMatriz& candidatas, std::int32_t n, TMatriz& bloque,
                            Interrupcion* interrupcion = nullptr);

} // namespace kiv
