// What the heuristic selection of one subsystem reads and fills, handed as
// one value instead of nine arguments. Every field but `iteracion` and
// `interrupcion` names a caller's object, which the selection changes.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/TrabajoComprimido.h"

#include <cstdint>

namespace kiv {

struct ParametrosSeleccion {
    // The iteration variant takes the first ranked candidate, the subsystem
    // variant the last.
    bool iteracion;
    // The subsystem's functions still to order; emptied by the selection.
    TMatriz& trabajo;
    // The rows decided, appended last of the sequence first.
    TMatriz& heuristicas;
    // The name lists, unsorted: "It..." functions and "Ver..." variables are
    // appended, so that a new name's position is Count() - 1.
    TListaNombres& funciones;
    TListaNombres& variables;
    // Carried over between the subsystems of one run: the last "Ver" number
    // given, and the free variables left as decision variables.
    std::int32_t& contadorVerificaciones;
    TFila& variablesDecision;
    // The subsystem itself, which gains a row for each iteration function.
    TMatriz& subsistema;
    // Polled once per function taken off, when given.
    Interrupcion* interrupcion = nullptr;
};

// The same for the selection on a compressed work matrix (SeleccionRapida),
// which reads the work itself and hands the decided rows on as a list.
struct DestinoSeleccion {
    bool iteracion;
    // The rows decided, appended last of the sequence first.
    Asignaciones& heuristicas;
    TListaNombres& funciones;
    TListaNombres& variables;
    std::int32_t& contadorVerificaciones;
    TFila& variablesDecision;
    // Given a row for each iteration function (the subsystem, or the rows
    // added to it).
    TMatriz& subsistema;
    Interrupcion* interrupcion = nullptr;
};

} // namespace kiv
