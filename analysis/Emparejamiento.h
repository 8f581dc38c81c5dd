// A maximum matching of rows to columns.
#pragma once

#include "analysis/Incidencia.h"

#include <cstdint>
#include <span>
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

// One depth-first search from every column, columns held by fewer rows
// first (in the matrix's order among equals), each first looking among the
// column's rows for a free one (Duff's MC21). On a model written in the
// order it is solved nearly every column finds its row at once; on others
// the searches may read the entries many times over, so they stop after
// reading `limite` entries, leaving the pairs found so far. Maximum when
// they did not stop.
Emparejamiento EmparejarPorColumnas(const Incidencia& incidencia, std::int64_t limite);

// EmparejarPorColumnas within one and a half passes over the entries: on a
// model written in the order it is solved, a maximum matching far quicker
// than EmparejarFilas; on others, most pairs of one.
Emparejamiento EmparejarEnOrden(const Incidencia& incidencia);

// Makes `emparejamiento`, any matching of the incidence, maximum: the
// rounds of searches of EmparejarFilas, without its greedy start.
void CompletarEmparejamiento(const Incidencia& incidencia, Emparejamiento& emparejamiento);

} // namespace kiv
