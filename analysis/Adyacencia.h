// The adjacency matrix between the blocks into which a subsystem was ordered.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

namespace kiv {

// Appends to `adyacencia` one row per block that has outgoing edges.
//
// Reads:
// - `subsistema`: rows = functions (Id), entries = variables (Clave);
// - `bloquesVariables`: one row per block, in block order; Id = the block's
//   Id, entry keys = the block's variables;
// - `bloquesFunciones`: the same blocks in the same order; entry keys = the
//   Ids of the block's rows of `subsistema`.
// Entry values of all three are not read.
//
// Block i (position i of `bloquesVariables`) has an edge to block k when k
// owns a function of `subsistema` that uses at least one variable of block i
// and at least one variable outside it. The owner of a function is the first
// row of `bloquesFunciones` that lists it. A function using only block i's
// variables gives no edge; neither does k = i (positions compared).
//
// Output: for each block with an edge, in block order, a row with the block's
// Id from `bloquesVariables` and one entry per target (Clave = the target's
// Id from `bloquesFunciones`, Valor = 1), targets in the order of their first
// such function in `subsistema`, none twice. Rows go in with AgregarFila, so
// `adyacencia`'s `Columnas` count, for each target, the blocks pointing to it.
// An empty `bloquesVariables` adds no row.
//
// The result is that of copying `subsistema` for each block, removing the
// block's columns from the copy and taking the rows that lost some but not
// all of their entries; the rows are found through a column index instead,
// so the cost is that of the rows touching each block rather than of the
// whole subsystem per block.
//
// A function that needs an owner and has none raises the list index error;
// callers pass blocks that cover every row of `subsistema`.
void MatrizAdyacencia(const TMatriz& subsistema, const TMatriz& bloquesVariables, const TMatriz& bloquesFunciones,
                      TMatriz& adyacencia);

// The adjacency when every function is a block of its own, as in an MFX
// matrix: row i of `mfx` is block i, its Id the function, its one entry the
// variable the function computes, no variable computed twice. The same rows
// as MatrizAdyacencia(subsistema, mfx, bloques, adyacencia) where row i of
// `bloques` lists the Id of row i of `mfx`.
//
// The subsystem is its compressed incidence followed by the rows added to
// it (`agregadas`: the iteration functions of the selection).
//
// Block i points to the owner of every other function that holds i's
// variable and some other one: one pass over the subsystem's rows, in
// order, gives each block its targets in order, none twice (a function has
// one owner). Cost: the entries of the subsystem and of `mfx`.
void AdyacenciaEntreFunciones(const Incidencia& subsistema, const TMatriz& agregadas, const TMatriz& mfx,
                              TMatriz& adyacencia);

} // namespace kiv
