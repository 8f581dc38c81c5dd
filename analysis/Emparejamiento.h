// A maximum matching of rows to columns, and the strongly connected
// components of the rows that it induces.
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

// One depth-first search from every column, in the matrix's order, each
// first looking among the column's rows for a free one (Duff's MC21). On a
// model written in the order it is solved nearly every column finds its row
// at once; in another order the searches may read the entries many times
// over, so they stop after reading `limite` entries, leaving the pairs
// found so far. Maximum when they did not stop.
Emparejamiento EmparejarPorColumnas(const Incidencia& incidencia, std::int64_t limite);

// EmparejarPorColumnas within one and a half passes over the entries: on a
// model written in the order it is solved, a maximum matching far quicker
// than EmparejarFilas; on others, most pairs of one.
Emparejamiento EmparejarEnOrden(const Incidencia& incidencia);

// Makes `emparejamiento`, any matching of the incidence, maximum: the
// rounds of searches of EmparejarFilas, without its greedy start.
void CompletarEmparejamiento(const Incidencia& incidencia, Emparejamiento& emparejamiento);

// What `delSistema`, a matching of the matrix read into `sistema`, pairs
// among the rows at `filas`, numbered as in `propia`, their incidence
// Incidencia(sistema, filas). Maximum when `delSistema` is and those rows
// share no column with the others, as an independent subsystem's do.
Emparejamiento EmparejamientoDeFilas(const Emparejamiento& delSistema, const Incidencia& sistema,
                                     std::span<const std::int32_t> filas, const Incidencia& propia);

// A maximum matching of an independent subsystem's rows (at `filas`, their
// incidence `propia`) that starts from its part of `delSistema`, any
// matching of the system: EmparejamientoDeFilas, then CompletarEmparejamiento.
Emparejamiento EmparejarSubsistema(const Emparejamiento& delSistema, const Incidencia& sistema,
                                   std::span<const std::int32_t> filas, const Incidencia& propia);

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
