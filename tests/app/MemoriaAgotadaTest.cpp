// Memory that runs out at any allocation of a command: every one of them is
// made to fail in turn. The command ends with "Memoria insuficiente." from
// the general handler, never with a library's text or a crash, and the
// program is still usable: a new Open and ordering give the report that they
// give in a program that never ran short.
#include "tests/app/Escenario.h"
#include "tests/app/FallaDeMemoria.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace kiv::prueba {
namespace {

const std::string kSistema = Sistema("f0:a,b;f1:b,c;f2:a,c,d;f3:d;f4:e,f;f5:f");
const std::string kMalo = "f1\r\n1 x\r\n\r\nf2\r\n11 y\r\n";

// Open of the system and MD, then Save: what a usable program still does.
std::string Recuperacion(Escenario& e)
{
    e.Abrir(e.Archivo("bueno.txt", kSistema));
    e.OrdenarMD(e.Ruta("bueno.dmd"));
    e.Guardar(e.Ruta("bueno.rep"));
    return e.Reporte();
}

struct Paso {
    const char* nombre;
    std::function<void(Escenario&)> preparar;
    // The file that the command's dialog is answered with.
    const char* respuesta;
    std::function<void(Comandos&)> orden;
};

void PrintTo(const Paso& paso, std::ostream* os) { *os << paso.nombre; }

void AbrirSistema(Escenario& e) { e.Abrir(e.Archivo("s.txt", kSistema)); }

const Paso kPasos[] = {
    {"Abrir", [](Escenario& e) { e.Archivo("s.txt", kSistema); }, "s.txt", [](Comandos& c) { c.Abrir1Click(); }},
    {"AbrirConError", [](Escenario& e) { e.Archivo("m.txt", kMalo); }, "m.txt", [](Comandos& c) { c.Abrir1Click(); }},
    {"OrdenarMD", AbrirSistema, "s.dmd", [](Comandos& c) { c.OrdenarMD1Click(); }},
    {"Iteracion", AbrirSistema, "s.dsh", [](Comandos& c) { c.Iteracion1Click(Control::Iteracion1); }},
    {"Subsistemas", AbrirSistema, "s.dsh", [](Comandos& c) { c.Iteracion1Click(Control::Subsistemas1); }},
    // No dialog: the answer is left in the queue.
    {"Diagnostico", AbrirSistema, "s.txt", [](Comandos& c) { c.DiagnosticoEstructural1Click(); }},
    {"Guardar",
     [](Escenario& e) {
         AbrirSistema(e);
         e.OrdenarMD(e.Ruta("s.dmd"));
     },
     "s.rep", [](Comandos& c) { c.Guardar1Click(); }},
};

class MemoriaAgotada : public ::testing::TestWithParam<Paso> {};

TEST_P(MemoriaAgotada, EveryAllocationOfTheCommandMayFail)
{
    const Paso& paso = GetParam();
    std::string esperado;
    {
        Escenario limpio;
        esperado = Recuperacion(limpio);
    }
    long fallos = 0;
    for (long n = 1;; ++n) {
        Escenario e;
        paso.preparar(e);
        const std::size_t mensajesAntes = e.ventana.Mensajes().size();
        const std::size_t peticionesAntes = e.ventana.Peticiones().size();
        e.ventana.Responder(e.Ruta(paso.respuesta));
        const std::function<void()> orden = [&] { paso.orden(e.comandos); };
        FallarAsignacion(n);
        const bool bien = e.comandos.Ejecutar(orden);
        const bool fallida = AsignacionFallida();
        FallarAsignacion(0);
        if (!fallida) {
            // The command's every allocation has been made to fail once.
            EXPECT_TRUE(bien);
            EXPECT_TRUE(e.ventana.Errores().empty());
            break;
        }
        ++fallos;
        // Failed before its dialog was asked: the answer waits in the queue.
        if (e.ventana.Peticiones().size() == peticionesAntes) e.ventana.ElegirArchivoAbrir("");
        EXPECT_FALSE(bien) << "allocation " << n;
        EXPECT_EQ(e.ventana.Errores(), std::vector<std::string>{"Memoria insuficiente."}) << "allocation " << n;
        for (std::size_t i = mensajesAntes; i < e.ventana.Mensajes().size(); ++i)
            EXPECT_EQ(e.ventana.Mensajes()[i].find("bad_alloc"), std::string::npos) << "allocation " << n;
        ASSERT_EQ(Recuperacion(e), esperado) << "allocation " << n;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(fallos, 10);
}

INSTANTIATE_TEST_SUITE_P(Ordenes, MemoriaAgotada, ::testing::ValuesIn(kPasos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

} // namespace
} // namespace kiv::prueba
