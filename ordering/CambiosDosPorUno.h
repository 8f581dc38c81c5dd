// The improvement of a tear set by exchanges: two iteration variables
// replaced by one. Without t the propagation of a valid set T stalls on the
// unknowns U(t). A set T - {a, b} + {c} can be valid only if T - {a} + {c}
// is (it holds more), that is if c, known on top of the stalled propagation
// without a, solves the block; and only if c lies in U(b) as well, for with
// a known the block is solved as far as b's unknowns and no further. So the
// exchanges of a for c are found with trial propagations on the stalled
// states, and only the b whose unknowns hold c are tried with each.
#pragma once

#include "ordering/Interrupcion.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

// `iteracion` valid and irredundant; the result is valid, irredundant and no
// larger. Exchanges are made while some pair allows one and the work stays
// within `esfuerzo`. The same input gives the same result. Cost per pass:
// RecorrerSinUno with a trial propagation per unknown of each stalled state,
// then a propagation per pair tried.
std::vector<std::int32_t> CambiarDosPorUno(Propagacion& propagacion, std::vector<std::int32_t> iteracion,
                                           std::int64_t esfuerzo, const Interrupcion* interrupcion);

} // namespace kiv
