/*
 * Numbers the nodes of an adjacency matrix in the order its rows and their elements first mention
 * them, and gives the edges as pairs of those numbers.
 */
#include "app/ResultadoCorrida.h"

#include "core/ListaNombres.h"
#include "core/Objetos.h"

#include <unordered_map>

namespace kiv {

GrafoSubsistema GrafoDeAdyacencia(const TMatriz& adyacencia, const std::string& nodoSolo,
                                  const TListaNombres& nombres)
{
    GrafoSubsistema grafo;
    // Without rows no edge would name a node, so the graph is `nodoSolo` alone.
    if (adyacencia.NumFilas() == 0) {
        grafo.nodos.push_back(nodoSolo);
        return grafo;
    }
    // Node by position in `nombres`, so that a name is one node however
    // often its edges name it.
    std::unordered_map<std::int32_t, std::int32_t> nodoDe;
    const auto nodo = [&](std::int32_t posicion) {
        const auto [it, nuevo] = nodoDe.try_emplace(posicion, static_cast<std::int32_t>(grafo.nodos.size()));
        if (nuevo) grafo.nodos.push_back(nombres[posicion]);
        return it->second;
    };
    for (std::int32_t i = 0; i < adyacencia.NumFilas(); ++i) {
        const TFila& fila = adyacencia.Fila(i);
        const std::int32_t origen = nodo(fila.Id());
        // A first row with Id 5 holding 3 and 7 gives nodes 0, 1, 2 and edges (0,1), (0,2).
        for (const TElemento& e : fila.Elementos()) grafo.aristas.emplace_back(origen, nodo(e.Clave));
    }
    return grafo;
}

} // namespace kiv
