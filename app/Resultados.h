// What the commands found, as data, for a caller that asks for it
// (Comandos::AnotarResultados), such as the batch front end writing its
// results for other programs. The diagnosis as names of the loaded lists
// (Windows-1252, as the report prints them) grouped as the report groups
// them; each ordering as the record of its last run (ResultadoCorrida),
// complete or as far as it got.
#pragma once

#include "corrida/ResultadoCorrida.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv {

// Function and variable names, each in the order the report lists them.
struct NombresParte {
    std::vector<std::string> funciones;
    std::vector<std::string> variables;
};

struct ResultadoDiagnostico {
    std::int32_t rango = 0;
    std::int32_t gradosDeLibertad = 0;
    NombresParte sobredeterminada;
    NombresParte subdeterminada;
    NombresParte cuadrada;
};

// The last result of each command.
struct Resultados {
    std::optional<ResultadoDiagnostico> diagnostico;
    std::optional<ResultadoCorrida> md;
    std::optional<ResultadoCorrida> shIteracion;
    std::optional<ResultadoCorrida> shSubsistemas;
    std::optional<ResultadoCorrida> mi;
};

} // namespace kiv
