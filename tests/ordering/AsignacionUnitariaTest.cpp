// Unit assignment against its literal passes, on seeded random work
// matrices: chains that become single-entry ahead of and behind the pass,
// functions that share their only variable, and rows of every length.
#include "ordering/SeleccionHeuristica.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

TMatriz TrabajoAlAzar(std::mt19937& azar)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int n = alAzar(1, 14);
    const int columnas = n + alAzar(0, 3);
    std::vector<FilaDePrueba> filas;
    for (int f = 0; f < n; ++f) {
        // Mostly a chain: each row uses its own column (now and then one
        // another row may have too) and a few more.
        const int propia = alAzar(0, 5) == 0 ? alAzar(0, columnas - 1) : f;
        FilaDePrueba fila{100 - f * 3, {propia}};
        const int extra = alAzar(0, 2);
        for (int k = 0; k < extra; ++k) {
            const int v = alAzar(0, columnas - 1);
            if (std::ranges::find(fila.claves, v) == fila.claves.end()) fila.claves.push_back(v);
        }
        std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
        filas.push_back(fila);
    }
    std::shuffle(filas.begin(), filas.end(), azar);
    return Matriz(filas);
}

TEST(AsignarFilasUnitarias, TakesWhatTheLiteralPassesTake)
{
    std::mt19937 azar(30303);
    int inconsistentes = 0;
    for (int caso = 0; caso < 3000; ++caso) {
        const TMatriz origen = TrabajoAlAzar(azar);
        TMatriz trabajo, unitarias, trabajoReferencia, unitariasReferencia;
        trabajo.Copiar(origen);
        trabajoReferencia.Copiar(origen);
        const TResultado esperado = AsignarFilasUnitariasReferencia(trabajoReferencia, unitariasReferencia);
        ASSERT_EQ(AsignarFilasUnitarias(trabajo, unitarias), esperado) << Texto(origen);
        ASSERT_EQ(Texto(unitarias), Texto(unitariasReferencia)) << Texto(origen);
        ASSERT_EQ(Texto(trabajo), Texto(trabajoReferencia)) << Texto(origen);
        if (esperado != kExito) ++inconsistentes;
    }
    // Both endings were compared.
    EXPECT_GT(inconsistentes, 100);
    EXPECT_LT(inconsistentes, 2900);
}

} // namespace
} // namespace kiv
