// Rows as a listing of the matrix made of them shows them, in plain arrays:
// the keys they hold in the order of their first appearance, each with the
// number of rows that hold it (what the matrix's `Columnas` would hold),
// then each row's Id and entries. For callers that list rows taken from a
// larger structure without building a matrix of them.
#pragma once

#include "core/Objetos.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

struct MatrizListada {
    std::vector<TElemento> columnas;
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> inicios{0}; // the entries of row i: [inicios[i], inicios[i + 1])
    std::vector<TElemento> elementos;

    std::int32_t NumFilas() const { return static_cast<std::int32_t>(ids.size()); }
    std::span<const TElemento> Fila(std::int32_t i) const
    {
        const auto desde = static_cast<std::size_t>(inicios[static_cast<std::size_t>(i)]);
        const auto hasta = static_cast<std::size_t>(inicios[static_cast<std::size_t>(i) + 1]);
        return std::span<const TElemento>(elementos).subspan(desde, hasta - desde);
    }

    // No rows, keeping the room the arrays had: one listing serves block
    // after block.
    void Vaciar()
    {
        columnas.clear();
        ids.clear();
        inicios.assign(1, 0);
        elementos.clear();
    }

    // The same rows as `matriz`, listed alike.
    static MatrizListada De(const TMatriz& matriz)
    {
        MatrizListada listada;
        const auto columnas = matriz.Columnas().Elementos();
        listada.columnas.assign(columnas.begin(), columnas.end());
        for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) {
            listada.ids.push_back(matriz.Fila(i).Id());
            const auto elementos = matriz.Fila(i).Elementos();
            listada.elementos.insert(listada.elementos.end(), elementos.begin(), elementos.end());
            listada.inicios.push_back(static_cast<std::int32_t>(listada.elementos.size()));
        }
        return listada;
    }
};

} // namespace kiv
