/*
 * Takes one subsystem through unit assignment and then heuristic selection, both working on a
 * single compressed matrix, so the second stage sees only what the first left. The two lists of
 * decided rows are then turned into the MFX matrix, from which the adjacency is computed.
 */
#include "ordering/PasoSeleccion.h"

#include "analysis/Adyacencia.h"
#include "ordering/AsignacionUnitaria.h"
#include "ordering/MatrizMFX.h"
#include "ordering/SeleccionRapida.h"
#include "ordering/TrabajoComprimido.h"

#include <utility>

namespace kiv {

TResultado SeleccionarSubsistema(const PasoSeleccion& paso, Incidencia subsistema, TMatriz& mfx, TMatriz& adyacencia)
{
    Asignaciones unitarias, heuristicas;
    TrabajoComprimido trabajo(std::move(subsistema));
    TResultado resultado = AsignarUnitarias(trabajo, unitarias, paso.interrupcion);
    if (resultado == kExito)
        resultado = SeleccionRapida(trabajo, {.iteracion = paso.iteracion,
                                              .heuristicas = heuristicas,
                                              .funciones = paso.funciones,
                                              .variables = paso.variables,
                                              .contadorVerificaciones = paso.contadorVerificaciones,
                                              .variablesDecision = paso.variablesDecision,
                                              .subsistema = paso.agregadas,
                                              .interrupcion = paso.interrupcion})
                        .Seleccionar();
    // Either stage can stop the step. `mfx` and `adyacencia` are then still as they came in, but
    // nothing here undoes what was written through `paso`.
    if (resultado != kExito) return resultado;
    mfx = MatrizMFX(unitarias, heuristicas);
    // The incidence was moved into `trabajo`, so its rows are read from there; the iteration
    // functions' rows are in `agregadas`.
    AdyacenciaEntreFunciones(trabajo.Filas(), paso.agregadas, mfx, adyacencia);
    return kExito;
}

} // namespace kiv
