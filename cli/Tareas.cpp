#include "cli/Tareas.h"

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
    c.ventana.Responder(digrafo);
    const bool sinError = c.comandos.Ejecutar([&] { click(c.comandos); });
    return sinError && c.comandos.UltimaOrdenacion() == Comandos::Desenlace::Completo;
}

const Tarea kTareas[] = {
    {"--md", "DIGRAFO", "Ordenar MD", [](const VentanaEnMemoria& v) { return v.Habilitado(Control::OrdenarMD1); },
     [](Corrida& c, const std::string& digrafo) {
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.OrdenarMD1Click(); });
     }},
    {"--sh-iteracion", "DIGRAFO", "Ordenar SH, Iteración",
     [](const VentanaEnMemoria& v) { return Habilitados(v, Control::OrdenarSH1, Control::Iteracion1); },
     [](Corrida& c, const std::string& digrafo) {
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.Iteracion1Click(Control::Iteracion1); });
     }},
    {"--sh-subsistemas", "DIGRAFO", "Ordenar SH, Subsistemas",
     [](const VentanaEnMemoria& v) { return Habilitados(v, Control::OrdenarSH1, Control::Subsistemas1); },
     [](Corrida& c, const std::string& digrafo) {
         return Ordenar(c, digrafo, [](Comandos& comandos) { comandos.Iteracion1Click(Control::Subsistemas1); });
     }},
    {"--diagnostico", nullptr, "Diagnóstico estructural",
     [](const VentanaEnMemoria& v) { return v.Habilitado(Control::DiagnosticoEstructural1); },
     [](Corrida& c, const std::string&) { return c.comandos.Ejecutar([&] { c.comandos.DiagnosticoEstructural1Click(); }); }},
};

} // namespace

std::span<const Tarea> Tareas() { return kTareas; }

bool Correr(Corrida& corrida, const Tarea& tarea, const std::string& valor)
{
    if (!tarea.disponible(corrida.ventana)) {
        std::cerr << "kivc: " << tarea.nombre << " no está disponible para este sistema en este momento\n";
        return false;
    }
    return tarea.correr(corrida, valor);
}

} // namespace kiv::kivc
