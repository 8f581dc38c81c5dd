// What the commands found, as data: the names of the loaded lists
// (Windows-1252, as the report prints them) grouped as the report groups
// them. Filled only for a caller that asks for it (Comandos::AnotarResultados),
// such as the batch front end writing its results for other programs.
#pragma once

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

// One independent subsystem ordered by MD: its square blocks, each as
// "Matriz subsistema dependiente" lists it (rows, then its Columnas).
struct SubsistemaMD {
    std::vector<NombresParte> bloques;
};

struct AsignacionSH {
    std::string funcion;
    std::string variable;
};

// One independent subsystem ordered by SH, all in solution order: the rows of
// its MFX matrix, the functions set aside as verifications (each computes
// its "Ver" variable), the variables that iteration functions set, and the
// decision variables this subsystem added to the run's list.
struct SubsistemaSH {
    std::vector<AsignacionSH> asignaciones;
    std::vector<std::string> verificacion;
    std::vector<std::string> iteracion;
    std::vector<std::string> decision;
};

// An ordering's subsystems as far as the run got; `completo` once it
// completed.
template <typename Subsistema>
struct ResultadoOrdenacion {
    bool completo = false;
    std::vector<Subsistema> subsistemas;
};
using ResultadoMD = ResultadoOrdenacion<SubsistemaMD>;
using ResultadoSH = ResultadoOrdenacion<SubsistemaSH>;

// The last result of each command.
struct Resultados {
    std::optional<ResultadoDiagnostico> diagnostico;
    std::optional<ResultadoMD> md;
    std::optional<ResultadoSH> shIteracion;
    std::optional<ResultadoSH> shSubsistemas;
};

} // namespace kiv
