#include "analysis/Incidencia.h"

#include "core/NumeracionClaves.h"

#include <algorithm>

namespace kiv {

Incidencia::Incidencia(const TMatriz& matriz)
{
    const std::int32_t filas = matriz.NumFilas();
    // The column counts tell the keys and how many entries there are.
    const ClavesDeColumnas claves = ClavesDe(matriz.Columnas().Elementos());
    const std::size_t entradas = claves.entradas;
    numeracion_ = NumeracionClaves(claves);
    ids_.reserve(U(filas));
    inicio_.reserve(U(filas) + 1);
    columna_.reserve(entradas);
    elementos_.reserve(entradas);
    filaDe_.reserve(entradas);
    inicio_.push_back(0);
    for (std::int32_t f = 0; f < filas; ++f) {
        const TFila& fila = matriz.Fila(f);
        ids_.push_back(fila.Id());
        for (const TElemento& e : fila.Elementos()) {
            columna_.push_back(numeracion_.Numero(e.Clave));
            elementos_.push_back(e);
            filaDe_.push_back(f);
        }
        inicio_.push_back(static_cast<std::int32_t>(columna_.size()));
    }
    numColumnas_ = numeracion_.Cuantas();

    // Counting sort of the entries by column keeps them in row order.
    inicioColumna_.assign(U(NumColumnas()) + 1, 0);
    for (const std::int32_t c : columna_) ++inicioColumna_[U(c) + 1];
    for (std::size_t c = 1; c < inicioColumna_.size(); ++c) inicioColumna_[c] += inicioColumna_[c - 1];
    entradasColumna_.resize(columna_.size());
    std::vector<std::int32_t> siguiente(inicioColumna_.begin(), inicioColumna_.end() - 1);
    for (std::size_t e = 0; e < columna_.size(); ++e)
        entradasColumna_[U(siguiente[U(columna_[e])]++)] = static_cast<std::int32_t>(e);
}

} // namespace kiv
