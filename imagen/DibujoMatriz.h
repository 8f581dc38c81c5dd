// The matrix picture as data: every incidence of the loaded system placed at
// its row and column in the order being shown, the rectangles of the blocks,
// the boundaries of the subsystems and the names of both axes. It copies
// what it needs, so it outlives the loaded system (Save's dialog releases it)
// and can be drawn again at any zoom.
#pragma once

#include "corrida/ResultadoCorrida.h"
#include "corrida/SistemaCargado.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv {

// How a mark is coloured; a pixel that covers marks of several classes takes
// the colour of the highest.
enum class ClaseMarca : std::uint8_t {
    Incidencia, // a function uses a variable
    Decision, // the incidence of a decision variable
    Iteracion, // SH: an iteration function with the variable it sets; MI: an iteration variable's incidence
    Verificacion, // SH: a function set aside with its verification variable; MI: a verification function's incidence
};
constexpr int kNumClasesMarca = 4;

struct Marca {
    std::int32_t fila;
    std::int32_t columna;
    ClaseMarca clase;
};

// Rows [fila, fila + filas) by columns [columna, columna + columnas).
struct Rectangulo {
    std::int32_t fila;
    std::int32_t columna;
    std::int32_t filas;
    std::int32_t columnas;
};

struct DibujoMatriz {
    // "Orden de carga", "Orden MD"...: Windows-1252, as the window's texts.
    std::string titulo;
    std::int32_t filas = 0;
    std::int32_t columnas = 0;
    std::vector<Marca> marcas;
    std::vector<Rectangulo> bloques;
    std::vector<Rectangulo> subsistemas;
    // Windows-1252 names, by position in the picture.
    std::vector<std::string> nombresFilas;
    std::vector<std::string> nombresColumnas;
    // The classes that occur, for the legend.
    bool clases[kNumClasesMarca] = {};
};

// The loaded system in load order: functions as the file gives them,
// variables in order of first use. No blocks, one subsystem.
DibujoMatriz DibujoEnOrdenDeCarga(const SistemaEcuaciones& sistema);

// The loaded system in a completed run's order: subsystem after subsystem;
// MD block after block, each outlined; MI as MD, each block bordered lower
// triangular (solved functions then verification ones, computed variables
// then iteration ones, as the run records them), its border's marks in
// their classes; SH in MFX order with each
// subsystem's decision variables after its computed ones, the iteration
// functions and verification variables that the run added in their places.
// Functions or variables the run did not place (none, for a completed run)
// go last.
DibujoMatriz DibujoDeCorrida(const SistemaEcuaciones& sistema, const ResultadoCorrida& corrida);

// The picture of the state after the last command: the run's order when an
// ordering completed since the last Open, load order otherwise.
inline DibujoMatriz DibujarMatriz(const SistemaEcuaciones& sistema, const ResultadoCorrida* corrida)
{
    return corrida != nullptr ? DibujoDeCorrida(sistema, *corrida) : DibujoEnOrdenDeCarga(sistema);
}

} // namespace kiv
