/*
 * Builds tear sets greedily and strips them of variables they can do without. Each forward rule
 * looks at a stalled propagation, picks what to tear, and lets the propagation run until it stalls
 * again or the block is complete. The redundancy test then checks which variables the rest of the
 * set can replace. All of it shares one propagation, so a function that needs a fresh start must
 * reset it, and its state on return is often not that of the returned set.
 */
#include "ordering/ReglasDesgarro.h"

#include "ordering/DesgarroHaciaAtras.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// How many functions the variable is in, and of them how many are left with
// two unknowns (tearing it leaves those one): the ranking of the first rule.
std::pair<std::int32_t, std::int32_t> Peso(Propagacion& p, std::int32_t v)
{
    std::int32_t dos = 0;
    const auto funciones = p.FuncionesDe(v);
    for (const std::int32_t f : funciones)
        if (p.Desconocidas(f) == 2) ++dos;
    p.Sumar(static_cast<std::int64_t>(funciones.size()));
    // Pairs compare by the first number first: (3, 0) outranks (2, 2), and the second only settles
    // ties.
    return {static_cast<std::int32_t>(funciones.size()), dos};
}

std::int32_t MasFunciones(Propagacion& p)
{
    std::int32_t mejor = -1;
    std::pair<std::int32_t, std::int32_t> pesoMejor{-1, -1};
    for (std::int32_t v = 0; v < p.Bloque().variables; ++v) {
        if (p.Conocida(v)) continue;
        const auto peso = Peso(p, v);
        // The strict comparison keeps the lowest-numbered variable on ties.
        if (peso > pesoMejor) mejor = v, pesoMejor = peso;
    }
    return mejor;
}

// The unsolved function with the fewest unknowns (at least two; the first
// of them on ties).
std::int32_t FuncionMasCorta(Propagacion& p)
{
    // Callers use the result as an index, so some function must still hold two unknowns when this
    // is called.
    std::int32_t mejor = -1;
    const auto n = static_cast<std::int32_t>(p.Bloque().funciones.size());
    for (std::int32_t f = 0; f < n; ++f) {
        const std::int32_t r = p.Desconocidas(f);
        if (r >= 2 && (mejor == -1 || r < p.Desconocidas(mejor))) mejor = f;
    }
    p.Sumar(n);
    return mejor;
}

// All but one of the shortest function's unknowns: the one kept is the
// variable in the fewest functions, so the torn ones serve the most.
std::vector<std::int32_t> FuncionCorta(Propagacion& p)
{
    const std::int32_t f = FuncionMasCorta(p);
    std::vector<std::int32_t> desconocidas;
    for (const std::int32_t v : p.Bloque().funciones[U(f)])
        if (!p.Conocida(v)) desconocidas.push_back(v);
    // Most used first, so the last is the one to keep. With unknowns in 5, 3 and 3 functions, the
    // first two are torn and the third is what the function then computes; among equals the later
    // one in the function is kept.
    std::stable_sort(desconocidas.begin(), desconocidas.end(),
                     [&](std::int32_t a, std::int32_t b) { return p.FuncionesDe(a).size() > p.FuncionesDe(b).size(); });
    desconocidas.pop_back();
    return desconocidas;
}

// Candidates are the unknowns of the shortest functions, a fixed number at
// most, so that a tear costs a bounded number of trial propagations.
std::int32_t Cascada(Propagacion& p)
{
    constexpr std::size_t kCandidatas = 48;
    const std::int32_t corta = FuncionMasCorta(p);
    const std::int32_t r = p.Desconocidas(corta);
    std::vector<std::int32_t> candidatas;
    std::vector<char> vista(U(p.Bloque().variables), 0);
    const auto n = static_cast<std::int32_t>(p.Bloque().funciones.size());
    // `corta` is the first function with `r` unknowns, so no earlier one needs looking at.
    for (std::int32_t f = corta; f < n && candidatas.size() < kCandidatas; ++f) {
        if (p.Resuelta(f) || p.Desconocidas(f) != r) continue;
        for (const std::int32_t v : p.Bloque().funciones[U(f)])
            if (!p.Conocida(v) && !vista[U(v)] && candidatas.size() < kCandidatas) {
                // Tied functions can share variables; the mark keeps one from being tried twice
                // and using up the limit.
                vista[U(v)] = 1;
                candidatas.push_back(v);
            }
    }
    return MasResuelve(p, candidatas);
}

} // namespace

std::int32_t MasResuelve(Propagacion& p, std::span<const std::int32_t> candidatas)
{
    // Starting the gain at -1 lets the first candidate win even when no tear solves anything; -1
    // is returned only for an empty list.
    std::int32_t mejor = -1, ganancia = -1;
    for (const std::int32_t v : candidatas) {
        const std::size_t marca = p.Marca();
        const std::int32_t antes = p.Resueltas();
        p.Conocer(v);
        const std::int32_t resueltas = p.Resueltas() - antes;
        // Each trial is undone before the next, so gains are compared from the same state and `p`
        // comes back as it was, except for its work count.
        p.Deshacer(marca);
        if (resueltas > ganancia) mejor = v, ganancia = resueltas;
    }
    return mejor;
}

std::vector<std::int32_t> CompletarDesgarro(Propagacion& p, ReglaDesgarro regla)
{
    std::vector<std::int32_t> rotas;
    // Starts from whatever `p` already knows and returns only the variables added, which is how a
    // partly dropped set is completed.
    while (!p.Completa()) {
        if (regla == ReglaDesgarro::FuncionCorta) {
            const std::vector<std::int32_t> variables = FuncionCorta(p);
            rotas.insert(rotas.end(), variables.begin(), variables.end());
            p.Conocer(variables);
            continue;
        }
        const std::int32_t v = regla == ReglaDesgarro::MasFunciones ? MasFunciones(p) : Cascada(p);
        rotas.push_back(v);
        p.Conocer(v);
    }
    return rotas;
}

std::vector<std::int32_t> QuitarRedundantesReferencia(Propagacion& p, std::vector<std::int32_t> iteracion)
{
    // After a removal `i` stays, as the next variable has moved into its place. One pass is
    // enough: a variable needed in a larger set is still needed in a smaller one.
    for (std::size_t i = 0; i < iteracion.size();) {
        std::vector<std::int32_t> sin = iteracion;
        sin.erase(sin.begin() + static_cast<std::ptrdiff_t>(i));
        p.Reiniciar();
        p.Conocer(sin);
        if (p.Completa()) iteracion = std::move(sin);
        else ++i;
    }
    return iteracion;
}

namespace {

// On entry `p` knows the whole set except the positions from `desde` up to `hasta`. Each half is
// visited with the other half made known, so a set of n is propagated about log2(n) times over
// instead of n times. For four variables, 2 and 3 are made known first, then 1, and position 0 is
// visited. The visitor should only read `p`, since the marks held here refer to its trail.
void SinUnoEntre(Propagacion& p, std::span<const std::int32_t> conjunto, std::size_t desde, std::size_t hasta,
                 const std::function<void(std::size_t)>& visitar)
{
    // Known already without any of them: so it is without each one.
    if (hasta - desde == 1 || p.Completa()) {
        for (std::size_t i = desde; i < hasta; ++i) visitar(i);
        return;
    }
    const std::size_t medio = desde + (hasta - desde) / 2;
    const std::size_t marca = p.Marca();
    p.Conocer(conjunto.subspan(medio, hasta - medio));
    SinUnoEntre(p, conjunto, desde, medio, visitar);
    // The right half must be forgotten before its own positions are visited, or they would not be
    // missing.
    p.Deshacer(marca);
    p.Conocer(conjunto.subspan(desde, medio - desde));
    SinUnoEntre(p, conjunto, medio, hasta, visitar);
    p.Deshacer(marca);
}

} // namespace

void RecorrerSinUno(Propagacion& p, std::span<const std::int32_t> conjunto,
                    const std::function<void(std::size_t)>& visitar)
{
    p.Reiniciar();
    if (!conjunto.empty()) SinUnoEntre(p, conjunto, 0, conjunto.size(), visitar);
}

std::vector<std::int32_t> QuitarRedundantes(Propagacion& p, std::vector<std::int32_t> iteracion)
{
    // Positions whose variable the full set can spare. Only these need a second test, because
    // removing others never makes a needed variable redundant.
    std::vector<std::size_t> prescindibles;
    RecorrerSinUno(p, iteracion, [&](std::size_t i) {
        if (p.Completa()) prescindibles.push_back(i);
    });
    if (prescindibles.empty()) return iteracion;
    std::vector<char> quitada(iteracion.size(), 0);
    // Variables that can each be spared may not be spared together. With two functions both
    // holding 0 and 1 and the set {0, 1}, both are listed; 0 goes, but then leaving out 1 as well
    // solves nothing, so 1 stays.
    for (const std::size_t i : prescindibles) {
        std::vector<std::int32_t> sin;
        for (std::size_t j = 0; j < iteracion.size(); ++j)
            if (j != i && !quitada[j]) sin.push_back(iteracion[j]);
        p.Reiniciar();
        p.Conocer(sin);
        if (p.Completa()) quitada[i] = 1;
    }
    std::vector<std::int32_t> resto;
    for (std::size_t j = 0; j < iteracion.size(); ++j)
        if (!quitada[j]) resto.push_back(iteracion[j]);
    return resto;
}

std::vector<std::int32_t> DesgarroGoloso(Propagacion& p)
{
    std::vector<std::int32_t> mejor;
    // An empty `mejor` would look like the smallest set, so the first result is taken
    // unconditionally.
    bool hay = false;
    for (const ReglaDesgarro regla :
         {ReglaDesgarro::MasFunciones, ReglaDesgarro::FuncionCorta, ReglaDesgarro::Cascada}) {
        // CompletarDesgarro continues from the present state, so without this a rule would start
        // from what the previous one left known.
        p.Reiniciar();
        std::vector<std::int32_t> rotas = QuitarRedundantes(p, CompletarDesgarro(p, regla));
        if (!hay || rotas.size() < mejor.size()) mejor = std::move(rotas), hay = true;
    }
    // These sets are built from the block alone, and QuitarRedundantes resets `p` itself. A tie
    // keeps the forward rule's set.
    for (const EmpateHaciaAtras empate : {EmpateHaciaAtras::Primera, EmpateHaciaAtras::MasCargada}) {
        std::vector<std::int32_t> atras = QuitarRedundantes(p, DesgarroHaciaAtras(p.Bloque(), empate));
        if (atras.size() < mejor.size()) mejor = std::move(atras);
    }
    return mejor;
}

} // namespace kiv
