// The fast block search against the literal order of trials, on seeded
// random matrices of every shape.
#include "ordering/BloqueCuadrado.h"
#include "ordering/OrdenBloques.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

// Compensada: one group of rows has one row more than its columns, another
// one column more than its rows; the whole is square but cannot be matched,
// and may still hold square blocks.
// Disjuntos: two to four square blocks that share no column, each dense or
// a cycle, so that their longest rows, row counts and first columns
// disagree and only the order of the candidates decides which comes first.
enum class Forma { Regular, Singular, MasColumnas, MasFilas, Bloques, ConFilaVacia, Compensada, Disjuntos, Formas };

// Random rows over at most nine columns (the literal search tries up to 2^C
// combinations per size). Keys and row Ids are scattered and shuffled, so
// that neither follows the order of appearance; some rows are long.
TMatriz BloquesDisjuntos(std::mt19937& azar, std::vector<std::int32_t> claves, std::vector<std::int32_t> ids)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    std::vector<FilaDePrueba> datos;
    std::size_t columna = 0;
    for (int b = alAzar(2, 4); b > 0 && columna < 8; --b) {
        const int lado = std::min<int>(alAzar(1, 4), static_cast<int>(9 - columna));
        const bool denso = alAzar(0, 1) == 0;
        for (int f = 0; f < lado; ++f) {
            FilaDePrueba fila{ids[datos.size()], {}};
            for (int v = 0; v < lado; ++v)
                if (denso || v == f || v == (f + 1) % lado)
                    fila.claves.push_back(claves[columna + static_cast<std::size_t>(v)]);
            std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
            datos.push_back(fila);
        }
        columna += static_cast<std::size_t>(lado);
    }
    std::shuffle(datos.begin(), datos.end(), azar);
    return Matriz(datos);
}

TMatriz MatrizAlAzar(std::mt19937& azar, Forma forma)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int n = alAzar(1, 8);
    int filas = n, columnas = n;
    if (forma == Forma::MasColumnas) columnas = std::min(9, n + alAzar(1, 2));
    if (forma == Forma::MasFilas) filas = n + alAzar(1, 2);
    std::vector<std::int32_t> claves(40), ids(40);
    std::iota(claves.begin(), claves.end(), 0);
    std::iota(ids.begin(), ids.end(), 0);
    std::shuffle(claves.begin(), claves.end(), azar);
    std::shuffle(ids.begin(), ids.end(), azar);
    if (forma == Forma::Disjuntos) return BloquesDisjuntos(azar, claves, ids);
    std::vector<int> diagonal(static_cast<std::size_t>(columnas));
    std::iota(diagonal.begin(), diagonal.end(), 0);
    std::shuffle(diagonal.begin(), diagonal.end(), azar);
    const int densidad = alAzar(2, 6);
    // Blocks: columns fall into groups; a row mostly stays in its group or
    // looks back to earlier ones, as a block triangular system does.
    const int grupo = alAzar(1, 3);

    std::vector<FilaDePrueba> datos;
    for (int f = 0; f < filas; ++f) {
        FilaDePrueba fila{ids[static_cast<std::size_t>(f)], {}};
        const bool larga = alAzar(0, 7) == 0;
        for (int v = 0; v < columnas; ++v) {
            const bool enDiagonal =
                forma != Forma::Singular && f < columnas && diagonal[static_cast<std::size_t>(f)] == v;
            bool usa = enDiagonal || alAzar(0, densidad) == 0 || (larga && alAzar(0, 1) == 0);
            if (forma == Forma::Compensada) {
                // Rows up to `corte` (one more than its columns) keep to
                // the columns below `corte`, save a rare entry.
                const int corte = n / 2;
                const bool abajo = f <= corte;
                usa = (abajo == (v < corte) || alAzar(0, 9) == 0) && alAzar(0, 2) > 0;
            }
            if (forma == Forma::Bloques && !enDiagonal) {
                const int suyo = diagonal[static_cast<std::size_t>(std::min(f, columnas - 1))] / grupo;
                usa = usa && v / grupo <= suyo;
            }
            if (usa) fila.claves.push_back(claves[static_cast<std::size_t>(v)]);
        }
        if (forma == Forma::ConFilaVacia && f == filas - 1) fila.claves.clear();
        std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
        datos.push_back(fila);
    }
    if (forma == Forma::Singular && filas > 1 && alAzar(0, 1) == 0) datos[0].claves = datos[1].claves;
    std::shuffle(datos.begin(), datos.end(), azar);
    return Matriz(datos);
}

constexpr int kCasosPorForma = 450;

TEST(BusquedaRapida, FindsTheBlockOfTheOrderOfTrials)
{
    std::mt19937 azar(20261217);
    for (int f = 0; f < static_cast<int>(Forma::Formas); ++f)
        for (int caso = 0; caso < kCasosPorForma; ++caso) {
            const TMatriz matriz = MatrizAlAzar(azar, static_cast<Forma>(f));
            TMatriz rapido, referencia;
            const TResultado esperado = BuscarBloqueReferencia(matriz, referencia);
            ASSERT_EQ(BuscarBloque(matriz, rapido), esperado) << Texto(matriz);
            ASSERT_EQ(Texto(rapido), Texto(referencia)) << Texto(matriz);
            TMatriz porTamanos;
            ASSERT_EQ(BuscarBloquePorTamanos(matriz, porTamanos), esperado) << Texto(matriz);
            ASSERT_EQ(Texto(porTamanos), Texto(referencia)) << Texto(matriz);
        }
}

// Polling changes no block; a stop asked for ends the search by sizes, which
// only matrices that cannot be matched lead to, and the literal walk.
TEST(BusquedaRapida, PollsChangeNoBlockAndAStopEndsTheWalk)
{
    std::mt19937 azar(1217);
    int caminadas = 0;
    for (int f = 0; f < static_cast<int>(Forma::Formas); ++f)
        for (int caso = 0; caso < kCasosPorForma; ++caso) {
            const TMatriz matriz = MatrizAlAzar(azar, static_cast<Forma>(f));
            Interrupcion rapido, lento;
            int sondeosRapido = 0, sondeosLento = 0;
            rapido.Retardar([&] { ++sondeosRapido; });
            lento.Retardar([&] { ++sondeosLento; });
            TMatriz sin, con, referencia, literal;
            const TResultado esperado = BuscarBloque(matriz, sin);
            ASSERT_EQ(BuscarBloque(matriz, con, &rapido), esperado) << Texto(matriz);
            ASSERT_EQ(Texto(con), Texto(sin)) << Texto(matriz);
            ASSERT_EQ(BuscarBloqueReferencia(matriz, referencia), esperado);
            ASSERT_EQ(BuscarBloqueReferencia(matriz, literal, &lento), esperado);
            ASSERT_EQ(Texto(literal), Texto(referencia)) << Texto(matriz);
            Interrupcion parada;
            parada.Pedir();
            TMatriz nada;
            if (sondeosLento > 0) {
                EXPECT_THROW(BuscarBloqueReferencia(matriz, nada, &parada), EOrdenacionCancelada);
            }
            if (sondeosRapido == 0) continue;
            ++caminadas;
            EXPECT_THROW(BuscarBloque(matriz, nada, &parada), EOrdenacionCancelada) << Texto(matriz);
        }
    EXPECT_GT(caminadas, 100);
}

// Every block one after another, and how the sequence ends.
std::vector<std::string> Bloques(const TMatriz& matriz, TOrdenBloques::Busqueda busqueda)
{
    std::vector<std::string> bloques;
    TOrdenBloques orden(matriz, busqueda);
    while (!orden.Terminado()) {
        TMatriz bloque;
        if (orden.Siguiente(bloque) != kExito) {
            EXPECT_EQ(bloque.NumFilas(), 0);
            bloques.push_back("inconsistente");
            break;
        }
        bloques.push_back(Texto(bloque));
    }
    return bloques;
}

// The blocks' function Ids alone, one after another.
std::vector<std::vector<std::int32_t>> IdsDeBloques(const TMatriz& matriz, bool soloIds)
{
    std::vector<std::vector<std::int32_t>> bloques;
    TOrdenBloques orden(matriz);
    while (!orden.Terminado()) {
        std::vector<std::int32_t> ids;
        TMatriz bloque;
        const TResultado resultado = soloIds ? orden.Siguiente(ids) : orden.Siguiente(bloque);
        if (resultado != kExito) break;
        bloques.push_back(soloIds ? ids : Ids(bloque));
    }
    return bloques;
}

TEST(BusquedaRapida, TakesOffTheSameBlocksOneAfterAnother)
{
    std::mt19937 azar(7411);
    for (int f = 0; f < static_cast<int>(Forma::Formas); ++f)
        for (int caso = 0; caso < kCasosPorForma; ++caso) {
            const TMatriz matriz = MatrizAlAzar(azar, static_cast<Forma>(f));
            ASSERT_EQ(Bloques(matriz, TOrdenBloques::Busqueda::Rapida),
                      Bloques(matriz, TOrdenBloques::Busqueda::Referencia))
                << Texto(matriz);
            ASSERT_EQ(IdsDeBloques(matriz, true), IdsDeBloques(matriz, false)) << Texto(matriz);
        }
}

// Once x's block is gone, r holds two entries and becomes a candidate at
// two; its column b puts {b, c} ahead of {d, e} in the candidates' column
// order, though d's rows come first.
TEST(BusquedaRapida, ARowThatShrinksCanMoveABlockAhead)
{
    const TMatriz matriz = Matriz({{0, {a, b, x}}, {1, {d, e}}, {2, {d, e}}, {3, {b, c}}, {4, {b, c}}, {5, {x}}});
    // clang-format off
    const std::vector<std::string> esperados = {
        Texto(Matriz({{5, {x}}})), Texto(Matriz({{3, {b, c}}, {4, {b, c}}})), Texto(Matriz({{0, {a}}})),
        Texto(Matriz({{1, {d, e}}, {2, {d, e}}}))};
    // clang-format on

    EXPECT_EQ(Bloques(matriz, TOrdenBloques::Busqueda::Referencia), esperados);
    EXPECT_EQ(Bloques(matriz, TOrdenBloques::Busqueda::Rapida), esperados);
}

// A dense block of three rows beside a cycle of four: the cycle's longest
// row is shorter, so it comes first, though it has more rows.
TEST(BusquedaRapida, TheLongestRowRanksBlocksBeforeTheirRowCount)
{
    const TMatriz matriz =
        Matriz({{0, {a, b, c}}, {1, {a, b, c}}, {2, {a, b, c}}, {3, {d, e}}, {4, {e, x}}, {5, {x, y}}, {6, {y, d}}});
    const std::vector<std::string> esperados = {Texto(Matriz({{3, {d, e}}, {4, {e, x}}, {5, {x, y}}, {6, {y, d}}})),
                                                Texto(Matriz({{0, {a, b, c}}, {1, {a, b, c}}, {2, {a, b, c}}}))};
    EXPECT_EQ(Bloques(matriz, TOrdenBloques::Busqueda::Referencia), esperados);
    EXPECT_EQ(Bloques(matriz, TOrdenBloques::Busqueda::Rapida), esperados);
}

} // namespace
} // namespace kiv
