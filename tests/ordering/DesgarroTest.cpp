// The tearing of one block: forts as the validity test of a tear set, the
// search against exhaustive enumeration on seeded random blocks, and hand-
// made blocks whose minimum and bound are known.
#include "ordering/Desgarro.h"
#include "ordering/BusquedaCobertura.h"
#include "ordering/CambiosDosPorUno.h"
#include "ordering/CoberturaFortalezas.h"
#include "ordering/DesgarroHaciaAtras.h"
#include "ordering/DesgarroPequeno.h"
#include "ordering/Perturbacion.h"
#include "ordering/Propagacion.h"
#include "ordering/ReglasDesgarro.h"

#include "tests/ordering/ComprobarDesgarro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace kiv {
namespace {

using namespace prueba;

// A square block that can be matched: function i holds variable p(i) of a
// random permutation, and a few other variables; some blocks are dense.
BloqueDesgarro BloqueAlAzar(std::mt19937& azar, std::int32_t maximo)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    BloqueDesgarro bloque;
    bloque.variables = alAzar(1, maximo);
    std::vector<std::int32_t> p(static_cast<std::size_t>(bloque.variables));
    std::iota(p.begin(), p.end(), 0);
    std::shuffle(p.begin(), p.end(), azar);
    const int extra = alAzar(0, 5) == 0 ? bloque.variables : 3;
    for (const std::int32_t v : p) {
        std::vector<std::int32_t> funcion{v};
        for (int k = alAzar(0, extra); k > 0; --k) {
            const std::int32_t w = alAzar(0, bloque.variables - 1);
            if (std::find(funcion.begin(), funcion.end(), w) == funcion.end()) funcion.push_back(w);
        }
        std::shuffle(funcion.begin(), funcion.end(), azar);
        bloque.funciones.push_back(funcion);
    }
    return bloque;
}

// Every variable of the block, the poorest tear set: in order, or shuffled.
std::vector<std::int32_t> Todas(const BloqueDesgarro& bloque)
{
    std::vector<std::int32_t> todas(static_cast<std::size_t>(bloque.variables));
    std::iota(todas.begin(), todas.end(), 0);
    return todas;
}

std::vector<std::int32_t> TodasAlAzar(const BloqueDesgarro& bloque, std::mt19937& azar)
{
    std::vector<std::int32_t> todas = Todas(bloque);
    std::shuffle(todas.begin(), todas.end(), azar);
    return todas;
}

// f_i holds x_i and x_(i+1), the last closes the ring.
BloqueDesgarro Anillo(std::int32_t n)
{
    BloqueDesgarro bloque{n, {}};
    for (std::int32_t i = 0; i < n; ++i) bloque.funciones.push_back({i, (i + 1) % n});
    return bloque;
}

TEST(Fortalezas, ATearSetIsValidExactlyWhenItMeetsEveryFort)
{
    std::mt19937 azar(20);
    for (int caso = 0; caso < 150; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 8);
        const auto n = static_cast<std::uint32_t>(bloque.variables);
        std::vector<std::vector<bool>> fortalezas;
        for (std::uint32_t s = 1; s < (1u << n); ++s) {
            std::vector<bool> conjunto(n);
            for (std::uint32_t v = 0; v < n; ++v) conjunto[v] = (s >> v & 1u) != 0;
            if (EsFortaleza(bloque, conjunto)) fortalezas.push_back(conjunto);
        }
        for (std::uint32_t t = 0; t < (1u << n); ++t) {
            std::vector<std::int32_t> iteracion;
            for (std::uint32_t v = 0; v < n; ++v)
                if (t >> v & 1u) iteracion.push_back(static_cast<std::int32_t>(v));
            const bool cubre = std::all_of(fortalezas.begin(), fortalezas.end(), [&](const std::vector<bool>& f) {
                return std::any_of(iteracion.begin(), iteracion.end(),
                                   [&](std::int32_t v) { return f[static_cast<std::size_t>(v)]; });
            });
            ASSERT_EQ(DesgarroValido(bloque, iteracion), cubre) << "case " << caso << " set " << t;
        }
    }
}

TEST(Fortalezas, AStalledPropagationGivesAFortWithNoSmallerFortInside)
{
    std::mt19937 azar(21);
    for (int caso = 0; caso < 200; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 9);
        Propagacion p(bloque);
        // A random partial tear set, usually not enough.
        std::vector<std::int32_t> algunas;
        for (std::int32_t v = 0; v < bloque.variables; ++v)
            if (std::uniform_int_distribution<int>(0, 3)(azar) == 0) algunas.push_back(v);
        p.Conocer(algunas);
        if (p.Completa()) continue;
        const std::vector<std::int32_t> fortaleza = FortalezaMinima(p);
        std::vector<bool> s(static_cast<std::size_t>(bloque.variables), false);
        for (const std::int32_t v : fortaleza) s[static_cast<std::size_t>(v)] = true;
        ASSERT_TRUE(EsFortaleza(bloque, s)) << "case " << caso;
        for (const std::int32_t v : algunas) ASSERT_FALSE(s[static_cast<std::size_t>(v)]);
        // No proper subset is a fort.
        const auto k = static_cast<std::uint32_t>(fortaleza.size());
        for (std::uint32_t sub = 1; sub + 1 < (1u << k); ++sub) {
            std::vector<bool> menor(static_cast<std::size_t>(bloque.variables), false);
            for (std::uint32_t i = 0; i < k; ++i)
                if (sub >> i & 1u) menor[static_cast<std::size_t>(fortaleza[i])] = true;
            ASSERT_FALSE(EsFortaleza(bloque, menor)) << "case " << caso;
        }
    }
}

TEST(Desgarrar, RandomBlocksGetExactlyTheExhaustiveMinimumAndAValidOrder)
{
    std::mt19937 azar(2026);
    for (int caso = 0; caso < 400; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 12);
        const DesgarroBloque d = Desgarrar(bloque);
        ASSERT_EQ(ErrorDeDesgarro(bloque, d), "") << "case " << caso;
        const std::int32_t minimo = MinimoExhaustivo(bloque);
        ASSERT_EQ(static_cast<std::int32_t>(d.iteracion.size()), minimo) << "case " << caso;
        ASSERT_TRUE(d.optimo) << "case " << caso;
        ASSERT_EQ(d.cotaInferior, minimo) << "case " << caso;
    }
}

TEST(Desgarrar, ASmallBudgetStillGivesAValidTearSetAndABoundNotAboveTheMinimum)
{
    std::mt19937 azar(7);
    int sinProbar = 0;
    for (int caso = 0; caso < 150; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 12);
        const DesgarroBloque d = Desgarrar(bloque, 50);
        ASSERT_EQ(ErrorDeDesgarro(bloque, d), "") << "case " << caso;
        EXPECT_LE(d.cotaInferior, MinimoExhaustivo(bloque)) << "case " << caso;
        if (!d.optimo) ++sinProbar;
    }
    // The budget did stop some searches, so the bound of a stopped one was checked.
    EXPECT_GT(sinProbar, 0);
}

// The searches that take over where the first branch and bound stops, each
// alone from the poorest start (every variable torn) and no fort known.
TEST(Desgarrar, EachLaterSearchAloneReachesTheExhaustiveMinimum)
{
    std::mt19937 azar(31);
    for (int caso = 0; caso < 150; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 12);
        const std::vector<std::int32_t> todas = Todas(bloque);
        const std::int32_t minimo = MinimoExhaustivo(bloque);

        const ResultadoPequeno pequeno = DesgarrarPequeno(bloque, todas, {}, kEsfuerzoMI, nullptr);
        EXPECT_TRUE(DesgarroValido(bloque, pequeno.mejor)) << "case " << caso;
        EXPECT_EQ(static_cast<std::int32_t>(pequeno.mejor.size()), minimo) << "case " << caso;
        EXPECT_TRUE(pequeno.optimo) << "case " << caso;
        EXPECT_EQ(pequeno.cota, minimo) << "case " << caso;

        // With no fort known it starts from, the covering search needs more
        // programs than after the branch and bound: a larger budget.
        Propagacion p(bloque);
        const ResultadoCobertura cobertura = BuscarPorCobertura(p, todas, {}, 10 * kEsfuerzoMI, nullptr);
        EXPECT_TRUE(DesgarroValido(bloque, cobertura.mejor)) << "case " << caso;
        EXPECT_EQ(static_cast<std::int32_t>(cobertura.mejor.size()), minimo) << "case " << caso;
        EXPECT_TRUE(cobertura.optimo) << "case " << caso;
        EXPECT_EQ(cobertura.cota, minimo) << "case " << caso;
    }
}

// Forts over five variables whose smallest meeting set is known.
TEST(Desgarrar, CoveringProgramsGiveTheSmallestSetOrProveThereIsNone)
{
    const std::vector<std::vector<std::int32_t>> fortalezas{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}};
    const CoberturaFortalezas tres = CubrirFortalezas(5, fortalezas, 5, 100);
    EXPECT_TRUE(tres.hallada);
    EXPECT_TRUE(tres.terminada);
    EXPECT_EQ(tres.elegidas.size(), 3u);
    EXPECT_EQ(tres.cota, 3);
    for (const auto& fortaleza : fortalezas)
        EXPECT_TRUE(std::any_of(fortaleza.begin(), fortaleza.end(), [&](std::int32_t v) {
            return std::find(tres.elegidas.begin(), tres.elegidas.end(), v) != tres.elegidas.end();
        }));
    // Fewer than three cannot meet a ring of five pairs: proven, with 3 as bound.
    const CoberturaFortalezas ninguna = CubrirFortalezas(5, fortalezas, 3, 100);
    EXPECT_FALSE(ninguna.hallada);
    EXPECT_TRUE(ninguna.terminada);
    EXPECT_EQ(ninguna.cota, 3);
    // No fort: nothing needs to be met.
    const CoberturaFortalezas vacia = CubrirFortalezas(5, {}, 2, 100);
    EXPECT_TRUE(vacia.hallada);
    EXPECT_TRUE(vacia.elegidas.empty());
}

// The fast dropping of redundant iteration variables against the literal one,
// from tear sets with much to drop: every variable, and a greedy set with
// every other variable added.
TEST(Desgarrar, DroppingRedundantVariablesAgreesWithTheLiteralForm)
{
    std::mt19937 azar(5);
    for (int caso = 0; caso < 200; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 40);
        Propagacion p(bloque);
        const std::vector<std::int32_t> todas = TodasAlAzar(bloque, azar);
        std::vector<std::int32_t> mezcla = CompletarDesgarro(p, ReglaDesgarro::FuncionCorta);
        for (std::size_t i = 0; i < todas.size(); i += 2) mezcla.push_back(todas[i]);
        for (const auto& inicial : {todas, mezcla}) {
            const std::vector<std::int32_t> rapida = QuitarRedundantes(p, inicial);
            ASSERT_EQ(rapida, QuitarRedundantesReferencia(p, inicial)) << "case " << caso;
            ASSERT_TRUE(DesgarroValido(bloque, rapida)) << "case " << caso;
        }
    }
}

// From irredundant sets of a random order (all variables, the redundant ones
// dropped): the exchanges keep the set valid and irredundant, never make it
// larger, and do make some smaller.
TEST(Desgarrar, ExchangingTwoIterationVariablesForOne)
{
    std::mt19937 azar(17);
    int menores = 0;
    for (int caso = 0; caso < 200; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 30);
        Propagacion p(bloque);
        const std::vector<std::int32_t> todas = TodasAlAzar(bloque, azar);
        const std::vector<std::int32_t> inicial = QuitarRedundantes(p, todas);
        const std::vector<std::int32_t> cambiada = CambiarDosPorUno(p, inicial, kEsfuerzoMI, nullptr);
        ASSERT_TRUE(DesgarroValido(bloque, cambiada)) << "case " << caso;
        ASSERT_EQ(QuitarRedundantesReferencia(p, cambiada), cambiada) << "case " << caso;
        ASSERT_LE(cambiada.size(), inicial.size()) << "case " << caso;
        if (cambiada.size() < inicial.size()) ++menores;
    }
    EXPECT_GT(menores, 0);
}

// From the same irredundant sets: perturbation and repair keep the set valid
// and irredundant, never larger, the same on a second run, and smaller on
// some blocks where the exchanges alone stop.
TEST(Desgarrar, PerturbingAndRepairingTheTearSet)
{
    std::mt19937 azar(23);
    int menores = 0;
    for (int caso = 0; caso < 30; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 40);
        Propagacion p(bloque);
        const std::vector<std::int32_t> todas = TodasAlAzar(bloque, azar);
        const std::vector<std::int32_t> inicial =
            CambiarDosPorUno(p, QuitarRedundantes(p, todas), kEsfuerzoMI, nullptr);
        const std::vector<std::int32_t> mejorada = MejorarPorPerturbacion(p, inicial, 2'000'000, nullptr);
        ASSERT_TRUE(DesgarroValido(bloque, mejorada)) << "case " << caso;
        ASSERT_EQ(QuitarRedundantesReferencia(p, mejorada), mejorada) << "case " << caso;
        ASSERT_LE(mejorada.size(), inicial.size()) << "case " << caso;
        ASSERT_EQ(MejorarPorPerturbacion(p, inicial, 2'000'000, nullptr), mejorada) << "case " << caso;
        if (mejorada.size() < inicial.size()) ++menores;
    }
    EXPECT_GT(menores, 0);
}

TEST(Desgarrar, HandMadeBlocks)
{
    // Two rings, each coupled to the other through its last function.
    BloqueDesgarro cruzados{6, {{0, 1}, {1, 2}, {2, 0, 3}, {3, 4}, {4, 5}, {5, 3, 0}}};
    // Every function holds every variable: all but one must be guessed, and
    // any two variables already form a fort, so the root bound is only 3.
    BloqueDesgarro denso{7, {}};
    for (int f = 0; f < 7; ++f) denso.funciones.push_back({0, 1, 2, 3, 4, 5, 6});
    // Two rings with nothing in common: one guess each.
    BloqueDesgarro dosAnillos{6, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}}};
    struct Caso {
        const char* nombre;
        BloqueDesgarro bloque;
        std::int32_t minimo;
    };
    const Caso casos[] = {{"one function", {1, {{0}}}, 0},
                          {"ring", Anillo(9), 1},
                          {"crossing rings", cruzados, 1},
                          {"dense", denso, 6},
                          {"two separate rings", dosAnillos, 2}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const DesgarroBloque d = Desgarrar(caso.bloque);
        EXPECT_EQ(ErrorDeDesgarro(caso.bloque, d), "");
        EXPECT_EQ(static_cast<std::int32_t>(d.iteracion.size()), caso.minimo);
        EXPECT_EQ(d.cotaInferior, caso.minimo);
        EXPECT_TRUE(d.optimo);
    }
    // The ring's only fort is the whole ring.
    const BloqueDesgarro anillo = Anillo(5);
    Propagacion p(anillo);
    EXPECT_EQ(FortalezaMinima(p), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // In the dense block any two variables are a minimal fort.
    Propagacion q(denso);
    EXPECT_EQ(FortalezaMinima(q).size(), 2u);
}

// Read the other way round, a block has the same fewest iteration variables,
// and the verification functions of a tear set tear it; blocks beyond bit
// masks are searched both ways and the set read back must still solve them.
TEST(Desgarrar, TheBlockReadTheOtherWayRound)
{
    std::mt19937 azar(404);
    for (int caso = 0; caso < 150; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 12);
        const BloqueDesgarro traspuesto = Traspuesto(bloque);
        ASSERT_EQ(MinimoExhaustivo(traspuesto), MinimoExhaustivo(bloque)) << "case " << caso;
        Propagacion p(bloque), q(traspuesto);
        const std::vector<std::int32_t> iteracion = QuitarRedundantes(p, TodasAlAzar(bloque, azar));
        const std::vector<std::int32_t> verificacion = FuncionesSinResolver(p, iteracion);
        ASSERT_EQ(verificacion.size(), iteracion.size()) << "case " << caso;
        q.Conocer(verificacion);
        ASSERT_TRUE(q.Completa()) << "case " << caso;
    }
    for (int caso = 0; caso < 6; ++caso) {
        BloqueDesgarro bloque;
        do bloque = BloqueAlAzar(azar, 200);
        while (bloque.variables <= 64);
        const DesgarroBloque d = Desgarrar(bloque, 200'000);
        ASSERT_EQ(ErrorDeDesgarro(bloque, d), "") << "case " << caso;
        const BloqueDesgarro traspuesto = Traspuesto(bloque);
        Propagacion p(bloque), q(traspuesto);
        EXPECT_LE(d.iteracion.size(), DesgarroGoloso(p).size()) << "case " << caso;
        EXPECT_LE(d.iteracion.size(), DesgarroGoloso(q).size()) << "case " << caso;
        EXPECT_LE(d.cotaInferior, static_cast<std::int32_t>(d.iteracion.size())) << "case " << caso;
    }
}

TEST(Desgarrar, RepeatedRunsGiveTheSameResult)
{
    std::mt19937 azar(99);
    for (int caso = 0; caso < 5; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 80);
        for (const std::int64_t esfuerzo : {std::int64_t{20'000}, kEsfuerzoMI}) {
            const DesgarroBloque a = Desgarrar(bloque, esfuerzo), b = Desgarrar(bloque, esfuerzo);
            ASSERT_EQ(ErrorDeDesgarro(bloque, a), "");
            EXPECT_EQ(a.pasos, b.pasos);
            EXPECT_EQ(a.iteracion, b.iteracion);
            EXPECT_EQ(a.verificacion, b.verificacion);
            EXPECT_EQ(a.cotaInferior, b.cotaInferior);
            EXPECT_EQ(a.optimo, b.optimo);
        }
    }
}

TEST(ReglasDesgarro, EachRuleGivesAValidIrredundantTearSet)
{
    std::mt19937 azar(5);
    for (int caso = 0; caso < 100; ++caso) {
        const BloqueDesgarro bloque = BloqueAlAzar(azar, 30);
        Propagacion p(bloque);
        for (const ReglaDesgarro regla :
             {ReglaDesgarro::MasFunciones, ReglaDesgarro::FuncionCorta, ReglaDesgarro::Cascada}) {
            p.Reiniciar();
            const std::vector<std::int32_t> t = QuitarRedundantes(p, CompletarDesgarro(p, regla));
            ASSERT_TRUE(DesgarroValido(bloque, t));
            for (std::size_t i = 0; i < t.size(); ++i) {
                std::vector<std::int32_t> sin = t;
                sin.erase(sin.begin() + static_cast<std::ptrdiff_t>(i));
                ASSERT_FALSE(DesgarroValido(bloque, sin)) << "case " << caso << " drops " << t[i];
            }
        }
        // The rule from the end of the order, before any dropping.
        for (const EmpateHaciaAtras empate : {EmpateHaciaAtras::Primera, EmpateHaciaAtras::MasCargada}) {
            const std::vector<std::int32_t> atras = DesgarroHaciaAtras(bloque, empate);
            ASSERT_TRUE(std::is_sorted(atras.begin(), atras.end())) << "case " << caso;
            ASSERT_TRUE(DesgarroValido(bloque, atras)) << "case " << caso;
        }
    }
}

} // namespace
} // namespace kiv
