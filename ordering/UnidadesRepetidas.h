// Lower bounds for blocks built from repeated units, such as one set of
// balances per component joined by stream sums. Without the functions that
// hold many variables (the sums) and the variables held by many functions
// (those the units share), such a block falls apart into small pieces, one
// per unit or a few. A set of a piece's variables that every function left
// meets in none or in at least two of them is a fort of the piece, which the
// sums may still meet once. Two such sets, with no variable in common, that
// every joining function meets equally often form a fort of the block
// together, so a tear set leaves at most one set of such a class untorn: it
// holds at least k - 1 variables of a class of k. The forts that stalled
// propagations find pair the units one at a time; without these rows a
// covering program counts one iteration variable for all the units together.
#pragma once

#include "ordering/CoberturaFortalezas.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <vector>

namespace kiv {

// Functions holding at least this many variables, and variables held by at
// least this many functions, join the pieces instead of belonging to one.
inline constexpr std::int32_t kGradoDeAcople = 16;
// Pieces with more variables are left out: a piece is searched once for each
// of its variables, in a pass over all of them.
inline constexpr std::int32_t kVariablesPorPieza = 64;

// One row per class of at least two forts, and one per class of forts that
// no joining function meets once; variables ascending, rows in a fixed order
// (the same block gives the same rows). Nothing, and no work, on a block
// without joining functions. Adds to `trabajo` the entries read, those of the
// pieces' propagations included.
std::vector<Exigencia> ExigenciasDeUnidades(const BloqueDesgarro& bloque, std::int64_t& trabajo,
                                            std::int32_t gradoDeAcople = kGradoDeAcople);

} // namespace kiv
