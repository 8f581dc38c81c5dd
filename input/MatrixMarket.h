// Matrix Market coordinate files as equation systems: the sparsity pattern
// of a Jacobian, as many solvers and collections write it.
//
// Row i is the function "f<i>" and column j the variable "x<j>" (both
// counted from 1; as in any system text, the variable's name is what follows
// the number, blank included: " x<j>"), each incidence with the number 1; explicit zeros are
// incidences too, and an entry given twice counts once. Fields "pattern",
// "real" and "integer" are read; "symmetric" files are mirrored. The file's
// rows become the blocks of an equivalent system text, rows in ascending
// order and each row's columns in ascending order; a row without entries
// has no variables to hold and is left out.
#pragma once

#include "core/Excepciones.h"

#include <string>
#include <string_view>

namespace kiv {

// A malformed header, size line or entry; the message names the line.
class EMatrixMarket : public Exception {
public:
    using Exception::Exception;
};

// True when the bytes begin with the Matrix Market banner.
bool EsMatrixMarket(std::string_view bytes);

// The system text (Windows-1252, CR LF) equivalent to a Matrix Market file.
std::string SistemaDeMatrixMarket(std::string_view bytes);

} // namespace kiv
