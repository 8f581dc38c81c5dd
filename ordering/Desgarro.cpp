#include "ordering/Desgarro.h"

#include "ordering/BusquedaCobertura.h"
#include "ordering/CambiosDosPorUno.h"
#include "ordering/DesgarroPequeno.h"
#include "ordering/Perturbacion.h"
#include "ordering/ReglasDesgarro.h"
#include "ordering/UnidadesRepetidas.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// A unit of work on bit masks costs a fraction of an entry visited.
constexpr std::int64_t kEsfuerzoPequeno = 4;

// Above this many variables a covering program costs seconds and its bound
// adds little to that of the forts that share no variable.
constexpr std::int32_t kVariablesCobertura = 2000;

// Branch and bound for a smallest set meeting every fort, forts added as
// candidates fail. Each node branches on the unmet fort with the fewest
// variables still allowed: take its first allowed variable, or forbid it and
// take another. Bound: the chosen ones plus unmet forts that share no
// allowed variable.
class BusquedaFortalezas {
public:
    BusquedaFortalezas(Propagacion& propagacion, std::vector<std::int32_t> mejor, std::int64_t esfuerzo,
                       const Interrupcion* interrupcion)
        : p_(propagacion), mejor_(std::move(mejor)), limite_(propagacion.Trabajo() + esfuerzo),
          interrupcion_(interrupcion), elegida_(U(propagacion.Bloque().variables), 0),
          prohibida_(U(propagacion.Bloque().variables), 0), sello_(U(propagacion.Bloque().variables), 0),
          frecuencia_(U(propagacion.Bloque().variables), 0)
    {}

    // Each variable of the best set alone left out stalls on a fort that
    // only it meets: forts worth knowing from the start.
    void SembrarFortalezas()
    {
        RecorrerSinUno(p_, mejor_, [&](std::size_t) {
            if (p_.Completa() || p_.Trabajo() > limite_) return;
            const std::size_t marca = p_.Marca();
            fortalezas_.push_back(FortalezaMinima(p_, limite_));
            p_.Deshacer(marca);
        });
    }

    // True when the search finished: the best set is then optimal.
    bool Buscar()
    {
        Nodo();
        return !agotada_;
    }

    const std::vector<std::int32_t>& Mejor() const { return mejor_; }
    const std::vector<std::vector<std::int32_t>>& Fortalezas() const { return fortalezas_; }
    std::vector<std::vector<std::int32_t>> SoltarFortalezas() { return std::move(fortalezas_); }

    // Forts that share no variable, fewest variables first: each needs its
    // own iteration variable.
    std::int32_t CotaRaiz()
    {
        std::fill(prohibida_.begin(), prohibida_.end(), 0);
        std::fill(elegida_.begin(), elegida_.end(), 0);
        return Empaquetar(SinCubrir().second);
    }

private:
    using Pendiente = std::pair<std::int32_t, std::int32_t>; // allowed variables, fort

    // The forts that no chosen variable meets, with their allowed variables
    // counted; false in `first` when one of them has none allowed.
    std::pair<bool, std::vector<Pendiente>> SinCubrir()
    {
        std::vector<Pendiente> pendientes;
        for (std::size_t k = 0; k < fortalezas_.size(); ++k) {
            bool cubierta = false;
            std::int32_t permitidas = 0;
            for (const std::int32_t v : fortalezas_[k]) {
                if (elegida_[U(v)]) {
                    cubierta = true;
                    break;
                }
                if (!prohibida_[U(v)]) ++permitidas;
            }
            p_.Sumar(static_cast<std::int64_t>(fortalezas_[k].size()));
            if (cubierta) continue;
            if (permitidas == 0) return {false, {}};
            pendientes.emplace_back(permitidas, static_cast<std::int32_t>(k));
        }
        std::sort(pendientes.begin(), pendientes.end());
        return {true, std::move(pendientes)};
    }

    std::int32_t Empaquetar(const std::vector<Pendiente>& pendientes)
    {
        ++selloActual_;
        std::int32_t disjuntas = 0;
        for (const auto& [permitidas, k] : pendientes) {
            const auto& fortaleza = fortalezas_[U(k)];
            p_.Sumar(static_cast<std::int64_t>(fortaleza.size()));
            const bool libre = std::none_of(fortaleza.begin(), fortaleza.end(), [&](std::int32_t v) {
                return !prohibida_[U(v)] && sello_[U(v)] == selloActual_;
            });
            if (!libre) continue;
            for (const std::int32_t v : fortaleza)
                if (!prohibida_[U(v)]) sello_[U(v)] = selloActual_;
            ++disjuntas;
        }
        return disjuntas;
    }

    // All forts met: the chosen set solves the block or shows a new fort.
    // Returns true when a fort was added (the node goes on).
    bool Hoja()
    {
        p_.Reiniciar();
        p_.Conocer(elegidas_);
        if (p_.Completa()) {
            mejor_ = QuitarRedundantes(p_, elegidas_);
            return false;
        }
        fortalezas_.push_back(FortalezaMinima(p_, limite_));
        // The chosen set completed greedily may beat the best so far.
        p_.Reiniciar();
        p_.Conocer(elegidas_);
        std::vector<std::int32_t> completa = elegidas_;
        const std::vector<std::int32_t> rotas = CompletarDesgarro(p_, ReglaDesgarro::MasFunciones);
        completa.insert(completa.end(), rotas.begin(), rotas.end());
        completa = QuitarRedundantes(p_, std::move(completa));
        if (completa.size() < mejor_.size()) mejor_ = std::move(completa);
        return true;
    }

    // The allowed variables of fort `k`, those in the most unmet forts first.
    std::vector<std::int32_t> Ramas(std::int32_t k, const std::vector<Pendiente>& pendientes)
    {
        for (const auto& pendiente : pendientes)
            for (const std::int32_t v : fortalezas_[U(pendiente.second)]) ++frecuencia_[U(v)];
        std::vector<std::int32_t> ramas;
        for (const std::int32_t v : fortalezas_[U(k)])
            if (!prohibida_[U(v)]) ramas.push_back(v);
        std::stable_sort(ramas.begin(), ramas.end(),
                         [&](std::int32_t a, std::int32_t b) { return frecuencia_[U(a)] > frecuencia_[U(b)]; });
        for (const auto& pendiente : pendientes)
            for (const std::int32_t v : fortalezas_[U(pendiente.second)]) frecuencia_[U(v)] = 0;
        return ramas;
    }

    void Nodo()
    {
        for (;;) {
            Sondear(interrupcion_);
            if (p_.Trabajo() > limite_) {
                agotada_ = true;
                return;
            }
            auto [posible, pendientes] = SinCubrir();
            if (!posible) return;
            if (pendientes.empty()) {
                if (elegidas_.size() >= mejor_.size() || !Hoja()) return;
                continue;
            }
            if (elegidas_.size() + U(Empaquetar(pendientes)) >= mejor_.size()) return;
            const std::vector<std::int32_t> ramas = Ramas(pendientes.front().second, pendientes);
            for (const std::int32_t v : ramas) {
                elegida_[U(v)] = 1;
                elegidas_.push_back(v);
                Nodo();
                elegidas_.pop_back();
                elegida_[U(v)] = 0;
                prohibida_[U(v)] = 1;
                if (agotada_) break;
            }
            for (const std::int32_t v : ramas) prohibida_[U(v)] = 0;
            return;
        }
    }

    Propagacion& p_;
    std::vector<std::int32_t> mejor_;
    std::int64_t limite_;
    const Interrupcion* interrupcion_;
    std::vector<std::vector<std::int32_t>> fortalezas_;
    std::vector<char> elegida_;
    std::vector<char> prohibida_;
    std::vector<std::int32_t> sello_;
    std::int32_t selloActual_ = 0;
    std::vector<std::int32_t> frecuencia_;
    std::vector<std::int32_t> elegidas_;
    bool agotada_ = false;
};

} // namespace

std::vector<std::int32_t> FortalezaMinima(Propagacion& p, std::int64_t limite)
{
    // Knowing one more of the stalled variables either solves the block (the
    // variable is needed: undone) or stalls on a fort without it (kept). A
    // fort inside the result would survive knowing any variable outside it,
    // so one pass leaves a fort with no smaller fort inside.
    const std::vector<std::int32_t> desconocidas = p.VariablesDesconocidas();
    for (const std::int32_t v : desconocidas) {
        if (p.Trabajo() > limite) break;
        if (p.Conocida(v)) continue;
        const std::size_t marca = p.Marca();
        p.Conocer(v);
        if (p.Completa()) p.Deshacer(marca);
    }
    p.Sumar(2 * static_cast<std::int64_t>(p.Bloque().variables));
    return p.VariablesDesconocidas();
}

namespace {

// The searches, cheapest first, each from the best set of the one before:
// the branch and bound over forts, the same on bit masks for small blocks,
// exchanges of two iteration variables for one, perturbation and repair,
// then covering programs whose bound is far above that of the forts that
// share no variable, with rows that count repeated units. A set that comes
// down to the bound is optimal.
void Buscar(Propagacion& p, std::vector<std::int32_t> goloso, std::int64_t esfuerzo, const Interrupcion* interrupcion,
            DesgarroBloque& r)
{
    const BloqueDesgarro& bloque = p.Bloque();
    BusquedaFortalezas busqueda(p, std::move(goloso), esfuerzo, interrupcion);
    busqueda.SembrarFortalezas();
    r.optimo = busqueda.Buscar();
    r.iteracion = busqueda.Mejor();
    const auto tamano = [&] { return static_cast<std::int32_t>(r.iteracion.size()); };
    r.cotaInferior = r.optimo ? tamano() : busqueda.CotaRaiz();
    if (!r.optimo && bloque.variables <= kVariablesPequeno) {
        ResultadoPequeno pequeno = DesgarrarPequeno(bloque, std::move(r.iteracion), busqueda.Fortalezas(),
                                                    kEsfuerzoPequeno * esfuerzo, interrupcion);
        r.iteracion = QuitarRedundantes(p, std::move(pequeno.mejor));
        r.optimo = pequeno.optimo;
        r.cotaInferior = std::max(r.cotaInferior, pequeno.cota);
    }
    if (!r.optimo) {
        r.iteracion = CambiarDosPorUno(p, std::move(r.iteracion), esfuerzo, interrupcion);
        r.iteracion = MejorarPorPerturbacion(p, std::move(r.iteracion), esfuerzo, interrupcion);
        r.optimo = r.cotaInferior >= tamano();
    }
    if (!r.optimo && bloque.variables <= kVariablesCobertura) {
        std::int64_t trabajo = 0;
        std::vector<Exigencia> exigencias = ExigenciasDeUnidades(bloque, trabajo);
        p.Sumar(trabajo);
        ResultadoCobertura cobertura = BuscarPorCobertura(p, std::move(r.iteracion), busqueda.SoltarFortalezas(),
                                                          esfuerzo, interrupcion, std::move(exigencias));
        r.iteracion = std::move(cobertura.mejor);
        r.cotaInferior = std::max(r.cotaInferior, cobertura.cota);
        r.optimo = r.cotaInferior >= tamano();
    }
    if (r.optimo) r.cotaInferior = tamano();
}

// Searches the block both ways round, the way whose greedy set is smaller
// first (the block's own on ties), the other from the first's best set read
// backwards. On blocks too large for covering programs the second search
// costs seconds and has not overturned a greedy lead on the real models, so
// there it follows only a tie. Leaves in `r` the best set in the block's own
// numbering and the higher bound.
void BuscarEnLosDosSentidos(Propagacion& p, std::vector<std::int32_t> goloso, const std::int64_t esfuerzo,
                            const Interrupcion* interrupcion, DesgarroBloque& r)
{
    const BloqueDesgarro traspuesto = Traspuesto(p.Bloque());
    Propagacion q(traspuesto);
    std::vector<std::int32_t> golosoTraspuesto = DesgarroGoloso(q);
    const bool empate = golosoTraspuesto.size() == goloso.size();
    const bool alReves = golosoTraspuesto.size() < goloso.size();
    Propagacion& primera = alReves ? q : p;
    Propagacion& segunda = alReves ? p : q;
    r.goloso = static_cast<std::int32_t>(std::min(goloso.size(), golosoTraspuesto.size()));
    Buscar(primera, alReves ? std::move(golosoTraspuesto) : std::move(goloso), esfuerzo, interrupcion, r);
    bool enLaPrimera = true;
    if (!r.optimo && (empate || p.Bloque().variables <= kVariablesCobertura)) {
        DesgarroBloque otra;
        Buscar(segunda, FuncionesSinResolver(primera, r.iteracion), esfuerzo, interrupcion, otra);
        r.cotaInferior = std::max(r.cotaInferior, otra.cotaInferior);
        if (otra.iteracion.size() < r.iteracion.size()) {
            r.iteracion = std::move(otra.iteracion);
            enLaPrimera = false;
        }
        r.optimo = r.cotaInferior >= static_cast<std::int32_t>(r.iteracion.size());
        if (r.optimo) r.cotaInferior = static_cast<std::int32_t>(r.iteracion.size());
    }
    if (enLaPrimera == alReves) r.iteracion = FuncionesSinResolver(q, r.iteracion);
}

} // namespace

DesgarroBloque Desgarrar(const BloqueDesgarro& bloque, std::int64_t esfuerzo, const Interrupcion* interrupcion)
{
    Propagacion p(bloque);
    std::vector<std::int32_t> goloso = DesgarroGoloso(p);
    DesgarroBloque resultado;
    resultado.goloso = static_cast<std::int32_t>(goloso.size());
    if (goloso.empty()) resultado.optimo = true;
    // Blocks small enough for bit masks get an exact search whose reading
    // backwards has found nothing more on the real models.
    else if (bloque.variables <= kVariablesPequeno) Buscar(p, std::move(goloso), esfuerzo, interrupcion, resultado);
    else BuscarEnLosDosSentidos(p, std::move(goloso), esfuerzo, interrupcion, resultado);
    std::sort(resultado.iteracion.begin(), resultado.iteracion.end());
    resultado.verificacion = FuncionesSinResolver(p, resultado.iteracion);
    resultado.pasos = p.Pasos();
    return resultado;
}

BloqueDesgarro Traspuesto(const BloqueDesgarro& bloque)
{
    BloqueDesgarro traspuesto;
    traspuesto.variables = static_cast<std::int32_t>(bloque.funciones.size());
    traspuesto.funciones.resize(U(bloque.variables));
    for (std::int32_t f = 0; f < traspuesto.variables; ++f)
        for (const std::int32_t v : bloque.funciones[U(f)]) traspuesto.funciones[U(v)].push_back(f);
    return traspuesto;
}

std::vector<std::int32_t> FuncionesSinResolver(Propagacion& p, const std::vector<std::int32_t>& iteracion)
{
    p.Reiniciar();
    p.Conocer(iteracion);
    std::vector<std::int32_t> verificacion;
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(p.Bloque().funciones.size()); ++f)
        if (!p.Resuelta(f)) verificacion.push_back(f);
    return verificacion;
}

} // namespace kiv
