// The exports: the format by the file's extension, the errors they raise,
// and the files written whole.
#include "imagen/Exportar.h"
#include "core/Archivos.h"
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using prueba::Escenario;
using prueba::Sistema;

// The extension runs from the last dot of the file name and must match whole: the dot in "dir.x"
// does not count, "m.svgz" is not SVG, and "png" without a dot has no format.
TEST(Exportar, FormatIsTheExtensionInAnyCase)
{
    // clang-format off
    const std::pair<const char*, std::optional<FormatoImagen>> casos[] = {
        {"m.png", FormatoImagen::PNG}, {"dir.x/M.PNG", FormatoImagen::PNG}, {"m.Svg", FormatoImagen::SVG},
        {"m.svgz", std::nullopt},      {"png", std::nullopt},               {"m.txt", std::nullopt},
        {"", std::nullopt}};
    // clang-format on
    for (const auto& [ruta, formato] : casos) EXPECT_EQ(FormatoDeArchivo(ruta), formato) << ruta;
}

TEST(Exportar, ErrorsCarryTheirMessagesAndWriteNothing)
{
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("f0:a;f1:a,b"))));
    const DibujoMatriz d = DibujarMatriz(*e.comandos.Sistema(), nullptr);
    // Returns the text of what the action throws; the fallback "no error" makes a save that
    // wrongly succeeds fail the comparison.
    const auto mensaje = [](const auto& accion) {
        try {
            accion();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(mensaje([&] { GuardarImagenMatriz(d, e.Ruta("m.jpg")); }), "La imagen se guarda como .png o .svg.");
    EXPECT_EQ(mensaje([&] { GuardarImagenGrafo(nullptr, e.Ruta("d.svg")); }),
              "No hay digrafo: ninguna ordenaci\xF3n complet\xF3 desde la \xFAltima apertura.");
    // rfind from position 0 tests only the start of the message, so the rest may vary.
    EXPECT_EQ(mensaje([&] { GuardarImagenMatriz(d, e.Ruta("falta/m.png")); }).rfind("Cannot create file", 0), 0u);
    // Checked after all three failures: neither a partial image nor the folder "falta" may remain.
    EXPECT_EQ(e.Entradas(), (std::vector<std::string>{"s.txt"}));
}

TEST(Exportar, SvgMatrixEmbedsThePictureAndNamesTheOrder)
{
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("f1:x,y;f2:x,y"))));
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    GuardarImagenMatriz(DibujarMatriz(*e.comandos.Sistema(), e.comandos.UltimaCorrida()), e.Ruta("m.svg"));
    const std::string svg = LeerArchivo(e.Ruta("m.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The base64 of PNG's eight signature bytes, so the embedded data must begin as a real PNG.
    EXPECT_NE(svg.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    // Two functions and two variables give 3 x 3 because the run adds one verification and
    // iteration pair. The title's \xF3 must arrive as UTF-8, \xC3\xB3.
    EXPECT_NE(svg.find(">Orden SH, Iteraci\xC3\xB3n, 3 funciones x 3 variables<"), std::string::npos);
    EXPECT_NE(svg.find(">Verificaci\xC3\xB3n<"), std::string::npos);
}

} // namespace
} // namespace kiv
