// The report's section of the structural diagnosis. It only appends lines;
// the names come in the order they are to be listed.
#pragma once

#include "report/Reporte.h"

#include <cstdint>
#include <span>
#include <string>

namespace kiv {

enum class ParteDiagnostico { Sobredeterminada, Subdeterminada, Cuadrada };

// A rule of 62 "=", "Diagnóstico estructural", then
// "Rango estructural: <rango> de <funciones> funciones y <variables> variables".
void EscribirTituloDiagnostico(Reporte& reporte, std::int32_t rango, std::int32_t funciones, std::int32_t variables);

// An empty line; the part's heading with its size ("Parte sobredeterminada: 3
// funciones y 2 variables"); one sentence saying what the part asks of the
// engineer, with how many equations to remove or correct (over-determined:
// functions less variables) or how many variables to fix as data
// (under-determined: variables less functions); then "Funciones" and
// "Variables", each followed by its names, one a line.
void EscribirParteDiagnostico(Reporte& reporte, ParteDiagnostico parte, std::span<const std::string> funciones,
                              std::span<const std::string> variables);

// "El sistema es cuadrado y estructuralmente regular: ..." in one line.
void EscribirSistemaRegular(Reporte& reporte);

// After a load that failed, right below the title: one line saying that only
// the `funciones` read before the error are diagnosed; with none, a second
// line saying there is nothing to diagnose.
void EscribirCargaFallida(Reporte& reporte, std::int32_t funciones);
// What was read before a failed load has no structural fault: said without
// calling the system regular.
void EscribirLeidoSinDefectos(Reporte& reporte);

} // namespace kiv
