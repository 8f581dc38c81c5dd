#include "analysis/Subsistemas.h"

namespace kiv {

namespace {

void MoverFila(TMatriz& origen, std::int32_t id, TMatriz& destino)
{
    destino.AgregarFila(origen.Fila(origen.BuscarFila(id)));
    origen.QuitarFila(id);
}

} // namespace

void SubsistemaIndependiente(TMatriz& origen, TMatriz& destino)
{
    std::int32_t cursor = destino.NumFilas();
    MoverFila(origen, origen.Fila(0).Id(), destino);
    for (; cursor < destino.NumFilas(); ++cursor) {
        // Appending rows to `destino` may move its rows, never their
        // entries, so the span over this row's entries stays valid.
        for (const TElemento& columna : destino.Fila(cursor).Elementos()) {
            // A column met again has left `origen` and lists no rows.
            for (const std::int32_t id : origen.FilasConColumna(columna.Clave)) MoverFila(origen, id, destino);
        }
    }
}

} // namespace kiv
