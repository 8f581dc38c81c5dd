/*
 * Writes each torn block as a self-contained run of lines, and the totals under a rule of their
 * own. Blocks carry only numbers, which index the name lists passed beside them. Totals are
 * printed as received, not summed from the blocks written before.
 */
#include "report/SeccionMI.h"

#include "report/TextosReporte.h"

#include <string>

namespace kiv {

namespace {

// Each position must be a valid index in `nombres`, so the caller pairs variable keys with
// variable names and function positions with function names.
void ListarNombres(Reporte& reporte, const char* titulo, const std::vector<std::int32_t>& posiciones,
                   const TListaNombres& nombres)
{
    reporte.AgregarLinea(titulo);
    if (posiciones.empty()) reporte.AgregarLinea(textos_reporte::kNinguna);
    for (const std::int32_t p : posiciones) reporte.AgregarLinea(nombres[p]);
}

} // namespace

void EscribirBloqueMI(Reporte& reporte, std::string_view nombre, const BloqueMIReporte& bloque,
                      const TListaNombres& funciones, const TListaNombres& variables)
{
    using namespace textos_reporte;
    reporte.AgregarLinea(std::string(kAnchoRegla, kReglaMatriz));
    // A function either computes a variable in a step or is left as a check, so the two sizes add
    // up to the block's functions: 5 steps and 2 checks give 7.
    const std::size_t n = bloque.pasos.size() + bloque.verificacion.size();
    reporte.AgregarLinea(kBloqueMI + std::string(nombre) + ": " + std::to_string(n) +
                         (n == 1 ? kFuncionMI : kFuncionesMI));
    reporte.AgregarLinea(kOrdenResolucion);
    for (const auto& [f, v] : bloque.pasos) reporte.AgregarLinea(funciones[f] + " -> " + variables[v]);
    ListarNombres(reporte, kVariablesIteracion, bloque.iteracion, variables);
    ListarNombres(reporte, kFuncionesVerificacion, bloque.verificacion, funciones);
    // The count is that of the names listed above; `optimo` is printed as given, not worked out
    // from the bound.
    reporte.AgregarLinea(kVariablesIteracion + std::string(": ") + std::to_string(bloque.iteracion.size()) +
                         kCotaInferior + std::to_string(bloque.cotaInferior) +
                         (bloque.optimo ? kOptimo : kSinProbarOptimo));
    reporte.AgregarLinea("");
}

void EscribirTotalesMI(Reporte& reporte, std::int64_t iteraciones, std::int64_t cota, std::int64_t probados,
                       std::int64_t bloques)
{
    using namespace textos_reporte;
    reporte.AgregarLinea(std::string(kAnchoRegla, kReglaSeccion));
    reporte.AgregarLinea(kTotalIteracion + std::to_string(iteraciones));
    reporte.AgregarLinea(kCotaProbada + std::to_string(cota));
    reporte.AgregarLinea(kBloquesProbados + std::to_string(probados) + kRangoDe + std::to_string(bloques));
}

} // namespace kiv
