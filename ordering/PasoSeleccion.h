// One subsystem's step of the ordering by heuristic selection, without the
// listings: the unit assignments, the selection, the MFX matrix and the
// adjacency between its functions.
#pragma once

#include "analysis/Incidencia.h"
#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"

#include <cstdint>

namespace kiv {

struct PasoSeleccion {
    // The iteration variant takes the first ranked candidate, the subsystem
    // variant the last.
    bool iteracion;
    // Given a row for each iteration function: the rows the selection adds
    // to the subsystem.
    TMatriz& agregadas;
    // As in ParametrosSeleccion: the unsorted name lists, appended to, and
    // what carries over between the subsystems of one run.
    TListaNombres& funciones;
    TListaNombres& variables;
    std::int32_t& contadorVerificaciones;
    TFila& variablesDecision;
    Interrupcion* interrupcion = nullptr;
};

// What AsignarFilasUnitarias, SeleccionHeuristica, ArmarMatrizMFX and
// MatrizAdyacencia give on a copy of the subsystem, one after another:
// `mfx` and `adyacencia` (both empty on entry) filled on kExito, the code
// that stopped the selection otherwise. The subsystem comes as its
// compressed incidence, which both stages consume (TrabajoComprimido); the
// decided rows come back as lists, and only the two matrices that are
// listed are built.
TResultado SeleccionarSubsistema(const PasoSeleccion& paso, Incidencia subsistema, TMatriz& mfx, TMatriz& adyacencia);

} // namespace kiv
