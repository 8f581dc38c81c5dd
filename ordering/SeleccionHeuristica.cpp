#include "ordering/SeleccionHeuristica.h"

#include "ordering/AsignacionesHeuristicas.h"
#include "ordering/Candidatas.h"
#include "ordering/SeleccionRapida.h"

#include <set>
#include <unordered_map>
#include <vector>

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
    // Rows keep their relative order as others leave, so a row's place in a
    // pass is its position at the start. The single-entry rows wait in that
    // order; a pass takes those ahead of its cursor, and a row that becomes
    // single behind the cursor waits for the next pass.
    const std::int32_t filas = trabajo.NumFilas();
    std::vector<std::int32_t> idEn(static_cast<std::size_t>(filas));
    std::unordered_map<std::int32_t, std::int32_t> lugarDe;
    std::set<std::int32_t> unicas;
    for (std::int32_t i = 0; i < filas; ++i) {
        const TFila& fila = trabajo.Fila(i);
        idEn[static_cast<std::size_t>(i)] = fila.Id();
        lugarDe.emplace(fila.Id(), i);
        if (fila.Count() == 1) unicas.insert(i);
    }
    for (bool asignada = true; asignada;) {
        asignada = false;
        for (auto it = unicas.begin(); it != unicas.end();) {
            Sondear(interrupcion);
            const std::int32_t lugar = *it;
            unicas.erase(it);
            const TFila& fila = trabajo.Fila(trabajo.BuscarFila(idEn[static_cast<std::size_t>(lugar)]));
            unitarias.AgregarFila(fila);
            const std::int32_t variable = fila.Leer(0).Clave;
            const std::vector<std::int32_t> vecinas = trabajo.FilasConColumna(variable);
            trabajo.QuitarFila(fila.Id());
            const std::int32_t filasAntes = trabajo.NumFilas();
            trabajo.QuitarColumna(variable);
            if (trabajo.NumFilas() < filasAntes) return kInconsistente;
            asignada = true;
            Avanzar(interrupcion, 1);
            for (const std::int32_t id : vecinas) {
                const std::int32_t p = trabajo.BuscarFila(id);
                if (p != -1 && trabajo.Fila(p).Count() == 1) unicas.insert(lugarDe.at(id));
            }
            it = unicas.upper_bound(lugar);
        }
    }
    return kExito;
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
            const std::int32_t variable = fila.Leer(0).Clave;
            trabajo.QuitarFila(fila.Id());
            const std::int32_t filasAntes = trabajo.NumFilas();
            trabajo.QuitarColumna(variable);
            if (trabajo.NumFilas() < filasAntes) return kInconsistente;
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
        Avanzar(seleccion.interrupcion, antes - trabajo.NumFilas());
    }
    return pendientes.Count() > 0 ? kInconsistente : kExito;
}

void ElegirVerificaciones(const ParametrosSeleccion& seleccion, std::int32_t k, TFila& pendientes)
{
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
    const TElemento salida = ElegirVariableSalida(trabajo, candidata);
    trabajo.QuitarFila(candidata.Id());
    if (trabajo.NumFilas() > trabajo.NumColumnas()) return kInconsistente;
    AsignarSalida(candidata, salida, seleccion.heuristicas, seleccion.funciones, seleccion.variables, pendientes,
                  seleccion.variablesDecision, seleccion.subsistema);
    return kExito;
}

} // namespace kiv
