// Large equation systems for the ordering benchmarks, written in the input
// format of KIV. The same size and seed always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::generador {

enum class Forma {
    // A plant flowsheet: units in series, recycles, a few large coupled
    // sections and a few separate small plants. Square and structurally
    // nonsingular: equation i always uses variable i.
    Planta,
    // f_i uses x_i and x_{i+1 mod N}: one strongly coupled block of N.
    Anillo,
    // Hostile shapes, small files that once took minutes:
    // one function that uses N variables;
    FilaLarga,
    // f_i uses x and y_i: one variable in every function (N functions, N + 1
    // variables);
    VariableDensa,
    // f_i uses x_0 .. x_i: N blocks of one, every block before reaching every
    // block after it (N (N - 1) / 2 edges between blocks);
    TriangularDensa,
    // f_i uses v_i; the names of the functions all share one value of the
    // standard library's string hash, and so do those of the variables (as
    // loaded, with the blank before them).
    NombresQueChocan,
};

struct Sistema {
    std::vector<std::string> funciones;
    std::vector<std::string> variables;
    // Per function, the variables it uses (positions in `variables`), in the
    // order of its lines; no variable twice.
    std::vector<std::vector<std::int32_t>> usos;

    std::int64_t Incidencias() const;
};

// `ecuaciones` >= 1. The seed is not used by the ring.
Sistema Generar(Forma forma, std::int32_t ecuaciones, std::uint64_t semilla);

// The file's bytes: one block per function (its name, then "1 name" per
// variable), blocks separated by one empty line, CR LF line ends. Names are
// plain ASCII identifiers, so they are also Windows-1252.
std::string TextoDelSistema(const Sistema& sistema);

} // namespace kiv::generador
