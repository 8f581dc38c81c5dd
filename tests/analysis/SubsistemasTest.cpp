/*
 * Checks the split of a system into independent subsystems, that is, sets of rows joined through
 * shared columns. SubsistemaIndependiente, which moves the first row's set from one matrix to
 * another, is checked on hand-made cases and against SubsistemaPorBarrido, a plain scan.
 * DivisionSubsistemas, which hands out the same sets one after another, is then checked against
 * SubsistemaIndependiente. Since a split takes rows out of its source, Historia builds two equal
 * matrices from one stream of random numbers, and both sides are compared after each part.
 */
#include "analysis/Subsistemas.h"
#include "analysis/DivisionSubsistemas.h"
#include "analysis/FilasSubsistema.h"
#include "analysis/Incidencia.h"

#include "core/Excepciones.h"
#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

struct CasoSubsistema {
    std::string nombre;
    std::vector<FilaDePrueba> filas;
    std::vector<std::int32_t> subsistema; // Ids moved, in traversal order
    std::vector<std::int32_t> resto; // Ids left in origen, in order
};

void PrintTo(const CasoSubsistema& caso, std::ostream* os) { *os << caso.nombre; }

class SubsistemaIndependienteTest : public ::testing::TestWithParam<CasoSubsistema> {};

TEST_P(SubsistemaIndependienteTest, MovesTheFirstRowsComponentInTraversalOrder)
{
    const CasoSubsistema& caso = GetParam();
    TMatriz origen = Matriz(caso.filas);
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    // The order of the moved rows matters, not just which ones they are. With rows 0 {a, b}, 1
    // {b}, 2 {c} and 3 {a, c}, column a brings row 3, column b brings row 1, and only then does c
    // of row 3 bring row 2: 0, 3, 1, 2.
    EXPECT_EQ(Ids(destino), caso.subsistema);
    EXPECT_EQ(Ids(origen), caso.resto);
    // Rows travel whole, values included.
    for (const FilaDePrueba& datos : caso.filas) {
        const TMatriz& donde = origen.BuscarFila(datos.id) != -1 ? origen : destino;
        EXPECT_EQ(Entradas(donde.Fila(donde.BuscarFila(datos.id))), Entradas(Fila(datos))) << "f" << datos.id;
    }
}

// clang-format off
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
// clang-format on

TEST(SubsistemaIndependiente, OrigenWithoutRowsRaisesTheIndexErrorAndMovesNothing)
{
    TMatriz origen;
    // A row already in destino makes a partial move visible. Its text is column 0 with count 1,
    // then row 7 with the value 1 + (7 * 3 + 0) % 10 = 2.
    TMatriz destino = Matriz({{7, {a}}});
    try {
        SubsistemaIndependiente(origen, destino);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (0)");
    }
    EXPECT_EQ(origen.NumFilas(), 0);
    EXPECT_EQ(Texto(destino), "C: 0/1\n7: 0/2");
}

TEST(SubsistemaIndependiente, ColumnCountsFollowTheRowsOnBothSides)
{
    // Row 0 brings row 2 through a, and row 2 brings row 4 through b. The value of an element of
    // Columnas is the number of rows holding that key, so a and b count 2 each in destino, while c
    // counts 1 and d counts 2 in origen.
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
    // The empty row shares no column with another, yet the call must still move it: a loop that
    // splits until no rows remain would otherwise not end.
    TMatriz origen = Matriz({{0, {}}, {1, {a}}});
    TMatriz destino;

    SubsistemaIndependiente(origen, destino);

    EXPECT_EQ(destino.NumFilas(), 1);
    EXPECT_EQ(destino.NumColumnas(), 0);
    EXPECT_EQ(Entradas(origen.Columnas()), (std::vector<TElemento>{{a, 1}}));
}

TEST(SubsistemaIndependiente, RepeatedCallsSplitTheWholeSystem)
{
    // Row 0 reaches row 2 through y; row 1 reaches row 3 through z, whose a leads nowhere else;
    // row 4 is left alone. That makes three calls, each starting from the first row still in
    // origen.
    TMatriz origen = Matriz({{0, {x, y}}, {1, {z}}, {2, {y}}, {3, {z, a}}, {4, {b}}});
    std::vector<std::vector<std::int32_t>> partes;
    while (origen.NumFilas() > 0) {
        TMatriz destino;
        SubsistemaIndependiente(origen, destino);
        partes.push_back(Ids(destino));
    }
    EXPECT_EQ(partes, (std::vector<std::vector<std::int32_t>>{{0, 2}, {1, 3}, {4}}));
}

// The traversal as first written, kept as the reference: for each column of
// each moved row, one scan of the remaining rows.
void SubsistemaPorBarrido(TMatriz& origen, TMatriz& destino)
{
    const auto mover = [&](std::int32_t posicion) {
        const std::int32_t id = origen.Fila(posicion).Id();
        destino.AgregarFila(origen.Fila(posicion));
        origen.QuitarFila(id);
    };
    // destino is also the queue: rows from cursor on have been moved, but their columns are not
    // yet followed. Starting at its current size skips rows that were there before the call.
    std::int32_t cursor = destino.NumFilas();
    mover(0);
    for (; cursor < destino.NumFilas(); ++cursor) {
        const auto elementos = destino.Fila(cursor).Elementos();
        // Copied because mover adds rows to destino while these entries are being walked, which
        // could move the storage they live in.
        const std::vector<TElemento> columnas(elementos.begin(), elementos.end());
        for (const TElemento& columna : columnas) {
            std::int32_t i = 0;
            while (i < origen.NumFilas()) {
                // After a move the next row takes position i, so i advances only past rows that
                // stay; advancing both times would skip the row right after a moved one.
                if (origen.Fila(i).Buscar(columna.Clave) != -1) mover(i);
                else ++i;
            }
        }
    }
}

// Each row's Id and entries, in order.
std::vector<std::pair<std::int32_t, std::vector<TElemento>>> Filas(const TMatriz& matriz)
{
    std::vector<std::pair<std::int32_t, std::vector<TElemento>>> filas;
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        filas.emplace_back(matriz.Fila(i).Id(), Entradas(matriz.Fila(i)));
    return filas;
}

// Applies the same random history to both matrices: appends, insertions in
// the middle, removed rows and columns, so that rows have moved and
// `Columnas` no longer follows first appearance when the split starts.
void Historia(std::mt19937& azar, TMatriz& m1, TMatriz& m2)
{
    const auto entre = [&](std::int32_t desde, std::int32_t hasta) {
        return std::uniform_int_distribution<std::int32_t>(desde, hasta)(azar);
    };
    const std::int32_t claves = entre(4, 60);
    const std::int32_t pasos = entre(1, 120);
    for (std::int32_t paso = 0; paso < pasos; ++paso) {
        // Of ten equally likely values, 0 drops a column, 1 drops a row, 2 and 3 insert at a
        // random position, and the rest append.
        const std::int32_t que = entre(0, 9);
        if (que == 0) {
            const std::int32_t clave = entre(0, claves - 1);
            m1.QuitarColumna(clave);
            m2.QuitarColumna(clave);
            continue;
        }
        if (que == 1) {
            const std::int32_t id = entre(0, 99);
            m1.QuitarFila(id);
            m2.QuitarFila(id);
            continue;
        }
        const std::int32_t id = entre(0, 99);
        // Keeps Ids unique. Looking in m1 is enough, since both matrices have had the same steps.
        if (m1.BuscarFila(id) != -1) continue;
        TFila fila(id);
        // About one row in ten may draw up to 20 entries, the others up to 3, and a length of 0
        // gives an empty row. Repeated keys are dropped below, so a row can end shorter than
        // drawn.
        const std::int32_t largo = entre(0, 9) == 0 ? entre(0, 20) : entre(0, 3);
        for (std::int32_t k = 0; k < largo; ++k) {
            const TElemento e{entre(0, claves - 1), ValorDe(id, k)};
            if (fila.Buscar(e.Clave) == -1) fila.Agregar(e);
        }
        // The upper bound is the row count itself, so an insertion can also land at the end. The
        // position is drawn once for both matrices; a second draw could make them differ.
        const std::int32_t posicion = que <= 3 ? entre(0, m1.NumFilas()) : m1.NumFilas();
        m1.InsertarFila(posicion, fila);
        m2.InsertarFila(posicion, fila);
    }
}

TEST(SubsistemaIndependiente, SplitsRandomMatricesAsTheScanningTraversal)
{
    for (const std::uint32_t semilla : {1U, 2U, 3U}) {
        std::mt19937 azar(semilla);
        for (int caso = 0; caso < 60; ++caso) {
            TMatriz origen;
            TMatriz referencia;
            Historia(azar, origen, referencia);
            for (int parte = 0; origen.NumFilas() > 0; ++parte) {
                SCOPED_TRACE("seed " + std::to_string(semilla) + ", case " + std::to_string(caso) + ", part " +
                             std::to_string(parte));
                TMatriz destino;
                TMatriz esperado;
                SubsistemaIndependiente(origen, destino);
                SubsistemaPorBarrido(referencia, esperado);
                ASSERT_EQ(Filas(destino), Filas(esperado));
                ASSERT_EQ(Entradas(destino.Columnas()), Entradas(esperado.Columnas()));
                ASSERT_EQ(Filas(origen), Filas(referencia));
                ASSERT_EQ(Entradas(origen.Columnas()), Entradas(referencia.Columnas()));
            }
            EXPECT_EQ(referencia.NumFilas(), 0);
        }
    }
}

// Row by row and column by column, and the number of every key.
void ExpectSameIncidence(const Incidencia& a, const Incidencia& b)
{
    // Sizes first, so that the indices below are valid for both. A failed ASSERT returns from this
    // helper only; the calling test goes on.
    ASSERT_EQ(a.NumFilas(), b.NumFilas());
    ASSERT_EQ(a.NumColumnas(), b.NumColumnas());
    for (std::int32_t f = 0; f < a.NumFilas(); ++f) {
        ASSERT_EQ(a.Id(f), b.Id(f));
        ASSERT_EQ(a.Inicio(f), b.Inicio(f));
        ASSERT_TRUE(std::ranges::equal(a.Columnas(f), b.Columnas(f)));
        for (std::int32_t e = 0; e < a.Largo(f); ++e) {
            ASSERT_EQ(a.Elementos(f)[static_cast<std::size_t>(e)].Clave,
                      b.Elementos(f)[static_cast<std::size_t>(e)].Clave);
            ASSERT_EQ(a.Elementos(f)[static_cast<std::size_t>(e)].Valor,
                      b.Elementos(f)[static_cast<std::size_t>(e)].Valor);
        }
    }
    for (std::int32_t c = 0; c < a.NumColumnas(); ++c) {
        ASSERT_TRUE(std::ranges::equal(a.EntradasDeColumna(c), b.EntradasDeColumna(c)));
        for (const std::int32_t entrada : a.EntradasDeColumna(c))
            ASSERT_EQ(a.FilaDeEntrada(entrada), b.FilaDeEntrada(entrada));
    }
    // Historia draws keys from 0 to 59 at most, so -1 and the keys from 60 up are absent, and both
    // sides must agree on the answer for a missing key too.
    for (std::int32_t clave = -1; clave <= 100; ++clave) ASSERT_EQ(a.ColumnaDeClave(clave), b.ColumnaDeClave(clave));
}

// The split on the compressed incidence against the literal one, subsystem
// by subsystem, with the rows and columns the literal copy still holds; on
// alternate subsystems by position, as the orderings take them.
TEST(DivisionSubsistemas, TakesTheSubsystemsOfTheLiteralSplitInOrder)
{
    for (const std::uint32_t semilla : {4U, 5U, 6U}) {
        std::mt19937 azar(semilla);
        for (int caso = 0; caso < 60; ++caso) {
            TMatriz sistema;
            TMatriz referencia;
            Historia(azar, sistema, referencia);
            DivisionSubsistemas division(sistema);
            // Reused by the parts taken by position and not cleared here, so Siguiente has to
            // replace its contents: rows left from part 1 would show up in the copy of part 3.
            std::vector<std::int32_t> filas;
            for (int parte = 0; referencia.NumFilas() > 0; ++parte) {
                SCOPED_TRACE("seed " + std::to_string(semilla) + ", case " + std::to_string(caso) + ", part " +
                             std::to_string(parte));
                ASSERT_EQ(division.FilasRestantes(), referencia.NumFilas());
                ASSERT_EQ(division.ColumnasRestantes(), referencia.NumColumnas());
                TMatriz esperado;
                SubsistemaIndependiente(referencia, esperado);
                TMatriz destino;
                // Both overloads advance the same division, so switching between them must neither
                // repeat nor skip a subsystem.
                if (parte % 2 == 0) {
                    division.Siguiente(destino);
                } else {
                    // By position: the copy, the column count and the
                    // incidence read without the copy are the copy's.
                    const std::int32_t columnasAntes = division.ColumnasRestantes();
                    // The subsystem's column count is the drop in ColumnasRestantes across this
                    // call, so the earlier value has to be read first: 7 before and 5 after means
                    // 2 columns.
                    division.Siguiente(filas);
                    const FilasSubsistema subsistema{sistema, division.IncidenciaDelSistema(), filas,
                                                     columnasAntes - division.ColumnasRestantes()};
                    destino = subsistema.Copia();
                    ASSERT_EQ(subsistema.columnas, esperado.NumColumnas());
                    ExpectSameIncidence(subsistema.LeerIncidencia(), Incidencia(esperado));
                }
                ASSERT_EQ(Filas(destino), Filas(esperado));
                ASSERT_EQ(Entradas(destino.Columnas()), Entradas(esperado.Columnas()));
            }
            EXPECT_EQ(division.FilasRestantes(), 0);
            EXPECT_EQ(division.ColumnasRestantes(), 0);
            TMatriz mas;
            // Asking past the end raises the same error type as SubsistemaIndependiente on a
            // matrix without rows, and mas must stay empty.
            EXPECT_THROW(division.Siguiente(mas), EListError);
            EXPECT_EQ(mas.NumFilas(), 0);
        }
    }
}

} // namespace
} // namespace kiv
