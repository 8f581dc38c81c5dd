// The structural diagnosis command: its report section, what it records for
// the batch front end, and what it diagnoses after a failed load.
#include "tests/app/Escenario.h"

#include "app/Textos.h"

#include <gtest/gtest.h>

namespace kiv::prueba {
namespace {

// The report from the diagnosis's rule on.
std::string Seccion(const Escenario& e)
{
    const std::string& texto = e.ventana.TextoDelReporte();
    const std::size_t regla = texto.rfind(std::string(62, '='));
    return regla == std::string::npos ? "" : texto.substr(regla);
}

bool Diagnosticar(Escenario& e)
{
    return e.comandos.Ejecutar([&] { e.comandos.DiagnosticoEstructural1Click(); });
}

TEST(Diagnostico, SectionListsEachPartWithWhatItMeans)
{
    Escenario e;
    Resultados resultados;
    e.comandos.AnotarResultados(&resultados);
    // f1 and f2 both need a; g1 holds three variables alone; h1, h2 are square.
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("h2:s,t;f2:a;g1:p,q,r;f1:a;h1:s"))));
    ASSERT_TRUE(Diagnosticar(e));
    EXPECT_EQ(Seccion(e), std::string(62, '=') +
                              "\r\n"
                              "Diagn\xF3stico estructural\r\n"
                              "Rango estructural: 4 de 5 funciones y 6 variables\r\n"
                              "\r\n"
                              "Parte sobredeterminada: 2 funciones y 1 variable\r\n"
                              "Sobra 1 ecuaci\xF3n: estas funciones son redundantes o se contradicen; quite o "
                              "corrija 1 de ellas.\r\n"
                              "Funciones\r\nf1\r\nf2\r\n"
                              "Variables\r\n a\r\n"
                              "\r\n"
                              "Parte subdeterminada: 1 funci\xF3n y 3 variables\r\n"
                              "Faltan 2 ecuaciones: fije 2 de estas variables como datos.\r\n"
                              "Funciones\r\ng1\r\n"
                              "Variables\r\n p\r\n q\r\n r\r\n"
                              "\r\n"
                              "Parte cuadrada: 2 funciones y 2 variables\r\n"
                              "Estas funciones determinan estas variables una a una: esta parte puede resolverse.\r\n"
                              "Funciones\r\nh1\r\nh2\r\n"
                              "Variables\r\n s\r\n t\r\n");
    ASSERT_TRUE(resultados.diagnostico);
    EXPECT_EQ(resultados.diagnostico->rango, 4);
    EXPECT_EQ(resultados.diagnostico->gradosDeLibertad, 2);
    EXPECT_EQ(resultados.diagnostico->subdeterminada.variables, (std::vector<std::string>{" p", " q", " r"}));
    EXPECT_EQ(resultados.diagnostico->cuadrada.funciones, (std::vector<std::string>{"h1", "h2"}));
    // Worth saving, as an ordering's section is.
    EXPECT_TRUE(e.ventana.Habilitado(Control::Guardar1));
}

TEST(Diagnostico, CountsInTheSentencesAndTheRegularSystem)
{
    struct Caso {
        const char* bloques;
        const char* linea;
    };
    // clang-format off
    const Caso casos[] = {
        {"f1:a;f2:a;f3:a", "Sobran 2 ecuaciones: estas funciones son redundantes o se contradicen; quite o corrija 2 "
                           "de ellas.\r\n"},
        {"f1:a,b", "Falta 1 ecuaci\xF3n: fije 1 de estas variables como dato.\r\n"},
        {"f1:a,b;f2:b", "Rango estructural: 2 de 2 funciones y 2 variables\r\n"
                        "El sistema es cuadrado y estructuralmente regular: cada funci\xF3n determina una variable.\r\n"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema(c.bloques))));
        ASSERT_TRUE(Diagnosticar(e));
        EXPECT_NE(Seccion(e).find(c.linea), std::string::npos) << c.bloques << "\n" << Seccion(e);
    }
}

TEST(Diagnostico, AfterAFailedLoadDiagnosesWhatWasRead)
{
    Escenario e;
    // The load stops at f3's value 11, after f1 and f2 took x.
    e.Abrir(e.Archivo("s.txt", "f1\r\n1 x\r\n\r\nf2\r\n1 x\r\n\r\nf3\r\n11 y\r\n"));
    ASSERT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Fallido);
    ASSERT_TRUE(Diagnosticar(e));
    const std::string seccion = Seccion(e);
    EXPECT_NE(seccion.find("Rango estructural: 1 de 2 funciones y 1 variables\r\n"
                           "La carga del archivo fall\xF3: este diagn\xF3stico cubre s\xF3lo lo le\xED"
                           "do antes del error (2 funciones).\r\n"),
              std::string::npos)
        << seccion;
    EXPECT_NE(seccion.find("Funciones\r\nf1\r\nf2\r\nVariables\r\n x\r\n"), std::string::npos) << seccion;
}

// What a failed load leaves is never called regular: neither rows without a
// fault nor no rows at all.
TEST(Diagnostico, AFailedLoadIsNeverCalledRegular)
{
    struct Caso {
        const char* archivo;
        const char* dice;
    };
    // clang-format off
    const Caso casos[] = {
        // f1 and f2 are read; f3's value 11 stops the load.
        {"f1\r\n1 x\r\n\r\nf2\r\n1 y\r\n\r\nf3\r\n11 y\r\n",
         "(2 funciones).\r\nLo le\xED" "do no tiene defectos estructurales, pero el sistema est\xE1 incompleto"},
        // The blank line after f1 starts a function named "", whose next
        // line is no number: nothing is read.
        {"f1\r\n1 x\r\n\r\n\r\nf2\r\n1 y\r\n",
         "Rango estructural: 0 de 0 funciones y 0 variables\r\nLa carga del archivo fall\xF3: este diagn\xF3stico "
         "cubre s\xF3lo lo le\xED" "do antes del error (0 funciones).\r\nNo se ley\xF3 ninguna funci\xF3n completa"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        e.Abrir(e.Archivo("s.txt", c.archivo));
        ASSERT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Fallido) << c.archivo;
        ASSERT_TRUE(Diagnosticar(e));
        const std::string seccion = Seccion(e);
        EXPECT_NE(seccion.find(c.dice), std::string::npos) << seccion;
        EXPECT_EQ(seccion.find("regular"), std::string::npos) << seccion;
    }
}

TEST(Diagnostico, WithNoSystemLoadedSaysSoAndWritesNothing)
{
    Escenario e;
    ASSERT_TRUE(Diagnosticar(e));
    EXPECT_EQ(e.ventana.Mensajes(), std::vector<std::string>{textos::kSinSistemaDiagnostico});
    EXPECT_TRUE(e.ventana.TextoDelReporte().empty());
}

} // namespace
} // namespace kiv::prueba
