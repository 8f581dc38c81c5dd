// What the commands do so that no file the user has is lost: reports and
// digraphs written whole or not at all, the origin never written over, and
// an input too long refused before anything changes.
#include "tests/DiscoPequeno.h"
#include "tests/app/Escenario.h"

#include "app/Textos.h"

#include <gtest/gtest.h>

namespace kiv::prueba {
namespace {

// As many independent one-variable functions as asked: a report and a
// digraph that grow with them.
std::string Independientes(int funciones)
{
    std::string bloques;
    for (int i = 0; i < funciones; ++i) bloques += (i > 0 ? ";f" : "f") + std::to_string(i) + ":x" + std::to_string(i);
    return Sistema(bloques);
}

TEST(ProteccionArchivos, FullDiskKeepsThePreviousReportAndDigraphByteForByte)
{
    Escenario e;
    DiscoPequeno disco(e.Ruta("disco"), 16);
    if (!disco.Montado()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disco.Motivo() << ")";
    // Two pages of the four taken by the previous files: 8 KiB left.
    const std::string reporteViejo(4096, 'r'), digrafoViejo(4096, 'd');
    CrearArchivo(e.Ruta("disco/s.rep"), reporteViejo);
    CrearArchivo(e.Ruta("disco/s.dmd"), digrafoViejo);

    e.Abrir(e.Archivo("s.txt", Independientes(1500)));
    EXPECT_FALSE(e.OrdenarMD(e.Ruta("disco/s.dmd")));
    EXPECT_FALSE(e.Guardar(e.Ruta("disco/s.rep")));

    EXPECT_EQ(
        e.ventana.Errores(),
        (std::vector<std::string>{"Cannot write file \"" + e.Ruta("disco/s.dmd") + "\". No space left on device.",
                                  "Cannot write file \"" + e.Ruta("disco/s.rep") + "\". No space left on device."}));
    EXPECT_EQ(LeerArchivo(e.Ruta("disco/s.dmd")), digrafoViejo);
    EXPECT_EQ(LeerArchivo(e.Ruta("disco/s.rep")), reporteViejo);
    EXPECT_EQ(e.Entradas("disco"), (std::vector<std::string>{"s.dmd", "s.rep"}));
}

TEST(ProteccionArchivos, SaveDialogsRefuseTheOrigin)
{
    Escenario e;
    const std::string texto = Sistema("f0:a;f1:a,b");
    const std::string origen = e.Archivo("s.txt", texto);
    std::filesystem::create_symlink(origen, e.Ruta("enlace.txt"));
    e.Abrir(origen);
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    const std::string reporte = e.ventana.TextoDelReporte();
    const Disponibles disponibles = e.Disponibilidad();
    ASSERT_EQ(disponibles, (Disponibles{true, true, true, false, true}));

    struct Caso {
        const char* orden;
        std::function<bool(const std::string&)> correr;
        const char* mensaje;
        Disponibles despues;
    };
    // Save last: the closing of its dialog releases the loaded system and
    // withdraws the orderings with it.
    // clang-format off
    const Caso casos[] = {
        {"Ordenar MD", [&](const std::string& r) { return e.OrdenarMD(r); }, textos::kDigrafoSobreOrigen, disponibles},
        {"Subsistemas", [&](const std::string& r) { return e.OrdenarSH(Control::Subsistemas1, r); },
         textos::kDigrafoSobreOrigen, disponibles},
        {"Guardar", [&](const std::string& r) { return e.Guardar(r); }, textos::kReporteSobreOrigen,
         Disponibles{true, false, false, false, true}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        for (const std::string& ruta : {origen, e.Ruta("enlace.txt")}) {
            const std::size_t mensajes = e.ventana.Mensajes().size();
            EXPECT_TRUE(c.correr(ruta)) << c.orden;
            ASSERT_EQ(e.ventana.Mensajes().size(), mensajes + 1) << c.orden;
            EXPECT_EQ(e.ventana.Mensajes().back(), c.mensaje) << c.orden;
            EXPECT_EQ(e.ventana.TextoDelReporte(), reporte) << c.orden;
            EXPECT_EQ(e.Disponibilidad(), c.despues) << c.orden;
            EXPECT_EQ(LeerArchivo(origen), texto) << c.orden;
        }
    }
    EXPECT_TRUE(e.comandos.ArchivoReporte().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(e.Ruta("enlace.txt")));
    EXPECT_TRUE(e.ventana.Errores().empty());
}

TEST(ProteccionArchivos, OpenRefusesAnInputOverTheLimitBeforeTheReportOrTheSystemChanges)
{
    Escenario e;
    e.comandos.FijarLimiteEntrada(8);
    const std::string ocho = "f\r\n1 x\r\n";
    e.Abrir(e.Archivo("ocho.txt", ocho));
    ASSERT_EQ(e.ventana.TextoDelReporte(), ocho + "\r\n");
    ASSERT_EQ(e.Disponibilidad(), (Disponibles{false, true, true, true, true}));

    const std::string nueve = e.Archivo("nueve.txt", "f\r\n10 x\r\n");
    EXPECT_FALSE(e.Abrir(nueve));
    EXPECT_EQ(e.ventana.Errores(),
              std::vector<std::string>{"El archivo \"" + nueve + "\" pasa del l\xEDmite de entrada de 8 bytes."});
    EXPECT_EQ(e.ventana.TextoDelReporte(), ocho + "\r\n");
    // The system loaded before: x with its number 1, not the refused file's 10.
    ASSERT_TRUE(e.comandos.Sistema().Existe());
    EXPECT_EQ(e.comandos.Sistema()->MatrizIncidencia.Fila(0).Elementos()[0].Valor, 1);
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, true, true, true, true}));
}

} // namespace
} // namespace kiv::prueba
