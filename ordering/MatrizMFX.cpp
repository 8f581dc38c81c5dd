#include "ordering/MatrizMFX.h"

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

void ArmarMatrizMFX(const TMatriz& unitarias, const TMatriz& heuristicas, TMatriz& bloques, TMatriz& mfx)
{
    for (std::int32_t i = 0; i < unitarias.NumFilas(); ++i) AgregarConBloque(unitarias.Fila(i), bloques, mfx);
    for (std::int32_t i = heuristicas.NumFilas() - 1; i >= 0; --i) AgregarConBloque(heuristicas.Fila(i), bloques, mfx);
}

} // namespace kiv
