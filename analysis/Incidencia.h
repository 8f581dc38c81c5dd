// A compact, read-only copy of a matrix's structure for the graph
// algorithms (the block search, the structural diagnosis): rows by position,
// columns renumbered 0, 1, ... in the order of their first appearance over
// the rows (the order a fresh copy's `Columnas` would have), and for every
// column the rows that hold it.
#pragma once

#include "core/NumeracionClaves.h"
#include "core/Objetos.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

class Incidencia {
public:
    // Takes every row of `matriz`, in order.
    explicit Incidencia(const TMatriz& matriz);
    // The incidence of the matrix that copies of `sistema`'s rows at
    // `filas`, in that order, would make: the same as Incidencia(copy),
    // without the copy.
    Incidencia(const Incidencia& sistema, std::span<const std::int32_t> filas);

    std::int32_t NumFilas() const { return static_cast<std::int32_t>(ids_.size()); }
    std::int32_t NumColumnas() const { return numColumnas_; }

    // The columns of row `f`, renumbered, in the row's entry order.
    std::span<const std::int32_t> Columnas(std::int32_t f) const { return {columna_.data() + Inicio(f), U(Largo(f))}; }
    // The row's entries as the matrix holds them (key and value).
    std::span<const TElemento> Elementos(std::int32_t f) const { return {elementos_.data() + Inicio(f), U(Largo(f))}; }
    // Where each row's entries start: entry `e` of row `f` is number
    // Inicio(f) + e overall.
    std::int32_t Inicio(std::int32_t f) const { return inicio_[static_cast<std::size_t>(f)]; }
    std::int32_t Largo(std::int32_t f) const { return Inicio(f + 1) - Inicio(f); }

    // For column `c`, the overall numbers of the entries that hold it, in
    // row order.
    std::span<const std::int32_t> EntradasDeColumna(std::int32_t c) const
    {
        const std::int32_t desde = inicioColumna_[U(c)];
        return {entradasColumna_.data() + desde, U(inicioColumna_[U(c) + 1] - desde)};
    }
    // For column `c`, the rows that hold it, in row order: the rows of
    // EntradasDeColumna(c), read without going through the entries.
    std::span<const std::int32_t> FilasDeColumna(std::int32_t c) const
    {
        const std::int32_t desde = inicioColumna_[U(c)];
        return {filasColumna_.data() + desde, U(inicioColumna_[U(c) + 1] - desde)};
    }
    // The row of an overall entry number.
    std::int32_t FilaDeEntrada(std::int32_t entrada) const { return filaDe_[static_cast<std::size_t>(entrada)]; }

    std::int32_t Id(std::int32_t f) const { return ids_[static_cast<std::size_t>(f)]; }
    // The number of the column of `clave`, or -1 when no row holds it.
    std::int32_t ColumnaDeClave(std::int32_t clave) const { return numeracion_.Buscar(clave); }

private:
    void Reservar(std::int32_t filas, std::size_t entradas);
    // Appends one row: its Id and its entries, each column numbered.
    void AgregarFila(std::int32_t id, std::span<const TElemento> elementos);
    // The rows for each column, once every row is in.
    void IndexarColumnas();

    static std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

    std::vector<std::int32_t> ids_;
    std::vector<std::int32_t> inicio_; // NumFilas + 1 offsets into the entries
    std::vector<std::int32_t> columna_; // renumbered column per entry
    std::vector<TElemento> elementos_; // original entry per entry
    std::vector<std::int32_t> filaDe_; // row per entry
    std::int32_t numColumnas_ = 0;
    NumeracionClaves numeracion_{0, 0, 0};
    std::vector<std::int32_t> inicioColumna_;
    std::vector<std::int32_t> entradasColumna_;
    std::vector<std::int32_t> filasColumna_; // the row of each of entradasColumna_
};

} // namespace kiv
