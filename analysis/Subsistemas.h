// Splitting a system into independent subsystems: groups of functions that
// are connected, directly or through other functions, by shared variables.
#pragma once

#include "core/Objetos.h"

namespace kiv {

// Moves one independent subsystem from `origen` to `destino`: the row at
// position 0 of `origen` and every row connected to it through shared
// columns.
//
// The rows are found breadth first and appended to `destino` in that order,
// which is the subsystem's row order from then on: the first row; then, for
// its first column, every row of `origen` holding it, in `origen`'s order;
// then those holding its second column; and so on, row after row of
// `destino`. Each moved row leaves `origen` (QuitarFila), so `origen` keeps
// its other rows in their order and loses every column of the subsystem.
// Entry values are neither read nor changed.
//
// `origen` must hold at least one row (otherwise the list index error is
// raised); `destino` is expected empty. A first row without entries is a
// subsystem of its own, with no columns.
//
// Cost: each column of the subsystem is looked for in every row left in
// `origen` (FilasConColumna), and each moved row shifts those behind it:
// the literal split, for small systems and as the reference of
// DivisionSubsistemas.
void SubsistemaIndependiente(TMatriz& origen, TMatriz& destino);

} // namespace kiv
