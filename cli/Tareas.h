// What kivc runs in command-line order: each ordered option stands for one
// of the window's commands, run as a click on it would run, and only where
// the window would offer it at that moment. Adding an ordered option is one
// more row in the table of Tareas.cpp.
#pragma once

#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"

#include <span>
#include <string>

namespace kiv::kivc {

// The program being driven.
struct Corrida {
    Comandos& comandos;
    VentanaEnMemoria& ventana;
};

struct Tarea {
    const char* opcion; // "--md"
    const char* valor; // its value in the usage ("DIGRAFO"); nullptr for an option without one
    const char* nombre; // as kivc's messages (UTF-8) name the command: "Ordenar MD"
    // Whether the window offers the command now.
    bool (*disponible)(const Corrida& corrida);
    // Runs the command with the option's value (the file its dialog is
    // answered with); true when it completed.
    bool (*correr)(Corrida& corrida, const std::string& valor);
    // Why the value cannot serve, before anything runs; nullptr when it can
    // (or when the option checks nothing).
    const char* (*objecion)(const std::string& valor) = nullptr;
};

// Every ordered option, in the order the usage lists them.
std::span<const Tarea> Tareas();

// Runs `tarea` where it is offered; otherwise says why not, on stderr. True
// when it ran and completed.
bool Correr(Corrida& corrida, const Tarea& tarea, const std::string& valor);

} // namespace kiv::kivc
