/*
 * Orders a subsystem in two stages that consume the work matrix: rows with a single variable are
 * assigned first, then the rest are decided by ranking. Each stage has a version on compressed
 * arrays and a literal one that rescans or re-ranks the matrix. In the literal selection, each
 * round sets functions aside until some variable occurs once, then assigns a candidate holding
 * such a variable. `pendientes` carries the verifications still unpaired from one round to the
 * next.
 */
#include "ordering/SeleccionHeuristica.h"

#include "ordering/AsignacionUnitaria.h"
#include "ordering/AsignacionesHeuristicas.h"
#include "ordering/Candidatas.h"
#include "ordering/SeleccionRapida.h"

#include <utility>

namespace kiv {
namespace {

// The iteration variant takes the head of a ranking, the subsystem variant
// its tail.
const TFila& Elegida(bool iteracion, const TMatriz& ranking)
{
    return ranking.Fila(iteracion ? 0 : ranking.NumFilas() - 1);
}

// Smallest count of `Columnas`; the scan stops at 1, which cannot be beaten.
std::int32_t MenorCuenta(const TFila& columnas)
{
    std::int32_t k = columnas.Leer(0).Valor;
    for (std::int32_t i = 1; i < columnas.Count() && k > 1; ++i)
        if (columnas.Leer(i).Valor < k) k = columnas.Leer(i).Valor;
    return k;
}

} // namespace

TResultado AsignarFilasUnitarias(TMatriz& trabajo, TMatriz& unitarias, Interrupcion* interrupcion)
{
    // On compressed arrays; the matrices are handed back however the
    // assignment ends, as the passes that change them in place leave them.
    TrabajoComprimido comprimido(trabajo);
    Asignaciones asignadas;
    const auto devolver = [&] {
        for (const Asignacion& a : asignadas) {
            TFila fila(a.id);
            fila.Agregar(a.elemento);
            unitarias.AgregarFila(std::move(fila));
        }
        comprimido.Devolver(trabajo);
    };
    TResultado resultado = kExito;
    try {
        resultado = AsignarUnitarias(comprimido, asignadas, interrupcion);
    } catch (...) {
        devolver();
        throw;
    }
    devolver();
    return resultado;
}

TResultado AsignarFilasUnitariasReferencia(TMatriz& trabajo, TMatriz& unitarias, Interrupcion* interrupcion)
{
    bool asignada = true;
    while (asignada) {
        asignada = false;
        std::int32_t i = 0;
        while (i < trabajo.NumFilas()) {
            Sondear(interrupcion);
            const TFila& fila = trabajo.Fila(i);
            if (fila.Count() != 1) {
                ++i;
                continue;
            }
            // The next row moves into position i, so i stays.
            unitarias.AgregarFila(fila);
            // Read before the row is removed, since `fila` refers into `trabajo`.
            const std::int32_t variable = fila.Leer(0).Clave;
            trabajo.QuitarFila(fila.Id());
            // Counted after the row's own removal, so that a further drop can only come from rows
            // that `QuitarColumna` empties. With two rows holding just x, assigning the first
            // empties the second: kInconsistente.
            const std::int32_t filasAntes = trabajo.NumFilas();
            trabajo.QuitarColumna(variable);
            if (trabajo.NumFilas() < filasAntes) return kInconsistente;
            // Removing the column can leave an earlier row with one variable, which only another
            // pass reaches: with {x, y} then {x}, the first pass assigns x and the second y.
            asignada = true;
            Avanzar(interrupcion, 1);
        }
    }
    return kExito;
}

TResultado SeleccionHeuristica(const ParametrosSeleccion& seleccion)
{
    return SeleccionRapida(seleccion).Seleccionar();
}

TResultado SeleccionHeuristicaReferencia(const ParametrosSeleccion& seleccion)
{
    TMatriz& trabajo = seleccion.trabajo;
    TFila pendientes(-3);
    while (trabajo.NumFilas() > 0) {
        Sondear(seleccion.interrupcion);
        const std::int32_t antes = trabajo.NumFilas();
        const std::int32_t k = MenorCuenta(trabajo.Columnas());
        if (k >= 2) ElegirVerificaciones(seleccion, k, pendientes);
        if (AsignarCandidata(seleccion, pendientes) != kExito) return kInconsistente;
        // Counts the verifications as well as the assigned function: a round with k = 3 advances
        // by 2 + 1 = 3.
        Avanzar(seleccion.interrupcion, antes - trabajo.NumFilas());
    }
    return pendientes.Count() > 0 ? kInconsistente : kExito;
}

void ElegirVerificaciones(const ParametrosSeleccion& seleccion, std::int32_t k, TFila& pendientes)
{
    // Each removal lowers the count of the chosen row's variables by one, so the next target
    // exists: from k = 3, a variable falls to 2, then to 1, as `AsignarCandidata` requires.
    for (std::int32_t t = k; t >= 2; --t) {
        TMatriz ranking;
        BuscarCandidatas(seleccion.iteracion, t, seleccion.trabajo, ranking);
        const std::int32_t funcion = Elegida(seleccion.iteracion, ranking).Id();
        seleccion.trabajo.QuitarFila(funcion);
        ApartarVerificacion(funcion, seleccion.heuristicas, seleccion.variables, seleccion.contadorVerificaciones,
                            pendientes);
    }
}

TResultado AsignarCandidata(const ParametrosSeleccion& seleccion, TFila& pendientes)
{
    TMatriz& trabajo = seleccion.trabajo;
    TMatriz ranking;
    BuscarCandidatas(seleccion.iteracion, 1, trabajo, ranking);
    const TFila& candidata = Elegida(seleccion.iteracion, ranking);
    // Chosen while the row is still in `trabajo`, because the ranked row carries occurrence counts
    // instead of file values.
    const TElemento salida = ElegirVariableSalida(trabajo, candidata);
    trabajo.QuitarFila(candidata.Id());
    // Each remaining function needs a variable of its own: 3 rows over 2 columns cannot be
    // completed.
    if (trabajo.NumFilas() > trabajo.NumColumnas()) return kInconsistente;
    AsignarSalida(candidata, salida, seleccion.heuristicas, seleccion.funciones, seleccion.variables, pendientes,
                  seleccion.variablesDecision, seleccion.subsistema);
    return kExito;
}

} // namespace kiv
