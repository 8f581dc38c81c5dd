#include "ordering/PasoSeleccion.h"

#include "analysis/Adyacencia.h"
#include "ordering/AsignacionUnitaria.h"
#include "ordering/MatrizMFX.h"
#include "ordering/SeleccionRapida.h"
#include "ordering/TrabajoComprimido.h"

namespace kiv {

TResultado SeleccionarSubsistema(const PasoSeleccion& paso, TMatriz& mfx, TMatriz& adyacencia)
{
    Asignaciones unitarias, heuristicas;
    TResultado resultado = kExito;
    {
        // The work goes before the listed matrices are built.
        TrabajoComprimido trabajo(paso.subsistema);
        resultado = AsignarUnitarias(trabajo, unitarias, paso.interrupcion);
        if (resultado == kExito)
            resultado = SeleccionRapida(trabajo, {.iteracion = paso.iteracion,
                                                  .heuristicas = heuristicas,
                                                  .funciones = paso.funciones,
                                                  .variables = paso.variables,
                                                  .contadorVerificaciones = paso.contadorVerificaciones,
                                                  .variablesDecision = paso.variablesDecision,
                                                  .subsistema = paso.subsistema,
                                                  .interrupcion = paso.interrupcion})
                            .Seleccionar();
    }
    if (resultado != kExito) return resultado;
    mfx = MatrizMFX(unitarias, heuristicas);
    AdyacenciaEntreFunciones(paso.subsistema, mfx, adyacencia);
    return kExito;
}

} // namespace kiv
