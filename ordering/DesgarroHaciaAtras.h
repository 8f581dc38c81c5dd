// The greedy rule that tears a block from the end of its solving order: a
// variable held by one remaining function is computed by it, last of those
// remaining, and both leave; when every remaining variable is held by two
// functions or more, the variable held by the fewest, k, keeps one of them
// (the one with the fewest remaining variables) and the other k - 1 are left
// for verification. The variables that no function computes at the end are
// the iteration variables. It wins where the rules that tear from the start
// do not, since it sees which functions are worth leaving over.
#pragma once

#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

// Which of the variables held by the fewest functions (two or more) is taken.
enum class EmpateHaciaAtras {
    Primera, // the first
    // The one whose functions hold the most remaining variables: leaving
    // them over frees the most variables of other functions.
    MasCargada,
};

// A valid tear set of `bloque`, ascending, not necessarily irredundant.
// Cost: a scan of the remaining variables per function taken off, so at
// most the square of the block's size.
std::vector<std::int32_t> DesgarroHaciaAtras(const BloqueDesgarro& bloque, EmpateHaciaAtras empate);

} // namespace kiv
