// The digraph file of an ordering run: DOT text of the blocks' graph.
//
// The file is single-byte text, each line ended by CR LF, no indentation, no
// quoting: "Digraph {", then each subsystem's edges "A -> B" (or its lone
// node), then "}". A run that stops early never writes the closing line.
//
// The run writes into a new file beside the one chosen (EscrituraSegura),
// which takes the chosen file's place when the run commits it: complete, with
// "}" (CerrarDigrafo), or stopped, without it (Confirmar). A run ended by an
// error leaves the chosen file as it was. Every failure to create or write the
// file raises EInOutError naming the chosen file; nothing here catches it.
#pragma once

#include "EscrituraSegura.h"
#include "ListaNombres.h"
#include "Objetos.h"

#include <string>

namespace kiv {

// Starts the run's file with "Digraph {".
EscrituraSegura IniciarDigrafo(const std::string& archivo);

// Appends one subsystem's lines to the run's file: one line
// "<name of the row's Id> -> <name of the entry's Clave>" per entry of
// `adyacencia`, rows in order and entries in order within a row; when
// `adyacencia` has no rows, the single line `nodoSolo`. Names are the strings
// of `nombres` at those positions, written as their bytes. Entry values are
// not read. A position outside `nombres` raises the list's index error
// before the file is touched.
void EscribirDigrafo(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres,
                     EscrituraSegura& archivo);

// Appends the closing line "}" and puts the complete file in place.
void CerrarDigrafo(EscrituraSegura& archivo);

} // namespace kiv
