#include "analysis/Adyacencia.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kiv {

namespace {

using PosicionesPorClave = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// For each column of `subsistema`, the positions of the rows holding it, ascending.
PosicionesPorClave FilasPorColumna(const TMatriz& subsistema)
{
    PosicionesPorClave filas;
    for (std::int32_t p = 0; p < subsistema.NumFilas(); ++p)
        for (const TElemento& e : subsistema.Fila(p).Elementos()) filas[e.Clave].push_back(p);
    return filas;
}

// For each function Id, the position of the first block that lists it.
std::unordered_map<std::int32_t, std::int32_t> BloquePorFuncion(const TMatriz& bloquesFunciones)
{
    std::unordered_map<std::int32_t, std::int32_t> bloques;
    for (std::int32_t k = 0; k < bloquesFunciones.NumFilas(); ++k)
        for (const TElemento& e : bloquesFunciones.Fila(k).Elementos()) bloques.try_emplace(e.Clave, k);
    return bloques;
}

class Adyacencia {
public:
    Adyacencia(const TMatriz& subsistema, const TMatriz& bloquesFunciones)
        : subsistema_(subsistema), bloquesFunciones_(bloquesFunciones), filasPorColumna_(FilasPorColumna(subsistema)),
          bloquePorFuncion_(BloquePorFuncion(bloquesFunciones))
    {}

    // The edges out of block `i`, whose variables are `variables`.
    TFila Aristas(std::int32_t i, const TFila& variables) const
    {
        TFila aristas(variables.Id());
        const std::unordered_set<std::int32_t> propias = Claves(variables);
        for (const std::int32_t p : FilasQueUsan(variables)) {
            const TFila& funcion = subsistema_.Fila(p);
            if (!UsaOtraVariable(funcion, propias)) continue;
            const std::int32_t k = Dueno(funcion.Id());
            if (k == i) continue;
            const std::int32_t destino = bloquesFunciones_.Fila(k).Id();
            if (aristas.Buscar(destino) == -1) aristas.Agregar({destino, 1});
        }
        return aristas;
    }

private:
    static std::unordered_set<std::int32_t> Claves(const TFila& fila)
    {
        std::unordered_set<std::int32_t> claves;
        for (const TElemento& e : fila.Elementos()) claves.insert(e.Clave);
        return claves;
    }

    static bool UsaOtraVariable(const TFila& funcion, const std::unordered_set<std::int32_t>& propias)
    {
        return std::ranges::any_of(funcion.Elementos(), [&](const TElemento& e) { return !propias.contains(e.Clave); });
    }

    // Positions of the rows of the subsystem that hold some of the
    // variables, in the subsystem's row order.
    std::vector<std::int32_t> FilasQueUsan(const TFila& variables) const
    {
        std::vector<std::int32_t> posiciones;
        for (const TElemento& e : variables.Elementos()) {
            const auto it = filasPorColumna_.find(e.Clave);
            if (it != filasPorColumna_.end()) posiciones.insert(posiciones.end(), it->second.begin(), it->second.end());
        }
        std::ranges::sort(posiciones);
        const auto repetidas = std::ranges::unique(posiciones);
        posiciones.erase(repetidas.begin(), repetidas.end());
        return posiciones;
    }

    std::int32_t Dueno(std::int32_t funcion) const
    {
        const auto it = bloquePorFuncion_.find(funcion);
        if (it == bloquePorFuncion_.end()) ErrorIndice(-1);
        return it->second;
    }

    const TMatriz& subsistema_;
    const TMatriz& bloquesFunciones_;
    const PosicionesPorClave filasPorColumna_;
    const std::unordered_map<std::int32_t, std::int32_t> bloquePorFuncion_;
};

} // namespace

void MatrizAdyacencia(const TMatriz& subsistema, const TMatriz& bloquesVariables, const TMatriz& bloquesFunciones,
                      TMatriz& adyacencia)
{
    if (bloquesVariables.NumFilas() == 0) return;
    const Adyacencia grafo(subsistema, bloquesFunciones);
    for (std::int32_t i = 0; i < bloquesVariables.NumFilas(); ++i) {
        const TFila aristas = grafo.Aristas(i, bloquesVariables.Fila(i));
        if (aristas.Count() > 0) adyacencia.AgregarFila(aristas);
    }
}

} // namespace kiv
