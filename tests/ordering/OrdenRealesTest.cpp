// The real systems ordered into blocks: as many blocks, as large a largest
// block and as many one-equation blocks as their README's facts say.
#include "analysis/DivisionSubsistemas.h"
#include "analysis/Emparejamiento.h"
#include "core/MatrizListada.h"
#include "ordering/BusquedaIncremental.h"
#include "ordering/OrdenBloques.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
// from, nor on whether it reads the subsystem's own incidence: the search on
// the system's incidence, from a matching of the whole system by the
// searches from its columns (some models stop those searches early, others
// not), serving one subsystem after another, gives every block, in order,
// that matching each subsystem on its own gives; read out for its listing,
// each holds what the block copied out as a matrix holds, and its positions
// are its rows' in the system.
TEST(TOrdenBloques, RealSystemsGiveTheSameBlocksFromAMatchingOfTheWholeSystem)
{
    prueba::ProbarSistemasReales([](const prueba::SistemaReal&, TMatriz& sistema) {
        DivisionSubsistemas division(sistema);
        const Incidencia& delSistema = division.IncidenciaDelSistema();
        BusquedaIncremental busqueda(delSistema, EmparejarEnOrden(delSistema));
        std::vector<std::int32_t> filas, posiciones;
        while (division.FilasRestantes() > 0) {
            division.Siguiente(filas);
            TMatriz subsistema;
            for (const std::int32_t f : filas) subsistema.AgregarFila(sistema.Fila(f));
            const auto copiar = [&] {
                TMatriz copia;
                copia.Copiar(subsistema);
                return copia;
            };
            TOrdenBloques desdeElSistema(busqueda, filas, copiar);
            TOrdenBloques propio(subsistema);
            while (!propio.Terminado()) {
                TMatriz esperado;
                MatrizListada hallado;
                posiciones.clear();
                ASSERT_EQ(propio.Siguiente(esperado), kExito);
                ASSERT_EQ(desdeElSistema.Siguiente(hallado, &posiciones), kExito);
                const MatrizListada copiado = MatrizListada::De(esperado);
                ASSERT_EQ(hallado.ids, copiado.ids);
                ASSERT_EQ(hallado.inicios, copiado.inicios);
                ASSERT_EQ(hallado.elementos, copiado.elementos);
                ASSERT_EQ(hallado.columnas, copiado.columnas);
                ASSERT_EQ(posiciones.size(), hallado.ids.size());
                for (std::size_t i = 0; i < posiciones.size(); ++i)
                    ASSERT_EQ(sistema.Fila(posiciones[i]).Id(), hallado.ids[i]);
            }
            EXPECT_TRUE(desdeElSistema.Terminado());
        }
    });
}

} // namespace
} // namespace kiv
