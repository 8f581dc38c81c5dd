// The digraph file of an ordering run: DOT text of the blocks' graph.
//
// The file is single-byte text, each line ended by CR LF, no indentation, no
// quoting: "Digraph {", then each subsystem's edges "A -> B" (or its lone
// node), then "}". A run that stops early never writes the closing line.
// Every failure to create, open or write the file raises the run-time
// input/output error (EInOutError: "File not found", "File access denied",
// "I/O error %d"...); nothing here catches it.
#pragma once

#include "ListaNombres.h"
#include "Objetos.h"

#include <string>

namespace kiv {

// Creates the file, or empties an existing one, and writes "Digraph {".
void IniciarDigrafo(const std::string& archivo);

// Appends one subsystem's lines to the existing file `archivo`: one line
// "<name of the row's Id> -> <name of the entry's Clave>" per entry of
// `adyacencia`, rows in order and entries in order within a row; when
// `adyacencia` has no rows, the single line `nodoSolo`. Names are the strings
// of `nombres` at those positions, written as their bytes. Entry values are
// not read. A position outside `nombres` raises the list's index error
// before the file is touched. The file is opened and closed once per call.
void EscribirDigrafo(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres,
                     const std::string& archivo);

// Appends the closing line "}" to the existing file.
void CerrarDigrafo(const std::string& archivo);

} // namespace kiv
