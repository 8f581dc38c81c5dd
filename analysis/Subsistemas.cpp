#include "Subsistemas.h"

#include <vector>

namespace kiv {

namespace {

void MoverFila(TMatriz& origen, std::int32_t posicion, TMatriz& destino)
{
    const std::int32_t id = origen.Fila(posicion).Id();
    destino.AgregarFila(origen.Fila(posicion));
    origen.QuitarFila(id);
}

// Moves every row of `origen` that holds `clave`, in `origen`'s order.
void MoverFilasConColumna(TMatriz& origen, std::int32_t clave, TMatriz& destino)
{
    // Once a column's rows have all moved it has left `origen`'s column
    // counts, so a column met again costs no scan.
    if (origen.Columnas().Buscar(clave) == -1) return;
    std::int32_t i = 0;
    while (i < origen.NumFilas()) {
        if (origen.Fila(i).Buscar(clave) != -1) MoverFila(origen, i, destino);
        else ++i;
    }
}

} // namespace

void SubsistemaIndependiente(TMatriz& origen, TMatriz& destino)
{
    std::int32_t cursor = destino.NumFilas();
    MoverFila(origen, 0, destino);
    for (; cursor < destino.NumFilas(); ++cursor) {
        const auto elementos = destino.Fila(cursor).Elementos();
        // The keys are read first: appending rows may move `destino`'s storage.
        const std::vector<TElemento> columnas(elementos.begin(), elementos.end());
        for (const TElemento& columna : columnas) MoverFilasConColumna(origen, columna.Clave, destino);
    }
}

} // namespace kiv
