// The real systems split into as many independent subsystems as their
// README says, each of them square.
#include "analysis/Subsistemas.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SubsistemaIndependiente, RealSystemsSplitAsTheirFactsSay)
{
    prueba::ProbarSistemasReales([](const prueba::SistemaReal& s, TMatriz& restante) {
        int subsistemas = 0;
        int filas = 0;
        while (restante.NumFilas() > 0) {
            TMatriz subsistema;
            SubsistemaIndependiente(restante, subsistema);
            EXPECT_EQ(subsistema.NumFilas(), subsistema.NumColumnas());
            filas += subsistema.NumFilas();
            ++subsistemas;
        }
        EXPECT_EQ(subsistemas, s.subsistemas);
        EXPECT_EQ(filas, s.ecuaciones);
    });
}

} // namespace
} // namespace kiv
