// The greedy rules that choose iteration variables for a block, and the
// dropping of those that turn out not to be needed. Each rule tears until the
// propagation completes; each wins on some models, so all are tried.
#pragma once

#include "ordering/Propagacion.h"

#include <cstdint>
#include <functional>
#include <span>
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

// The variable of `candidatas` whose tearing, from the propagation's present
// state, solves the most functions (the first on ties; -1 when there is no
// candidate). The propagation is left as it was. Cost: a trial propagation
// per candidate.
std::int32_t MasResuelve(Propagacion& propagacion, std::span<const std::int32_t> candidatas);

// `iteracion` without the variables that the others make solvable, tried in
// order, each dropped as soon as it is not needed. `iteracion` must be valid;
// the result is valid and no variable of it can be dropped. Leaves the
// propagation in an arbitrary state. A variable that the whole set without
// it cannot spare is never spared by a part of it, so only those that the
// whole set spares (found by RecorrerSinUno) are tried. Cost: that of
// RecorrerSinUno, then a propagation per variable the whole set spares.
std::vector<std::int32_t> QuitarRedundantes(Propagacion& propagacion, std::vector<std::int32_t> iteracion);

// The literal form of QuitarRedundantes, the reference it is compared with:
// a propagation from scratch per variable.
std::vector<std::int32_t> QuitarRedundantesReferencia(Propagacion& propagacion, std::vector<std::int32_t> iteracion);

// Calls `visitar(i)` for each i in order, with the propagation stalled or
// complete on every variable of `conjunto` known but conjunto[i]; `visitar`
// must leave the propagation as it found it (Marca / Deshacer). The sets are
// reached by halves, each half known on top of the other's state and then
// undone, so that each level of halving costs about one propagation where
// the variables' effects are local. Cost: about log2 |conjunto| propagations
// of the block, at worst one per variable.
void RecorrerSinUno(Propagacion& propagacion, std::span<const std::int32_t> conjunto,
                    const std::function<void(std::size_t)>& visitar);

// The best tear set, irredundant, of the three rules from scratch and of the
// rule from the end of the order (DesgarroHaciaAtras.h) with both ways of
// breaking its ties; the first wins ties.
std::vector<std::int32_t> DesgarroGoloso(Propagacion& propagacion);

} // namespace kiv
