// Listings of name lists, rows and matrices in the report's line formats.
// They only read their arguments and append lines; a row Id or entry key
// that is not a position of its name list raises the list's index error,
// leaving the lines already written.
#pragma once

#include "core/ListaNombres.h"
#include "core/MatrizListada.h"
#include "core/Objetos.h"
#include "report/Reporte.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kiv {

// The title followed by a CR, each name on a line of its own, an empty line.
void MostrarLista(Reporte& reporte, std::string_view titulo, const TListaNombres& lista);

// The row's label ("Columnas" for Id -1, "Variables de decisión" for -2, else
// the name at position Id), one line "<Valor> <name>" per entry or
// "Fila vacía.", then an empty line.
void MostrarFila(Reporte& reporte, const TListaNombres& nombresFilas, const TListaNombres& nombresColumnas,
                 const TFila& fila);

// A rule of 62 "-", the title, then "Matriz vacía." and an empty line for a
// matrix without rows, or else its `Columnas` and every row in row order.
void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const TMatriz& matriz);

// The same for rows kept as their listing shows them.
void MostrarMatriz(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                   const TListaNombres& nombresColumnas, const MatrizListada& matriz);

// MostrarMatriz of the matrix that appending copies of `matriz`'s rows at
// `posiciones`, in that order, to an empty matrix would build: its
// `Columnas` hold the keys in the order of their first appearance over those
// rows, each with the number of those rows that hold it. Lists without
// building that copy.
void MostrarFilas(Reporte& reporte, std::string_view titulo, const TListaNombres& nombresFilas,
                  const TListaNombres& nombresColumnas, const TMatriz& matriz,
                  std::span<const std::int32_t> posiciones);

} // namespace kiv
