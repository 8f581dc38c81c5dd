// The strongly connected components of the graph with an arc from row f to
// row g when f holds the column matched to g.
#pragma once

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace kiv {

// Tarjan's algorithm, iterative, on the rows of one independent subsystem
// after another: its marks are sized to the whole incidence once and kept,
// so each call costs only the rows it is given and their entries.
class ComponentesFuertes {
public:
    // Keeps references to both, which must outlive it.
    ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento);

    // The components of the rows at `filas`, which the arcs must not leave
    // (an independent subsystem's rows, or all of them), each row in one
    // call at most. Sets, for those rows, `componenteDeFila[f]` and
    // `fuera[f]`, the row's entries on columns of other components or on
    // unmatched ones, and returns how many components there are. The
    // searches start from the rows in the order given; components are
    // numbered from 0 in the order they are completed, so the successors of
    // a component have smaller numbers.
    std::int32_t Calcular(std::span<const std::int32_t> filas, std::vector<std::int32_t>& componenteDeFila,
                          std::vector<std::int32_t>& fuera);

private:
    void Buscar(std::int32_t inicio, std::vector<std::int32_t>& componenteDeFila, std::vector<std::int32_t>& fuera,
                std::int32_t& cuantas);

    void Visitar(std::int32_t f, std::vector<std::int32_t>& fuera);

    // A row being searched, and its next entry to follow.
    struct Llamada {
        std::int32_t fila;
        std::int32_t entrada;
    };
    static constexpr std::int32_t kCompleta = std::numeric_limits<std::int32_t>::max();

    const Incidencia& inc_;
    const Emparejamiento& emp_;
    std::vector<std::int32_t> orden_, bajo_; // order of visit (-1 before it), and lowest order reached
    std::vector<std::int32_t> pila_;
    std::vector<Llamada> llamadas_;
    std::int32_t contador_ = 0;
};

} // namespace kiv
