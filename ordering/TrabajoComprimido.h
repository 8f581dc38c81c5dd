// The work matrix of one subsystem's heuristic selection on compressed
// arrays: the subsystem's incidence read once, then which rows and columns
// have left it. The unit assignments and the selection both consume it;
// neither copies a row or looks one up by Id.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

// One decided row: a function (or a new iteration function) with the one
// entry it computes.
struct Asignacion {
    std::int32_t id;
    TElemento elemento;
};
using Asignaciones = std::vector<Asignacion>;

class TrabajoComprimido {
public:
    // Takes every row of `matriz`, in order, as the work matrix.
    explicit TrabajoComprimido(const TMatriz& matriz);
    // Takes the rows of a matrix's incidence as the work matrix.
    explicit TrabajoComprimido(Incidencia incidencia);

    const Incidencia& Filas() const { return incidencia_; }
    std::int32_t NumFilas() const { return static_cast<std::int32_t>(incidencia_.NumFilas()); }
    bool FilaFuera(std::int32_t f) const { return filaFuera_[U(f)] != 0; }
    bool ColumnaFuera(std::int32_t c) const { return columnaFuera_[U(c)] != 0; }
    // Rows still in, and entries still in of a row.
    std::int32_t FilasDentro() const { return filasDentro_; }
    std::int32_t Largo(std::int32_t f) const { return largo_[U(f)]; }

    void QuitarFila(std::int32_t f);
    // The column leaves every row that holds it; the rows it leaves empty
    // leave with it. How many rows left (those already empty included).
    std::int32_t QuitarColumna(std::int32_t c, std::vector<std::int32_t>& quedanUnica);

    // Puts the state into `matriz`, the matrix this work was read from, as
    // removing rows and columns from it one by one would have left it: the
    // rows still in, in order, with their entries still in, and `Columnas`
    // in the order `matriz` had them.
    void Devolver(TMatriz& matriz) const;

private:
    static std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

    Incidencia incidencia_;
    std::vector<std::uint8_t> filaFuera_;
    std::vector<std::uint8_t> columnaFuera_;
    std::vector<std::int32_t> largo_;
    std::int32_t filasDentro_ = 0;
    std::int32_t vacias_ = 0; // rows still in without entries
};

} // namespace kiv
