/*
 * Runs the MD ordering on small hand-written systems and compares what it leaves behind: report,
 * digraph file, messages, status line and the commands still offered. Each test builds its own
 * Escenario, opens a file written from a compact "function:variables" string, orders it and then
 * reads the results, so no state passes between tests. The cases cover completed runs,
 * cancellation between subsystems, structural stops, a cancelled dialog, a system with no rows and
 * a digraph that cannot be created. Completed digraphs end with "}", while a run that stops midway
 * leaves the file without it, and the expected texts rely on that difference.
 */
#include "tests/app/Escenario.h"

#include "app/Ordenacion.h"
#include "app/Textos.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kiv::prueba {
namespace {

// One connected system: f0 gives a, f1 then gives b, and f2, f3 and f4 must be solved together for
// c, d and e.
const std::string kCadena = Sistema("f0:a;f1:a,b;f2:b,c,d;f3:c,d,e;f4:d,e");

TEST(OrdenarMD, ChainRunWritesTheWholeReportAndDigraph)
{
    Escenario e;
    const std::string origen = e.Archivo("cadena.txt", kCadena);
    e.Abrir(origen);
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("cadena.dmd")));

    // The last request is the ordering's own dialog, since the file was opened before it.
    const DialogoGuardar& dialogo = e.ventana.Peticiones().back().dialogo;
    EXPECT_EQ(dialogo.titulo, "Guardar digrafo MD");
    EXPECT_EQ(dialogo.filtro, "Archivo de digrafo MD|*.dmd|Archivo de texto|*.txt");
    EXPECT_EQ(dialogo.extension, ".dmd");
    EXPECT_EQ(dialogo.nombre, e.Ruta("cadena.dmd"));
    EXPECT_EQ(e.Reporte(), Esperado("cadena_md.rep"));
    EXPECT_EQ(LeerArchivo(e.Ruta("cadena.dmd")), Esperado("cadena.dmd"));
    EXPECT_EQ(e.ventana.Estado(), "Archivo: " + origen + " ordenado. Guarde.");
    EXPECT_TRUE(e.ventana.Mensajes().empty());
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Completo);
}

// The report lines that hold a given prefix, in order.
std::vector<std::string> Lineas(const std::string& reporte, const std::string& prefijo)
{
    std::vector<std::string> r;
    for (std::size_t p = 0; p < reporte.size();) {
        std::size_t fin = reporte.find("\r\n", p);
        // A last line without a line break still counts; p then passes the end and the loop stops.
        if (fin == std::string::npos) fin = reporte.size();
        const std::string linea = reporte.substr(p, fin - p);
        // rfind from position 0 can match only at the start, so a prefix found further along the
        // line does not count.
        if (linea.rfind(prefijo, 0) == 0) r.push_back(linea);
        p = fin + 2;
    }
    return r;
}

// The functions are interleaved on purpose: g0 and g1 share y, h0 and h1 share p, so two
// subsystems must be gathered from alternating rows. Block numbers start again at 0 in each one.
TEST(OrdenarMD, SubsystemsAreNumberedAndBlocksNamedPerSubsystem)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("g0:x,y;h0:p;g1:y;h1:p,q")));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    const std::string reporte = e.Reporte();
    EXPECT_EQ(Lineas(reporte, "Subsistema independiente"),
              (std::vector<std::string>{"Subsistema independiente N\xB0: 0", "Subsistema independiente N\xB0: 1"}));
    EXPECT_EQ(
        Lineas(reporte, "Matriz subsistema dependiente"),
        (std::vector<std::string>{"Matriz subsistema dependiente Sub0_0", "Matriz subsistema dependiente Sub0_1",
                                  "Matriz subsistema dependiente Sub1_0", "Matriz subsistema dependiente Sub1_1"}));
    // g1 (y) is solved before g0 (x) in the first subsystem's ordered matrix.
    const std::string ordenada = reporte.substr(reporte.find("Matriz ordenada"));
    EXPECT_LT(ordenada.find("g1\r\n"), ordenada.find("g0\r\n"));
    // Edges go from the block solved first to the one that uses its variable: g1 gives y (Sub0_0),
    // which g0 needs to give x (Sub0_1).
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dmd")), "Digraph {\r\nSub0_0 -> Sub0_1\r\nSub1_0 -> Sub1_1\r\n}\r\n");
}

// Records the run's progress and cancels it before subsystem `cancelarEn`.
class AvanceRegistrado : public AvanceOrdenacion {
public:
    explicit AvanceRegistrado(std::int32_t cancelarEn) : cancelarEn_(cancelarEn) {}
    void Informar(std::int32_t numero, std::int32_t restantes, std::int32_t total) override
    {
        informes.push_back({numero, restantes, total});
        ultimo_ = numero;
    }
    // True once the subsystem to cancel at has been reported. With cancelarEn at -1 no reported
    // number matches, but ultimo_ also starts at -1, so an Informar must come before the first
    // question.
    bool Cancelada() override { return ultimo_ == cancelarEn_; }

    std::vector<std::array<std::int32_t, 3>> informes;

private:
    std::int32_t cancelarEn_;
    std::int32_t ultimo_ = -1;
};

// Four functions in two subsystems of two: the first report has 4 remaining of 4, the second 2 of
// 4.
TEST(OrdenarMD, ProgressIsReportedBeforeEachSubsystemAndCancellingStopsTheRunThere)
{
    const std::string sistema = Sistema("g0:x,y;h0:p;g1:y;h1:p,q");
    {
        Escenario e;
        AvanceRegistrado avance(-1);
        e.comandos.SeguirAvance(&avance);
        e.Abrir(e.Archivo("s.txt", sistema));
        ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
        EXPECT_EQ(avance.informes, (std::vector<std::array<std::int32_t, 3>>{{0, 4, 4}, {1, 2, 4}}));
        EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Completo);
    }
    Escenario e;
    AvanceRegistrado avance(1);
    e.comandos.SeguirAvance(&avance);
    e.Abrir(e.Archivo("s.txt", sistema));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    // Subsystem 1 is announced and then cancelled, so it has a progress report but no title in the
    // report text.
    EXPECT_EQ(avance.informes.size(), 2u);
    const std::string reporte = e.Reporte();
    EXPECT_EQ(Lineas(reporte, "Subsistema independiente"),
              (std::vector<std::string>{"Subsistema independiente N\xB0: 0"}));
    EXPECT_EQ(reporte.find("Archivo de digrafo"), std::string::npos);
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dmd")), "Digraph {\r\nSub0_0 -> Sub0_1\r\n");
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoCancelada);
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
    // MD is position 1, and both heuristic orderings also need position 2, so no ordering is
    // offered until another load.
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, false, false, true, true}));
}

// Both functions hold both variables, so they form one 2 by 2 block. With no edge to name it, the
// node must be written on a line of its own.
TEST(OrdenarMD, SingleBlockSubsystemIsALoneNode)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a,b;f1:a,b")));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    // The literal is split after \xED because the "a" that follows is a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_NE(e.Reporte().find("Matriz de adyacencia\r\nMatriz vac\xED"
                               "a.\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dmd")), "Digraph {\r\nSub0_0\r\n}\r\n");
}

struct Parada {
    const char* nombre;
    // The whole system must be square or MD is not offered; the fault lies within a part. In
    // "f0:a;f1:b;f2:b;f3:c,d" four functions face four variables, but f1 and f2 share only b.
    const char* bloques;
    const char* mensaje;
    const char* finDelReporte;
    // Subsystems finished before the stop keep their lines, as Sub0_0 does in
    // SecondSubsystemInconsistent.
    const char* digrafo;
};

class OrdenarMDParada : public ::testing::TestWithParam<Parada> {};

TEST_P(OrdenarMDParada, StopsWithItsMessageLeavingTheDigraphOpen)
{
    const Parada& p = GetParam();
    Escenario e;
    const std::string origen = e.Archivo("s.txt", Sistema(p.bloques));
    e.Abrir(origen);
    ASSERT_TRUE(e.Disponibilidad()[1]);
    EXPECT_TRUE(e.OrdenarMD(e.Ruta("s.dmd"))); // a stop is no error for the handler
    EXPECT_EQ(e.ventana.Mensajes(), std::vector<std::string>{p.mensaje});
    const std::string reporte = e.Reporte();
    // Only the tail is compared: the matrix at fault must be the last thing written.
    EXPECT_EQ(reporte.substr(reporte.size() - std::string(p.finDelReporte).size()), p.finDelReporte);
    EXPECT_EQ(reporte.find("Archivo de digrafo"), std::string::npos);
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dmd")), p.digrafo);
    EXPECT_EQ(e.Entradas(), (std::vector<std::string>{"s.dmd", "s.txt"}));
    // Every stop here is structural: the status line sends to the diagnosis.
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoInconsistente);
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, false, false, true, true}));
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paradas, OrdenarMDParada,
    ::testing::Values(
        Parada{"InconsistentFirstSubsystem", "f0:a;f1:a;f2:b,c", "Error. Sistema inconsistente o dependiente",
               "Matriz inconsistente\r\nColumnas\r\n2  a\r\n\r\nf0\r\n1  a\r\n\r\nf1\r\n1  a\r\n\r\n",
               "Digraph {\r\n"},
        Parada{"StructurallySingular", "f0:a,b;f1:b,c;f2:a,c;f3:a,b,c;f4:a,d,e",
               "Error. Sistema Inconsistente o dependiente.",
               "Matriz subsistema dependiente Sub0_0\r\nColumnas\r\n2  a\r\n2  b\r\n2  c\r\n\r\n"
               "f0\r\n1  a\r\n1  b\r\n\r\nf2\r\n1  a\r\n1  c\r\n\r\nf1\r\n1  b\r\n1  c\r\n\r\n",
               "Digraph {\r\n"},
        Parada{"SecondSubsystemInconsistent", "f0:a;f1:b;f2:b;f3:c,d",
               "Error. Sistema inconsistente o dependiente",
               "Matriz inconsistente\r\nColumnas\r\n2  b\r\n\r\nf1\r\n1  b\r\n\r\nf2\r\n1  b\r\n\r\n",
               "Digraph {\r\nSub0_0\r\n"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

TEST(OrdenarMD, CancellingTheDialogChangesNothing)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    const std::string reporte = e.ventana.TextoDelReporte();
    // An existing digraph shows that a dismissed dialog neither truncates nor replaces files.
    CrearArchivo(e.Ruta("viejo.dmd"), "keep");
    e.OrdenarMD(std::nullopt);
    EXPECT_EQ(e.ventana.TextoDelReporte(), reporte);
    EXPECT_EQ(LeerArchivo(e.Ruta("viejo.dmd")), "keep");
}

TEST(OrdenarMD, SystemWithoutRowsRunsNoSubsystem)
{
    // A square load keeps MD on through a load that fails before any row.
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    e.Abrir(e.Archivo("malo.txt", "f0\r\nuno a\r\n"));
    // Guards the premise: the failed load has left a matrix with no rows, yet MD can still be run.
    ASSERT_EQ(e.comandos.Sistema()->MatrizIncidencia.NumFilas(), 0);
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    const std::string reporte = e.Reporte();
    EXPECT_EQ(reporte.substr(reporte.find(std::string(62, '='))),
              std::string(62, '=') +
                  "\r\nOrdenaci\xF3n por Matriz Diagonalizada.\r\n"
                  "Archivo de digrafo: s.dmd\r\nMemoria consumida: N\r\n");
    // Header and closing brace are written even with no subsystem between them, so the run counts
    // as finished.
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dmd")), "Digraph {\r\n}\r\n");
}

// The folder does not exist, so creating the file fails. Unlike a structural stop, this returns
// false and lands in Errores, not in Mensajes.
TEST(OrdenarMD, UnwritableDigraphIsShownByTheGeneralHandler)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a")));
    EXPECT_FALSE(e.OrdenarMD(e.Ruta("no-hay/s.dmd")));
    EXPECT_EQ(e.ventana.Errores(), std::vector<std::string>{"Cannot create file \"" + e.Ruta("no-hay/s.dmd") +
                                                            "\". No such file or directory."});
    // The run was cut short: the status line does not go on processing.
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoOrdenacionInterrumpida);
}

} // namespace
} // namespace kiv::prueba
