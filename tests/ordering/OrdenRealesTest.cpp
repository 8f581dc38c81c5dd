// The real systems ordered into blocks: as many blocks, as large a largest
// block and as many one-equation blocks as their README's facts say.
#include "analysis/DivisionSubsistemas.h"
#include "analysis/Emparejamiento.h"
#include "core/MatrizListada.h"
#include "ordering/OrdenBloques.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

// The blocks do not depend on which maximum matching the search starts
// from: a matching of the whole system by the searches from its columns,
// cut to each subsystem and completed there (some models stop those
// searches early, others not), gives every block, in order, that matching
// each subsystem on its own gives; read out for its listing, each holds
// what the block copied out as a matrix holds.
TEST(TOrdenBloques, RealSystemsGiveTheSameBlocksFromAMatchingOfTheWholeSystem)
{
    prueba::ProbarSistemasReales([](const prueba::SistemaReal&, TMatriz& sistema) {
        DivisionSubsistemas division(sistema);
        const Incidencia& delSistema = division.IncidenciaDelSistema();
        const Emparejamiento emparejamiento = EmparejarEnOrden(delSistema);
        std::vector<std::int32_t> filas;
        while (division.FilasRestantes() > 0) {
            division.Siguiente(filas);
            TMatriz subsistema;
            for (const std::int32_t f : filas) subsistema.AgregarFila(sistema.Fila(f));
            const auto copiar = [&] {
                TMatriz copia;
                copia.Copiar(subsistema);
                return copia;
            };
            Incidencia propia(delSistema, filas);
            Emparejamiento cortado = EmparejarSubsistema(emparejamiento, delSistema, filas, propia);
            TOrdenBloques desdeElSistema(std::move(propia), std::move(cortado), copiar);
            TOrdenBloques propio(subsistema);
            while (!propio.Terminado()) {
                TMatriz esperado;
                MatrizListada hallado;
                ASSERT_EQ(propio.Siguiente(esperado), kExito);
                ASSERT_EQ(desdeElSistema.Siguiente(hallado), kExito);
                const MatrizListada copiado = MatrizListada::De(esperado);
                ASSERT_EQ(hallado.ids, copiado.ids);
                ASSERT_EQ(hallado.inicios, copiado.inicios);
                ASSERT_EQ(hallado.elementos, copiado.elementos);
                ASSERT_EQ(hallado.columnas, copiado.columnas);
            }
            EXPECT_TRUE(desdeElSistema.Terminado());
        }
    });
}

} // namespace
} // namespace kiv
