// The report's lines of the ordering with the fewest iteration variables:
// each block torn, and the run's totals. They only append lines.
#pragma once

#include "core/ListaNombres.h"
#include "report/Reporte.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

// One block in the system's numbering (function positions, variable keys).
struct BloqueMIReporte {
    const std::vector<std::pair<std::int32_t, std::int32_t>>& pasos; // (function, variable), solving order
    const std::vector<std::int32_t>& iteracion;
    const std::vector<std::int32_t>& verificacion;
    std::int32_t cotaInferior;
    bool optimo;
};

// A rule of 62 "-", "Bloque <nombre>: <n> funciones" ("1 función"), then "Orden de
// resolución" with a line "<function> -> <variable>" per step, "Variables de
// iteración" and "Funciones de verificación" with a name a line (or "Ninguna."),
// and "Variables de iteración: I, cota inferior: L, óptimo" (or "sin probar
// óptimo"), then an empty line.
void EscribirBloqueMI(Reporte& reporte, std::string_view nombre, const BloqueMIReporte& bloque,
                      const TListaNombres& funciones, const TListaNombres& variables);

// A rule of 62 "=", "Total de variables de iteración: I", "Cota inferior
// probada: L", "Bloques con óptimo probado: P de B".
void EscribirTotalesMI(Reporte& reporte, std::int64_t iteraciones, std::int64_t cota, std::int64_t probados,
                       std::int64_t bloques);

} // namespace kiv
