/*
 * Resolves positions to names over two ranges, the loaded list and the names a run added after it,
 * and turns an adjacency matrix into a graph whose edges are indices into its own node list.
 */
#include "corrida/ResultadoCorrida.h"

#include "core/ListaNombres.h"
#include "core/Objetos.h"

#include <unordered_map>

namespace kiv {

namespace {

std::string Nombre(const TListaNombres& cargados, std::int32_t cuantos, const std::vector<std::string>& agregados,
                   std::int32_t id)
{
    // The list's own count is tested too, as it may now be shorter than when the run started; such
    // an id falls through and gives an empty name.
    if (id >= 0 && id < cuantos && id < cargados.Count()) return cargados[id];
    // With 10 loaded, id 12 is agregados[2]. A negative id wraps here, but the test of id >=
    // cuantos comes first and discards it.
    const auto agregado = static_cast<std::size_t>(id) - static_cast<std::size_t>(cuantos);
    return id >= cuantos && agregado < agregados.size() ? agregados[agregado] : std::string();
}

} // namespace

std::string NombreFuncion(const ResultadoCorrida& corrida, const TListaNombres& funciones, std::int32_t id)
{
    return Nombre(funciones, corrida.funcionesCargadas, corrida.funcionesAgregadas, id);
}

std::string NombreVariable(const ResultadoCorrida& corrida, const TListaNombres& variables, std::int32_t id)
{
    return Nombre(variables, corrida.variablesCargadas, corrida.variablesAgregadas, id);
}

GrafoSubsistema GrafoDeAdyacencia(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres)
{
    GrafoSubsistema grafo;
    if (adyacencia.NumFilas() == 0) {
        grafo.nodos.push_back(nodoSolo);
        return grafo;
    }
    // Node by position in `nombres`, so that a name is one node however
    // often its edges name it.
    std::unordered_map<std::int32_t, std::int32_t> nodoDe;
    const auto nodo = [&](std::int32_t posicion) {
        // The size before the insertion is the index that push_back then fills, so the map and the
        // node list stay in step.
        const auto [it, nuevo] = nodoDe.try_emplace(posicion, static_cast<std::int32_t>(grafo.nodos.size()));
        if (nuevo) grafo.nodos.push_back(nombres[posicion]);
        return it->second;
    };
    for (std::int32_t i = 0; i < adyacencia.NumFilas(); ++i) {
        const TFila& fila = adyacencia.Fila(i);
        // The row's node is numbered before its targets, and a row without elements still gets
        // one.
        const std::int32_t origen = nodo(fila.Id());
        for (const TElemento& e : fila.Elementos()) grafo.aristas.emplace_back(origen, nodo(e.Clave));
    }
    return grafo;
}

} // namespace kiv
