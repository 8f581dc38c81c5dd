/*
 * Searches for a smaller tear set by repeatedly dropping some variables, completing the rest
 * greedily, removing redundant ones and trying exchanges, all on one shared propagation whose work
 * counter is the clock. The present set may move sideways between sets of equal size, while the
 * best one is kept apart and returned.
 */
#include "ordering/Perturbacion.h"

#include "ordering/CambiosDosPorUno.h"
#include "ordering/ReglasDesgarro.h"

#include <algorithm>

namespace kiv {

namespace {

// A linear congruential generator with the constants of Knuth's MMIX: the
// same draws everywhere, unlike the standard library's distributions.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}
    std::size_t Menor(std::size_t n)
    {
        // The unsigned product wraps modulo 2^64, which is the generator's modulus.
        estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat with short periods, so the draw uses the high
        // ones. `n` must not be zero.
        return static_cast<std::size_t>((estado_ >> 33) % n);
    }

private:
    std::uint64_t estado_;
};

} // namespace

std::vector<std::int32_t> MejorarPorPerturbacion(Propagacion& p, std::vector<std::int32_t> iteracion,
                                                 std::int64_t esfuerzo, const Interrupcion* interrupcion)
{
    // The counter is cumulative and survives Reiniciar, so the budget is added to what was already
    // spent.
    const std::int64_t limite = p.Trabajo() + esfuerzo;
    // The seed depends only on the two sizes: 37 variables and 5 iteration variables give 37 *
    // 7919 + 5 = 293008.
    Azar azar(static_cast<std::uint64_t>(p.Bloque().variables) * 7919 + iteracion.size());
    std::vector<std::int32_t> mejor = iteracion;
    // Reiniciar adds work in each turn, so the loop ends even when no turn improves the set.
    for (std::size_t vuelta = 0; iteracion.size() >= 2 && p.Trabajo() < limite; ++vuelta) {
        Sondear(interrupcion);
        // The two move sizes differ only from 50 variables on: a set of 100 loses 4 in even turns
        // and 10 in odd ones, a set of 20 loses 2 in both.
        std::vector<std::int32_t> resto = iteracion;
        // Small moves and large ones in turn: each wins on some blocks.
        const std::size_t quitar = vuelta % 2 == 0 ? std::clamp<std::size_t>(resto.size() / 10, 2, 4)
                                                   : std::max<std::size_t>(2, resto.size() / 10);
        for (std::size_t i = 0; i < quitar && !resto.empty(); ++i) {
            const std::size_t j = azar.Menor(resto.size());
            resto[j] = resto.back();
            resto.pop_back();
        }
        p.Reiniciar();
        p.Conocer(resto);
        // The rule changes every two turns and the move size every turn, so four turns pair each
        // rule with both sizes.
        const ReglaDesgarro regla = vuelta % 4 < 2 ? ReglaDesgarro::MasFunciones : ReglaDesgarro::Cascada;
        const std::vector<std::int32_t> rotas = CompletarDesgarro(p, regla);
        resto.insert(resto.end(), rotas.begin(), rotas.end());
        resto = QuitarRedundantes(p, std::move(resto));
        // The steps above may already have passed the limit, hence the floor at zero.
        resto = CambiarDosPorUno(p, std::move(resto), std::max<std::int64_t>(0, limite - p.Trabajo()), interrupcion);
        // Accepting equal sizes lets the search leave a set it cannot shrink directly.
        if (resto.size() <= iteracion.size()) iteracion = std::move(resto);
        if (iteracion.size() < mejor.size()) mejor = iteracion;
    }
    return mejor;
}

} // namespace kiv
