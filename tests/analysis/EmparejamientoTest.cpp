// The maximum matchings against plain augmenting paths, on seeded random
// incidences of every shape: square, with rows or columns to spare, and
// singular ones, where some rows stay unmatched.
#include "analysis/Emparejamiento.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// Kuhn's algorithm as written: one search per row, fresh marks each time.
std::int32_t TamanoMaximo(const Incidencia& inc)
{
    std::vector<std::int32_t> filaDe(U(inc.NumColumnas()), -1);
    std::vector<char> vista;
    const std::function<bool(std::int32_t)> aumentar = [&](std::int32_t f) {
        for (const std::int32_t c : inc.Columnas(f)) {
            if (vista[U(c)]) continue;
            vista[U(c)] = 1;
            if (filaDe[U(c)] == -1 || aumentar(filaDe[U(c)])) {
                filaDe[U(c)] = f;
                return true;
            }
        }
        return false;
    };
    std::int32_t tamano = 0;
    for (std::int32_t f = 0; f < inc.NumFilas(); ++f) {
        vista.assign(U(inc.NumColumnas()), 0);
        if (aumentar(f)) ++tamano;
    }
    return tamano;
}

// `e` pairs rows with columns they hold, each at most once, and as many as
// a maximum matching does.
void ExpectMaximumMatching(const Incidencia& inc, const Emparejamiento& e)
{
    ASSERT_EQ(e.columnaDeFila.size(), U(inc.NumFilas()));
    ASSERT_EQ(e.filaDeColumna.size(), U(inc.NumColumnas()));
    std::int32_t pares = 0;
    for (std::int32_t f = 0; f < inc.NumFilas(); ++f) {
        const std::int32_t c = e.columnaDeFila[U(f)];
        if (c == -1) continue;
        ++pares;
        const auto columnas = inc.Columnas(f);
        ASSERT_NE(std::find(columnas.begin(), columnas.end(), c), columnas.end()) << "row " << f;
        ASSERT_EQ(e.filaDeColumna[U(c)], f) << "row " << f;
    }
    for (std::int32_t c = 0; c < inc.NumColumnas(); ++c) {
        if (e.filaDeColumna[U(c)] == -1) continue;
        ASSERT_EQ(e.columnaDeFila[U(e.filaDeColumna[U(c)])], c);
    }
    EXPECT_EQ(pares, e.emparejadas);
    EXPECT_EQ(e.emparejadas, TamanoMaximo(inc));
}

// Square ones with two or three entries a row leave the greedy start choices
// it can get wrong; others have rows or columns to spare, and some crowd rows
// into a few columns, so that some rows stay unmatched.
std::vector<FilaDePrueba> FilasAlAzar(std::mt19937& azar, int caso)
{
    const auto entre = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const std::int32_t filas = entre(1, 120);
    const std::int32_t claves = caso % 2 == 0 ? filas : entre(1, 120);
    const std::int32_t angostas = entre(0, 3) == 0 ? entre(1, 4) : claves;
    std::vector<FilaDePrueba> datos;
    for (std::int32_t id = 0; id < filas; ++id) {
        FilaDePrueba fila{id, {}};
        const std::int32_t rango = entre(0, 4) == 0 ? angostas : claves;
        for (int k = entre(2, 3); k > 0; --k) {
            const std::int32_t clave = entre(0, rango - 1);
            if (std::find(fila.claves.begin(), fila.claves.end(), clave) == fila.claves.end())
                fila.claves.push_back(clave);
        }
        datos.push_back(fila);
    }
    return datos;
}

TEST(EmparejarFilas, AMaximumMatchingOfEntriesOnEveryShape)
{
    std::mt19937 azar(77);
    for (int caso = 0; caso < 400; ++caso) {
        SCOPED_TRACE("case " + std::to_string(caso));
        const Incidencia inc(Matriz(FilasAlAzar(azar, caso)));
        ExpectMaximumMatching(inc, EmparejarFilas(inc));
    }
}

// The searches from the columns, without a limit, give a maximum matching;
// stopped early, a matching that the rounds complete.
TEST(EmparejarPorColumnas, AMaximumMatchingOrOneTheRoundsComplete)
{
    std::mt19937 azar(78);
    int incompletos = 0;
    for (int caso = 0; caso < 400; ++caso) {
        SCOPED_TRACE("case " + std::to_string(caso));
        const Incidencia inc(Matriz(FilasAlAzar(azar, caso)));
        ExpectMaximumMatching(inc, EmparejarPorColumnas(inc, std::numeric_limits<std::int64_t>::max()));
        Emparejamiento parcial = EmparejarPorColumnas(inc, inc.NumColumnas() / 2);
        if (parcial.emparejadas < TamanoMaximo(inc)) ++incompletos;
        CompletarEmparejamiento(inc, parcial);
        ExpectMaximumMatching(inc, parcial);
    }
    EXPECT_GT(incompletos, 0);
}

} // namespace
} // namespace kiv
