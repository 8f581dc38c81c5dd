/*
 * Shrinks a tear set by exchanging two of its variables for one, in passes that each work on the
 * result of the last. A pass first records, for each variable removed alone, which unknown
 * variables would complete the block in its place and which merely stay unknown; it then looks for
 * a second variable to drop along with each such exchange. All propagation runs on the caller's
 * Propagacion, whose work counter also measures the effort spent.
 */
#include "ordering/CambiosDosPorUno.h"

#include "ordering/ReglasDesgarro.h"

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

struct Canje {
    std::size_t sale; // position in the tear set
    std::int32_t entra; // variable
};

class CambiosDosPorUno {
public:
    // The limit is absolute: with 500 units already on the counter and an effort of 200, the
    // search is exhausted once the counter passes 700.
    CambiosDosPorUno(Propagacion& p, std::int64_t esfuerzo, const Interrupcion* interrupcion)
        : p_(p), limite_(p.Trabajo() + esfuerzo), interrupcion_(interrupcion)
    {}

    bool Agotada() const { return p_.Trabajo() > limite_; }

    // One pass over the exchanges of `iteracion`; true when some were made.
    bool Pasada(std::vector<std::int32_t>& iteracion)
    {
        std::vector<Canje> canjes;
        std::vector<std::vector<std::size_t>> sinQueTienen(U(p_.Bloque().variables));
        RecorrerSinUno(p_, iteracion, [&](std::size_t a) {
            if (p_.Completa() || Agotada()) return;
            for (const std::int32_t c : p_.VariablesDesconocidas()) {
                // Only these positions can later be the second one dropped: if c were already
                // known without b, adding c would give nothing beyond the set without b, which
                // does not complete the block.
                sinQueTienen[U(c)].push_back(a);
                const std::size_t marca = p_.Marca();
                p_.Conocer(c);
                if (p_.Completa()) canjes.push_back({a, c});
                // Back to the state without a, so that each c is tried on its own.
                p_.Deshacer(marca);
            }
            p_.Sumar(p_.Bloque().variables);
        });
        std::vector<char> fuera(iteracion.size(), 0);
        std::vector<std::int32_t> entradas;
        for (const Canje& canje : canjes) {
            if (fuera[canje.sale]) continue;
            for (const std::size_t b : sinQueTienen[U(canje.entra)]) {
                Sondear(interrupcion_);
                if (Agotada()) break;
                if (b == canje.sale || fuera[b]) continue;
                // The exchanges were found on the set as it stood at the start of the pass, so
                // each is checked again together with those already accepted.
                if (!Valida(iteracion, fuera, entradas, canje, b)) continue;
                fuera[canje.sale] = fuera[b] = 1;
                entradas.push_back(canje.entra);
                break;
            }
        }
        if (entradas.empty()) return false;
        // Positions refer to the old set, so it is rebuilt only after the last exchange. Each one
        // removes two and adds one: 5 variables with 2 exchanges leave 3.
        iteracion = QuitarRedundantes(p_, Resto(iteracion, fuera, entradas));
        return true;
    }

private:
    static std::vector<std::int32_t> Resto(const std::vector<std::int32_t>& iteracion, const std::vector<char>& fuera,
                                           const std::vector<std::int32_t>& entradas)
    {
        std::vector<std::int32_t> resto;
        for (std::size_t j = 0; j < iteracion.size(); ++j)
            if (!fuera[j]) resto.push_back(iteracion[j]);
        resto.insert(resto.end(), entradas.begin(), entradas.end());
        return resto;
    }

    // Whether the set as changed so far, without a and b and with c, solves
    // the block.
    bool Valida(const std::vector<std::int32_t>& iteracion, std::vector<char>& fuera,
                const std::vector<std::int32_t>& entradas, const Canje& canje, std::size_t b)
    {
        fuera[canje.sale] = fuera[b] = 1;
        std::vector<std::int32_t> prueba = Resto(iteracion, fuera, entradas);
        // Both marks were 0 on entry; the caller sets them again if it accepts the exchange.
        fuera[canje.sale] = fuera[b] = 0;
        prueba.push_back(canje.entra);
        p_.Reiniciar();
        p_.Conocer(prueba);
        return p_.Completa();
    }

    Propagacion& p_;
    std::int64_t limite_;
    const Interrupcion* interrupcion_;
};

} // namespace

std::vector<std::int32_t> CambiarDosPorUno(Propagacion& p, std::vector<std::int32_t> iteracion, std::int64_t esfuerzo,
                                           const Interrupcion* interrupcion)
{
    CambiosDosPorUno cambios(p, esfuerzo, interrupcion);
    while (iteracion.size() >= 2 && !cambios.Agotada() && cambios.Pasada(iteracion)) {}
    return iteracion;
}

} // namespace kiv
