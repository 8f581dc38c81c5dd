// The report's section lines: what opens a run and each of its subsystems,
// and what closes a completed run. They only append lines.
#pragma once

#include "report/Reporte.h"

#include <cstdint>
#include <string_view>

namespace kiv {

// A rule of 62 "=", then the title's one or two lines (`segunda` empty: one).
void EscribirTituloCorrida(Reporte& reporte, std::string_view primera, std::string_view segunda = {});
// A rule of 62 "=", then "Subsistema independiente N°: <numero>".
void EscribirSubsistema(Reporte& reporte, std::int32_t numero);
// "Archivo de digrafo: <ruta>".
void EscribirArchivoDigrafo(Reporte& reporte, std::string_view ruta);
// "Memoria consumida: <bytes>".
void EscribirMemoriaConsumida(Reporte& reporte, std::uint32_t bytes);

} // namespace kiv
