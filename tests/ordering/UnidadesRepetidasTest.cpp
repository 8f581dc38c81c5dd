// The rows that count repeated units: every valid tear set meets them (checked
// exhaustively on small blocks made of copies of a random unit), and on a
// block of sixteen coupled units they let the search prove its tear set the
// smallest.
#include "ordering/UnidadesRepetidas.h"
#include "ordering/CoberturaFortalezas.h"
#include "ordering/Desgarro.h"

#include "tests/ordering/ComprobarDesgarro.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kiv {
namespace {

using namespace prueba;

// Copies of one random unit (a few variables and functions, some holding
// shared variables; eleven variables at most), joined by sums that hold one
// variable of every copy. Now and then one copy gets a variable more in a
// function, so that not all copies look alike, and two copies are tied into
// one piece.
BloqueDesgarro UnidadesAlAzar(std::mt19937& azar, std::int32_t& copias)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    copias = alAzar(3, 4);
    const std::int32_t propias = alAzar(2, copias == 3 ? 3 : 2);
    const std::int32_t compartidas = alAzar(0, 11 - copias * propias);
    BloqueDesgarro bloque;
    bloque.variables = copias * propias + compartidas;
    const auto propia = [&](std::int32_t copia, std::int32_t k) { return copia * propias + k; };
    std::vector<std::vector<std::int32_t>> molde; // own variables 0.., shared ones as -1, -2..
    for (int f = alAzar(1, propias + 1); f > 0; --f) {
        std::vector<std::int32_t> funcion;
        for (std::int32_t k = 0; k < propias; ++k)
            if (alAzar(0, 1) == 1) funcion.push_back(k);
        for (std::int32_t s = 1; s <= compartidas; ++s)
            if (alAzar(0, 2) == 0) funcion.push_back(-s);
        if (!funcion.empty()) molde.push_back(funcion);
    }
    for (std::int32_t copia = 0; copia < copias; ++copia)
        for (const auto& funcion : molde) {
            std::vector<std::int32_t> real;
            for (const std::int32_t k : funcion) real.push_back(k >= 0 ? propia(copia, k) : copias * propias - k - 1);
            if (alAzar(0, 7) == 0) {
                const std::int32_t otra = propia(copia, alAzar(0, propias - 1));
                if (std::find(real.begin(), real.end(), otra) == real.end()) real.push_back(otra);
            }
            bloque.funciones.push_back(real);
        }
    if (alAzar(0, 3) == 0) bloque.funciones.push_back({propia(0, alAzar(0, propias - 1)), propia(1, 0)});
    for (int s = alAzar(1, 3); s > 0; --s) {
        std::vector<std::int32_t> suma;
        const std::int32_t k = alAzar(0, propias - 1);
        for (std::int32_t copia = 0; copia < copias; ++copia) suma.push_back(propia(copia, k));
        bloque.funciones.push_back(suma);
    }
    return bloque;
}

// The first valid tear set, by every subset of the variables, that holds
// fewer variables of a row than the row asks for; "" when there is none.
std::string RowMissed(const BloqueDesgarro& bloque, const std::vector<Exigencia>& filas)
{
    for (std::uint32_t s = 0; s < (1U << bloque.variables); ++s) {
        std::vector<std::int32_t> iteracion;
        for (std::int32_t v = 0; v < bloque.variables; ++v)
            if ((s >> v) & 1U) iteracion.push_back(v);
        if (!DesgarroValido(bloque, iteracion)) continue;
        for (const Exigencia& fila : filas) {
            const auto dentro = std::count_if(fila.variables.begin(), fila.variables.end(),
                                              [&](std::int32_t v) { return ((s >> v) & 1U) != 0; });
            if (dentro < fila.minimo) return "tear set " + std::to_string(s);
        }
    }
    return "";
}

TEST(UnidadesRepetidas, EveryValidTearSetMeetsEveryRow)
{
    std::mt19937 azar(20261218);
    int filasQueCuentan = 0;
    for (int caso = 0; caso < 120; ++caso) {
        std::int32_t copias = 0;
        const BloqueDesgarro bloque = UnidadesAlAzar(azar, copias);
        std::int64_t trabajo = 0;
        // The sums hold as many variables as there are copies.
        const std::vector<Exigencia> filas = ExigenciasDeUnidades(bloque, trabajo, copias);
        for (const Exigencia& fila : filas) filasQueCuentan += fila.minimo >= 2;
        ASSERT_EQ(RowMissed(bloque, filas), "") << "case " << caso;
    }
    // Not every random unit has a fort of its own; enough of them do.
    EXPECT_GT(filasQueCuentan, 20);
}

// Twenty-four units of two halves (a_i, b_i) and (c_i, d_i); each half has a
// function of its own and one that also holds a shared variable (h for the
// first halves, g for the second); one sum joins the a's, another the c's.
// Any two first halves together are a fort, and so are any two second
// halves: 23 + 23 variables must be torn, and they do, the sums giving the
// last a and the last c.
BloqueDesgarro Escalera()
{
    constexpr std::int32_t kUnidades = 24;
    BloqueDesgarro bloque{4 * kUnidades + 2, {}};
    const std::int32_t h = 4 * kUnidades, g = h + 1;
    std::vector<std::int32_t> sumaA, sumaC;
    for (std::int32_t i = 0; i < kUnidades; ++i) {
        const std::int32_t a = 4 * i, b = a + 1, c = a + 2, d = a + 3;
        bloque.funciones.insert(bloque.funciones.end(), {{a, b}, {a, b, h}, {c, d}, {c, d, g}});
        sumaA.push_back(a);
        sumaC.push_back(c);
    }
    bloque.funciones.push_back(sumaA);
    bloque.funciones.push_back(sumaC);
    return bloque;
}

TEST(UnidadesRepetidas, TwentyFourCoupledUnitsAreProvenToNeedFortySixGuesses)
{
    const BloqueDesgarro bloque = Escalera();
    std::int64_t trabajo = 0;
    const std::vector<Exigencia> filas = ExigenciasDeUnidades(bloque, trabajo);
    ASSERT_EQ(filas.size(), 2u);
    for (const Exigencia& fila : filas) {
        EXPECT_EQ(fila.variables.size(), 48u);
        EXPECT_EQ(fila.minimo, 23);
    }
    EXPECT_GT(trabajo, 0);

    const DesgarroBloque d = Desgarrar(bloque);
    EXPECT_EQ(ErrorDeDesgarro(bloque, d), "");
    EXPECT_EQ(d.iteracion.size(), 46u);
    EXPECT_EQ(d.cotaInferior, 46);
    EXPECT_TRUE(d.optimo);
}

// Blocks without functions or variables of high degree have no units to
// count: no rows and no work, so their searches are what they were.
TEST(UnidadesRepetidas, BlocksWithoutSumsGetNothing)
{
    std::int64_t trabajo = 0;
    const BloqueDesgarro anillo{3, {{0, 1}, {1, 2}, {2, 0}}};
    EXPECT_TRUE(ExigenciasDeUnidades(anillo, trabajo).empty());
    EXPECT_EQ(trabajo, 0);
}

// A row asking for several variables of a set raises the covering program's
// answer above what the forts alone ask.
TEST(UnidadesRepetidas, CoveringProgramsHonourRowsAskingForMore)
{
    const std::vector<std::vector<std::int32_t>> anillo{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}};
    const CoberturaFortalezas tres = CubrirFortalezas(5, anillo, 6, 100);
    EXPECT_EQ(tres.cota, 3);
    const CoberturaFortalezas cuatro = CubrirFortalezas(5, anillo, 6, 100, {{{0, 1, 2, 3, 4}, 4}});
    EXPECT_TRUE(cuatro.hallada);
    EXPECT_TRUE(cuatro.terminada);
    EXPECT_EQ(cuatro.elegidas.size(), 4u);
    EXPECT_EQ(cuatro.cota, 4);
    // A row alone, with no fort.
    const CoberturaFortalezas dos = CubrirFortalezas(5, {}, 6, 100, {{{1, 3}, 2}});
    EXPECT_EQ(dos.elegidas, (std::vector<std::int32_t>{1, 3}));
}

} // namespace
} // namespace kiv
