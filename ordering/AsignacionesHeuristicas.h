// What the heuristic selection writes once it has chosen a function: the
// rows of its assignments, the new names, the pending verifications and the
// decision variables. Shared by the fast selection and its reference: the
// reference keeps its rows in matrices and its pending verifications in a
// row, the fast selection both in plain lists.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/TrabajoComprimido.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

// The pending verifications of the fast selection, the latest last.
using Pendientes = std::vector<TElemento>;

// `funcion`, already taken off the work matrix, is set aside: a new variable
// "Ver<n>" (n = the incremented counter) is appended to `variables`, pending
// in `pendientes`, and the verification row (funcion: Ver<n>, 1) goes to
// `heuristicas`.
void ApartarVerificacion(std::int32_t funcion, TMatriz& heuristicas, TListaNombres& variables,
                         std::int32_t& contadorVerificaciones, TFila& pendientes);
void ApartarVerificacion(std::int32_t funcion, Asignaciones& heuristicas, TListaNombres& variables,
                         std::int32_t& contadorVerificaciones, Pendientes& pendientes);

// `candidata` (a ranked row whose function was taken off the work matrix)
// is assigned to `salida`: its output row goes to `heuristicas`, then each of
// its other variables of count 1, in ranked order, is paired with the latest
// pending verification through a new iteration function or, with none
// pending, becomes a decision variable.
void AsignarSalida(const TFila& candidata, TElemento salida, TMatriz& heuristicas, TListaNombres& funciones,
                   const TListaNombres& variables, TFila& pendientes, TFila& variablesDecision, TMatriz& subsistema);
// The same for function `id` whose ranked row is `clasificada` (Valor =
// occurrence count).
void AsignarSalida(std::int32_t id, std::span<const TElemento> clasificada, TElemento salida, Asignaciones& heuristicas,
                   TListaNombres& funciones, const TListaNombres& variables, Pendientes& pendientes,
                   TFila& variablesDecision, TMatriz& subsistema);

} // namespace kiv
