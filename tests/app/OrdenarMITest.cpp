// Ordenar MI as the commands run it: when it is offered, the report's block
// listing, the record of the run, and a singular block refused with the way
// to the diagnosis.
#include "tests/app/Escenario.h"

#include "app/Textos.h"

#include <gtest/gtest.h>

namespace kiv::prueba {
namespace {

// What each sequence leaves: whether MI is offered, then MD's and SH's
// states, which MI's run must not change.
struct CasoMI {
    const char* nombre;
    const char* sistema; // "" for none opened
    bool fallida; // the load fails after the system's blocks
    const char* antes; // "MD", "MI" or "" run after the load
    bool mi, md, sh;
};

TEST(OrdenarMI, OfferedExactlyForASquareSystemAndOffOnceItRan)
{
    const CasoMI casos[] = {
        {"start", "", false, "", false, false, false},
        {"square", "f0:a;f1:a,b", false, "", true, true, true},
        {"underdetermined", "f1:x,y,z;f2:x,y", false, "", false, false, true},
        {"overdetermined", "f0:a;f1:a;f2:a,b", false, "", false, false, false},
        {"failed load", "f0:a;f1:a,b", true, "", false, false, false},
        {"after MD", "f0:a;f1:a,b", false, "MD", true, false, true},
        {"after MI", "f0:a;f1:a,b", false, "MI", false, true, true},
    };
    for (const CasoMI& c : casos) {
        SCOPED_TRACE(c.nombre);
        Escenario e;
        if (*c.sistema != '\0') {
            const std::string bytes = Sistema(c.sistema) + (c.fallida ? "\r\nf9\r\n11 z\r\n" : "");
            e.Abrir(e.Archivo("s.txt", bytes));
        }
        if (std::string(c.antes) == "MD") e.OrdenarMD(e.Ruta("s.dmd"));
        if (std::string(c.antes) == "MI") {
            e.comandos.Ejecutar([&] { e.comandos.OrdenarMI1Click(); });
            EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Completo);
            EXPECT_TRUE(e.ventana.Habilitado(Control::Guardar1));
        }
        EXPECT_EQ(e.comandos.MIDisponible(), c.mi);
        EXPECT_EQ(e.ventana.Habilitado(Control::OrdenarMD1), c.md);
        EXPECT_EQ(e.ventana.Habilitado(Control::OrdenarSH1), c.sh);
    }
}

TEST(OrdenarMI, ReportListsEachBlockInSolvingOrderWithItsCountsAndTheTotals)
{
    Escenario e;
    Resultados resultados;
    e.comandos.AnotarResultados(&resultados);
    // a alone, then the ring b -> c -> d -> b, one iteration variable.
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a;f1:a,b,c;f2:c,d;f3:d,b")));
    e.comandos.Ejecutar([&] { e.comandos.OrdenarMI1Click(); });
    ASSERT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Completo);
    const std::string reporte = e.Reporte();
    const std::string esperado =
        "--------------------------------------------------------------\r\n"
        "Bloque Sub0_0: 1 funci\xF3n\r\n"
        "Orden de resoluci\xF3n\r\n"
        "f0 ->  a\r\n" // names keep the blank they are loaded with
        "Variables de iteraci\xF3n\r\n"
        "Ninguna.\r\n"
        "Funciones de verificaci\xF3n\r\n"
        "Ninguna.\r\n"
        "Variables de iteraci\xF3n: 0, cota inferior: 0, \xF3ptimo\r\n";
    EXPECT_NE(reporte.find(esperado), std::string::npos) << reporte;
    EXPECT_NE(reporte.find("Bloque Sub0_1: 3 funciones\r\n"), std::string::npos) << reporte;
    EXPECT_NE(reporte.find("Variables de iteraci\xF3n: 1, cota inferior: 1, \xF3ptimo\r\n"), std::string::npos);
    EXPECT_NE(reporte.find("Total de variables de iteraci\xF3n: 1\r\nCota inferior probada: 1\r\n"
                           "Bloques con \xF3ptimo probado: 2 de 2\r\n"),
              std::string::npos)
        << reporte;
    EXPECT_EQ(reporte.find("Archivo de digrafo"), std::string::npos);

    ASSERT_TRUE(resultados.mi && resultados.mi->completo);
    const SubsistemaCorrida& s = resultados.mi->subsistemas.at(0);
    ASSERT_EQ(s.desgarros.size(), 2u);
    const DesgarroCorrida& anillo = s.desgarros[1];
    EXPECT_EQ(anillo.pasos.size(), 2u);
    EXPECT_EQ(anillo.iteracion.size(), 1u);
    EXPECT_EQ(anillo.verificacion.size(), 1u);
    // The block's picture: solved functions, then the verification one.
    EXPECT_EQ(s.bloques[1].funciones.back(), anillo.verificacion[0]);
    EXPECT_EQ(s.bloques[1].variables.back(), anillo.iteracion[0]);
}

TEST(OrdenarMI, ASingularBlockStopsTheRunNamingTheDiagnosis)
{
    Escenario e;
    // Square and connected, but f1 and f2 hold only b: no matching.
    e.Abrir(e.Archivo("s.txt", Sistema("f0:a,b,c;f1:b;f2:b")));
    ASSERT_TRUE(e.comandos.MIDisponible());
    e.comandos.Ejecutar([&] { e.comandos.OrdenarMI1Click(); });
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
    EXPECT_EQ(e.ventana.Mensajes().back(), textos::kBloqueSingularMI);
    EXPECT_NE(std::string(textos::kBloqueSingularMI).find("Diagn\xF3stico estructural (Ctrl+D"), std::string::npos);
}

} // namespace
} // namespace kiv::prueba
