// Structural diagnosis: which functions and variables keep a system from
// being solvable one function for one variable.
//
// A maximum matching pairs as many functions with distinct variables of
// theirs as possible; its size is the structural rank. The coarse
// Dulmage-Mendelsohn decomposition then splits the system in three:
// - the over-determined part: the functions reached by alternating paths
//   (a variable of the function, then the function matched to it, and so
//   on) from the functions that no maximum matching can serve, with the
//   variables met on the way. It holds more functions than variables: some
//   of its equations are redundant or contradict the others.
// - the under-determined part: the variables reached the same way from the
//   variables left unmatched (a function holding the variable, then the
//   variable matched to it), with the functions met. It holds more
//   variables than functions: that many of them must be given as data.
// - the square part: the rest, matched function to variable.
// The parts do not depend on which maximum matching is taken (a function
// left unmatched by one matching is reached by an alternating path from one
// left unmatched by any other), so the diagnosis is the system's own.
#pragma once

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <vector>

namespace kiv {

// Function Ids and variable keys of one part, in ascending order (the order
// of the name lists).
struct TParteEstructural {
    std::vector<std::int32_t> funciones;
    std::vector<std::int32_t> variables;

    bool Vacia() const { return funciones.empty() && variables.empty(); }
    friend bool operator==(const TParteEstructural&, const TParteEstructural&) = default;
};

struct TDiagnostico {
    std::int32_t funciones = 0;
    std::int32_t variables = 0;
    std::int32_t rango = 0;
    TParteEstructural sobredeterminada;
    TParteEstructural subdeterminada;
    TParteEstructural cuadrada;

    std::int32_t GradosDeLibertad() const { return variables - rango; }
    // Every function paired with a variable and no variable left over.
    bool Regular() const { return sobredeterminada.Vacia() && subdeterminada.Vacia(); }
};

// The diagnosis of the whole matrix (rows are functions, keys variables).
// Near-linear in the entries on sparse models.
TDiagnostico DiagnosticarEstructura(const TMatriz& matriz);

// The same from a given maximum matching of `incidencia`'s rows to columns.
TDiagnostico DiagnosticarEstructura(const Incidencia& incidencia, const Emparejamiento& emparejamiento);

} // namespace kiv
