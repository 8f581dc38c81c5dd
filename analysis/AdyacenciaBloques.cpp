#include "analysis/AdyacenciaBloques.h"

#include "core/Excepciones.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

AdyacenciaBloques::AdyacenciaBloques(const Incidencia& subsistema)
    : inc_(subsistema), duenoDeFila_(U(inc_.NumFilas()), -1)
{}

void AdyacenciaBloques::AgregarBloque(std::int32_t id, std::span<const std::int32_t> filas,
                                      std::span<const std::int32_t> variables)
{
    const auto bloque = static_cast<std::int32_t>(ids_.size());
    ids_.push_back(id);
    for (const std::int32_t f : filas)
        if (duenoDeFila_[U(f)] == -1) duenoDeFila_[U(f)] = bloque;
    for (const std::int32_t clave : variables) columnas_.push_back(inc_.ColumnaDeClave(clave));
    inicioColumnas_.push_back(static_cast<std::int32_t>(columnas_.size()));
}

void AdyacenciaBloques::Escribir(TMatriz& adyacencia) const
{
    // Stamped with the block being looked at: its columns, and the targets
    // already taken.
    std::vector<std::int32_t> marca(U(inc_.NumColumnas()), -1);
    std::vector<std::int32_t> destinos(ids_.size(), -1);
    std::vector<std::int32_t> filas;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ids_.size()); ++i) {
        const TFila aristas = Aristas(i, marca, destinos, filas);
        if (aristas.Count() > 0) adyacencia.AgregarFila(aristas);
    }
}

// Block i points to the owner k != i of every row that holds one of its
// columns and some column that is not its own; targets in the order of
// their first such row.
TFila AdyacenciaBloques::Aristas(std::int32_t i, std::vector<std::int32_t>& marca, std::vector<std::int32_t>& destinos,
                                 std::vector<std::int32_t>& filas) const
{
    const std::span<const std::int32_t> propias{columnas_.data() + inicioColumnas_[U(i)],
                                                U(inicioColumnas_[U(i) + 1] - inicioColumnas_[U(i)])};
    filas.clear();
    for (const std::int32_t c : propias) {
        if (c == -1) continue;
        marca[U(c)] = i;
        for (const std::int32_t entrada : inc_.EntradasDeColumna(c)) filas.push_back(inc_.FilaDeEntrada(entrada));
    }
    std::ranges::sort(filas);
    const auto repetidas = std::ranges::unique(filas);
    filas.erase(repetidas.begin(), repetidas.end());

    TFila aristas(ids_[U(i)]);
    for (const std::int32_t f : filas) {
        const auto columnas = inc_.Columnas(f);
        if (std::ranges::all_of(columnas, [&](std::int32_t c) { return marca[U(c)] == i; })) continue;
        const std::int32_t k = duenoDeFila_[U(f)];
        if (k == -1) ErrorIndice(-1);
        if (k == i || destinos[U(k)] == i) continue;
        destinos[U(k)] = i;
        aristas.Agregar({ids_[U(k)], 1});
    }
    return aristas;
}

} // namespace kiv
