// The figures of the loaded system and of its last completed run that an
// engineer would otherwise count in the report: the system's size, the
// structural diagnosis's counts, and the run's subsystems, blocks,
// iteration and decision variables.
#pragma once

#include "corrida/ResultadoCorrida.h"
#include "corrida/SistemaCargado.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

struct ResumenCorrida {
    MetodoCorrida metodo = MetodoCorrida::MD;
    std::int32_t subsistemas = 0;
    // MD: the square blocks, the functions of the largest, the blocks of one function.
    std::int32_t bloques = 0;
    std::int32_t bloqueMayor = 0;
    std::int32_t bloquesDeUnaFuncion = 0;
    // SH: the verification functions paired with iteration variables, and
    // the free variables left as data.
    std::int32_t variablesIteracion = 0;
    std::int32_t variablesDecision = 0;

    friend bool operator==(const ResumenCorrida&, const ResumenCorrida&) = default;
};

struct ResumenEstructura {
    std::int32_t funciones = 0;
    std::int32_t variables = 0;
    // The structural diagnosis.
    std::int32_t rango = 0;
    std::int32_t funcionesDeMas = 0; // in the over-determined part
    std::int32_t variablesLibres = 0; // in the under-determined part
    // The last run that completed on this system; none before.
    std::optional<ResumenCorrida> corrida;

    friend bool operator==(const ResumenEstructura&, const ResumenEstructura&) = default;
};

ResumenEstructura Resumir(const SistemaEcuaciones& sistema, const ResultadoCorrida* corrida);

// The summary as rows of a name and its figure, Windows-1252, in the order
// shown: the system, the diagnosis, then the run's (only its method's).
std::vector<std::pair<std::string, std::string>> FilasResumen(const ResumenEstructura& resumen);

} // namespace kiv
