// The blocks of the ordering with the fewest iteration variables, torn in
// the system's numbering: replayed on every real system, and a singular
// system refused before any search.
#include "ordering/MinimasIteracion.h"
#include "analysis/DivisionSubsistemas.h"
#include "ordering/OrdenBloques.h"

#include "tests/ApoyoPruebas.h"
#include "tests/DatosReales.h"
#include "tests/ordering/ComprobarDesgarro.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace kiv {
namespace {

using namespace prueba;

// The block in local numbering (rows by position, keys by first sight) and
// the torn block mapped back the same way, for the independent replay.
std::string ErrorEnSistema(const TMatriz& bloque, const TBloqueMI& mi)
{
    BloqueDesgarro local;
    std::map<std::int32_t, std::int32_t> variable, funcion;
    for (std::int32_t f = 0; f < bloque.NumFilas(); ++f) {
        funcion[bloque.Fila(f).Id()] = f;
        auto& vars = local.funciones.emplace_back();
        for (const TElemento& e : bloque.Fila(f).Elementos()) {
            const auto [it, nueva] = variable.try_emplace(e.Clave, static_cast<std::int32_t>(variable.size()));
            vars.push_back(it->second);
        }
    }
    local.variables = static_cast<std::int32_t>(variable.size());
    DesgarroBloque d;
    for (const auto& [f, v] : mi.pasos) d.pasos.emplace_back(funcion.at(f), variable.at(v));
    for (const std::int32_t v : mi.iteracion) d.iteracion.push_back(variable.at(v));
    for (const std::int32_t f : mi.verificacion) d.verificacion.push_back(funcion.at(f));
    std::sort(d.iteracion.begin(), d.iteracion.end());
    std::sort(d.verificacion.begin(), d.verificacion.end());
    d.cotaInferior = mi.cotaInferior;
    d.optimo = mi.optimo;
    return ErrorDeDesgarro(local, d);
}

TEST(MinimasIteracion, EveryBlockOfTheRealSystemsReplaysAsValid)
{
    // A small budget: the replay checks validity, not how few. The two
    // systems of thousands of coupled functions take minutes under the
    // sanitizers; kivc's runs replay them (README).
    ProbarSistemasReales([](const SistemaReal& s, TMatriz& sistema) {
        if (s.ecuaciones > 5000) {
            std::cout << "se omite " << s.archivo << " (" << s.ecuaciones << " ecuaciones)\n";
            return;
        }
        std::int32_t bloques = 0;
        DivisionSubsistemas division(sistema);
        while (division.FilasRestantes() > 0) {
            TMatriz subsistema;
            division.Siguiente(subsistema);
            std::vector<TMatriz> mi;
            ASSERT_EQ(BloquesMI(subsistema, mi), kExito);
            for (const TMatriz& bloque : mi) {
                const TBloqueMI torn = DesgarrarBloque(bloque, 20'000);
                ASSERT_EQ(ErrorEnSistema(bloque, torn), "") << "block " << bloques;
                if (bloque.NumFilas() == 1) {
                    EXPECT_TRUE(torn.optimo && torn.iteracion.empty());
                }
                ++bloques;
            }
        }
        EXPECT_EQ(bloques, s.bloques);
    });
}

TEST(MinimasIteracion, BlocksComeInTheOrderOfTheDiagonalizedMatrix)
{
    TMatriz m;
    m.AgregarFila(Fila(7, {{3, 1}, {5, 1}}));
    m.AgregarFila(Fila(2, {{5, 1}, {3, 1}, {9, 1}}));
    m.AgregarFila(Fila(4, {{9, 1}}));
    std::vector<TMatriz> mi;
    ASSERT_EQ(BloquesMI(m, mi), kExito);
    TOrdenBloques md(m);
    for (const TMatriz& bloque : mi) {
        std::vector<std::int32_t> funciones;
        ASSERT_EQ(md.Siguiente(funciones), kExito);
        EXPECT_EQ(Ids(bloque), funciones);
    }
    EXPECT_TRUE(md.Terminado());
    const TBloqueMI anillo = DesgarrarBloque(mi.at(1));
    EXPECT_EQ(anillo.iteracion.size(), 1u);
    EXPECT_EQ(anillo.verificacion.size(), 1u);
    EXPECT_EQ(anillo.pasos.size(), 1u);
}

TEST(MinimasIteracion, ASingularSystemIsRefusedWithTheBlocksBeforeIt)
{
    TMatriz m;
    m.AgregarFila(Fila(0, {{0, 1}}));
    m.AgregarFila(Fila(1, {{1, 1}, {2, 1}}));
    m.AgregarFila(Fila(2, {{1, 1}, {2, 1}}));
    m.AgregarFila(Fila(3, {{1, 1}, {2, 1}}));
    m.AgregarFila(Fila(4, {{0, 1}, {3, 1}}));
    std::vector<TMatriz> mi;
    EXPECT_EQ(BloquesMI(m, mi), kInconsistente);
    // x0 from function 0, then x3 from function 4; three functions on x1, x2
    // are left.
    ASSERT_EQ(mi.size(), 2u);
    EXPECT_EQ(Ids(mi[0]), std::vector<std::int32_t>{0});
    EXPECT_EQ(Ids(mi[1]), std::vector<std::int32_t>{4});
}

} // namespace
} // namespace kiv
