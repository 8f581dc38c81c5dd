/*
 * Drives the program's commands the way a user would and checks what the window then shows:
 * messages, errors, status line, report text and which controls are enabled. Command tests build a
 * fresh Escenario, so nothing loaded or shown in one case reaches the next. The usual path is
 * Open, which loads a system, then an ordering, which adds to the report and turns Save on, then
 * Save, whose dialog releases the system however it is closed. Much of what is checked is the
 * state left when a step of that path is cancelled, fails or runs out of order. The last tests
 * cover the memory count and the text encoding of paths.
 */
#include "tests/app/Escenario.h"

#include "app/Memoria.h"
#include "app/Rutas.h"
#include "app/Textos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>

namespace kiv::prueba {
namespace {

// The flags are positional: Save first, then the two orderings, then the two variants. This is the
// state after opening a square system, where Save stays off because no ordering has run yet.
const Disponibles kCuadrado{false, true, true, true, true};
// With fewer functions than variables the MD ordering, at index 1, is withheld, while SH and its
// variants stay on offer.
const Disponibles kIndeterminado{false, false, true, true, true};

TEST(Comandos, ProgramStart)
{
    Escenario e;
    EXPECT_EQ(e.ventana.Estado(), "Abra un archivo con el sistema de ecuaciones a ordenar.");
    EXPECT_TRUE(e.ventana.Habilitado(Control::Abrir1));
    EXPECT_TRUE(e.ventana.TextoDelReporte().empty());
    EXPECT_FALSE(e.comandos.Sistema().Existe());
}

// The three cases are square (2 functions, 2 variables), underdetermined (2 over 3) and
// overdetermined (3 over 2). Open returns true for all of them, because a system that cannot be
// solved is still a file that loaded: the verdict comes as a message, not as an error.
TEST(Comandos, OpenClassifiesTheSystem)
{
    struct Caso {
        const char* bloques;
        std::vector<std::string> mensajes;
    };
    // clang-format off
    const Caso casos[] = {
        {"f0:a;f1:a,b", {}},
        {"f0:a,b,c;f1:a", {"El sistema es indeterminado.\rS\xF3lo aplica Selecci\xF3n Heur\xED" "stica."}},
        {"f0:a;f1:a;f2:a,b", {"Error. Sistema inconsistente o dependiente."}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        const std::string ruta = e.Archivo("s.txt", Sistema(c.bloques));
        EXPECT_TRUE(e.Abrir(ruta));
        EXPECT_EQ(e.ventana.Mensajes(), c.mensajes) << c.bloques;
        EXPECT_EQ(e.ventana.Estado(), "Archivo origen: " + ruta);
        EXPECT_EQ(e.ventana.Peticiones().at(0).filtro, "Archivo de texto|*.txt|Matriz|*.mtx");
    }
}

// Line ends are turned into CR LF and one more is added after the text. A file already ending in a
// line end therefore shows a blank line: "f1\n1 x\n" becomes "f1\r\n1 x\r\n\r\n".
TEST(Comandos, OpenPutsTheFileTextAndOneLineEndInTheReport)
{
    struct Caso {
        std::string archivo;
        std::string reporte;
    };
    // clang-format off
    const Caso casos[] = {
        {"f1\r\n1 x\r\n", "f1\r\n1 x\r\n\r\n"},
        {"f1\r\n1 x", "f1\r\n1 x\r\n"},  // only the last line is ended
        {"f1\n1 x\n", "f1\r\n1 x\r\n\r\n"},
        {"f1\r1 x", "f1\r\n1 x\r\n"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        // Seeds the report so that the exact comparison below also proves that Open replaces the
        // old text instead of adding to it.
        e.ventana.AgregarLinea("an earlier report");
        e.Abrir(e.Archivo("s.txt", c.archivo));
        EXPECT_EQ(e.ventana.TextoDelReporte(), c.reporte);
        EXPECT_TRUE(e.ventana.Mensajes().empty());
    }
}

TEST(Comandos, FailedLoadListsTheStateReachedAndWithdrawsTheOrderings)
{
    Escenario e;
    e.Abrir(e.Archivo("bueno.txt", Sistema("f0:a;f1:a,b")));
    // The value 11 on the fifth line stops the load. By then f2 and y have been entered in the
    // name lists, but f2's row is not in the matrix, so the lists show two names each and the
    // matrix just the row of f1.
    const std::string malo = "f1\r\n1 x\r\n\r\nf2\r\n11 y\r\n";
    e.Abrir(e.Archivo("malo.txt", malo));
    EXPECT_EQ(e.ventana.Mensajes(), (std::vector<std::string>{"Error. Range check error", "Error en archivo origen."}));
    EXPECT_EQ(e.ventana.TextoDelReporte(), malo +
                                               "\r\n"
                                               "Estado al momento del error\r\n"
                                               "Lista de variables\r\r\n x\r\n y\r\n\r\n"
                                               "Lista de funciones\r\r\nf1\r\nf2\r\n\r\n" +
                                               std::string(62, '-') +
                                               "\r\nMatriz de incidencia\r\nColumnas\r\n1  x\r\n\r\n"
                                               "f1\r\n1  x\r\n\r\n");
    // A half-read file is no system to order: nothing is offered but the
    // diagnosis, until an Open that loads.
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, false, false, false, false}));
    EXPECT_TRUE(e.ventana.Habilitado(Control::DiagnosticoEstructural1));
    EXPECT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Fallido);
    ASSERT_TRUE(e.comandos.Sistema().Existe());
    EXPECT_EQ(e.comandos.Sistema()->MatrizIncidencia.NumFilas(), 1);
}

TEST(Comandos, CancellingOpenChangesNothing)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    const std::string reporte = e.ventana.TextoDelReporte();
    const Disponibles antes = e.Disponibilidad();
    // Save must be on beforehand, or the comparison after the cancelled Open could not show that
    // it was left alone.
    ASSERT_TRUE(antes[0]);
    e.Abrir(std::nullopt);
    EXPECT_EQ(e.Disponibilidad(), antes);
    EXPECT_EQ(e.ventana.TextoDelReporte(), reporte);
    EXPECT_TRUE(e.comandos.Sistema().Existe());
}

// The chosen path is recorded and Save withdrawn before the file is read. The failure then leaves
// the earlier report and the earlier system in place, so ArchivoOrigen names a file that the
// loaded system did not come from.
TEST(Comandos, OpenOfAFileThatCannotBeReadStopsAfterChoosingIt)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    e.OrdenarMD(e.Ruta("s.dmd"));
    const std::string reporte = e.ventana.TextoDelReporte();
    const std::string falta = e.Ruta("no-existe.txt");
    EXPECT_FALSE(e.Abrir(falta));
    EXPECT_EQ(e.ventana.Errores(),
              (std::vector<std::string>{"Cannot open file \"" + falta + "\". No such file or directory."}));
    EXPECT_EQ(e.comandos.ArchivoOrigen(), falta);
    EXPECT_FALSE(e.Disponibilidad()[0]);
    EXPECT_EQ(e.ventana.TextoDelReporte(), reporte);
    EXPECT_TRUE(e.comandos.Sistema().Existe());
}

TEST(Comandos, SaveProposesTheReportNameAndWritesTheReportBytes)
{
    Escenario e;
    const std::string origen = e.Archivo("sistema.txt", Sistema("f0:a"));
    e.Abrir(origen);
    e.OrdenarMD(e.Ruta("sistema.dmd"));
    const std::string destino = e.Ruta("salida.rep");
    ASSERT_TRUE(e.Guardar(destino));

    // The latest request is the Save dialog, since Open and the ordering asked for their own files
    // before it.
    const DialogoGuardar& dialogo = e.ventana.Peticiones().back().dialogo;
    EXPECT_EQ(dialogo.titulo, "Guardar resultados");
    EXPECT_EQ(dialogo.filtro, "Archivo de reporte|*.rep|Archivo de texto|*.txt");
    EXPECT_EQ(dialogo.extension, ".rep");
    EXPECT_EQ(dialogo.nombre, e.Ruta("sistema.rep"));
    EXPECT_EQ(LeerArchivo(destino), e.ventana.TextoDelReporte());
    EXPECT_EQ(e.ventana.Estado(), "Reporte en archivo: " + destino);
    EXPECT_EQ(e.comandos.ArchivoReporte(), destino);
    EXPECT_FALSE(e.Disponibilidad()[0]);
    EXPECT_FALSE(e.comandos.Sistema().Existe()); // released when the dialog closed
}

// Only a dot after the last slash starts an extension. In "/datos.v2/sistema" the dot belongs to
// the folder, so ".rep" is appended; in "sis.tema.txt" only the last part, ".txt", is replaced.
TEST(Comandos, ReportNameKeepsFoldersWhoseNameHoldsADot)
{
    struct Caso {
        const char* origen;
        const char* reporte;
    };
    // clang-format off
    const Caso casos[] = {
        {"/datos/sistema.txt", "/datos/sistema.rep"},
        {"/datos/sistema", "/datos/sistema.rep"},
        {"/datos.v2/sistema", "/datos.v2/sistema.rep"},
        {"/datos.v2/sis.tema.txt", "/datos.v2/sis.tema.rep"},
        {"sistema", "sistema.rep"},
    };
    // clang-format on
    for (const Caso& c : casos) EXPECT_EQ(CambiarExtension(c.origen, ".rep"), c.reporte);
}

TEST(Comandos, CancellingSaveStillReleasesTheSystemAndKeepsSaveOn)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a;f1:b")));
    e.OrdenarMD(e.Ruta("s.dmd"));
    e.Guardar(std::nullopt);
    EXPECT_FALSE(e.comandos.Sistema().Existe());
    // With the system gone the orderings are withdrawn; the variants keep their state.
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{true, false, false, true, true}));
    // The status line says so, and how to get the system back.
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoSinGuardarLiberado);
    // Cancelled again, with nothing left to release: only that nothing was saved.
    e.Guardar(std::nullopt);
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoSinGuardar);
    // Released twice: the close of the window after the dialog's release.
    e.comandos.FormClose();
    // Releasing must stay harmless when there is no system left, because closing the dialog and
    // closing the window can both ask for it.
    e.comandos.LiberarSistema();
    EXPECT_FALSE(e.comandos.Sistema().Existe());
}

TEST(Comandos, OrderingWithNoSystemLoadedIsAnsweredAndChangesNothing)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a;f1:b")));
    e.OrdenarMD(e.Ruta("s.dmd"));
    e.Guardar(std::nullopt);
    const Disponibles retiradas{true, false, false, true, true};
    ASSERT_EQ(e.Disponibilidad(), retiradas);
    // No longer offered, but a caller that runs it anyway is answered.
    const std::string reporte = e.ventana.TextoDelReporte();
    // The number of dialogs asked for so far; if it is unchanged after the ordering, the command
    // was answered before it asked for a digraph file.
    const std::size_t peticiones = e.ventana.Peticiones().size();
    // True here means that no error escaped the command, not that anything was ordered.
    EXPECT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    EXPECT_EQ(e.ventana.Mensajes().back(), textos::kSinSistema);
    EXPECT_EQ(e.ventana.Peticiones().size(), peticiones); // no dialog shown
    EXPECT_EQ(e.ventana.TextoDelReporte(), reporte);
    EXPECT_EQ(e.Disponibilidad(), retiradas);
}

TEST(Comandos, SavesDialogWithdrawsTheOrderingsUntilTheNextOpen)
{
    struct Caso {
        const char* sistema;
        Disponibles trasAbrir;
    };
    // clang-format off
    const Caso casos[] = {
        {"f0:a;f1:b", kCuadrado},
        {"f0:a,b", kIndeterminado},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        const std::string origen = e.Archivo("s.txt", Sistema(c.sistema));
        e.Abrir(origen);
        e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh"));
        // Taken after the ordering, because the expectation below carries over the variants' flags
        // from this state while Save and both orderings go off.
        const Disponibles ordenado = e.Disponibilidad();
        ASSERT_TRUE(ordenado[0]) << c.sistema;
        e.Guardar(e.Ruta("s.rep"));
        EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, false, false, ordenado[3], ordenado[4]})) << c.sistema;
        e.Abrir(origen);
        EXPECT_EQ(e.Disponibilidad(), c.trasAbrir) << c.sistema;
    }
}

TEST(Comandos, SavingToAnUnwritablePathIsReportedAfterNamingIt)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    e.OrdenarMD(e.Ruta("s.dmd"));
    const std::string estado = e.ventana.Estado();
    // The folder does not exist, so the write fails. The report's name is already recorded by
    // then, but the status line does not claim a saved file and Save stays on for another try.
    EXPECT_FALSE(e.Guardar(e.Ruta("no-hay/salida.rep")));
    EXPECT_EQ(e.comandos.ArchivoReporte(), e.Ruta("no-hay/salida.rep"));
    EXPECT_EQ(e.ventana.Estado(), estado);
    EXPECT_TRUE(e.Disponibilidad()[0]);
    ASSERT_EQ(e.ventana.Errores().size(), 1u);
}

// The last character decides, by its code: a period is 46, so "l" (108), "5" (53) and "/" (47)
// gain one, while ")" (41), "-" (45) and the period itself do not.
TEST(Comandos, GeneralErrorHandlerEndsTheTextWithAPeriodAboveCode46)
{
    struct Caso {
        const char* error;
        const char* mostrado;
    };
    // clang-format off
    const Caso casos[] = {{"Disk full", "Disk full."}, {"I/O error 5", "I/O error 5."}, {"Ya.", "Ya."},
                          {"a (b)", "a (b)"},          {"ruta/", "ruta/."},           {"x-", "x-"}};
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        EXPECT_FALSE(e.comandos.Ejecutar([&] { throw Exception(c.error); }));
        EXPECT_EQ(e.ventana.Errores(), std::vector<std::string>{c.mostrado});
    }
}

// An int and a string literal are not derived from std::exception, so the handler needs a catch
// for any type, and a fixed text, to keep them from ending the program.
TEST(Comandos, GeneralErrorHandlerCatchesWhatCarriesNoTextOfItsOwn)
{
    struct Caso {
        std::function<void()> comando;
        const char* mostrado;
    };
    // clang-format off
    const Caso casos[] = {
        {[] { throw std::bad_alloc(); }, "Memoria insuficiente."},
        {[] { throw 42; }, "Error inesperado."},
        {[] { throw "texto"; }, "Error inesperado."},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        EXPECT_FALSE(e.comandos.Ejecutar(c.comando));
        EXPECT_EQ(e.ventana.Errores(), std::vector<std::string>{c.mostrado});
        // The program goes on.
        EXPECT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("f0:a"))));
        EXPECT_TRUE(e.comandos.Sistema().Existe());
    }
}

TEST(Comandos, AboutAndExit)
{
    Escenario e;
    e.comandos.AcercadeKIV1Click();
    ASSERT_EQ(e.ventana.Mensajes().size(), 1u);
    const std::string& acerca = e.ventana.Mensajes()[0];
    EXPECT_NE(acerca.find("KIV"), std::string::npos);
    EXPECT_NE(acerca.find("1.0.0.0"), std::string::npos);
    EXPECT_FALSE(e.ventana.Terminado());
    e.comandos.Salir1Click();
    EXPECT_TRUE(e.ventana.Terminado());
    EXPECT_TRUE(e.ventana.Errores().empty());
}

} // namespace
} // namespace kiv::prueba

namespace kiv::prueba {
namespace {

// The mark is the largest 32-bit value, so the current count cannot exceed it and the result must
// stop at zero.
TEST(Memoria, AHeapThatShrankOverTheRunConsumedNothing)
{
    // A wrapping subtraction would report about 4 GB here.
    EXPECT_EQ(MemoriaConsumida(UINT32_MAX), 0u);
}

TEST(Memoria, CountsWhatTheRunKeeps)
{
    const std::uint32_t marca = MemoriaAsignada();
    // Declared outside the loop so that the blocks are still held when the count is taken.
    std::vector<std::vector<char>> guardado;
    for (int i = 0; i < 1000; ++i) guardado.emplace_back(1000, 'x');
    // The payload alone is 1000 blocks of 1000 bytes, or 1,000,000. The bound is a minimum because
    // the vectors' own storage comes on top.
    EXPECT_GE(MemoriaConsumida(marca), 1000u * 1000u);
}

} // namespace
} // namespace kiv::prueba

namespace kiv::prueba {
namespace {

// The accented letter is two bytes on disk (C3 B3) and one in the window (F3). The status line,
// the report and the error text are each checked, since a path reaches the user through all three.
TEST(Comandos, PathsAreShownAsWindows1252Text)
{
    Escenario e;
    std::filesystem::create_directories(e.Ruta("Simulaci\xC3\xB3n")); // UTF-8 on disk
    const std::string origen = e.Archivo("Simulaci\xC3\xB3n/s.txt", Sistema("f0:a"));
    const std::string carpeta = "Simulaci\xF3n/";
    e.Abrir(origen);
    EXPECT_NE(e.ventana.Estado().find(carpeta + "s.txt"), std::string::npos) << e.ventana.Estado();
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("Simulaci\xC3\xB3n/s.dmd")));
    EXPECT_NE(e.Reporte().find("Archivo de digrafo: " + carpeta + "s.dmd\r\n"), std::string::npos);
    EXPECT_FALSE(e.Abrir(e.Ruta("Simulaci\xC3\xB3n/no.txt")));
    EXPECT_NE(e.ventana.Errores().at(0).find(carpeta + "no.txt\""), std::string::npos);
}

} // namespace
} // namespace kiv::prueba
