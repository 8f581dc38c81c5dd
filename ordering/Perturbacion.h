// The improvement of a tear set by perturbation: a part of the iteration
// variables is dropped at random, the block completed again by a greedy
// rule, the set made irredundant and its exchanges made (CambiosDosPorUno);
// the new set replaces the present one when it is no larger. The draws come
// from a fixed generator of the project's own, so that the same block and
// budget give the same result on any machine and with any library.
#pragma once

#include "ordering/Interrupcion.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

// `iteracion` valid; the result is valid, irredundant and no larger. Cost:
// about `esfuerzo` units of work.
std::vector<std::int32_t> MejorarPorPerturbacion(Propagacion& propagacion, std::vector<std::int32_t> iteracion,
                                                 std::int64_t esfuerzo, const Interrupcion* interrupcion);

} // namespace kiv
