/*
 * Checks the exact bytes that the report listings append to a TextoReporte: matrices, single rows
 * and name lists. Expected texts are written out by hand, with CR LF line ends and accented
 * letters as single bytes such as \xED. Name lists turn the keys of a matrix into labels, so a
 * test's lists and keys have to fit together. One test has no fixed text and instead compares
 * three ways of listing the same random rows.
 */
#include "report/Listados.h"

#include "core/Excepciones.h"
#include "report/TextoReporte.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace kiv {
namespace {

using prueba::Fila;
using prueba::Lista;

const std::string kRegla(62, '-');

TEST(MostrarMatriz, ListsColumnsThenRowsInTheirOwnOrder)
{
    // Row 1 is added first, so B is listed before A and y is the first column met. Columnas counts
    // the rows holding a variable, not its values: x has value 2 in its only row and is listed as
    // "1 x".
    const TListaNombres filas = Lista({"A", "B"});
    const TListaNombres columnas = Lista({"x", "y"});
    TMatriz m;
    m.AgregarFila(Fila(1, {{1, 1}}));
    m.AgregarFila(Fila(0, {{0, 2}, {1, 1}}));
    TextoReporte r;
    MostrarMatriz(r, "T", filas, columnas, m);
    EXPECT_EQ(r.Texto(), kRegla +
                             "\r\nT\r\nColumnas\r\n2 y\r\n1 x\r\n\r\n"
                             "B\r\n1 y\r\n\r\nA\r\n2 x\r\n1 y\r\n\r\n");
}

TEST(MostrarMatriz, EmptyMatrixGivesFourLines)
{
    TextoReporte r;
    MostrarMatriz(r, "Matriz de adyacencia", TListaNombres(), TListaNombres(), TMatriz());
    // The literal is split after \xED because a hex escape takes in every hex digit that follows,
    // and the "a" would become part of it.
    EXPECT_EQ(r.Texto(), kRegla +
                             "\r\nMatriz de adyacencia\r\nMatriz vac\xED"
                             "a.\r\n\r\n");
}

// Listing rows in place in a given order gives the bytes of listing a copy
// of them in that order: its Columnas follow first appearance over the rows
// listed and count only them. The copy kept as its listing shows it lists
// alike.
TEST(MostrarFilas, ListsTheRowsAsACopyInThatOrderWouldBeListed)
{
    const TListaNombres nombres = Lista({"a", "b", "c", "d", "e", "f", "g", "h"});
    std::mt19937 azar(77);
    const auto uniforme = [&](int hasta) { return std::uniform_int_distribution<int>(0, hasta)(azar); };
    for (int caso = 0; caso < 200; ++caso) {
        TMatriz matriz;
        const int filas = uniforme(7);
        for (int f = 0; f < filas; ++f) {
            // Keys run down from 7 while positions run up from 0, so the row at position 0 is
            // labelled "h"; mixing up keys and positions would change the text.
            TFila fila(7 - f);
            for (std::int32_t clave = 0; clave < 8; ++clave)
                if (uniforme(2) == 0) fila.Agregar({clave, uniforme(3)});
            matriz.AgregarFila(fila);
        }
        // Some of the rows, or all, shuffled.
        std::vector<std::int32_t> posiciones(static_cast<std::size_t>(filas));
        std::iota(posiciones.begin(), posiciones.end(), 0);
        std::shuffle(posiciones.begin(), posiciones.end(), azar);
        // The new size may be 0, so an empty selection is also compared with an empty matrix.
        posiciones.resize(static_cast<std::size_t>(uniforme(filas)));
        TMatriz copia;
        for (const std::int32_t p : posiciones) copia.AgregarFila(matriz.Fila(p));

        TextoReporte enSuSitio, deLaCopia, listada;
        MostrarFilas(enSuSitio, "T", nombres, nombres, matriz, posiciones);
        MostrarMatriz(deLaCopia, "T", nombres, nombres, copia);
        MostrarMatriz(listada, "T", nombres, nombres, MatrizListada::De(copia));
        ASSERT_EQ(enSuSitio.Texto(), deLaCopia.Texto()) << "case " << caso;
        ASSERT_EQ(listada.Texto(), deLaCopia.Texto()) << "case " << caso;
    }
}

TEST(MostrarFila, LabelsAndValues)
{
    const TListaNombres filas = Lista({"f0"});
    const TListaNombres columnas = Lista({" a", "b"});
    struct Caso {
        TFila fila;
        std::string texto;
    };
    // clang-format off
    const Caso casos[] = {
        {Fila(0, {{0, 0}, {1, -3}}), "f0\r\n0  a\r\n-3 b\r\n\r\n"},
        {Fila(-1, {{1, 12}}), "Columnas\r\n12 b\r\n\r\n"},
        {Fila(-2, {}), "Variables de decisi\xF3n\r\nFila vac\xED" "a.\r\n\r\n"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        TextoReporte r;
        MostrarFila(r, filas, columnas, c.fila);
        EXPECT_EQ(r.Texto(), c.texto);
    }
}

TEST(MostrarFila, UnnamedKeyStopsTheListingKeepingWhatWasWritten)
{
    const TListaNombres nombres = Lista({"f0"});
    TextoReporte r;
    try {
        // Key 0 has a name and key 4 does not, so the failure comes after the label and one entry
        // are written, and the closing blank line never is.
        MostrarFila(r, nombres, nombres, Fila(0, {{0, 1}, {4, 1}}));
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (4)");
    }
    EXPECT_EQ(r.Texto(), "f0\r\n1 f0\r\n");
}

TEST(MostrarLista, TitleEndsWithItsOwnCarriageReturn)
{
    TextoReporte r;
    MostrarLista(r, "Lista de variables", Lista({"b", "a"}));
    MostrarLista(r, "Lista de funciones", TListaNombres());
    EXPECT_EQ(r.Texto(), "Lista de variables\r\r\nb\r\na\r\n\r\nLista de funciones\r\r\n\r\n");
}

} // namespace
} // namespace kiv
