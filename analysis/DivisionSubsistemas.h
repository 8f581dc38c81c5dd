// The split of a whole system into its independent subsystems, one after
// another, as repeated SubsistemaIndependiente on a copy of the system would
// take them off (Subsistemas.h), computed on the compressed incidence of the
// system instead of a copy that loses rows and columns.
//
// The subsystems come out with the same rows in the same order: the first
// row not yet taken; then, for each row taken, column by column in the
// row's entry order, every row not yet taken that holds the column, in the
// system's row order. Each row is appended to the subsystem as a copy of the
// system's row, so its `Columnas` are those of the literal split too.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <vector>

namespace kiv {

class DivisionSubsistemas {
public:
    // Keeps a reference to `sistema`, which must outlive the division and
    // not change. Cost: one pass over its entries.
    explicit DivisionSubsistemas(const TMatriz& sistema);

    // What the copy of the system would still hold: rows not taken, and
    // columns held by some of them.
    std::int32_t FilasRestantes() const { return filasRestantes_; }
    std::int32_t ColumnasRestantes() const { return columnasRestantes_; }

    // Appends the next subsystem's rows to `destino` (expected empty).
    // Raises the list index error, taking nothing, when no row is left.
    // Cost: the subsystem's entries, plus its rows copied.
    void Siguiente(TMatriz& destino);
    // The same subsystem as its rows' positions in the system, in the
    // subsystem's order (replacing what `filas` held), without copying them.
    void Siguiente(std::vector<std::int32_t>& filas);

    // The system's compressed incidence, which the split reads: rows by
    // position in the system.
    const Incidencia& IncidenciaDelSistema() const { return incidencia_; }

private:
    const TMatriz& sistema_;
    Incidencia incidencia_;
    std::vector<char> tomada_; // per row
    std::vector<char> seguida_; // per column: its rows were taken
    std::vector<std::int32_t> cola_; // rows of the subsystem being copied
    std::int32_t primera_ = 0; // no row before it is left
    std::int32_t filasRestantes_ = 0;
    std::int32_t columnasRestantes_ = 0;
};

} // namespace kiv
