/*
 * Computes block adjacency from column numbers and per-row marks instead of hash lookups. The
 * constructor records each row's place in the subsystem's order, AgregarBloque is called once per
 * block in block order, and Escribir comes last, when every owner is known. Writing stamps the
 * shared column marks even though the method is const, so objects sharing one Marcas must not
 * write at the same time.
 */
#include "analysis/AdyacenciaBloques.h"

#include "core/Excepciones.h"

#include <algorithm>

namespace kiv {

AdyacenciaBloques::Marcas::Marcas(const Incidencia& incidencia)
    : duenoDeFila(U(incidencia.NumFilas()), -1), columna(U(incidencia.NumColumnas()), -1),
      lugarDeFila(U(incidencia.NumFilas()))
{}

// `marcas_` is bound to the object behind `propias_`, so `propias_` must stay declared before it.
// `filas_` stays empty, which makes FilaEn return the place itself as the row.
AdyacenciaBloques::AdyacenciaBloques(const Incidencia& subsistema)
    : inc_(subsistema), propias_(std::make_unique<Marcas>(subsistema)), marcas_(*propias_)
{
    for (std::int32_t f = 0; f < subsistema.NumFilas(); ++f) marcas_.lugarDeFila[U(f)] = f;
}

AdyacenciaBloques::AdyacenciaBloques(const Incidencia& sistema, std::span<const std::int32_t> filas, Marcas& marcas)
    : inc_(sistema), filas_(filas), marcas_(marcas)
{
    // The inverse of `filas_`: with rows {7, 2}, row 7 gets place 0 and row 2 place 1, and FilaEn
    // leads back.
    for (std::size_t i = 0; i < filas.size(); ++i) marcas_.lugarDeFila[U(filas[i])] = static_cast<std::int32_t>(i);
}

void AdyacenciaBloques::AgregarBloque(std::int32_t id, std::span<const std::int32_t> filas,
                                      std::span<const std::int32_t> variables)
{
    const auto bloque = static_cast<std::int32_t>(ids_.size());
    ids_.push_back(id);
    // A row already owned keeps its first block.
    for (const std::int32_t f : filas)
        if (marcas_.duenoDeFila[U(f)] == -1) marcas_.duenoDeFila[U(f)] = bloque;
    for (const std::int32_t clave : variables) columnas_.push_back(inc_.ColumnaDeClave(clave));
    // The end of this block's columns is also the start of the next one's; with the initial 0,
    // block i spans entries i to i + 1.
    inicioColumnas_.push_back(static_cast<std::int32_t>(columnas_.size()));
}

void AdyacenciaBloques::Escribir(TMatriz& adyacencia) const
{
    // Stamped with the block being looked at: the targets already taken
    // (and its columns, among the marks).
    std::vector<std::int32_t> destinos(ids_.size(), -1);
    std::vector<std::int32_t> filas;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ids_.size()); ++i) {
        const TFila aristas = Aristas(i, destinos, filas);
        if (aristas.Count() > 0) adyacencia.AgregarFila(aristas);
    }
}

// Block i points to the owner k != i of every row that holds one of its
// columns and some column that is not its own; targets in the order of
// their first such row.
TFila AdyacenciaBloques::Aristas(std::int32_t i, std::vector<std::int32_t>& destinos,
                                 std::vector<std::int32_t>& filas) const
{
    std::vector<std::int32_t>& marca = marcas_.columna;
    const std::span<const std::int32_t> propias{columnas_.data() + inicioColumnas_[U(i)],
                                                U(inicioColumnas_[U(i) + 1] - inicioColumnas_[U(i)])};
    // Emptied but not released, so the buffer's capacity serves the next block.
    filas.clear();
    for (const std::int32_t c : propias) {
        if (c == -1) continue;
        // All of the block's columns must be stamped before any row is tested below, or its own
        // columns would pass for foreign ones.
        marca[U(c)] = i;
        for (const std::int32_t f : inc_.FilasDeColumna(c)) filas.push_back(marcas_.lugarDeFila[U(f)]);
    }
    // The rows in the subsystem's order.
    std::ranges::sort(filas);
    const auto repetidas = std::ranges::unique(filas);
    filas.erase(repetidas.begin(), repetidas.end());

    TFila aristas(ids_[U(i)]);
    for (const std::int32_t lugar : filas) {
        const std::int32_t f = FilaEn(lugar);
        const auto columnas = inc_.Columnas(f);
        // Rows wholly inside the block leave here, before a missing owner could raise the error.
        if (std::ranges::all_of(columnas, [&](std::int32_t c) { return marca[U(c)] == i; })) continue;
        const std::int32_t k = marcas_.duenoDeFila[U(f)];
        if (k == -1) ErrorIndice(-1);
        // The stamp on the target spares a search through the row being built.
        if (k == i || destinos[U(k)] == i) continue;
        destinos[U(k)] = i;
        aristas.Agregar({ids_[U(k)], 1});
    }
    return aristas;
}

} // namespace kiv
