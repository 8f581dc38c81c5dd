/*
 * Checks the row type TFila, the matrix type TMatriz built from such rows, and the checked
 * addition SumarSinDesborde. Small helpers build rows from literal pairs and flatten rows and
 * matrices back into plain vectors, so one comparison covers keys, values and order together. Most
 * tests run a chain of changes on one object, each expectation depending on the steps before it,
 * so reordering calls changes the expected numbers. Failed operations are checked twice: for the
 * exact error text, and for the state they leave behind.
 */
#include "core/Objetos.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kiv {
namespace {

using Entradas = std::vector<std::pair<int, int>>;

// Entries go in through Agregar, so a literal list that repeats a key throws while the row is
// being built.
TFila Fila(int id, std::initializer_list<std::pair<int, int>> entradas)
{
    TFila fila(id);
    for (auto [clave, valor] : entradas) fila.Agregar({clave, valor});
    return fila;
}

// Also used on Columnas(), where each pair reads as a column key and the number of rows holding
// it.
Entradas EntradasDe(const TFila& fila)
{
    Entradas r;
    for (const TElemento& e : fila.Elementos()) r.emplace_back(e.Clave, e.Valor);
    return r;
}

std::vector<int> IdsDe(const TMatriz& m)
{
    std::vector<int> r;
    for (int i = 0; i < m.NumFilas(); ++i) r.push_back(m.Fila(i).Id());
    return r;
}

// The text must match exactly, while the type is only checked as Exception; tests that care about
// the derived type add EXPECT_THROW. FAIL() returns from this helper alone, so the calling test
// carries on after a missing error.
template <typename Accion>
void EsperarError(Accion accion, const char* mensaje)
{
    try {
        accion();
        FAIL() << "expected: " << mensaje;
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), mensaje);
    }
}

// --- rows ------------------------------------------------------------------

TEST(TFila, UniquenessRulesRefuseBeforeChanging)
{
    TFila fila = Fila(3, {{1, 10}, {2, 20}});
    // Each operation has its own text, spelling included, and the comparison is literal. Every
    // call here uses a key held at another position: for instance, Escribir at position 0 offers
    // key 2, which sits at position 1.
    EsperarError([&] { fila.Agregar({2, 99}); }, "Error en agregar elemento.");
    EsperarError([&] { fila.Insertar(0, {1, 99}); }, "Error en isertar elemento.");
    EsperarError([&] { fila.Escribir(0, {2, 99}); }, "Error en insertar elemento.");
    EXPECT_EQ(EntradasDe(fila), (Entradas{{1, 10}, {2, 20}}));
    EXPECT_THROW(fila.Agregar({1, 0}), EElementoDuplicado);
}

TEST(TFila, WriteInsertAndRemoveKeepOrder)
{
    TFila fila = Fila(0, {{5, 1}, {6, 2}});
    fila.Escribir(0, {5, 7}); // its own key, new value
    fila.Escribir(1, {8, 3}); // a key no other position holds
    fila.Insertar(2, {9, 4}); // position Count appends
    fila.Insertar(0, {4, 0});
    EXPECT_EQ(EntradasDe(fila), (Entradas{{4, 0}, {5, 7}, {8, 3}, {9, 4}}));
    // Quitar takes a key, not a position. Removing 8 moves key 9 from position 3 to 2, which the
    // search below confirms.
    fila.Quitar(8);
    fila.Quitar(77); // absent: nothing
    EXPECT_EQ(EntradasDe(fila), (Entradas{{4, 0}, {5, 7}, {9, 4}}));
    EXPECT_EQ(fila.Buscar(9), 2);
    EXPECT_EQ(fila.Buscar(8), -1);
    EXPECT_EQ(TFila(1).Buscar(0), -1);
    fila.Vaciar();
    EXPECT_EQ(fila.Count(), 0);
    EXPECT_EQ(fila.Id(), 0);
}

TEST(TFila, PositionsOutsideTheListRaiseIndexError)
{
    TFila fila = Fila(0, {{1, 1}});
    EsperarError([&] { (void)fila.Leer(1); }, "List index out of bounds (1)");
    EsperarError([&] { fila.Escribir(-1, {2, 2}); }, "List index out of bounds (-1)");
    // With one entry, position 1 would still append, so 2 is the first position refused. Key 2 is
    // new to the row, leaving the position as the only ground for the error.
    EsperarError([&] { fila.Insertar(2, {2, 2}); }, "List index out of bounds (2)");
    EXPECT_EQ(fila.Count(), 1);
}

TEST(TFila, CopyAppendsAfterExistingEntriesAndKeepsWhatItCopiedBeforeAFailure)
{
    TFila destino = Fila(1, {{7, 7}});
    destino.Copiar(Fila(2, {{1, 1}, {2, 2}}));
    EXPECT_EQ(destino.Id(), 2);
    EXPECT_EQ(EntradasDe(destino), (Entradas{{7, 7}, {1, 1}, {2, 2}}));

    TFila parcial = Fila(1, {{2, 0}});
    // The source Id 5 is taken before the entries, then key 1 is appended, key 2 collides with the
    // existing one, and key 3 is never reached.
    EsperarError([&] { parcial.Copiar(Fila(5, {{1, 1}, {2, 2}, {3, 3}})); }, "Error en agregar elemento.");
    EXPECT_EQ(parcial.Id(), 5);
    EXPECT_EQ(EntradasDe(parcial), (Entradas{{2, 0}, {1, 1}}));
}

TEST(TFila, LongRowsFindAndRefuseLikeShortOnes)
{
    // Long enough to be looked up through the index; every change kind is mixed in.
    TFila fila(0);
    for (int k = 0; k < 100; ++k) fila.Agregar({k * 3, k});
    // Key 3k starts at position k, so 30 leaves position 10 and key 33 drops from 11 to 10. The
    // insertion at 5 then pushes it back to 11, the position expected below.
    fila.Quitar(30); // middle
    fila.Quitar(297); // last
    fila.Insertar(5, {1000, 0});
    fila.Escribir(0, {2000, 0});
    EXPECT_EQ(fila.Buscar(30), -1);
    EXPECT_EQ(fila.Buscar(297), -1);
    EXPECT_EQ(fila.Buscar(1000), 5);
    EXPECT_EQ(fila.Buscar(0), -1);
    EXPECT_EQ(fila.Buscar(2000), 0);
    EXPECT_EQ(fila.Buscar(33), 11);
    EXPECT_THROW(fila.Agregar({33, 0}), EElementoDuplicado);
    fila.Agregar({297, 1});
    EXPECT_EQ(fila.Buscar(297), fila.Count() - 1);
}

// --- matrices ----------------------------------------------------------------

TEST(TMatriz, ColumnsCountRowsInOrderOfFirstAppearance)
{
    TMatriz m;
    m.AgregarFila(Fila(1, {{20, 1}, {10, 1}}));
    m.AgregarFila(Fila(0, {{10, 5}, {30, 1}}));
    // The value is a count of rows, not a sum of entry values: key 10 has values 1 and 5 but
    // counts 2.
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{20, 1}, {10, 2}, {30, 1}}));
    EXPECT_EQ(m.Columnas().Id(), -1);
    // The argument is an Id, so the row at position 0 goes. Key 20 loses its last row and leaves
    // Columnas, while key 10 falls from 2 to 1.
    m.QuitarFila(1);
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{10, 1}, {30, 1}}));
    m.AgregarFila(Fila(4, {{20, 0}})); // a key that left comes back at the end
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{10, 1}, {30, 1}, {20, 1}}));
    m.QuitarFila(0);
    EXPECT_EQ(m.NumColumnas(), 1);
    m.QuitarFila(99); // absent: nothing
    EXPECT_EQ(IdsDe(m), (std::vector<int>{4}));
}

TEST(TMatriz, DuplicateIdRefusedLeavingMatrixAndCallerRowAsTheyWere)
{
    TMatriz m;
    m.AgregarFila(Fila(1, {{1, 1}}));
    const TFila mia = Fila(1, {{2, 2}});
    EsperarError([&] { m.AgregarFila(mia); }, "Error en isertar fila.");
    EsperarError([&] { m.InsertarFila(0, mia); }, "Error en isertar fila.");
    // Id 2 is free, so only the position can be refused; key 2 must not reach Columnas even so.
    EsperarError([&] { m.InsertarFila(5, Fila(2, {{2, 2}})); }, "List index out of bounds (5)");
    EXPECT_EQ(IdsDe(m), (std::vector<int>{1}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{1, 1}}));
    EXPECT_EQ(EntradasDe(mia), (Entradas{{2, 2}}));
}

TEST(TMatriz, InsertPlacesRowButNewKeysGoToTheEndOfColumns)
{
    TMatriz m;
    m.AgregarFila(Fila(1, {{1, 1}}));
    // Key 1 is already listed and just rises to 2, keeping its place; key 2 is appended although
    // its row now comes first.
    m.InsertarFila(0, Fila(2, {{2, 1}, {1, 1}}));
    m.InsertarFila(2, Fila(3, {{3, 1}}));
    EXPECT_EQ(IdsDe(m), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{1, 2}, {2, 1}, {3, 1}}));
    EXPECT_EQ(m.BuscarFila(3), 2);
    EsperarError([&] { (void)m.Fila(3); }, "List index out of bounds (3)");
}

TEST(TMatriz, EmptyRowIsKeptUntilAColumnIsRemoved)
{
    TMatriz m;
    m.AgregarFila(Fila(0, {}));
    m.AgregarFila(Fila(1, {{7, 1}, {8, 1}}));
    EXPECT_EQ(m.NumColumnas(), 2);
    m.QuitarColumna(99); // not in Columnas: even the empty row stays
    EXPECT_EQ(IdsDe(m), (std::vector<int>{0, 1}));
    // Row 0 never held key 8, yet it goes too: removing a listed column drops every row that is
    // empty afterwards, not just those it emptied.
    m.QuitarColumna(8);
    EXPECT_EQ(IdsDe(m), (std::vector<int>{1}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{7, 1}}));
}

TEST(TMatriz, RemovingAColumnRemovesRowsLeftEmpty)
{
    TMatriz m;
    m.AgregarFila(Fila(0, {{1, 1}}));
    m.AgregarFila(Fila(1, {{1, 1}, {2, 1}}));
    m.AgregarFila(Fila(2, {{1, 1}}));
    m.QuitarColumna(1);
    EXPECT_EQ(IdsDe(m), (std::vector<int>{1}));
    EXPECT_EQ(m.BuscarFila(0), -1);
    EXPECT_EQ(EntradasDe(m.Fila(0)), (Entradas{{2, 1}}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{2, 1}}));
}

TEST(TMatriz, SubtractRemovesRowsThenColumns)
{
    TMatriz m;
    m.AgregarFila(Fila(0, {{1, 1}, {2, 1}}));
    m.AgregarFila(Fila(1, {{2, 1}}));
    m.AgregarFila(Fila(2, {{2, 1}, {3, 1}}));
    TMatriz bloque;
    bloque.AgregarFila(Fila(0, {{1, 1}, {2, 1}}));
    // Row 0 goes by Id, then keys 1 and 2 leave the remaining rows. Row 2 survives because it
    // still holds key 3.
    m.Restar(bloque);
    EXPECT_EQ(IdsDe(m), (std::vector<int>{2})); // row 1 held nothing but column 2
    EXPECT_EQ(EntradasDe(m.Fila(0)), (Entradas{{3, 1}}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{3, 1}}));

    m.Restar(TMatriz{}); // no rows: nothing
    EXPECT_EQ(IdsDe(m), (std::vector<int>{2}));
}

TEST(TMatriz, CopyFollowsFirstAppearanceNotTheSourceColumns)
{
    TMatriz origen;
    origen.AgregarFila(Fila(0, {{1, 1}}));
    origen.AgregarFila(Fila(1, {{2, 1}}));
    origen.QuitarFila(0);
    origen.InsertarFila(0, Fila(5, {{3, 1}, {1, 1}}));
    // Asserted first because the copy proves nothing unless the source order differs from first
    // appearance. Reading rows 5 and 1 in turn gives 3, 1, 2 instead of 2, 3, 1.
    ASSERT_EQ(EntradasDe(origen.Columnas()), (Entradas{{2, 1}, {3, 1}, {1, 1}}));

    TMatriz copia;
    copia.Copiar(origen);
    EXPECT_EQ(IdsDe(copia), (std::vector<int>{5, 1}));
    EXPECT_EQ(EntradasDe(copia.Columnas()), (Entradas{{3, 1}, {1, 1}, {2, 1}}));

    // A row Id already held stops the copy there, keeping the rows before it.
    TMatriz parcial;
    parcial.AgregarFila(Fila(1, {}));
    EsperarError([&] { parcial.Copiar(origen); }, "Error en isertar fila.");
    EXPECT_EQ(IdsDe(parcial), (std::vector<int>{1, 5}));
}

TEST(TMatriz, EmptyingAllowsRefilling)
{
    TMatriz m;
    m.AgregarFila(Fila(0, {{1, 1}}));
    m.Vaciar();
    EXPECT_EQ(m.NumFilas(), 0);
    EXPECT_EQ(m.NumColumnas(), 0);
    // Reuses Id 0, so emptying must forget the Ids as well as the column counts.
    m.AgregarFila(Fila(0, {{2, 1}}));
    EXPECT_EQ(EntradasDe(m.Columnas()), (Entradas{{2, 1}}));
}

TEST(TMatriz, LargeMatrixFindsRowsAfterEveryKindOfChange)
{
    TMatriz m;
    for (int id = 0; id < 200; ++id) m.AgregarFila(Fila(id, {{id % 7, 1}, {100 + id, 1}}));
    m.QuitarFila(50);
    m.QuitarFila(199);
    // This row holds key 1, which enters the count checked below: 29 Ids from 1 to 197 in steps of
    // 7, less 50, plus this one, gives 29 again.
    m.InsertarFila(3, Fila(500, {{1, 1}}));
    m.QuitarColumna(0); // no row held column 0 alone
    EXPECT_EQ(m.BuscarFila(50), -1);
    EXPECT_EQ(m.BuscarFila(199), -1);
    EXPECT_EQ(m.BuscarFila(500), 3);
    EXPECT_EQ(m.BuscarFila(0), 0);
    // Ids 3 to 49 now sit one position later, while those after 50 are back at their own number,
    // since one removal and one insertion cancel out.
    EXPECT_EQ(m.Fila(m.BuscarFila(120)).Id(), 120);
    EXPECT_EQ(m.Columnas().Buscar(0), -1);
    // ids 1, 8, ..., 197 but 50, and row 500
    EXPECT_EQ(m.Columnas().Leer(m.Columnas().Buscar(1)).Valor, 29);
    EXPECT_THROW(m.AgregarFila(Fila(120, {})), EElementoDuplicado);
}

TEST(TMatriz, RowsHoldingAKeyComeInRowOrder)
{
    TMatriz m;
    m.AgregarFila(Fila(1, {{7, 1}}));
    m.AgregarFila(Fila(2, {{8, 1}, {7, 1}}));
    m.InsertarFila(0, Fila(3, {{7, 1}})); // in front of rows listed before it
    m.AgregarFila(Fila(4, {{7, 1}}));
    m.QuitarFila(1);
    m.AgregarFila(Fila(1, {{9, 1}})); // the Id comes back without the key
    // The result lists Ids, not positions. The rows stand as 3, 2, 4, 1, and the returned row 1
    // must not be listed under its former key.
    EXPECT_EQ(m.FilasConColumna(7), (std::vector<std::int32_t>{3, 2, 4}));
    EXPECT_EQ(m.FilasConColumna(9), (std::vector<std::int32_t>{1}));
    // Rows 3 and 4 held nothing else and disappear; row 2 stays through key 8.
    m.QuitarColumna(7);
    EXPECT_EQ(m.FilasConColumna(7), (std::vector<std::int32_t>{}));
    EXPECT_EQ(m.FilasConColumna(8), (std::vector<std::int32_t>{2}));
}

TEST(TMatriz, MovedFromMatrixAndRowAreEmptyAndUsable)
{
    TMatriz m;
    for (int id = 0; id < 40; ++id) m.AgregarFila(Fila(id, {{id, 1}, {100, 1}}));
    m.QuitarFila(3); // the rows behind move down
    TMatriz destino = std::move(m);
    EXPECT_EQ(destino.NumFilas(), 39);
    EXPECT_EQ(destino.BuscarFila(4), 3);
    EXPECT_EQ(m.NumFilas(), 0); // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    EXPECT_EQ(m.NumColumnas(), 0); // NOLINT(bugprone-use-after-move)
    // Id 1 was in use before the move, so accepting it shows that the source kept no trace of its
    // old rows.
    m.AgregarFila(Fila(1, {{1, 1}}));
    EXPECT_EQ(IdsDe(m), (std::vector<int>{1}));

    TFila larga(7);
    for (int k = 0; k < 40; ++k) larga.Agregar({k, k});
    larga.Quitar(5);
    const TFila otra = std::move(larga);
    EXPECT_EQ(otra.Count(), 39);
    EXPECT_EQ(otra.Buscar(6), 5);
    EXPECT_EQ(larga.Count(), 0); // NOLINT(bugprone-use-after-move)
    larga.Agregar({5, 0});
    EXPECT_EQ(EntradasDe(larga), (Entradas{{5, 0}}));
}

} // namespace
} // namespace kiv

namespace kiv {
namespace {

// Both limits are tried: a sum landing exactly on INT32_MAX is returned, and one step past either
// end raises.
TEST(SumarSinDesborde, RaisesIntegerOverflowInsteadOfWrapping)
{
    EXPECT_EQ(SumarSinDesborde(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_EQ(SumarSinDesborde(1, -1), 0);
    for (auto [a, b] : {std::pair{INT32_MAX, 1}, std::pair{INT32_MIN, -1}}) {
        try {
            (void)SumarSinDesborde(a, b);
            FAIL() << a << " + " << b;
        } catch (const EIntOverflow& e) {
            EXPECT_STREQ(e.what(), "Integer overflow");
        }
    }
}

} // namespace
} // namespace kiv
