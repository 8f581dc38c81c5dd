// The tearing of one block: forts as the validity test of a tear set, the
// search against exhaustive enumeration on seeded random blocks, and hand-
// made blocks whose minimum and bound are known.
#include "ordering/Desgarro.h"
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
    }
}

} // namespace
} // namespace kiv
