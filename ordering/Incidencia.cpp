/*
 * Flattens a matrix into arrays of entries laid end to end by row, and adds a second index that
 * lists the entries of a column. The constructor builds it all; the accessors return views into
 * those arrays, so a view must not outlive its object.
 */
#include "Incidencia.h"

#include <unordered_map>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

Incidencia::Incidencia(const TMatriz& matriz)
{
    const std::int32_t filas = matriz.NumFilas();
    ids_.reserve(U(filas));
    inicio_.reserve(U(filas) + 1);
    inicio_.push_back(0);
    std::unordered_map<std::int32_t, std::int32_t> numeroDe;
    for (std::int32_t f = 0; f < filas; ++f) {
        const TFila& fila = matriz.Fila(f);
        ids_.push_back(fila.Id());
        for (const TElemento& e : fila.Elementos()) {
            // A key keeps the number of its first appearance: keys 7, 3, 7 become columns 0, 1, 0.
            const auto [it, nueva] = numeroDe.try_emplace(e.Clave, numColumnas_);
            if (nueva) ++numColumnas_;
            columna_.push_back(it->second);
            elementos_.push_back(e);
            filaDe_.push_back(f);
        }
        inicio_.push_back(static_cast<std::int32_t>(columna_.size()));
    }

    // Counting sort of the entries by column keeps them in row order.
    inicioColumna_.assign(U(NumColumnas()) + 1, 0);
    // Counts go one place up so that the running sums become starts: columns 0, 1, 0 give 0, 2, 1
    // and then 0, 2, 3, so column 0 owns places 0 and 1, column 1 place 2.
    for (const std::int32_t c : columna_) ++inicioColumna_[U(c) + 1];
    for (std::size_t c = 1; c < inicioColumna_.size(); ++c) inicioColumna_[c] += inicioColumna_[c - 1];
    entradasColumna_.resize(columna_.size());
    std::vector<std::int32_t> siguiente(inicioColumna_.begin(), inicioColumna_.end() - 1);
    for (std::size_t e = 0; e < columna_.size(); ++e)
        entradasColumna_[U(siguiente[U(columna_[e])]++)] = static_cast<std::int32_t>(e);
}

std::span<const std::int32_t> Incidencia::Columnas(std::int32_t f) const
{
    return std::span<const std::int32_t>(columna_).subspan(U(Inicio(f)), U(Largo(f)));
}

std::span<const TElemento> Incidencia::Elementos(std::int32_t f) const
{
    return std::span<const TElemento>(elementos_).subspan(U(Inicio(f)), U(Largo(f)));
}

std::span<const std::int32_t> Incidencia::EntradasDeColumna(std::int32_t c) const
{
    const std::int32_t desde = inicioColumna_[U(c)];
    return std::span<const std::int32_t>(entradasColumna_).subspan(U(desde), U(inicioColumna_[U(c) + 1] - desde));
}

} // namespace kiv
