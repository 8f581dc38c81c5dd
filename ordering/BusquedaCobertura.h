// The search for a smaller tear set by covering programs, for the blocks
// that the branch and bound over forts leaves unproven: the smallest set
// meeting the forts found so far (CoberturaFortalezas) is tried on the
// block; when it stalls, the forts it stalls on are added, one per variable
// torn to complete it, and the completed set, irredundant, may beat the best
// so far. The smallest set meeting some forts is a lower bound, usually far
// above the count of forts that share no variable; once such a set solves
// the block, or once no set smaller than the best meets the forts, the best
// is optimal.
#pragma once

#include "ordering/CoberturaFortalezas.h"
#include "ordering/Interrupcion.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

struct ResultadoCobertura {
    std::vector<std::int32_t> mejor; // valid, irredundant
    std::int32_t cota = 0;
    bool optimo = false;
};

// Work charged for each covering program on top of its own count: setting
// one up costs about as much as a few thousand entries visited.
inline constexpr std::int64_t kTrabajoPorPrograma = 2'000'000;

// From a valid, irredundant `mejor`, forts of the block and rows that ask
// for more than one variable of a set (ExigenciasDeUnidades). The covering
// program is solved at least once, so that the bound is never less than its
// linear relaxation's. Cost: at most about `esfuerzo` units of work after
// that first program.
ResultadoCobertura BuscarPorCobertura(Propagacion& propagacion, std::vector<std::int32_t> mejor,
                                      std::vector<std::vector<std::int32_t>> fortalezas, std::int64_t esfuerzo,
                                      const Interrupcion* interrupcion, std::vector<Exigencia> exigencias = {});

} // namespace kiv
