/*
 * Condenses a loaded system and, when there is one, its last completed run into a few counts, then
 * lays them out as label and value rows for display. Resumir diagnoses the incidence matrix and
 * adds the run's totals; FilasResumen only formats what Resumir left, so the presence of the run's
 * summary decides which rows follow the five structural ones.
 */
#include "app/Resumen.h"

#include "analysis/DiagnosticoEstructural.h"

#include <algorithm>

namespace kiv {

namespace {

// Adds up both kinds of record without asking for the method: MD's subsystems hold blocks and no
// assignments, SH's the reverse, so the absent kind adds nothing.
ResumenCorrida ResumirCorrida(const ResultadoCorrida& corrida)
{
    ResumenCorrida r;
    r.metodo = corrida.metodo;
    r.subsistemas = static_cast<std::int32_t>(corrida.subsistemas.size());
    for (const SubsistemaCorrida& s : corrida.subsistemas) {
        for (const BloqueCorrida& b : s.bloques) {
            const auto tamano = static_cast<std::int32_t>(b.funciones.size());
            ++r.bloques;
            // A block's size is its number of functions: sizes 1, 3 and 1 give 3 blocks, a largest
            // of 3 and 2 of one function.
            r.bloqueMayor = std::max(r.bloqueMayor, tamano);
            if (tamano == 1) ++r.bloquesDeUnaFuncion;
        }
        r.variablesIteracion += static_cast<std::int32_t>(
            std::count_if(s.asignaciones.begin(), s.asignaciones.end(),
                          [](const AsignacionCorrida& a) { return a.tipo == AsignacionCorrida::Tipo::Iteracion; }));
        r.variablesDecision += static_cast<std::int32_t>(s.variablesDecision.size());
    }
    return r;
}

const char* NombreMetodo(MetodoCorrida metodo)
{
    switch (metodo) {
    case MetodoCorrida::MD: return "Matriz Diagonalizada (MD)";
    case MetodoCorrida::SHIteracion:
        return "Selecci\xF3n Heur\xED"
               "stica (SH), Iteraci\xF3n";
    case MetodoCorrida::SHSubsistemas:
        return "Selecci\xF3n Heur\xED"
               "stica (SH), Subsistemas";
    }
    return "";
}

} // namespace

ResumenEstructura Resumir(const SistemaEcuaciones& sistema, const ResultadoCorrida* corrida)
{
    // Diagnosed afresh from the incidence matrix, so the structural figures need no run.
    const TDiagnostico d = DiagnosticarEstructura(sistema.MatrizIncidencia);
    ResumenEstructura r;
    r.funciones = d.funciones;
    r.variables = d.variables;
    r.rango = d.rango;
    // The over-determined part holds as many functions too many as it has
    // functions beyond its variables; the under-determined part as many
    // free variables as it has variables beyond its functions.
    r.funcionesDeMas =
        static_cast<std::int32_t>(d.sobredeterminada.funciones.size() - d.sobredeterminada.variables.size());
    r.variablesLibres =
        static_cast<std::int32_t>(d.subdeterminada.variables.size() - d.subdeterminada.funciones.size());
    // A null or stopped run leaves `r.corrida` empty, so partial counts are not shown as a result.
    if (corrida != nullptr && corrida->completo) r.corrida = ResumirCorrida(*corrida);
    return r;
}

std::vector<std::pair<std::string, std::string>> FilasResumen(const ResumenEstructura& r)
{
    const auto numero = [](std::int32_t n) { return std::to_string(n); };
    std::vector<std::pair<std::string, std::string>> filas = {
        {"Funciones", numero(r.funciones)},
        {"Variables", numero(r.variables)},
        {"Rango estructural", numero(r.rango)},
        {"Funciones de m\xE1s (parte sobredeterminada)", numero(r.funcionesDeMas)},
        {"Variables libres (parte subdeterminada)", numero(r.variablesLibres)},
    };
    // Returns with six rows, before the summary is dereferenced below.
    if (!r.corrida) {
        filas.emplace_back("\xDAltima ordenaci\xF3n", "ninguna completa");
        return filas;
    }
    const ResumenCorrida& c = *r.corrida;
    filas.emplace_back("\xDAltima ordenaci\xF3n", NombreMetodo(c.metodo));
    filas.emplace_back("Subsistemas independientes", numero(c.subsistemas));
    if (c.metodo == MetodoCorrida::MD) {
        filas.emplace_back("Bloques", numero(c.bloques));
        filas.emplace_back("Funciones del bloque mayor", numero(c.bloqueMayor));
        filas.emplace_back("Bloques de una funci\xF3n", numero(c.bloquesDeUnaFuncion));
    } else {
        filas.emplace_back("Variables de iteraci\xF3n", numero(c.variablesIteracion));
        filas.emplace_back("Variables de decisi\xF3n", numero(c.variablesDecision));
    }
    return filas;
}

} // namespace kiv
