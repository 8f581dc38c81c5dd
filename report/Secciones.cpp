/*
 * Adds the lines that open a run or a subsystem and those that give its closing values; the
 * diagnosis takes its title rule from here too.
 */
#include "report/Secciones.h"

#include "report/TextosReporte.h"

#include <string>

namespace kiv {

namespace {

void EscribirRegla(Reporte& reporte)
{
    // Count first, then character: swapped, the arguments would still compile and give 61 ">"
    // signs.
    reporte.AgregarLinea(std::string(textos_reporte::kAnchoRegla, textos_reporte::kReglaSeccion));
}

} // namespace

void EscribirTituloCorrida(Reporte& reporte, std::string_view primera, std::string_view segunda)
{
    EscribirRegla(reporte);
    reporte.AgregarLinea(primera);
    // Appending an empty `segunda` would leave a blank line.
    if (!segunda.empty()) reporte.AgregarLinea(segunda);
}

void EscribirSubsistema(Reporte& reporte, std::int32_t numero)
{
    EscribirRegla(reporte);
    reporte.AgregarLinea(textos_reporte::kSubsistema + std::to_string(numero));
}

void EscribirArchivoDigrafo(Reporte& reporte, std::string_view ruta)
{
    reporte.AgregarLinea(textos_reporte::kArchivoDigrafo + std::string(ruta));
}

void EscribirMemoriaConsumida(Reporte& reporte, std::uint32_t bytes)
{
    reporte.AgregarLinea(textos_reporte::kMemoriaConsumida + std::to_string(bytes));
}

} // namespace kiv
