/*
 * Looks for a smaller tear set than the one given by asking again and again for a set one variable
 * smaller, with sets held as 64-bit words. DesgarrarPequeno drives Buscar, whose recursion in Nodo
 * branches on the variables of an unmet fort. Once the known forts are met, Cierre tries the
 * candidate; if it stalls, FortalezaMinima turns the stall into a new fort. Forts and spent work
 * stay in the one search object, so what one size teaches serves the next.
 */
#include "ordering/DesgarroPequeno.h"

#include <algorithm>
#include <bit>

namespace kiv {

namespace {

using Mascara = std::uint64_t;

// `v` must lie in 0 to 63: a shift by 64 is undefined, which is why the constructor builds the
// full mask of a 64-variable block apart.
Mascara Bit(std::int32_t v) { return Mascara{1} << v; }

class BusquedaPequena {
public:
    BusquedaPequena(const BloqueDesgarro& bloque, const std::vector<std::vector<std::int32_t>>& fortalezas,
                    std::int64_t esfuerzo, const Interrupcion* interrupcion)
        : todas_(bloque.variables == 64 ? ~Mascara{0} : Bit(bloque.variables) - 1), limite_(esfuerzo),
          interrupcion_(interrupcion)
    {
        for (const auto& funcion : bloque.funciones) funciones_.push_back(Conjunto(funcion));
        for (const auto& fortaleza : fortalezas) fortalezas_.push_back(Conjunto(fortaleza));
    }

    // A valid set of at most `k` variables, or 0 with `encontrada` false;
    // Agotada tells whether the work ran out before the answer.
    Mascara Buscar(std::int32_t k, bool& encontrada)
    {
        Mascara hallada = 0;
        // The flag, not the mask, tells success: a block that solves from nothing gives the empty
        // set, which is also 0.
        encontrada = Nodo(0, 0, k, hallada);
        return hallada;
    }

    // The work is not reset between calls of Buscar, so the budget covers them together. Once this
    // is true, a failed search proves nothing.
    bool Agotada() const { return trabajo_ > limite_; }

private:
    static Mascara Conjunto(const std::vector<std::int32_t>& variables)
    {
        Mascara m = 0;
        for (const std::int32_t v : variables) m |= Bit(v);
        return m;
    }

    // What knowing `conocidas` makes known, every function with one unknown
    // solved for it.
    Mascara Cierre(Mascara conocidas)
    {
        // Passes repeat until one adds nothing, since a variable solved late in a pass may leave
        // an earlier function with one unknown.
        for (bool cambio = true; cambio;) {
            cambio = false;
            for (const Mascara f : funciones_) {
                const Mascara desconocidas = f & ~conocidas;
                // Clearing the lowest bit leaves zero only for a single unknown: 0100 & 0011 is 0,
                // but 0110 & 0101 is 0100, so that function must wait.
                if (desconocidas != 0 && (desconocidas & (desconocidas - 1)) == 0) {
                    conocidas |= desconocidas;
                    cambio = true;
                }
            }
            trabajo_ += static_cast<std::int64_t>(funciones_.size());
        }
        return conocidas;
    }

    // The unknowns of a stalled closure shrunk to a fort with no smaller
    // fort inside: each variable whose knowing leaves a fort is known.
    Mascara FortalezaMinima(Mascara conocidas)
    {
        Mascara desconocidas = todas_ & ~conocidas;
        for (Mascara resto = desconocidas; resto != 0; resto &= resto - 1) {
            const Mascara v = resto & -resto;
            // `resto` is the list as it was at the start; an earlier closure may have made v known
            // since. A variable kept once needs no second trial, because knowing more can only
            // complete the closure again.
            if ((desconocidas & v) == 0) continue;
            const Mascara cierre = Cierre(conocidas | v);
            if (cierre != todas_) {
                conocidas = cierre;
                desconocidas = todas_ & ~cierre;
            }
        }
        return desconocidas;
    }

    // Forts that share no allowed variable, each needing its own choice.
    std::int32_t Disjuntas(Mascara elegidas, Mascara prohibidas)
    {
        Mascara usadas = 0;
        std::int32_t disjuntas = 0;
        // Taken greedily in stored order: allowed parts {1,2}, {2,3}, {4,5} count 2, since the
        // second shares 2 with the first. Sharing a prohibited variable does not matter, as no
        // choice below this node can use it.
        for (const Mascara f : fortalezas_)
            if ((f & elegidas) == 0 && (f & ~prohibidas & usadas) == 0) {
                usadas |= f & ~prohibidas;
                ++disjuntas;
            }
        trabajo_ += static_cast<std::int64_t>(fortalezas_.size());
        return disjuntas;
    }

    bool Nodo(Mascara elegidas, Mascara prohibidas, std::int32_t k, Mascara& hallada)
    {
        for (;;) {
            Sondear(interrupcion_);
            if (Agotada()) return false;
            // The unmet fort with the fewest allowed variables.
            Mascara rama = 0;
            // Above the 64 bits a mask can hold, so it stays 65 only when no fort is unmet.
            std::int32_t menor = 65;
            for (const Mascara f : fortalezas_) {
                if ((f & elegidas) != 0) continue;
                const std::int32_t permitidas = std::popcount(f & ~prohibidas);
                if (permitidas < menor) menor = permitidas, rama = f & ~prohibidas;
            }
            trabajo_ += static_cast<std::int64_t>(fortalezas_.size());
            // Must come before the test of `rama`, which is also 0 here: this fort has only
            // prohibited variables left and cannot be met.
            if (menor == 0) return false;
            if (rama == 0) {
                const Mascara cierre = Cierre(elegidas);
                if (cierre == todas_) {
                    hallada = elegidas;
                    return true;
                }
                // The new fort holds no chosen variable, so the next round finds it unmet and
                // branches on it within this same node.
                fortalezas_.push_back(FortalezaMinima(cierre));
                continue;
            }
            if (k == 0 || Disjuntas(elegidas, prohibidas) > k) return false;
            Mascara excluidas = prohibidas;
            for (Mascara resto = rama; resto != 0; resto &= resto - 1) {
                const Mascara v = resto & -resto;
                if (Nodo(elegidas | v, excluidas, k - 1, hallada)) return true;
                if (Agotada()) return false;
                // Sets with v have just been ruled out, so the later branches leave it out. A fort
                // {a,b,c} is tried as a, then b without a, then c without a and b.
                excluidas |= v;
            }
            return false;
        }
    }

    Mascara todas_;
    std::vector<Mascara> funciones_;
    std::vector<Mascara> fortalezas_;
    std::int64_t trabajo_ = 0;
    std::int64_t limite_;
    const Interrupcion* interrupcion_;
};

std::vector<std::int32_t> Variables(Mascara m)
{
    std::vector<std::int32_t> variables;
    for (; m != 0; m &= m - 1) variables.push_back(std::countr_zero(m));
    return variables;
}

} // namespace

ResultadoPequeno DesgarrarPequeno(const BloqueDesgarro& bloque, std::vector<std::int32_t> mejor,
                                  const std::vector<std::vector<std::int32_t>>& fortalezas, std::int64_t esfuerzo,
                                  const Interrupcion* interrupcion)
{
    BusquedaPequena busqueda(bloque, fortalezas, esfuerzo, interrupcion);
    ResultadoPequeno resultado;
    resultado.mejor = std::move(mejor);
    std::sort(resultado.mejor.begin(), resultado.mejor.end());
    // A superset of a valid set is valid: when no set of size k - 1 solves
    // the block, none smaller does either.
    while (!resultado.mejor.empty()) {
        bool encontrada = false;
        const Mascara hallada = busqueda.Buscar(static_cast<std::int32_t>(resultado.mejor.size()) - 1, encontrada);
        if (!encontrada) {
            resultado.optimo = !busqueda.Agotada();
            break;
        }
        resultado.mejor = Variables(hallada);
    }
    if (resultado.mejor.empty()) resultado.optimo = true;
    // When the budget ends the search, `cota` stays 0 and claims nothing.
    if (resultado.optimo) resultado.cota = static_cast<std::int32_t>(resultado.mejor.size());
    return resultado;
}

} // namespace kiv
