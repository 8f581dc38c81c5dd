// What an ordering run found, kept as data once the run completes, for the
// pictures of the structure: the order of the functions and variables, the
// blocks or the heuristic's pairs, and the block graph that the run wrote to
// its digraph file. Functions and variables are positions in the loaded
// lists (`Funciones`, `Variables`); positions from the lists' counts on are
// the names the heuristic added during the run (Ver0, ItVer0...), kept here
// because the run takes them out of the lists when it completes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

class TListaNombres;
class TMatriz;

enum class MetodoCorrida { MD, SHIteracion, SHSubsistemas, MI };

// A square block of the ordering by diagonalized matrix: its functions in
// the ordered matrix's order, its variables in the order the block search
// listed them.
struct BloqueCorrida {
    std::vector<std::int32_t> funciones;
    std::vector<std::int32_t> variables;
};

// A block of the ordering with the fewest iteration variables: the
// functions in solving order with the variable each computes, the iteration
// variables and the verification functions. Its BloqueCorrida lists the
// solved functions then the verification ones, and the computed variables
// then the iteration ones, so that a picture of it is lower triangular with
// a border.
struct DesgarroCorrida {
    std::vector<std::pair<std::int32_t, std::int32_t>> pasos; // (function, variable)
    std::vector<std::int32_t> iteracion;
    std::vector<std::int32_t> verificacion;
    std::int32_t cotaInferior = 0;
    bool optimo = false;
};

// One row of an MFX matrix: a function with the variable it computes.
struct AsignacionCorrida {
    enum class Tipo {
        Salida, // a function of the system computing one of its variables
        Verificacion, // a function set aside, paired with its new Ver variable
        Iteracion, // a new It function setting an iteration variable
    };
    std::int32_t funcion;
    std::int32_t variable;
    Tipo tipo;
};

// One subsystem's part of the digraph: its node names (as the file writes
// them) in order of first appearance, and its edges as positions in `nodos`,
// in the file's order. A subsystem without edges has its one lone node.
struct GrafoSubsistema {
    std::vector<std::string> nodos;
    std::vector<std::pair<std::int32_t, std::int32_t>> aristas;
};

struct SubsistemaCorrida {
    std::vector<BloqueCorrida> bloques; // MD, MI
    std::vector<DesgarroCorrida> desgarros; // MI, one per block
    std::vector<AsignacionCorrida> asignaciones; // SH, in MFX order
    std::vector<std::int32_t> variablesDecision; // SH: the free variables it left
    GrafoSubsistema grafo;
};

struct ResultadoCorrida {
    MetodoCorrida metodo = MetodoCorrida::MD;
    // The loaded lists' counts when the run started: positions from these on
    // are names the run added. (A run that stops leaves its names in the
    // lists.)
    std::int32_t funcionesCargadas = 0;
    std::int32_t variablesCargadas = 0;
    // The subsystems as far as the run got, each as its listings show it;
    // `completo` once the run completed.
    bool completo = false;
    std::vector<SubsistemaCorrida> subsistemas;
    // SH: the names the run added beyond the loaded lists, in position order,
    // and the iteration functions' rows (Id, then its variables).
    std::vector<std::string> funcionesAgregadas;
    std::vector<std::string> variablesAgregadas;
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> filasAgregadas;
};

// A function's or a variable's name by position: the loaded list's, or the
// one the run added; empty for a position that is neither.
std::string NombreFuncion(const ResultadoCorrida& corrida, const TListaNombres& funciones, std::int32_t id);
std::string NombreVariable(const ResultadoCorrida& corrida, const TListaNombres& variables, std::int32_t id);

// The graph that EscribirDigrafo writes for `adyacencia`: the same nodes and
// edges, in the same order.
GrafoSubsistema GrafoDeAdyacencia(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres);

} // namespace kiv
