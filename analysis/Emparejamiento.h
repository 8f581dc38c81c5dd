// A maximum matching of rows to columns, and the strongly connected
// components of the rows that it induces.
#pragma once

#include "analysis/Incidencia.h"

#include <cstdint>
#include <vector>

namespace kiv {

struct Emparejamiento {
    std::vector<std::int32_t> columnaDeFila; // -1 for a row left without a column
    std::vector<std::int32_t> filaDeColumna; // -1 for a column left without a row
    std::int32_t emparejadas = 0;

    bool CubreLasFilas() const { return emparejadas == static_cast<std::int32_t>(columnaDeFila.size()); }
};

// A Karp-Sipser start, then rounds of depth-first searches for augmenting
// paths, each round one pass over the entries. Rows times entries at worst;
// near-linear on sparse models, where few rounds are needed.
Emparejamiento EmparejarFilas(const Incidencia& incidencia);

// The strongly connected components of the graph with an arc from row f to
// row g when f holds the column matched to g. Components are numbered in
// the order they are completed, so the successors of a component have
// smaller numbers than it.
struct Componentes {
    std::vector<std::int32_t> componenteDeFila;
    std::int32_t cuantas = 0;
};
Componentes ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento);

} // namespace kiv
