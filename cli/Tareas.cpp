/*
 * Holds the table that ties each ordered option to a command of the window, and runs its rows. The
 * command line is parsed against Tareas(), and Correr later asks a row whether its command is
 * offered before running it. The commands go through Comandos::Ejecutar, whose result tells
 * whether an error occurred. They share the state kept in Comandos, so a picture depends on the
 * orderings run before it.
 */
#include "cli/Tareas.h"

#include "core/Excepciones.h"
#include "imagen/DibujoMatriz.h"
#include "imagen/Exportar.h"
#include "imagen/TextosImagen.h"

#include <iostream>

namespace kiv::kivc {

namespace {

bool Habilitados(const VentanaEnMemoria& ventana, Control menu, Control variante)
{
    return ventana.Habilitado(menu) && ventana.Habilitado(variante);
}

// Runs an ordering whose digraph dialog is answered with `digrafo`.
bool Ordenar(Corrida& c, const std::string& digrafo, void (*click)(Comandos&))
{
    // The answer has to be in place before the click, which asks for the file while it runs.
    c.ventana.Responder(digrafo);
    const bool sinError = c.comandos.Ejecutar([&] { click(c.comandos); });
    // Running without error is not enough, since an ordering can also end short of Completo. After
    // an error the outcome is not consulted.
    return sinError && c.comandos.UltimaOrdenacion() == Comandos::Desenlace::Completo;
}

// A picture of the state the commands before it left: the matrix in load
// order or in the last completed run's order, the last completed run's
// graph. An error (no system, no run, a file not written) is shown as the
// window shows it, and the picture is not written.
bool DibujarMatriz(Corrida& c, const std::string& ruta)
{
    return c.comandos.Ejecutar([&] {
        // Checked before the system is dereferenced below, and thrown inside Ejecutar so that it
        // ends as a shown error and a false result.
        if (!c.comandos.Sistema().Existe()) throw Exception(textos_imagen::kSinSistema);
        GuardarImagenMatriz(kiv::DibujarMatriz(*c.comandos.Sistema(), c.comandos.UltimaCorrida()), ruta);
    });
}

bool DibujarDigrafo(Corrida& c, const std::string& ruta)
{
    return c.comandos.Ejecutar([&] { GuardarImagenGrafo(c.comandos.UltimaCorrida(), ruta); });
}

// LeerOpciones calls this while checking the arguments, so an unsuitable file name is refused
// before any ordering has been run.
const char* SinFormatoDeImagen(const std::string& ruta)
{
    return FormatoDeArchivo(ruta) ? nullptr : "la imagen se guarda como .png o .svg";
}

// For the pictures, which no window control governs: a missing system is then reported by the
// command itself, not as an unavailable one.
bool Siempre(const Corrida&) { return true; }

// A row without a value has nullptr second: its option is declared as a flag, its command receives
// "" and it takes no part in the check for repeated outputs. The lambdas capture nothing, as they
// must convert to plain function pointers.
const Tarea kTareas[] = {
    {"--md", "DIGRAFO", "Ordenar MD", [](const Corrida& c) { return c.ventana.Habilitado(Control::OrdenarMD1); },
     [](Corrida& c, const std::string& digrafo) {
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.OrdenarMD1Click(); });
     }},
    {"--sh-iteracion", "DIGRAFO", "Ordenar SH, Iteración",
     [](const Corrida& c) { return Habilitados(c.ventana, Control::OrdenarSH1, Control::Iteracion1); },
     [](Corrida& c, const std::string& digrafo) {
         // Both SH variants share one click handler, and the control passed to it selects the
         // variant.
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.Iteracion1Click(Control::Iteracion1); });
     }},
    {"--sh-subsistemas", "DIGRAFO", "Ordenar SH, Subsistemas",
     [](const Corrida& c) { return Habilitados(c.ventana, Control::OrdenarSH1, Control::Subsistemas1); },
     [](Corrida& c, const std::string& digrafo) {
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.Iteracion1Click(Control::Subsistemas1); });
     }},
    {"--mi", nullptr, "Ordenar MI", [](const Corrida& c) { return c.comandos.MIDisponible(); },
     [](Corrida& c, const std::string&) {
         // Bypasses Ordenar because this command writes no digraph and has no file to be answered
         // with.
         const bool sinError = c.comandos.Ejecutar([&] { c.comandos.OrdenarMI1Click(); });
         return sinError && c.comandos.UltimaOrdenacion() == Comandos::Desenlace::Completo;
     }},
    {"--diagnostico", nullptr, "Diagnóstico estructural",
     [](const Corrida& c) { return c.ventana.Habilitado(Control::DiagnosticoEstructural1); },
     [](Corrida& c, const std::string&) {
         return c.comandos.Ejecutar([&] { c.comandos.DiagnosticoEstructural1Click(); });
     }},
    {"--imagen-matriz", "ARCHIVO", "Imagen de la matriz", Siempre, DibujarMatriz, SinFormatoDeImagen},
    {"--imagen-digrafo", "ARCHIVO", "Imagen del digrafo", Siempre, DibujarDigrafo, SinFormatoDeImagen},
};

} // namespace

// The rows live as long as the program, so the pointers to them kept in each Pedido stay valid.
std::span<const Tarea> Tareas() { return kTareas; }

bool Correr(Corrida& corrida, const Tarea& tarea, const std::string& valor)
{
    // Asked just before running, not at parsing, because the load and earlier commands can change
    // what is offered.
    if (!tarea.disponible(corrida)) {
        std::cerr << "kivc: " << tarea.nombre << " no está disponible para este sistema en este momento\n";
        return false;
    }
    return tarea.correr(corrida, valor);
}

} // namespace kiv::kivc
