/*
 * Turns the forts and requirements into a 0/1 covering program, has CBC solve it within a node
 * limit, and translates the answer back to variable numbers. Armar lays the sets out by column,
 * leaving out variables that no set holds, and its column-to-variable table is what later decodes
 * the solution. The result carries a set only when one smaller than `menosDe` was found, and a
 * lower bound in either case, weaker when the search stops early.
 */
#include "ordering/CoberturaFortalezas.h"

#include <Cbc_C_Interface.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// Lets the unique_ptr free the CBC model on every way out of the function.
struct BorrarModelo {
    void operator()(Cbc_Model* modelo) const { Cbc_deleteModel(modelo); }
};
using Modelo = std::unique_ptr<Cbc_Model, BorrarModelo>;

// The program in column form over the variables that some fort holds: the
// others never help to meet a fort.
struct Programa {
    // Filled in ascending variable order, which is why the chosen variables come out ascending.
    std::vector<std::int32_t> variableDe; // column -> variable
    // One entry more than there are columns; the last is the total number of entries.
    std::vector<int> inicio; // column starts
    std::vector<int> filas;
    std::int64_t entradas = 0;
};

// The rows: the forts, then the sets of the requirements.
Programa Armar(std::int32_t variables, const std::vector<const std::vector<std::int32_t>*>& conjuntos)
{
    Programa p;
    // Counting first fixes where each column starts before any row is written. Sets {0, 2} and {2}
    // over three variables give counts 1, 0, 2, columns for variables 0 and 2, starts 0, 1, 3 and
    // rows 0, 0, 1.
    std::vector<std::int32_t> cuenta(U(variables), 0);
    for (const auto* conjunto : conjuntos)
        for (const std::int32_t v : *conjunto) ++cuenta[U(v)];
    std::vector<std::int32_t> columna(U(variables), -1);
    p.inicio.push_back(0);
    for (std::int32_t v = 0; v < variables; ++v) {
        if (cuenta[U(v)] == 0) continue;
        columna[U(v)] = static_cast<std::int32_t>(p.variableDe.size());
        p.variableDe.push_back(v);
        p.inicio.push_back(p.inicio.back() + cuenta[U(v)]);
    }
    p.filas.resize(U(p.inicio.back()));
    // The next free slot of each column, moved on as rows are written; the starts themselves must
    // stay unchanged for the solver.
    std::vector<int> siguiente(p.inicio.begin(), p.inicio.end() - 1);
    for (std::size_t k = 0; k < conjuntos.size(); ++k)
        for (const std::int32_t v : *conjuntos[k]) p.filas[U(siguiente[U(columna[U(v)])]++)] = static_cast<int>(k);
    p.entradas = static_cast<std::int64_t>(p.filas.size());
    return p;
}

} // namespace

CoberturaFortalezas CubrirFortalezas(std::int32_t variables, const std::vector<std::vector<std::int32_t>>& fortalezas,
                                     std::int32_t menosDe, std::int32_t nodos, const std::vector<Exigencia>& exigencias)
{
    CoberturaFortalezas resultado;
    const bool sinFilas = fortalezas.empty() && exigencias.empty();
    if (sinFilas || menosDe <= 1) {
        // No variable meets them all, or only no variable would do.
        resultado.hallada = sinFilas && menosDe > 0;
        resultado.terminada = true;
        // With rows to meet and `menosDe` 1, only the empty set would be small enough and it meets
        // no fort, so the bound is 1.
        resultado.cota = sinFilas ? 0 : menosDe;
        return resultado;
    }
    std::vector<const std::vector<std::int32_t>*> conjuntos;
    std::vector<double> minimo;
    // The sets are held by pointer, not copied; a set and its minimum share an index, which is
    // also the row number.
    for (const auto& fortaleza : fortalezas) conjuntos.push_back(&fortaleza), minimo.push_back(1.0);
    for (const auto& exigencia : exigencias)
        conjuntos.push_back(&exigencia.variables), minimo.push_back(exigencia.minimo);
    const Programa p = Armar(variables, conjuntos);
    const auto columnas = static_cast<int>(p.variableDe.size());
    const auto filas = static_cast<int>(conjuntos.size());
    // Every cost is 1, so the objective is the number of variables chosen.
    const std::vector<double> unos(p.filas.size(), 1.0), ceros(U(columnas), 0.0), costo(U(columnas), 1.0);
    const std::vector<double> topes(U(columnas), 1.0), maximo(U(filas), std::numeric_limits<double>::infinity());
    Modelo modelo(Cbc_newModel());
    Cbc_loadProblem(modelo.get(), columnas, filas, p.inicio.data(), p.filas.data(), unos.data(), ceros.data(),
                    topes.data(), costo.data(), minimo.data(), maximo.data());
    // Without whole values, forts {0, 1}, {1, 2} and {0, 2} would be met by half of each variable
    // at cost 1.5, while a real set needs 2.
    for (int c = 0; c < columnas; ++c) Cbc_setInteger(modelo.get(), c);
    Cbc_setLogLevel(modelo.get(), 0);
    Cbc_setParameter(modelo.get(), "heuristicsOnOff", "off");
    Cbc_setParameter(modelo.get(), "preprocess", "off");
    Cbc_setParameter(modelo.get(), "cutsOnOff", "off");
    Cbc_setMaximumNodes(modelo.get(), nodos);
    // Only sets of at most menosDe - 1 variables are of use.
    Cbc_setCutoff(modelo.get(), menosDe - 0.5);
    Cbc_solve(modelo.get());

    // Each simplex iteration and each node reads the whole program, at
    // several times the cost of an entry visited by a propagation.
    resultado.trabajo =
        8 * p.entradas *
        (1 + Cbc_getNodeCount(modelo.get()) + static_cast<std::int64_t>(Cbc_getIterationCount(modelo.get())));
    const double* solucion = Cbc_bestSolution(modelo.get());
    // Sizes are whole, so the half separates them: for `menosDe` 5 a set of 4 passes the 4.5 limit
    // and one of 5 does not.
    resultado.hallada = solucion != nullptr && Cbc_getObjValue(modelo.get()) < menosDe - 0.5;
    if (resultado.hallada)
        for (int c = 0; c < columnas; ++c)
            if (solucion[c] > 0.5) resultado.elegidas.push_back(p.variableDe[U(c)]);
    // Under the cutoff, infeasible means that no set smaller than `menosDe` exists, so that size
    // becomes the bound. A search ended by the node limit proves neither and goes to the branch
    // below.
    if (Cbc_isProvenOptimal(modelo.get()) || Cbc_isProvenInfeasible(modelo.get())) {
        resultado.terminada = true;
        resultado.cota = resultado.hallada ? static_cast<std::int32_t>(resultado.elegidas.size()) : menosDe;
    } else {
        const double posible = Cbc_getBestPossibleObjValue(modelo.get());
        // The solver's bound may be fractional, but sizes are whole, so it rounds up: 6.2 gives 7.
        // The small subtraction keeps a rounding error such as 7.0000001 from becoming 8. Nothing
        // above `menosDe` is reported, because sets of that size or more were cut off and not
        // searched.
        resultado.cota = posible > menosDe
                             ? menosDe
                             : std::max<std::int32_t>(0, static_cast<std::int32_t>(std::ceil(posible - 1e-6)));
    }
    return resultado;
}

} // namespace kiv
