#include "Subsistemas.h"

#include "MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

struct CasoSubsistema {
    std::string nombre;
    std::vector<FilaDePrueba> filas;
    std::vector<std::int32_t> subsistema; // Ids moved, in traversal order
    std::vector<std::int32_t> resto;      // Ids left in origen, in order
};

void PrintTo(const CasoSubsistema& caso, std::ostream* os) { *os << caso.nombre; }

class SubsistemaIndependienteTest : public ::testing::TestWithParam<CasoSubsistema> {};

TEST_P(SubsistemaIndependienteTest, MovesTheFirstRowsComponentInTraversalOrder)
{
    const CasoSubsistema& caso = GetParam();
    TMatriz origen = Matriz(caso.filas);
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    EXPECT_EQ(Ids(destino), caso.subsistema);
    EXPECT_EQ(Ids(origen), caso.resto);
    // Rows travel whole, values included.
    for (const FilaDePrueba& datos : caso.filas) {
        const TMatriz& donde = origen.BuscarFila(datos.id) != -1 ? origen : destino;
        EXPECT_EQ(Entradas(donde.Fila(donde.BuscarFila(datos.id))), Entradas(Fila(datos))) << "f" << datos.id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SubsistemaIndependienteTest,
    ::testing::Values(
        // The row holding both columns is found through the first column,
        // before the second column is followed.
        CasoSubsistema{"JoinedThroughAThirdRow", {{0, {a}}, {1, {b}}, {2, {a, b}}}, {0, 2, 1}, {}},
        // Breadth first by column: all rows of f0's columns come before the
        // rows reached through f3.
        CasoSubsistema{"BreadthFirstByColumn", {{0, {a, b}}, {1, {b}}, {2, {c}}, {3, {a, c}}}, {0, 3, 1, 2}, {}},
        // Every row holding a column moves, adjacent ones included, in order.
        CasoSubsistema{"AllRowsOfAColumnInOrder", {{0, {a}}, {1, {a}}, {2, {a}}, {3, {b}}, {4, {a, b}}},
                       {0, 1, 2, 4, 3}, {}},
        CasoSubsistema{"SingleRow", {{4, {a, b}}}, {4}, {}},
        CasoSubsistema{"FirstRowWithoutEntries", {{0, {}}, {1, {a}}, {2, {a}}}, {0}, {1, 2}},
        CasoSubsistema{"OtherRowsStayInOrder", {{0, {a}}, {1, {c}}, {2, {a, b}}, {3, {d}}, {4, {b}}, {5, {c, e}}},
                       {0, 2, 4}, {1, 3, 5}}),
    [](const auto& parametro) { return parametro.param.nombre; });

TEST(SubsistemaIndependiente, ColumnCountsFollowTheRowsOnBothSides)
{
    TMatriz origen = Matriz({{0, {a}}, {1, {c, d}}, {2, {b, a}}, {3, {d}}, {4, {b}}});
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    EXPECT_EQ(Entradas(destino.Columnas()), (std::vector<TElemento>{{a, 2}, {b, 2}}));
    EXPECT_EQ(Entradas(origen.Columnas()), (std::vector<TElemento>{{c, 1}, {d, 2}}));
}

TEST(SubsistemaIndependiente, SingleRowLeavesOrigenWithoutRowsOrColumns)
{
    TMatriz origen = Matriz({{0, {a, b}}});
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    EXPECT_EQ(origen.NumFilas(), 0);
    EXPECT_EQ(origen.NumColumnas(), 0);
    EXPECT_EQ(destino.NumColumnas(), 2);
}

TEST(SubsistemaIndependiente, RowWithoutEntriesIsASubsystemWithoutColumns)
{
    TMatriz origen = Matriz({{0, {}}, {1, {a}}});
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    EXPECT_EQ(destino.NumFilas(), 1);
    EXPECT_EQ(destino.NumColumnas(), 0);
    EXPECT_EQ(Entradas(origen.Columnas()), (std::vector<TElemento>{{a, 1}}));
}

TEST(SubsistemaIndependiente, RepeatedCallsSplitTheWholeSystem)
{
    TMatriz origen = Matriz({{0, {x, y}}, {1, {z}}, {2, {y}}, {3, {z, a}}, {4, {b}}});
    std::vector<std::vector<std::int32_t>> partes;
    while (origen.NumFilas() > 0) {
        TMatriz destino;
        SubsistemaIndependiente(origen, destino);
        partes.push_back(Ids(destino));
    }
    EXPECT_EQ(partes, (std::vector<std::vector<std::int32_t>>{{0, 2}, {1, 3}, {4}}));
}

} // namespace
} // namespace kiv
