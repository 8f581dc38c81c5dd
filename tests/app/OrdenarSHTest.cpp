/*
 * Runs the two SH orderings on small systems and compares report text, digraph file, status line
 * and name lists with exact values. Each test makes an Escenario, opens a file written for it and
 * then calls OrdenarSH, because the ordering works on the system that Abrir left loaded. A run
 * puts names such as Ver0 into the system's own lists and takes them out again, so several checks
 * look at what stays behind. The later tests cover runs that stop, whose digraph is left unclosed,
 * and a system loaded in part.
 */
#include "tests/app/Escenario.h"

#include "app/Textos.h"
#include "core/ListaNombres.h"

#include <gtest/gtest.h>

namespace kiv::prueba {
namespace {

// f1(x, y), f2(x, y): one verification function and one iteration variable.
const std::string kPar = Sistema("f1:x,y;f2:x,y");

// The control that starts the ordering, with the names of the expected report and digraph that
// Esperado reads for it.
struct Variante {
    Control control;
    const char* rep;
    const char* dsh;
};

class OrdenarSHVariante : public ::testing::TestWithParam<Variante> {};

TEST_P(OrdenarSHVariante, PairRunWritesTheWholeReportAndDigraph)
{
    const Variante& v = GetParam();
    Escenario e;
    const std::string origen = e.Archivo("par.txt", kPar);
    e.Abrir(origen);
    ASSERT_TRUE(e.OrdenarSH(v.control, e.Ruta("par.dsh")));

    // The last request is the one the ordering made, as opening and running are the only steps so
    // far.
    const DialogoGuardar& dialogo = e.ventana.Peticiones().back().dialogo;
    EXPECT_EQ(dialogo.titulo, "");
    EXPECT_EQ(dialogo.filtro, "Archivo de digrafo SH|*.dsh|Archivo de texto|*.txt");
    EXPECT_EQ(dialogo.extension, ".dsh");
    EXPECT_EQ(dialogo.nombre, e.Ruta("par.dsh"));
    EXPECT_EQ(e.Reporte(), Esperado(v.rep));
    EXPECT_EQ(LeerArchivo(e.Ruta("par.dsh")), Esperado(v.dsh));
    EXPECT_EQ(e.ventana.Estado(), "Archivo: " + origen + " ordenado. Guarde.");
    // The names the run added are gone.
    EXPECT_EQ(Nombres(e.comandos.Sistema()->Funciones), (std::vector<std::string>{"f1", "f2"}));
    // The blank between the coefficient and the name belongs to the variable's name, so "1 x"
    // loads as " x".
    EXPECT_EQ(Nombres(e.comandos.Sistema()->Variables), (std::vector<std::string>{" x", " y"}));
}

INSTANTIATE_TEST_SUITE_P(Variantes, OrdenarSHVariante,
                         ::testing::Values(Variante{Control::Iteracion1, "par_iteracion.rep", "par_iteracion.dsh"},
                                           Variante{Control::Subsistemas1, "par_subsistemas.rep",
                                                    "par_subsistemas.dsh"}),
                         [](const auto& caso) {
                             // The test framework takes letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return std::string(caso.param.control == Control::Iteracion1 ? "Iteracion"
                                                                                          : "Subsistemas");
                         });

TEST(OrdenarSH, BothVariantsOnOneFileNumberFromVer0AndShareNoNames)
{
    Escenario e;
    e.Abrir(e.Archivo("par.txt", kPar));
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("i.dsh")));
    // The report grows with each run, so its length now marks where the second run's text begins.
    const std::size_t inicioSegunda = e.ventana.TextoDelReporte().size();
    ASSERT_TRUE(e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh")));

    const std::string segunda = e.ventana.TextoDelReporte().substr(inicioSegunda);
    EXPECT_NE(segunda.find("ItVer0"), std::string::npos);
    // A counter carried over from the first run would give Ver1 or ItVer1, and both contain this
    // text.
    EXPECT_EQ(segunda.find("Ver1"), std::string::npos);
    // The same expected digraph as when this variant runs alone, so the first run has left no
    // trace in it.
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dsh")), Esperado("par_subsistemas.dsh"));
}

TEST(OrdenarSH, UnderDeterminedSystemListsItsDecisionVariables)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f1:x,y,z;f2:x,y")));
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    const std::string reporte = e.Reporte();
    // Three variables less two functions leave one decision variable, x. With x given, f2 yields y
    // and f1 then yields z, which is the matrix checked next.
    EXPECT_NE(reporte.find("Variables de decisi\xF3n\r\n1  x\r\n\r\nArchivo de digrafo: s.dsh\r\n"), std::string::npos);
    EXPECT_NE(reporte.find("Matriz MFX\r\nColumnas\r\n1  y\r\n1  z\r\n\r\nf2\r\n1  y\r\n\r\nf1\r\n1  z\r\n\r\n"),
              std::string::npos);
}

TEST(OrdenarSH, SquareSystemWithoutDecisionVariablesSaysTheRowIsEmpty)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f1:x;f2:x,y;f3:y,z")));
    ASSERT_TRUE(e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh")));
    // The literal is split because a hexadecimal escape takes every hex digit after it: joined,
    // the "a" would become part of \xED.
    EXPECT_NE(e.Reporte().find("Variables de decisi\xF3n\r\nFila vac\xED"
                               "a.\r\n\r\n"),
              std::string::npos);
    // f1 yields x, f2 needs it for y, and f3 needs y for z, hence the two arrows.
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dsh")), "Digraph {\r\nf1 -> f2\r\nf2 -> f3\r\n}\r\n");
}

// A system whose run stops: the test's name, the blocks, the one message expected, and the digraph
// text written up to the stop.
struct Parada {
    const char* nombre;
    const char* bloques;
    const char* mensaje;
    const char* digrafo;
};

class OrdenarSHParada : public ::testing::TestWithParam<Parada> {};

TEST_P(OrdenarSHParada, StopsWithItsMessageLeavingTheDigraphOpen)
{
    const Parada& p = GetParam();
    Escenario e;
    const std::string origen = e.Archivo("s.txt", Sistema(p.bloques));
    e.Abrir(origen);
    // Both systems have as many variables as functions, 3 and 3 or 5 and 5, so the ordering is
    // still offered. The conflict lies inside: g1 and g2, for example, share the single variable
    // p.
    ASSERT_TRUE(e.Disponibilidad()[2]);
    // The result is true although the run stopped, so it does not tell a finished run from a
    // stopped one; the message does.
    EXPECT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    EXPECT_EQ(e.ventana.Mensajes(), std::vector<std::string>{p.mensaje});
    const std::string reporte = e.Reporte();
    EXPECT_EQ(reporte.find("Archivo de digrafo"), std::string::npos);
    EXPECT_EQ(reporte.find("Variables de decisi"), std::string::npos);
    // Arrows of subsystems already ordered remain, as f2 -> f1 does, but the closing brace is
    // missing.
    EXPECT_EQ(LeerArchivo(e.Ruta("s.dsh")), p.digrafo);
    // No temporary file may stay beside the digraph.
    EXPECT_EQ(e.Entradas(), (std::vector<std::string>{"s.dsh", "s.txt"}));
    // Every stop here is structural: the status line sends to the diagnosis.
    EXPECT_EQ(e.ventana.Estado(), textos::kEstadoInconsistente);
    EXPECT_EQ(e.Disponibilidad(), (Disponibles{false, false, false, false, true}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paradas, OrdenarSHParada,
    ::testing::Values(
        Parada{"UnitPassLeavesAFunctionWithoutVariable", "f1:x;f2:x;f3:x,y,z",
               "Error. Sistema Inconsistente o dependiente.", "Digraph {\r\n"},
        Parada{"SecondSubsystemHasMoreFunctions", "f1:x,y;f2:y;g1:p;g2:p;h1:q,r",
               "Error. Sistema inconsistente o dependiente", "Digraph {\r\nf2 -> f1\r\n"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

TEST(OrdenarSH, InconsistentSubsystemIsListed)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", Sistema("f1:x,y;f2:y;g1:p;g2:p;h1:q,r")));
    e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh"));
    const std::string reporte = e.Reporte();
    // Subsystems count from 0, so the last heading is number 1, that of g1 and g2. Comparing to
    // the end of the report also proves that h1 was not reached.
    EXPECT_EQ(reporte.substr(reporte.rfind("Subsistema independiente")),
              "Subsistema independiente N\xB0: 1\r\n" + std::string(62, '-') +
                  "\r\nMatriz inconsistente\r\nColumnas\r\n2  p\r\n\r\ng1\r\n1  p\r\n\r\ng2\r\n1  p\r\n\r\n");
}

TEST(OrdenarSH, PartlyLoadedSystemKeepsEveryNamePosition)
{
    // The third block fails: every name was read, rows b and c were built,
    // and "zeta" sorts after the names the run adds.
    Escenario e;
    // With nothing opened before, a failed load leaves the SH control disabled, so a good system
    // is loaded first.
    e.Abrir(e.Archivo("cuadrado.txt", kPar));
    e.Abrir(e.Archivo("malo.txt", "b\r\n1 x\r\n1 y\r\n\r\nc\r\n1 x\r\n1 y\r\n\r\nzeta\r\n1 w\r\n1 W\r\n"));
    ASSERT_TRUE(e.comandos.Sistema().Existe());
    // A reference to the live system, not a copy: the checks after the run read the same lists
    // through it.
    const SistemaEcuaciones& s = *e.comandos.Sistema();
    // Three function names but two rows, so a name's position can lie beyond the matrix.
    ASSERT_EQ(s.MatrizIncidencia.NumFilas(), 2);
    const std::vector<std::string> funciones = Nombres(s.Funciones);
    const std::vector<std::string> variables = Nombres(s.Variables);
    ASSERT_EQ(funciones, (std::vector<std::string>{"b", "c", "zeta"}));

    // In the matrix expected below, ItVer0 takes x, c then takes y, and b is left with Ver0.
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    // Listed by position while the run's names were in the lists.
    EXPECT_NE(e.Reporte().find("Matriz MFX\r\nColumnas\r\n1  x\r\n1  y\r\n1 Ver0\r\n\r\n"
                               "ItVer0\r\n1  x\r\n\r\nc\r\n1  y\r\n\r\nb\r\n1 Ver0\r\n"),
              std::string::npos);
    // Taking out a wrong position would lose zeta or leave ItVer0 behind.
    EXPECT_EQ(Nombres(s.Funciones), funciones);
    EXPECT_EQ(Nombres(s.Variables), variables);
}

} // namespace
} // namespace kiv::prueba
