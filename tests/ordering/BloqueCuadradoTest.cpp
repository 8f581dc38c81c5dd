#include "ordering/BloqueCuadrado.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

// --- SiguienteCombinacion ----------------------------------------------------

TVector SinLlenar(std::int32_t k)
{
    TVector posiciones(static_cast<std::size_t>(k), 0);
    posiciones[0] = -1;
    return posiciones;
}

TEST(SiguienteCombinacion, FourChooseTwoInOrderThenFalse)
{
    TVector posiciones = SinLlenar(2);
    std::vector<TVector> vistas;
    while (SiguienteCombinacion(4, posiciones)) vistas.push_back(posiciones);

    EXPECT_EQ(vistas, (std::vector<TVector>{{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}}));
    EXPECT_EQ(posiciones, (TVector{3, 2}));
}

TEST(SiguienteCombinacion, AllPositionsChosenIsTheOnlyCombination)
{
    TVector posiciones = SinLlenar(3);

    ASSERT_TRUE(SiguienteCombinacion(3, posiciones));
    EXPECT_EQ(posiciones, (TVector{2, 1, 0}));
    EXPECT_FALSE(SiguienteCombinacion(3, posiciones));
    EXPECT_EQ(posiciones, (TVector{2, 1, 0}));
}

TEST(SiguienteCombinacion, YieldsEveryCombinationOnceInAscendingLexicographicOrder)
{
    for (std::int32_t total = 1; total <= 7; ++total) {
        for (std::int32_t k = 1; k <= total; ++k) {
            TVector posiciones = SinLlenar(k);
            std::vector<TVector> vistas; // each read in ascending order
            while (SiguienteCombinacion(total, posiciones)) {
                ASSERT_TRUE(std::ranges::is_sorted(posiciones, std::greater<>{}));
                ASSERT_TRUE(std::ranges::adjacent_find(posiciones) == posiciones.end());
                ASSERT_GE(posiciones.back(), 0);
                ASSERT_LT(posiciones.front(), total);
                vistas.emplace_back(posiciones.rbegin(), posiciones.rend());
            }
            // Strictly increasing, so no repeats; the count is total over k.
            EXPECT_TRUE(std::ranges::is_sorted(vistas) && std::ranges::adjacent_find(vistas) == vistas.end())
                << total << " choose " << k;
            std::int64_t esperadas = 1;
            for (std::int32_t i = 0; i < k; ++i) esperadas = esperadas * (total - i) / (i + 1);
            EXPECT_EQ(static_cast<std::int64_t>(vistas.size()), esperadas) << total << " choose " << k;
        }
    }
}

// --- BuscarBloque ------------------------------------------------------------

struct CasoBloque {
    std::string nombre;
    std::vector<FilaDePrueba> filas;
    TResultado resultado;
    std::vector<std::int32_t> filasBloque;
    std::vector<TElemento> columnasBloque;
};

void PrintTo(const CasoBloque& caso, std::ostream* os) { *os << caso.nombre; }

class BuscarBloqueTest : public ::testing::TestWithParam<CasoBloque> {};

TEST_P(BuscarBloqueTest, FindsTheFirstSquareBlockInTheOrderOfTrials)
{
    const CasoBloque& caso = GetParam();
    const TMatriz matriz = Matriz(caso.filas);
    TMatriz bloque;

    EXPECT_EQ(BuscarBloque(matriz, bloque), caso.resultado);

    EXPECT_EQ(Ids(bloque), caso.filasBloque);
    EXPECT_EQ(Entradas(bloque.Columnas()), caso.columnasBloque);
    // The block's rows are the input's rows with all their entries and values.
    for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) {
        const TFila& fila = bloque.Fila(i);
        ASSERT_NE(matriz.BuscarFila(fila.Id()), -1);
        EXPECT_EQ(Entradas(fila), Entradas(matriz.Fila(matriz.BuscarFila(fila.Id())))) << "f" << fila.Id();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, BuscarBloqueTest,
    ::testing::Values(
        CasoBloque{"SingleRowSingleVariable", {{0, {a}}}, kExito, {0}, {{a, 1}}},
        CasoBloque{"TwoRowsOnOneVariable", {{0, {a}}, {1, {a}}}, kInconsistente, {}, {}},
        CasoBloque{"SingleRowTwoVariables", {{0, {a, b}}}, kInconsistente, {}, {}},
        CasoBloque{"ShortestRowFirst", {{0, {b, a}}, {1, {b}}}, kExito, {1}, {{b, 1}}},
        // At two entries no square block; at three all rows with c, d, e.
        CasoBloque{"BlockOfLongerRows", {{2, {c, d}}, {3, {c, d, e}}, {4, {d, e}}}, kExito, {2, 3, 4},
                   {{c, 2}, {d, 3}, {e, 2}}},
        // All ten pairs fail; the first triple {a, b, c} leaves f3 out since
        // f3 was not a candidate at two entries.
        CasoBloque{"FirstTripleWins",
                   {{0, {a, b}}, {1, {b, c}}, {2, {a, c}}, {3, {a, b, c, d}}, {4, {d, e}}},
                   kExito,
                   {0, 1, 2},
                   {{a, 2}, {b, 2}, {c, 2}}},
        CasoBloque{"LastPairWins", {{0, {a, b}}, {1, {c, d}}, {2, {c, d}}}, kExito, {1, 2}, {{c, 2}, {d, 2}}},
        // Positions count in the candidates' own column order (c before a),
        // not in the input's (a before c) nor by key.
        CasoBloque{"CandidateColumnOrderDecides", {{0, {a, c}}, {1, {c}}, {2, {a}}}, kExito, {1}, {{c, 1}}},
        CasoBloque{"RowWithoutEntries", {{0, {a}}, {1, {}}}, kInconsistente, {}, {}},
        // Three rows over a and b cannot all be matched: the trials would
        // have joined them to f3 as a 4 x 4 "block" at {a, b, c, d}.
        CasoBloque{"CandidatesThatCannotBeMatched", {{0, {a, b}}, {1, {a, b}}, {2, {a, b}}, {3, {c, d}}, {4, {d, e}}},
                   kInconsistente, {}, {}}),
    [](const auto& parametro) { return parametro.param.nombre; });
// clang-format on

// --- Blocks one after another -------------------------------------------------

// The blocks found while taking each one off, then the final result.
TResultado TomarBloques(TMatriz trabajo, std::vector<std::vector<std::int32_t>>& bloques)
{
    while (trabajo.NumFilas() > 0) {
        TMatriz bloque;
        const TResultado resultado = BuscarBloque(trabajo, bloque);
        if (resultado != kExito) return resultado;
        bloques.push_back(Ids(bloque));
        trabajo.Restar(bloque);
    }
    return kExito;
}

TEST(BuscarBloque, MatrixWithoutRowsGivesNoBlock)
{
    for (const auto buscar : {BuscarBloque, BuscarBloqueReferencia, BuscarBloquePorTamanos}) {
        const TMatriz vacia;
        TMatriz bloque;
        EXPECT_EQ(buscar(vacia, bloque, nullptr), kInconsistente);
        EXPECT_EQ(bloque.NumFilas(), 0);
        EXPECT_EQ(bloque.NumColumnas(), 0);
    }
}

TEST(BuscarBloque, ChainIsTakenOffOneBlockAtATime)
{
    std::vector<std::vector<std::int32_t>> bloques;
    const TResultado resultado =
        TomarBloques(Matriz({{0, {a}}, {1, {a, b}}, {2, {b, c, d}}, {3, {c, d, e}}, {4, {d, e}}}), bloques);

    EXPECT_EQ(resultado, kExito);
    EXPECT_EQ(bloques, (std::vector<std::vector<std::int32_t>>{{0}, {1}, {2, 3, 4}}));
}

TEST(BuscarBloque, BlockCoveringAnOutsideFunctionLeavesTheRestInconsistent)
{
    // Taking f0, f2, f1 with a, b, c off empties f3 as well; f4 is left
    // with d and e.
    std::vector<std::vector<std::int32_t>> bloques;
    const TResultado resultado =
        TomarBloques(Matriz({{0, {a, b}}, {2, {a, c}}, {3, {a, b, c}}, {4, {a, d, e}}, {1, {b, c}}}), bloques);

    EXPECT_EQ(resultado, kInconsistente);
    EXPECT_EQ(bloques, (std::vector<std::vector<std::int32_t>>{{0, 2, 1}}));
}

// A square ring in which four functions share the same three variables: the
// trials would try every combination of its columns, for ever; every search,
// the literal one included, stops at the first size.
TEST(BuscarBloque, SingularRingEndsAtTheFirstSize)
{
    constexpr std::int32_t n = 40;
    std::vector<FilaDePrueba> filas;
    for (std::int32_t f = 0; f < n; ++f) {
        if (f < 4) filas.push_back({f, {0, 1, 2}});
        else filas.push_back({f, {f - 1, f, (f + 1) % n}});
    }
    const TMatriz anillo = Matriz(filas);
    ASSERT_EQ(anillo.NumColumnas(), n);
    for (const auto buscar : {BuscarBloque, BuscarBloqueReferencia, BuscarBloquePorTamanos}) {
        TMatriz bloque;
        EXPECT_EQ(buscar(anillo, bloque, nullptr), kInconsistente);
        EXPECT_EQ(bloque.NumFilas(), 0);
    }
}

// --- RegistrarBloque ---------------------------------------------------------

TEST(RegistrarBloque, RecordsTheBlocksFunctionsAndVariables)
{
    const TMatriz matriz = Matriz({{2, {c, d}}, {3, {c, d, e}}, {4, {d, e}}});
    TMatriz bloque;
    ASSERT_EQ(BuscarBloque(matriz, bloque), kExito);
    TMatriz funciones, variables;

    RegistrarBloque(5, bloque, funciones, variables);

    ASSERT_EQ(Ids(funciones), (std::vector<std::int32_t>{5}));
    ASSERT_EQ(Ids(variables), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(Entradas(funciones.Fila(0)), (std::vector<TElemento>{{2, 2}, {3, 3}, {4, 2}}));
    EXPECT_EQ(Entradas(variables.Fila(0)), (std::vector<TElemento>{{c, 2}, {d, 3}, {e, 2}}));
    EXPECT_THROW(RegistrarBloque(5, bloque, funciones, variables), EElementoDuplicado);
}

// --- Taking blocks off until nothing is left ---------------------------------

// A random square system of 1 to 7 functions over as many variables; every
// other one has a diagonal, so that it can be solved.
TMatriz SistemaAlAzar(std::mt19937& azar, bool conDiagonal)
{
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, 7)(azar);
    std::vector<std::int32_t> diagonal(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) diagonal[static_cast<std::size_t>(i)] = i;
    std::shuffle(diagonal.begin(), diagonal.end(), azar);
    std::vector<FilaDePrueba> filas;
    for (std::int32_t f = 0; f < n; ++f) {
        FilaDePrueba fila{10 + f, {}};
        for (std::int32_t v = 0; v < n; ++v) {
            const bool enDiagonal = conDiagonal && diagonal[static_cast<std::size_t>(f)] == v;
            if (enDiagonal || std::uniform_int_distribution<int>(0, 3)(azar) == 0) fila.claves.push_back(v);
        }
        std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
        filas.push_back(fila);
    }
    return Matriz(filas);
}

// Whether every function can be given a variable of its own (augmenting paths).
bool TieneAsignacionCompleta(const TMatriz& matriz)
{
    std::vector<std::int32_t> duenoDe(64, -1);
    std::vector<bool> vista;
    const auto asignar = [&](auto&& self, std::int32_t f) -> bool {
        for (const TElemento& v : matriz.Fila(f).Elementos()) {
            const auto columna = static_cast<std::size_t>(v.Clave);
            if (vista[columna]) continue;
            vista[columna] = true;
            if (duenoDe[columna] == -1 || self(self, duenoDe[columna])) {
                duenoDe[columna] = f;
                return true;
            }
        }
        return false;
    };
    for (std::int32_t f = 0; f < matriz.NumFilas(); ++f) {
        vista.assign(64, false);
        if (!asignar(asignar, f)) return false;
    }
    return matriz.NumFilas() == matriz.NumColumnas();
}

TEST(BuscarBloque, TakingBlocksOffEmptiesASolvableSystemOrEndsInInconsistency)
{
    std::mt19937 azar(7061);
    for (int caso = 0; caso < 300; ++caso) {
        TMatriz trabajo = SistemaAlAzar(azar, caso % 2 == 0);
        const bool resoluble = TieneAsignacionCompleta(trabajo);
        TResultado resultado = kExito;
        while (trabajo.NumFilas() > 0) {
            TMatriz bloque;
            resultado = BuscarBloque(trabajo, bloque);
            if (resultado != kExito) {
                EXPECT_EQ(resultado, kInconsistente) << "case " << caso;
                EXPECT_EQ(bloque.NumFilas(), 0) << "case " << caso;
                EXPECT_EQ(bloque.NumColumnas(), 0) << "case " << caso;
                break;
            }
            ASSERT_GE(bloque.NumFilas(), 1) << "case " << caso;
            ASSERT_EQ(bloque.NumFilas(), bloque.NumColumnas()) << "case " << caso;
            // Rows of the work matrix, whole, in its order.
            std::int32_t anterior = -1;
            for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) {
                const std::int32_t p = trabajo.BuscarFila(bloque.Fila(i).Id());
                ASSERT_GT(p, anterior) << "case " << caso;
                ASSERT_EQ(Entradas(bloque.Fila(i)), Entradas(trabajo.Fila(p))) << "case " << caso;
                anterior = p;
            }
            trabajo.Restar(bloque);
        }
        if (resultado == kExito) {
            EXPECT_EQ(trabajo.NumColumnas(), 0) << "case " << caso;
        }
        // A system whose functions can each own a variable never fails.
        if (resoluble) {
            EXPECT_EQ(resultado, kExito) << "case " << caso;
        }
    }
}

} // namespace
} // namespace kiv
