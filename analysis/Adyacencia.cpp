/*
 * Builds the edges between blocks in two ways that share the rule for an edge but not the data
 * structures. MatrizAdyacencia handles blocks of many functions: an Adyacencia object indexes rows
 * by column and blocks by function once, then answers block by block. AdyacenciaEntreFunciones
 * handles blocks of one function: it crosses the subsystem once, collects (block, target) pairs
 * and regroups them by block with a counting sort. Both append to the caller's matrix and leave
 * the rows already there in place.
 */
#include "analysis/Adyacencia.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kiv {

namespace {

using PosicionesPorClave = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// For each column of `subsistema`, the positions of the rows holding it, ascending.
PosicionesPorClave FilasPorColumna(const TMatriz& subsistema)
{
    // A row that repeats a key would be listed twice under it; FilasQueUsan drops such repeats.
    PosicionesPorClave filas;
    for (std::int32_t p = 0; p < subsistema.NumFilas(); ++p)
        for (const TElemento& e : subsistema.Fila(p).Elementos()) filas[e.Clave].push_back(p);
    return filas;
}

// For each function Id, the position of the first block that lists it.
std::unordered_map<std::int32_t, std::int32_t> BloquePorFuncion(const TMatriz& bloquesFunciones)
{
    std::unordered_map<std::int32_t, std::int32_t> bloques;
    // try_emplace leaves an existing entry alone, so with ascending k the first block listing a
    // function stays its owner.
    for (std::int32_t k = 0; k < bloquesFunciones.NumFilas(); ++k)
        for (const TElemento& e : bloquesFunciones.Fila(k).Elementos()) bloques.try_emplace(e.Clave, k);
    return bloques;
}

// Answers edge queries for one subsystem. The two hash indexes are built in the constructor and
// never change, so Aristas can be called for the blocks in any order.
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
            // Tested before the owner is looked up: a function that stays inside the block's
            // variables needs no owner and must not raise the index error.
            if (!UsaOtraVariable(funcion, propias)) continue;
            const std::int32_t k = Dueno(funcion.Id());
            if (k == i) continue;
            const std::int32_t destino = bloquesFunciones_.Fila(k).Id();
            // Several functions of one target block give a single entry. The search is by Id,
            // while the self-edge test above compares positions.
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
            // A variable that no row holds has no entry in the index and contributes nothing.
            const auto it = filasPorColumna_.find(e.Clave);
            if (it != filasPorColumna_.end()) posiciones.insert(posiciones.end(), it->second.begin(), it->second.end());
        }
        // The lists are joined variable by variable, so order and uniqueness must be restored:
        // lists {0, 3} and {1, 3} join as 0, 3, 1, 3 and end as 0, 1, 3. Sorting has to come
        // first, as unique removes only adjacent repeats.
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

    // Held by reference: both matrices must outlive this object and stay unchanged, since the
    // indexes store row positions in them.
    const TMatriz& subsistema_;
    const TMatriz& bloquesFunciones_;
    const PosicionesPorClave filasPorColumna_;
    const std::unordered_map<std::int32_t, std::int32_t> bloquePorFuncion_;
};

// Blocks by key (a variable or a function Id): a table indexed by key when
// the keys are small and not negative (positions in the name lists are),
// else a hash.
class BloquePorClave {
public:
    explicit BloquePorClave(const std::vector<std::int32_t>& claves)
    {
        std::int32_t menor = 0, mayor = -1;
        for (const std::int32_t c : claves) menor = std::min(menor, c), mayor = std::max(mayor, c);
        // The table may take about four slots per key plus 1024, so 10 keys use it up to key 1064.
        // With no keys, mayor stays -1, which converts to a huge unsigned value and selects the
        // hash; every lookup then gives -1.
        directa_ = menor >= 0 && static_cast<std::size_t>(mayor) <= 4 * claves.size() + 1024;
        if (directa_) tabla_.assign(static_cast<std::size_t>(mayor) + 1, -1);
        for (std::size_t b = 0; b < claves.size(); ++b) {
            const auto bloque = static_cast<std::int32_t>(b);
            // Either way the first block with a key keeps it.
            if (!directa_) hash_.try_emplace(claves[b], bloque);
            else if (tabla_[static_cast<std::size_t>(claves[b])] == -1)
                tabla_[static_cast<std::size_t>(claves[b])] = bloque;
        }
    }

    // The first block of `clave`, or -1.
    std::int32_t Bloque(std::int32_t clave) const
    {
        // Keys asked for need not be among those given, so the range is checked before indexing.
        if (directa_)
            return clave >= 0 && static_cast<std::size_t>(clave) < tabla_.size()
                       ? tabla_[static_cast<std::size_t>(clave)]
                       : -1;
        const auto it = hash_.find(clave);
        return it == hash_.end() ? -1 : it->second;
    }

private:
    bool directa_ = false;
    std::vector<std::int32_t> tabla_;
    std::unordered_map<std::int32_t, std::int32_t> hash_;
};

} // namespace

// The positions in `funciones` and `variables` are the block numbers used throughout, so both are
// filled in step from the rows of `mfx`. Every row there must have an entry to read at 0.
void AdyacenciaEntreFunciones(const Incidencia& subsistema, const TMatriz& agregadas, const TMatriz& mfx,
                              TMatriz& adyacencia)
{
    std::vector<std::int32_t> funciones, variables;
    funciones.reserve(static_cast<std::size_t>(mfx.NumFilas()));
    variables.reserve(static_cast<std::size_t>(mfx.NumFilas()));
    for (std::int32_t i = 0; i < mfx.NumFilas(); ++i) {
        funciones.push_back(mfx.Fila(i).Id());
        variables.push_back(mfx.Fila(i).Leer(0).Clave);
    }
    const BloquePorClave porFuncion(funciones), porVariable(variables);
    // (block, target Id) in the order of the functions that make them.
    std::vector<std::pair<std::int32_t, std::int32_t>> aristas;
    const auto recorrer = [&](std::int32_t id, std::span<const TElemento> elementos) {
        if (elementos.size() < 2) return; // uses no variable besides a block's
        for (const TElemento& e : elementos) {
            const std::int32_t i = porVariable.Bloque(e.Clave);
            if (i == -1) continue;
            // Looked up only once the function is known to hold some block's variable; a function
            // that touches none may lack an owner without raising the error.
            const std::int32_t k = porFuncion.Bloque(id);
            if (k == -1) ErrorIndice(-1);
            if (k != i) aristas.emplace_back(i, funciones[static_cast<std::size_t>(k)]);
        }
    };
    // The incidence rows go before the added ones; this order decides the order of the targets in
    // every output row.
    for (std::int32_t f = 0; f < subsistema.NumFilas(); ++f) recorrer(subsistema.Id(f), subsistema.Elementos(f));
    for (std::int32_t p = 0; p < agregadas.NumFilas(); ++p)
        recorrer(agregadas.Fila(p).Id(), agregadas.Fila(p).Elementos());
    // Grouped by block, each group keeping its order (a counting sort).
    std::vector<std::int32_t> inicio(funciones.size() + 1, 0);
    // Counts go one slot to the right so that the running sum turns them into start positions.
    // With three blocks and edges out of 2, 0, 2 the counts are 0, 1, 0, 2 and the sums 0, 1, 1,
    // 3: block 2 owns places 1 and 2.
    for (const auto& [i, destino] : aristas) ++inicio[static_cast<std::size_t>(i) + 1];
    for (std::size_t i = 1; i < inicio.size(); ++i) inicio[i] += inicio[i - 1];
    std::vector<std::int32_t> destinos(aristas.size());
    // A separate cursor per block, because `inicio` must keep the group limits for the loop that
    // writes the rows.
    std::vector<std::int32_t> siguiente(inicio.begin(), inicio.end() - 1);
    for (const auto& [i, destino] : aristas)
        destinos[static_cast<std::size_t>(siguiente[static_cast<std::size_t>(i)]++)] = destino;
    for (std::size_t i = 0; i < funciones.size(); ++i) {
        // Equal limits mean a block without edges, which gets no row.
        if (inicio[i] == inicio[i + 1]) continue;
        TFila fila(funciones[i]);
        for (std::int32_t a = inicio[i]; a < inicio[i + 1]; ++a)
            fila.Agregar({destinos[static_cast<std::size_t>(a)], 1});
        adyacencia.AgregarFila(std::move(fila));
    }
}

void MatrizAdyacencia(const TMatriz& subsistema, const TMatriz& bloquesVariables, const TMatriz& bloquesFunciones,
                      TMatriz& adyacencia)
{
    if (bloquesVariables.NumFilas() == 0) return;
    const Adyacencia grafo(subsistema, bloquesFunciones);
    // The position i serves as the block's number in both matrices, so their rows must correspond
    // one to one.
    for (std::int32_t i = 0; i < bloquesVariables.NumFilas(); ++i) {
        const TFila aristas = grafo.Aristas(i, bloquesVariables.Fila(i));
        if (aristas.Count() > 0) adyacencia.AgregarFila(aristas);
    }
}

} // namespace kiv
