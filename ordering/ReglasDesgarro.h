// The greedy rules that choose iteration variables for a block, and the
// dropping of those that turn out not to be needed. Each rule tears until the
// propagation completes; each wins on some models, so all are tried.
#pragma once

#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

enum class ReglaDesgarro {
    MasFunciones, // the unknown variable held by the most functions
    FuncionCorta, // the function with fewest unknowns r: r - 1 of them
    Cascada, // the candidate whose tearing solves the most functions at once
};

// Tears by `regla` from the propagation's present state until it is
// complete; returns the variables torn, in order. Cost: a scan of the block
// per tear (Cascada: a trial propagation per candidate, at most a fixed
// number of candidates per tear).
std::vector<std::int32_t> CompletarDesgarro(Propagacion& propagacion, ReglaDesgarro regla);

// `iteracion` without the variables that the others make solvable, tried in
// order, each dropped as soon as it is not needed. `iteracion` must be valid;
// the result is valid and no variable of it can be dropped. Leaves the
// propagation in an arbitrary state. Cost: a propagation per variable.
std::vector<std::int32_t> QuitarRedundantes(Propagacion& propagacion, std::vector<std::int32_t> iteracion);

// The best tear set of the three rules from scratch (the first rule wins
// ties), irredundant.
std::vector<std::int32_t> DesgarroGoloso(Propagacion& propagacion);

} // namespace kiv
