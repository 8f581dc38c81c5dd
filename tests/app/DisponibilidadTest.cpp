// Which commands the window offers after each sequence of commands: Save,
// MD, SH, its two variants and the tags in which each ordering keeps the
// other's state during its run; the diagnosis exactly while a system is
// loaded.
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::prueba {
namespace {

// Iteracion and Subsistemas both run through Escenario::OrdenarSH and differ only in the control
// passed and in the digraph's name, i.dsh or u.dsh.
enum class Orden { Abrir, AbrirFallido, MD, Iteracion, Subsistemas, Diagnostico, Guardar, Cancelar };

// A command and what its dialog is answered with: a system's blocks for
// Open (AbrirFallido: a file whose load fails after them), "" for the
// proposed name, "no-hay/" for a path in a missing folder.
// Cancelar runs the command of `respuesta` ("MD", "Abrir", "Guardar") and
// cancels its dialog.
struct Paso {
    Orden orden;
    std::string respuesta;
};

// What the window shows once a case's steps have run. It is compared as one value, so a single
// failure message gives the five flags and both tags together.
struct Estado {
    Disponibles disponibles;
    int tagMD;
    int tagSH;
    // The defaulted comparison takes in a field added later by itself; PrintTo below has to be
    // extended by hand.
    bool operator==(const Estado&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Estado;
// without it a failure would show the value as raw bytes. The indices follow the order of
// Disponibles: 0 is Save and 4 is Subsistemas.
void PrintTo(const Estado& e, std::ostream* os)
{
    *os << "{Guardar " << e.disponibles[0] << ", MD " << e.disponibles[1] << ", SH " << e.disponibles[2]
        << ", Iteracion " << e.disponibles[3] << ", Subsistemas " << e.disponibles[4] << ", tag MD " << e.tagMD
        << ", tag SH " << e.tagSH << "}";
}

struct Caso {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* nombre;
    // May be empty: ProgramStart then sees the state that Comandos::Iniciar leaves, since
    // Escenario calls it in its constructor.
    std::vector<Paso> pasos;
    Estado estado;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

// Two functions on two variables. Sistema turns it into the lines f0, "1 a", a blank one, f1, "1
// a" and "1 b".
const char* const kCuadrado = "f0:a;f1:a,b";
// Two functions on three variables, one more than they can determine.
const char* const kIndeterminado = "f1:x,y,z;f2:x,y";
// Three functions on the two variables a and b.
const char* const kInconsistente = "f0:a;f1:a;f2:a,b";

class DisponibilidadTras : public ::testing::TestWithParam<Caso> {};

// Replays the steps in one fresh Escenario and looks only at the final state; to pin a state in
// between, add a shorter case that ends there.
TEST_P(DisponibilidadTras, OfferedCommandsAndTags)
{
    Escenario e;
    // Numbers the opened files s0.txt, s1.txt and so on, so that a second Open does not overwrite
    // the file of the system already loaded.
    int abiertos = 0;
    for (const Paso& paso : GetParam().pasos) {
        // The answer serves as a prefix: "" gives s.dmd in the scenario's folder, "no-hay/" gives
        // no-hay/s.dmd, whose folder no step creates.
        const auto digrafo = [&](const char* nombre) { return e.Ruta(paso.respuesta + nombre); };
        // The result of each call is dropped on purpose: a command that ends in an error is part
        // of some cases, and what counts is the state it leaves.
        switch (paso.orden) {
        case Orden::Abrir:
            e.Abrir(e.Archivo("s" + std::to_string(abiertos++) + ".txt", Sistema(paso.respuesta)));
            break;
        case Orden::AbrirFallido:
            // The good blocks come first, then f9 after the blank line that separates blocks, so
            // the load stops with part of the system already read.
            e.Abrir(
                e.Archivo("s" + std::to_string(abiertos++) + ".txt", Sistema(paso.respuesta) + "\r\nf9\r\n11 z\r\n"));
            break;
        // The diagnosis asks for no file, so no dialog answer is queued before it, unlike the
        // steps that go through Escenario::Correr.
        case Orden::Diagnostico: e.comandos.Ejecutar([&] { e.comandos.DiagnosticoEstructural1Click(); }); break;
        case Orden::MD: e.OrdenarMD(digrafo("s.dmd")); break;
        case Orden::Iteracion: e.OrdenarSH(Control::Iteracion1, digrafo("i.dsh")); break;
        case Orden::Subsistemas: e.OrdenarSH(Control::Subsistemas1, digrafo("u.dsh")); break;
        case Orden::Guardar: e.Guardar(e.Ruta(paso.respuesta + "s.rep")); break;
        case Orden::Cancelar:
            // Here the answer holds a command's name and not a file's; a word other than "MD" and
            // "Abrir" cancels Save.
            if (paso.respuesta == "MD") e.OrdenarMD(std::nullopt);
            else if (paso.respuesta == "Abrir") e.Abrir(std::nullopt);
            else e.Guardar(std::nullopt);
            break;
        }
    }
    // Disponibilidad also expects each tool button to agree with its menu item, so a case can fail
    // there although these values match.
    EXPECT_EQ((Estado{e.Disponibilidad(), e.ventana.Tag(Control::OrdenarMD1), e.ventana.Tag(Control::OrdenarSH1)}),
              GetParam().estado);
    // The diagnosis is not among the five flags of Disponibles, so it is held against the loaded
    // system here, after every case.
    EXPECT_EQ(e.ventana.Habilitado(Control::DiagnosticoEstructural1), e.comandos.Sistema().Existe());
}

// {Guardar, MD, SH, Iteración, Subsistemas}, tag of MD, tag of SH.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ordenes, DisponibilidadTras,
    ::testing::Values(
        Caso{"ProgramStart", {}, {{false, false, false, true, true}, 0, 0}},
        Caso{"OpenSquare", {{Orden::Abrir, kCuadrado}}, {{false, true, true, true, true}, 0, 0}},
        Caso{"OpenUnderDetermined", {{Orden::Abrir, kIndeterminado}}, {{false, false, true, true, true}, 0, 0}},
        Caso{"OpenInconsistent", {{Orden::Abrir, kInconsistente}}, {{false, false, false, false, false}, 0, 0}},
        Caso{"FailedLoadAfterSquare",
             {{Orden::Abrir, kCuadrado}, {Orden::AbrirFallido, kCuadrado}},
             {{false, false, false, false, false}, 0, 0}},
        Caso{"SquareAfterAFailedLoad",
             {{Orden::AbrirFallido, kCuadrado}, {Orden::Abrir, kCuadrado}},
             {{false, true, true, true, true}, 0, 0}},
        Caso{"DiagnosisOnInconsistent",
             {{Orden::Abrir, kInconsistente}, {Orden::Diagnostico, ""}},
             {{true, false, false, false, false}, 0, 0}},
        Caso{"DiagnosisAfterAFailedLoad",
             {{Orden::AbrirFallido, kCuadrado}, {Orden::Diagnostico, ""}},
             {{true, false, false, false, false}, 0, 0}},
        Caso{"DiagnosisBetweenOrderings",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Diagnostico, ""}, {Orden::Iteracion, ""}},
             {{true, false, true, false, true}, 0, 1}},
        Caso{"InconsistentThenSquare",
             {{Orden::Abrir, kInconsistente}, {Orden::Abrir, kCuadrado}},
             {{false, true, true, true, true}, 0, 0}},
        Caso{"MD", {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}}, {{true, false, true, true, true}, 0, 1}},
        Caso{"IterationSubsystemsThenMD",
             {{Orden::Abrir, kCuadrado}, {Orden::Iteracion, ""}, {Orden::Subsistemas, ""}, {Orden::MD, ""}},
             {{true, false, false, false, false}, 1, 0}},
        Caso{"Iteration", {{Orden::Abrir, kCuadrado}, {Orden::Iteracion, ""}}, {{true, true, true, false, true}, 1, 0}},
        Caso{"IterationThenSubsystems",
             {{Orden::Abrir, kCuadrado}, {Orden::Iteracion, ""}, {Orden::Subsistemas, ""}},
             {{true, true, false, false, false}, 1, 0}},
        Caso{"SubsystemsOnSquare",
             {{Orden::Abrir, kCuadrado}, {Orden::Subsistemas, ""}},
             {{true, true, true, true, false}, 1, 0}},
        Caso{"IterationOnUnderDetermined",
             {{Orden::Abrir, kIndeterminado}, {Orden::Iteracion, ""}},
             {{true, false, true, false, true}, 0, 0}},
        Caso{"MDThenSave",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Guardar, ""}},
             {{false, false, false, true, true}, 0, 1}},
        Caso{"MDThenSaveCancelled",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Cancelar, "Guardar"}},
             {{true, false, false, true, true}, 0, 1}},
        Caso{"SaveIntoAMissingFolder",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Guardar, "no-hay/"}},
             {{true, false, false, true, true}, 0, 1}},
        Caso{"IterationWithNoSystemAfterSaveCancelled",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Cancelar, "Guardar"}, {Orden::Iteracion, ""}},
             {{true, false, false, true, true}, 0, 1}},
        Caso{"OpenCancelledAfterMD",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, ""}, {Orden::Cancelar, "Abrir"}},
             {{true, false, true, true, true}, 0, 1}},
        Caso{"MDCancelled", {{Orden::Abrir, kCuadrado}, {Orden::Cancelar, "MD"}}, {{false, true, true, true, true}, 0, 0}},
        Caso{"MDDigraphInAMissingFolder",
             {{Orden::Abrir, kCuadrado}, {Orden::MD, "no-hay/"}},
             {{false, false, false, true, true}, 0, 1}},
        Caso{"MDDigraphInAMissingFolderAfterBothVariants",
             {{Orden::Abrir, kCuadrado}, {Orden::Iteracion, ""}, {Orden::Subsistemas, ""}, {Orden::MD, "no-hay/"}},
             {{true, false, false, false, false}, 1, 0}},
        Caso{"MDStoppedByAnInconsistentSubsystem",
             {{Orden::Abrir, "f0:a;f1:b;f2:b;f3:c,d"}, {Orden::MD, ""}},
             {{false, false, false, true, true}, 0, 1}},
        Caso{"IterationStoppedByAnInconsistentSubsystem",
             {{Orden::Abrir, "f1:x,y;f2:y;g1:p;g2:p;h1:q,r"}, {Orden::Iteracion, ""}},
             {{false, false, false, false, true}, 1, 0}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

} // namespace
} // namespace kiv::prueba
