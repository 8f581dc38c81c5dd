// The strongly connected components of the graph with an arc from row f to
// row g when f holds the column matched to g.
#pragma once

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"

#include <cstdint>
#include <vector>

namespace kiv {

// Sets, for every row f, `componenteDeFila[f]` and `fuera[f]`, the row's
// entries on columns of other components or on unmatched ones, and returns
// how many components there are. Their numbers only tell them apart. Cost:
// one pass over the entries.
std::int32_t ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento,
                                std::vector<std::int32_t>& componenteDeFila, std::vector<std::int32_t>& fuera);

} // namespace kiv
