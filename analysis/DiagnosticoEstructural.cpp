/*
 * Splits a system into three parts by walking alternating paths from what a maximum matching
 * leaves unpaired. Rows and columns start as square; one pass spreads marks from unmatched rows,
 * another from unmatched columns, and what neither reaches stays square. The marks are then turned
 * into function Ids and variable keys, sorted within each part. The matching must be maximum: both
 * passes index with the partner of what they reach without checking for -1.
 */
#include "analysis/DiagnosticoEstructural.h"

#include <algorithm>
#include <utility>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// The original key of a renumbered column.
std::int32_t ClaveDeColumna(const Incidencia& inc, std::int32_t columna)
{
    // Any entry of the column carries its key, so the first will do; the column must have one.
    // Entries are numbered across the whole incidence, so the row's start is subtracted: entry 14
    // in a row starting at 12 is its element 2.
    const std::int32_t entrada = inc.EntradasDeColumna(columna).front();
    const std::int32_t fila = inc.FilaDeEntrada(entrada);
    return inc.Elementos(fila)[U(entrada - inc.Inicio(fila))].Clave;
}

enum class Parte : std::int8_t { Cuadrada, Sobredeterminada, Subdeterminada };

struct Marcas {
    std::vector<Parte> fila;
    std::vector<Parte> columna;
};

// From the unmatched rows: a row's columns, then the rows matched to them.
void MarcarSobredeterminada(const Incidencia& inc, const Emparejamiento& e, Marcas& marcas)
{
    // Rows are marked before they are pushed, so each enters the stack once at most and the walk
    // ends. Two functions that hold only variable 5 show it: the unmatched one marks the column,
    // the column brings in the other function, and the part has two functions for one variable.
    std::vector<std::int32_t> pendientes;
    for (std::int32_t f = 0; f < inc.NumFilas(); ++f) {
        if (e.columnaDeFila[U(f)] >= 0) continue;
        marcas.fila[U(f)] = Parte::Sobredeterminada;
        pendientes.push_back(f);
    }
    while (!pendientes.empty()) {
        const std::int32_t f = pendientes.back();
        pendientes.pop_back();
        for (const std::int32_t c : inc.Columnas(f)) {
            if (marcas.columna[U(c)] == Parte::Sobredeterminada) continue;
            marcas.columna[U(c)] = Parte::Sobredeterminada;
            // Matched, or the matching would not be maximum.
            const std::int32_t g = e.filaDeColumna[U(c)];
            if (marcas.fila[U(g)] == Parte::Sobredeterminada) continue;
            marcas.fila[U(g)] = Parte::Sobredeterminada;
            pendientes.push_back(g);
        }
    }
}

// From the unmatched columns: the rows holding a column, then the columns
// matched to them.
void MarcarSubdeterminada(const Incidencia& inc, const Emparejamiento& e, Marcas& marcas)
{
    std::vector<std::int32_t> pendientes;
    for (std::int32_t c = 0; c < inc.NumColumnas(); ++c) {
        if (e.filaDeColumna[U(c)] >= 0) continue;
        marcas.columna[U(c)] = Parte::Subdeterminada;
        pendientes.push_back(c);
    }
    while (!pendientes.empty()) {
        const std::int32_t c = pendientes.back();
        pendientes.pop_back();
        for (const std::int32_t f : inc.FilasDeColumna(c)) {
            if (marcas.fila[U(f)] == Parte::Subdeterminada) continue;
            marcas.fila[U(f)] = Parte::Subdeterminada;
            // Matched for the same reason as in the other pass: an unmatched row reached from an
            // unmatched column would complete an augmenting path. A function on variables 3 and 4,
            // matched to 3, is reached from 4 and brings 3 in.
            const std::int32_t d = e.columnaDeFila[U(f)];
            if (marcas.columna[U(d)] == Parte::Subdeterminada) continue;
            marcas.columna[U(d)] = Parte::Subdeterminada;
            pendientes.push_back(d);
        }
    }
}

TParteEstructural& ParteDe(TDiagnostico& d, Parte parte)
{
    switch (parte) {
    case Parte::Sobredeterminada: return d.sobredeterminada;
    case Parte::Subdeterminada: return d.subdeterminada;
    default: return d.cuadrada;
    }
}

} // namespace

TDiagnostico DiagnosticarEstructura(const Incidencia& inc, const Emparejamiento& e)
{
    Marcas marcas{std::vector<Parte>(U(inc.NumFilas()), Parte::Cuadrada),
                  std::vector<Parte>(U(inc.NumColumnas()), Parte::Cuadrada)};
    // The order of the passes does not matter with a maximum matching: a row or column reached by
    // both would join an unmatched row to an unmatched column, and the matching could grow.
    MarcarSobredeterminada(inc, e, marcas);
    MarcarSubdeterminada(inc, e, marcas);

    TDiagnostico d;
    d.funciones = inc.NumFilas();
    d.variables = inc.NumColumnas();
    d.rango = e.emparejadas;
    for (std::int32_t f = 0; f < inc.NumFilas(); ++f) ParteDe(d, marcas.fila[U(f)]).funciones.push_back(inc.Id(f));
    for (std::int32_t c = 0; c < inc.NumColumnas(); ++c)
        ParteDe(d, marcas.columna[U(c)]).variables.push_back(ClaveDeColumna(inc, c));
    // Rows and columns were visited by position, which need not follow Ids or keys, hence the
    // sort.
    for (TParteEstructural* parte : {&d.sobredeterminada, &d.subdeterminada, &d.cuadrada}) {
        std::ranges::sort(parte->funciones);
        std::ranges::sort(parte->variables);
    }
    return d;
}

TDiagnostico DiagnosticarEstructura(const TMatriz& matriz)
{
    const Incidencia incidencia(matriz);
    return DiagnosticarEstructura(incidencia, EmparejarFilas(incidencia));
}

} // namespace kiv
