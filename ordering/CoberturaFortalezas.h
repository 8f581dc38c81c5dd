// The smallest set of variables that meets every fort of a list, as an
// integer program solved by branch and cut (COIN-OR CBC): one 0/1 column per
// variable, one covering row per fort. Only a set smaller than a given size
// is asked for, so that a search that finds none proves that size the least.
#pragma once

#include <cstdint>
#include <vector>

namespace kiv {

// A set of variables of which every tear set holds at least `minimo`.
struct Exigencia {
    std::vector<std::int32_t> variables;
    std::int32_t minimo = 1;
};

struct CoberturaFortalezas {
    // Whether a set meeting every fort with fewer than `menosDe` variables
    // was found, and the set, ascending.
    bool hallada = false;
    std::vector<std::int32_t> elegidas;
    // No set meeting every fort has fewer variables.
    std::int32_t cota = 0;
    // The search finished: `elegidas` is a smallest set, or none smaller than
    // `menosDe` exists (then cota == menosDe).
    bool terminada = false;
    // Units of work spent: entries of the forts times the nodes searched,
    // plus the simplex iterations times the forts.
    std::int64_t trabajo = 0;
};

// Searches at most `nodos` nodes of the branch and cut. The variables are
// 0 .. variables-1; each fort is non-empty. `exigencias` add rows that ask
// for more than one variable of a set. The same forts give the same result
// on any machine (one thread, no time limit).
CoberturaFortalezas CubrirFortalezas(std::int32_t variables, const std::vector<std::vector<std::int32_t>>& fortalezas,
                                     std::int32_t menosDe, std::int32_t nodos,
                                     const std::vector<Exigencia>& exigencias = {});

} // namespace kiv
