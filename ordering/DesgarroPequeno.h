// The exact search for blocks of at most 64 variables, on bit masks: a set
// of variables is one word, a function's unknowns one AND, so that a
// candidate set is tried in a few dozen operations. Branch and bound over
// forts, as the general search, but cheap enough to finish on the dense
// small blocks where the general one stops.
#pragma once

#include "ordering/Interrupcion.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

inline constexpr std::int32_t kVariablesPequeno = 64;

struct ResultadoPequeno {
    std::vector<std::int32_t> mejor; // valid, ascending
    std::int32_t cota = 0;
    bool optimo = false;
};

// From a valid set `mejor` of `bloque` (at most kVariablesPequeno
// variables) and some of its forts: looks for ever smaller valid sets until
// none smaller exists (optimo) or the work passes `esfuerzo` (units: forts
// and functions read). The same input gives the same result.
ResultadoPequeno DesgarrarPequeno(const BloqueDesgarro& bloque, std::vector<std::int32_t> mejor,
                                  const std::vector<std::vector<std::int32_t>>& fortalezas, std::int64_t esfuerzo,
                                  const Interrupcion* interrupcion);

} // namespace kiv
