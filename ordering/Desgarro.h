// The tearing of a coupled block with as few iteration variables as can be
// found within a work budget, and a lower bound on how few there can be.
//
// A set of iteration variables makes a block solvable exactly when it meets
// every fort (Propagacion.h), so the fewest iteration variables are a
// smallest set meeting all forts. The search starts from the best greedy
// tear set (ReglasDesgarro.h) and looks for a smaller one by branch and
// bound over the forts found so far; a candidate that meets them all but
// does not solve the block stalls on a fort not yet known, which is made
// minimal and added. Where it stops unproven, the same search on bit masks
// takes over on blocks of up to 64 variables (DesgarroPequeno.h), then
// exchanges of two iteration variables for one (CambiosDosPorUno.h), then
// covering programs (BusquedaCobertura.h), whose bound is far above that of
// forts that share no variable. A search that finishes proves its best set
// optimal; one stopped by the budget keeps its best set and the best bound
// found. Blocks beyond bit masks are also searched read the other way round
// (variables as functions): the verification functions of a tear set are a
// tear set of that reading, so both give sets and bounds for the same
// minimum.
#pragma once

#include "ordering/Interrupcion.h"
#include "ordering/Propagacion.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace kiv {

// The default work budget per block, in units of entries visited by the
// propagations and the search (about a second on a desktop at most).
inline constexpr std::int64_t kEsfuerzoMI = 40'000'000;

struct DesgarroBloque {
    std::vector<PasoDesgarro> pasos; // solving order: (function, variable computed)
    std::vector<std::int32_t> iteracion; // ascending
    std::vector<std::int32_t> verificacion; // functions left over, ascending
    std::int32_t cotaInferior = 0;
    bool optimo = false;
    std::int32_t goloso = 0; // iteration variables of the best greedy rule, either way round
};

// Tears `bloque`, whose functions must all be matchable to distinct
// variables (a square, structurally non-singular block). The same block and
// budget give the same result on any machine. `interrupcion` is polled at
// every node of the search. Cost: the greedy rules (polynomial), then at
// most about `esfuerzo` units of work.
DesgarroBloque Desgarrar(const BloqueDesgarro& bloque, std::int64_t esfuerzo = kEsfuerzoMI,
                         const Interrupcion* interrupcion = nullptr);

// From a stalled propagation, a fort inside its unknown variables with no
// smaller fort inside it, ascending. Leaves the propagation stalled on it.
// Cost: a trial propagation per unknown variable; once the propagation's
// work passes `limite` the fort found so far is given, smaller than the
// unknowns but not necessarily minimal.
std::vector<std::int32_t> FortalezaMinima(Propagacion& propagacion,
                                          std::int64_t limite = std::numeric_limits<std::int64_t>::max());

// The block read the other way round: its variables as functions, its
// functions as variables. A function solved for a variable is the same step
// read backwards, so the verification functions of a tear set of one are a
// tear set of the other, of the same size: the fewest iteration variables
// are the same, while the greedy rules and the searches, which are not
// symmetric, find different sets and bounds on the two.
BloqueDesgarro Traspuesto(const BloqueDesgarro& bloque);

// The functions that the valid tear set `iteracion` leaves for verification,
// ascending: a tear set of the same size for the block read the other way
// round. Leaves the propagation complete on `iteracion`.
std::vector<std::int32_t> FuncionesSinResolver(Propagacion& propagacion, const std::vector<std::int32_t>& iteracion);

} // namespace kiv
