// Loading an equation-system file into the incidence matrix and the two
// name lists.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "input/TextoOrigen.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv {

// Reads the file `archivo` (single-byte text, blocks of a function-name line
// followed by variable lines "number name", blocks ended by an empty line or
// the end of the file) and fills `matriz`, `variables` and `funciones`, which
// the caller passes in empty (unsorted lists) and keeps in every outcome.
//
// Success (gives false): both lists hold their names once each, in ascending
// order of the name comparison, and are left unsorted so that their positions
// are final; `matriz` holds one row per block, in file order, with the
// function's position as Id and one entry (variable position, number 0..10)
// per variable line, in line order.
//
// Failure (gives true): mostrarMensaje receives "Error. " followed by the
// error's message, and nothing is raised. A file of blanks only fails with
// "El archivo no contiene ecuaciones.". An error while collecting the names
// leaves the names read before it and an empty matrix; an error while building
// the rows leaves all the names and the rows of the blocks before the failing
// one. Both lists then stay sorted, with their duplicate rules (variables
// ignore duplicates, functions refuse them). When the file cannot be read, the
// objects are not touched.
//
// Cost: the file is read once, then loaded as LeerSistemaEnMemoria does,
// and its bytes are freed before the rows are built.
bool LeerSistema(const std::string& archivo, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                 const std::function<void(const std::string&)>& mostrarMensaje);

// LeerSistema on the file's bytes, already read (the Open command reads them
// once for the report and for the loader). Same results, errors and partial
// states.
//
// Bytes that begin with the Matrix Market banner are a sparsity pattern
// (MatrixMarket.h): they are loaded as the equivalent system text, and a
// malformed file fails with a message that names its line, leaving the
// objects untouched.
//
// Cost: one scan of the bytes, which meets every name and resolves it to a
// distinct name (a collation key is computed only for a spelling not met
// before); then the distinct names are sorted once and the rows are built
// from what the scan recorded, in time proportional to the lines. Memory:
// during the scan, the tables of the distinct names and 4 bytes per variable
// line; these go as the names and rows take their place, so that the peak
// is the bytes, the matrix and the name lists it fills.
bool LeerSistemaEnMemoria(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                          const std::function<void(const std::string&)>& mostrarMensaje);

// The same, taking the bytes over: they are freed as soon as the names are
// in the lists, before the rows are built, so that the file and the matrix
// are not held at once.
//
// `lugar`, when given, receives after a failure the line at which reading
// stopped (the line of the function name or of the number that failed) and
// its text. A Matrix Market file's errors name their line in the message
// instead, and leave `lugar` as it was.
bool LeerSistemaDeTexto(std::string&& bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                        const std::function<void(const std::string&)>& mostrarMensaje, TLineaDeTexto* lugar = nullptr);

// The same load done literally, in two passes over the bytes: the first adds
// every name to the sorted lists, the second looks every name up again and
// builds the rows. The standard that LeerSistemaEnMemoria is checked against.
bool LeerSistemaReferencia(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                           const std::function<void(const std::string&)>& mostrarMensaje);

} // namespace kiv
