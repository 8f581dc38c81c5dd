// Matrix Market coordinate files as equation systems: the sparsity pattern
// of a Jacobian, as many solvers and collections write it.
//
// Row i is the function "f<i>" and column j the variable "x<j>" (both
// counted from 1; as in any system text, the variable's name is what follows
// the number, blank included: " x<j>"), each incidence with the number 1; explicit zeros are
// incidences too, and an entry given twice counts once. Fields "pattern",
// "real" and "integer" are read; "symmetric" files are mirrored. The file's
// rows become the blocks of an equivalent system text, rows in ascending
// order and each row's columns in ascending order. A row without entries is
// a function without variables, which the loader adds though no text could
// write it; a column without entries has no function to hold it and is left
// out (the loader says so).
#pragma once

#include "core/Excepciones.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// A malformed header, size line or entry; the message names the line.
class EMatrixMarket : public Exception {
public:
    using Exception::Exception;
};

// True when the bytes begin with the Matrix Market banner.
bool EsMatrixMarket(std::string_view bytes);

struct TEntradaMatrixMarket {
    std::int64_t fila = 0;
    std::int64_t columna = 0;
    friend auto operator<=>(const TEntradaMatrixMarket&, const TEntradaMatrixMarket&) = default;
};

// A file's pattern: its size as the header gives it, and its entries
// (counted from 1, symmetric ones mirrored) in ascending order, each once.
struct TPatronMatrixMarket {
    std::int64_t filas = 0;
    std::int64_t columnas = 0;
    std::vector<TEntradaMatrixMarket> entradas;
};

// Reads the pattern. A file with fewer or more entries than its header says
// is malformed, as is a size beyond 32-bit positions.
TPatronMatrixMarket LeerMatrixMarket(std::string_view bytes);

// The columns that no entry uses, ascending: variables that no equation
// holds, which an equation system cannot have.
std::vector<std::int64_t> ColumnasSinEntradas(const TPatronMatrixMarket& patron);

// The system text (Windows-1252, CR LF) of the rows that hold entries, in
// ascending order: the file's system, but for the functions of empty rows,
// which the text cannot hold.
std::string SistemaDeMatrixMarket(std::string_view bytes);

} // namespace kiv
