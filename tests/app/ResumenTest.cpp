// The summary of the loaded system and of its last completed run, against
// small systems whose figures can be counted by hand.
#include "app/Resumen.h"
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiv::prueba {
namespace {

// The ordering that Ejecutar runs after the load; with Ninguna the summary's run stays empty.
enum class Corrida { Ninguna, MD, SHIteracion, SHSubsistemas };

struct Caso {
    const char* nombre;
    const char* bloques;
    Corrida corrida;
    // In order: functions, variables, rank, surplus functions, free variables, last run. Functions
    // equal rank plus surplus, and variables equal rank plus free ones.
    ResumenEstructura esperado;
};

// The two closing zeros are the iteration and decision variables, which an MD run does not count.
ResumenCorrida MD(std::int32_t subsistemas, std::int32_t bloques, std::int32_t mayor, std::int32_t deUna)
{
    return {MetodoCorrida::MD, subsistemas, bloques, mayor, deUna, 0, 0};
}

// The three zeros are the block figures, which belong to MD runs.
ResumenCorrida SH(MetodoCorrida metodo, std::int32_t subsistemas, std::int32_t iteracion, std::int32_t decision)
{
    return {metodo, subsistemas, 0, 0, 0, iteracion, decision};
}

// Loads the case's system, runs its ordering and summarises both. The checks inside are EXPECT
// because ASSERT needs a function returning void; a failed one still lets the summary be built.
ResumenEstructura Ejecutar(Escenario& e, const Caso& c)
{
    e.Abrir(e.Archivo("s.txt", Sistema(c.bloques)));
    switch (c.corrida) {
    case Corrida::Ninguna: break;
    case Corrida::MD: EXPECT_TRUE(e.OrdenarMD(e.Ruta("s.dmd"))); break;
    case Corrida::SHIteracion: EXPECT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh"))); break;
    case Corrida::SHSubsistemas: EXPECT_TRUE(e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh"))); break;
    }
    // The system is dereferenced without a check, so the case's blocks must load.
    return Resumir(*e.comandos.Sistema(), e.comandos.UltimaCorrida());
}

TEST(Resumen, CountsTheSystemItsDiagnosisAndItsLastCompletedRun)
{
    // clang-format off
    const Caso casos[] = {
        // f0 and f1 are blocks of one; f2, f3, f4 solve together.
        {"Chain", "f0:a;f1:a,b;f2:b,c,d;f3:c,d,e;f4:d,e", Corrida::MD, {5, 5, 5, 0, 0, MD(1, 3, 3, 2)}},
        {"TwoSubsystems", "g0:x,y;h0:p;g1:y;h1:p,q", Corrida::MD, {4, 4, 4, 0, 0, MD(2, 4, 1, 4)}},
        // Neither function holds a variable of its own: one is set aside.
        {"Cycle", "f1:x,y;f2:x,y", Corrida::SHIteracion,
         {2, 2, 2, 0, 0, SH(MetodoCorrida::SHIteracion, 1, 1, 0)}},
        {"Indeterminate", "f1:x,y", Corrida::SHSubsistemas,
         {1, 2, 1, 0, 1, SH(MetodoCorrida::SHSubsistemas, 1, 0, 1)}},
        // f0 and f1 both compute a; f2 leaves b or c free. No run yet.
        {"SingularWithoutRun", "f0:a;f1:a;f2:b,c", Corrida::Ninguna, {3, 3, 2, 1, 1, std::nullopt}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // A new scenario for each case, so that no earlier run can appear as the last one.
        Escenario e;
        // In TwoSubsystems the g and h functions share no variable, and each function solves
        // alone: 2 subsystems, 4 blocks, the largest of 1. In SingularWithoutRun the rank is 2,
        // leaving 3 - 2 = 1 surplus function and 1 free variable.
        EXPECT_EQ(Ejecutar(e, c), c.esperado) << c.nombre;
    }
}

TEST(Resumen, ARunThatStoppedIsNotTheLastRun)
{
    Escenario e;
    // Five functions and five variables, but f0 to f3 hold just a, b and c, so one of them has
    // nothing left to compute. The expected summary stays empty because the run alone is compared.
    const Caso parada{"Singular", "f0:a,b;f1:b,c;f2:a,c;f3:a,b,c;f4:a,d,e", Corrida::MD, {}};
    EXPECT_EQ(Ejecutar(e, parada).corrida, std::nullopt);
}

TEST(Resumen, RowsNameEachFigureForTheRunsMethod)
{
    using Filas = std::vector<std::pair<std::string, std::string>>;
    // The five figures all differ, so two swapped rows would show.
    const Filas sistema = {{"Funciones", "5"},
                           {"Variables", "6"},
                           {"Rango estructural", "4"},
                           {"Funciones de m\xE1s (parte sobredeterminada)", "1"},
                           {"Variables libres (parte subdeterminada)", "2"}};
    // Works on a copy, so each check starts from the same five system rows, with the run's rows
    // after them.
    const auto con = [&sistema](const Filas& corrida) {
        Filas todas = sistema;
        todas.insert(todas.end(), corrida.begin(), corrida.end());
        return todas;
    };
    ResumenEstructura r{5, 6, 4, 1, 2, std::nullopt};
    EXPECT_EQ(FilasResumen(r), con({{"\xDAltima ordenaci\xF3n", "ninguna completa"}}));
    // Iteration and decision variables get no row here, though the record holds them as 0.
    r.corrida = MD(2, 7, 3, 5);
    EXPECT_EQ(FilasResumen(r), con({{"\xDAltima ordenaci\xF3n", "Matriz Diagonalizada (MD)"},
                                    {"Subsistemas independientes", "2"},
                                    {"Bloques", "7"},
                                    {"Funciones del bloque mayor", "3"},
                                    {"Bloques de una funci\xF3n", "5"}}));
    // The new run replaces the MD one, and the block rows must disappear with it.
    r.corrida = SH(MetodoCorrida::SHIteracion, 3, 4, 1);
    EXPECT_EQ(FilasResumen(r), con({{"\xDAltima ordenaci\xF3n",
                                     "Selecci\xF3n Heur\xED"
                                     "stica (SH), Iteraci\xF3n"},
                                    {"Subsistemas independientes", "3"},
                                    {"Variables de iteraci\xF3n", "4"},
                                    {"Variables de decisi\xF3n", "1"}}));
}

} // namespace
} // namespace kiv::prueba
