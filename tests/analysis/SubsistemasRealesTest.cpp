// The real systems split into as many independent subsystems as their
// README says, each of them square. The split of the commands; the literal
// one, which it is checked against on random systems (SubsistemasTest),
// scans the whole system for every column and is for small ones.
#include "analysis/DivisionSubsistemas.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(DivisionSubsistemas, RealSystemsSplitAsTheirFactsSay)
{
    prueba::ProbarSistemasReales([](const prueba::SistemaReal& s, TMatriz& sistema) {
        int subsistemas = 0;
        int filas = 0;
        DivisionSubsistemas division(sistema);
        while (division.FilasRestantes() > 0) {
            TMatriz subsistema;
            division.Siguiente(subsistema);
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
