/*
 * Lays decided functions out in one matrix, a first group front to back and then a second back to
 * front. One version builds one-entry rows from lists; the other copies whole rows and fills a
 * matrix of blocks in step.
 */
#include "ordering/MatrizMFX.h"

#include <utility>

namespace kiv {
namespace {

void AgregarConBloque(const TFila& fila, TMatriz& bloques, TMatriz& mfx)
{
    mfx.AgregarFila(fila);
    TFila bloque(fila.Id());
    bloque.Agregar({fila.Id(), 1});
    bloques.AgregarFila(bloque);
}

} // namespace

TMatriz MatrizMFX(const Asignaciones& unitarias, const Asignaciones& heuristicas)
{
    TMatriz mfx;
    const auto agregar = [&mfx](const Asignacion& a) {
        TFila fila(a.id);
        fila.Agregar(a.elemento);
        mfx.AgregarFila(std::move(fila));
    };
    for (const Asignacion& a : unitarias) agregar(a);
    for (auto a = heuristicas.rbegin(); a != heuristicas.rend(); ++a) agregar(*a);
    return mfx;
}

void ArmarMatrizMFX(const TMatriz& unitarias, const TMatriz& heuristicas, TMatriz& bloques, TMatriz& mfx)
{
    for (std::int32_t i = 0; i < unitarias.NumFilas(); ++i) AgregarConBloque(unitarias.Fila(i), bloques, mfx);
    // Rows decided as A, B, C go in as C, B, A; an empty matrix starts at -1 and adds nothing.
    for (std::int32_t i = heuristicas.NumFilas() - 1; i >= 0; --i) AgregarConBloque(heuristicas.Fila(i), bloques, mfx);
}

} // namespace kiv
