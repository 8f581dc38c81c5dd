// The real systems split into as many independent subsystems as their
// README says, each of them square.
#include "DatosReales.h"
#include "LeerSistema.h"
#include "Subsistemas.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SubsistemaIndependiente, RealSystemsSplitAsTheirFactsSay)
{
    const auto carpeta = prueba::CarpetaDatosReales();
    if (!std::filesystem::is_directory(carpeta)) GTEST_SKIP() << "no real systems at " << carpeta;
    const auto sistemas = prueba::SistemasReales();
    ASSERT_FALSE(sistemas.empty());
    for (const prueba::SistemaReal& s : sistemas) {
        SCOPED_TRACE(s.archivo);
        TMatriz restante;
        TListaNombres variables, funciones;
        ASSERT_FALSE(LeerSistema((carpeta / s.archivo).string(), restante, variables, funciones,
                                 [](const std::string& mensaje) { FAIL() << mensaje; }));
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
    }
}

} // namespace
} // namespace kiv
