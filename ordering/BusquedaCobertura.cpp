#include "ordering/BusquedaCobertura.h"

#include "ordering/CoberturaFortalezas.h"
#include "ordering/Desgarro.h"
#include "ordering/ReglasDesgarro.h"

#include <algorithm>

namespace kiv {

namespace {

std::int32_t Tamano(const std::vector<std::int32_t>& v) { return static_cast<std::int32_t>(v.size()); }

class BusquedaCobertura {
public:
    BusquedaCobertura(Propagacion& propagacion, std::vector<std::int32_t> mejor,
                      std::vector<std::vector<std::int32_t>> fortalezas, std::int64_t esfuerzo,
                      const Interrupcion* interrupcion, std::vector<Exigencia> exigencias)
        : p_(propagacion), fortalezas_(std::move(fortalezas)), exigencias_(std::move(exigencias)),
          limite_(propagacion.Trabajo() + esfuerzo), interrupcion_(interrupcion)
    {
        r_.mejor = std::move(mejor);
        for (const auto& fortaleza : fortalezas_) entradas_ += static_cast<std::int64_t>(fortaleza.size());
        for (const auto& exigencia : exigencias_) entradas_ += static_cast<std::int64_t>(exigencia.variables.size());
    }

    ResultadoCobertura Buscar()
    {
        for (bool primera = true;; primera = false) {
            Sondear(interrupcion_);
            const std::int64_t resta = limite_ - p_.Trabajo();
            if (!primera && resta <= kTrabajoPorPrograma) break;
            const auto nodos = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(resta / std::max<std::int64_t>(1, 16 * entradas_), 1, 10'000));
            const CoberturaFortalezas cobertura =
                CubrirFortalezas(p_.Bloque().variables, fortalezas_, Tamano(r_.mejor), nodos, exigencias_);
            p_.Sumar(kTrabajoPorPrograma + cobertura.trabajo);
            r_.cota = std::max(r_.cota, cobertura.cota);
            if (r_.cota >= Tamano(r_.mejor)) {
                r_.cota = Tamano(r_.mejor);
                r_.optimo = true;
                break;
            }
            if (!cobertura.hallada) break;
            p_.Reiniciar();
            p_.Conocer(cobertura.elegidas);
            if (p_.Completa()) {
                r_.mejor = cobertura.elegidas;
                if (cobertura.terminada) r_.cota = Tamano(r_.mejor), r_.optimo = true;
                if (r_.optimo) break;
                continue;
            }
            Cosechar();
            Completar(cobertura.elegidas);
        }
        return std::move(r_);
    }

private:
    void Agregar(std::vector<std::int32_t> fortaleza)
    {
        entradas_ += static_cast<std::int64_t>(fortaleza.size());
        fortalezas_.push_back(std::move(fortaleza));
    }

    // From a stalled propagation: forts that share no variable, each found
    // with all the variables of the ones before known. Each rules out every
    // set that misses it, so a few of them rule out more than one fort per
    // variable torn. The propagation is left as it was.
    void Cosechar()
    {
        const std::size_t marca = p_.Marca();
        while (!p_.Completa() && p_.Trabajo() <= limite_) {
            const std::size_t antes = p_.Marca();
            std::vector<std::int32_t> fortaleza = FortalezaMinima(p_, limite_);
            p_.Deshacer(antes);
            p_.Conocer(fortaleza);
            Agregar(std::move(fortaleza));
        }
        p_.Deshacer(marca);
    }

    // From the stalled propagation of `elegidas`: the fort it stalls on is
    // kept and its variable that solves the most functions is torn, until
    // the block is solved; the completed set, irredundant, may be the best.
    void Completar(std::vector<std::int32_t> elegidas)
    {
        while (!p_.Completa()) {
            const std::size_t marca = p_.Marca();
            std::vector<std::int32_t> fortaleza = FortalezaMinima(p_, limite_);
            p_.Deshacer(marca);
            const std::int32_t v = MasResuelve(p_, fortaleza);
            Agregar(std::move(fortaleza));
            elegidas.push_back(v);
            p_.Conocer(v);
        }
        std::vector<std::int32_t> completa = QuitarRedundantes(p_, std::move(elegidas));
        if (completa.size() < r_.mejor.size()) r_.mejor = std::move(completa);
    }

    Propagacion& p_;
    std::vector<std::vector<std::int32_t>> fortalezas_;
    std::vector<Exigencia> exigencias_;
    std::int64_t limite_;
    const Interrupcion* interrupcion_;
    std::int64_t entradas_ = 0;
    ResultadoCobertura r_;
};

} // namespace

ResultadoCobertura BuscarPorCobertura(Propagacion& propagacion, std::vector<std::int32_t> mejor,
                                      std::vector<std::vector<std::int32_t>> fortalezas, std::int64_t esfuerzo,
                                      const Interrupcion* interrupcion, std::vector<Exigencia> exigencias)
{
    return BusquedaCobertura(propagacion, std::move(mejor), std::move(fortalezas), esfuerzo, interrupcion,
                             std::move(exigencias))
        .Buscar();
}

} // namespace kiv
