/*
 * Stores a sparse matrix by rows, then derives the same entries grouped by column. Both
 * constructors first learn the key range and entry count, set up the numbering, append the rows in
 * order and index the columns last. One overall entry number links the parallel arrays.
 */
#include "analysis/Incidencia.h"

#include "core/NumeracionClaves.h"

#include <algorithm>

namespace kiv {

Incidencia::Incidencia(const TMatriz& matriz)
{
    const std::int32_t filas = matriz.NumFilas();
    // The column counts tell the keys and how many entries there are.
    const ClavesDeColumnas claves = ClavesDe(matriz.Columnas().Elementos());
    numeracion_ = NumeracionClaves(claves);
    Reservar(filas, claves.entradas);
    for (std::int32_t f = 0; f < filas; ++f) AgregarFila(matriz.Fila(f).Id(), matriz.Fila(f).Elementos());
    IndexarColumnas();
}

Incidencia::Incidencia(const Incidencia& sistema, std::span<const std::int32_t> filas)
{
    // The copy's `Columnas` would tell the keys' range and the entries.
    ClavesDeColumnas claves;
    bool primera = true;
    for (const std::int32_t f : filas)
        for (const TElemento& e : sistema.Elementos(f)) {
            // The first entry sets both bounds: keys 7, 3, 9 give menor 3, mayor 9 and three
            // entries.
            claves.menor = primera ? e.Clave : std::min(claves.menor, e.Clave);
            claves.mayor = primera ? e.Clave : std::max(claves.mayor, e.Clave);
            primera = false;
            ++claves.entradas;
        }
    numeracion_ = NumeracionClaves(claves);
    Reservar(static_cast<std::int32_t>(filas.size()), claves.entradas);
    for (const std::int32_t f : filas) AgregarFila(sistema.Id(f), sistema.Elementos(f));
    IndexarColumnas();
}

void Incidencia::Reservar(std::int32_t filas, std::size_t entradas)
{
    ids_.reserve(U(filas));
    inicio_.reserve(U(filas) + 1);
    columna_.reserve(entradas);
    elementos_.reserve(entradas);
    filaDe_.reserve(entradas);
    // The leading 0 lets Largo subtract neighbours: rows of 2 and 3 entries give offsets 0, 2, 5,
    // and an empty row repeats its offset.
    inicio_.push_back(0);
}

void Incidencia::AgregarFila(std::int32_t id, std::span<const TElemento> elementos)
{
    const auto f = static_cast<std::int32_t>(ids_.size());
    ids_.push_back(id);
    for (const TElemento& e : elementos) {
        columna_.push_back(numeracion_.Numero(e.Clave));
        elementos_.push_back(e);
        filaDe_.push_back(f);
    }
    inicio_.push_back(static_cast<std::int32_t>(columna_.size()));
}

void Incidencia::IndexarColumnas()
{
    numColumnas_ = numeracion_.Cuantas();
    // Counting sort of the entries by column keeps them in row order.
    inicioColumna_.assign(U(NumColumnas()) + 1, 0);
    // Counted one place ahead so that the sums become starts: columns 0, 1, 0 give 0, 2, 1, then
    // 0, 2, 3.
    for (const std::int32_t c : columna_) ++inicioColumna_[U(c) + 1];
    for (std::size_t c = 1; c < inicioColumna_.size(); ++c) inicioColumna_[c] += inicioColumna_[c - 1];
    entradasColumna_.resize(columna_.size());
    // Write positions advance in a copy, as the starts must survive for the lookups; in that
    // example entries 0 and 2 fill column 0, and entry 1 column 1.
    std::vector<std::int32_t> siguiente(inicioColumna_.begin(), inicioColumna_.end() - 1);
    for (std::size_t e = 0; e < columna_.size(); ++e)
        entradasColumna_[U(siguiente[U(columna_[e])]++)] = static_cast<std::int32_t>(e);
    filasColumna_.resize(entradasColumna_.size());
    for (std::size_t i = 0; i < entradasColumna_.size(); ++i) filasColumna_[i] = filaDe_[U(entradasColumna_[i])];
}

} // namespace kiv
