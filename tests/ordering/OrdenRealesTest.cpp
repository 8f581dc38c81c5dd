// The real systems ordered into blocks: as many blocks, as large a largest
// block and as many one-equation blocks as their README's facts say.
#include "analysis/DivisionSubsistemas.h"
#include "ordering/OrdenBloques.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv {
namespace {

TEST(TOrdenBloques, RealSystemsBreakIntoTheBlocksTheirFactsGive)
{
    prueba::ProbarSistemasReales([](const prueba::SistemaReal& s, TMatriz& sistema) {
        int subsistemas = 0, bloques = 0, mayor = 0, unitarios = 0;
        DivisionSubsistemas division(sistema);
        while (division.FilasRestantes() > 0) {
            TMatriz subsistema;
            division.Siguiente(subsistema);
            ++subsistemas;
            TOrdenBloques orden(subsistema);
            while (!orden.Terminado()) {
                TMatriz bloque;
                ASSERT_EQ(orden.Siguiente(bloque), kExito);
                ASSERT_EQ(bloque.NumFilas(), bloque.NumColumnas());
                ++bloques;
                mayor = std::max(mayor, bloque.NumFilas());
                if (bloque.NumFilas() == 1) ++unitarios;
            }
        }
        EXPECT_EQ(subsistemas, s.subsistemas);
        EXPECT_EQ(bloques, s.bloques);
        EXPECT_EQ(mayor, s.mayorBloque);
        EXPECT_EQ(unitarios, s.bloquesUnitarios);
    });
}

} // namespace
} // namespace kiv
