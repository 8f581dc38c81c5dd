// The matrix picture as the exports write it: a title with the matrix's
// size, the picture of the whole matrix in a thin frame, and a legend of the
// colours that occur in it.
#pragma once

#include "imagen/DibujoMatriz.h"
#include "imagen/Raster.h"

#include <string>
#include <vector>

namespace kiv {

// One line of the legend: how its sample is drawn and its text (Windows-1252).
struct EntradaLeyenda {
    enum class Muestra { Relleno, Contorno, Linea };
    Muestra muestra;
    Color color;
    std::string texto;
};
std::vector<EntradaLeyenda> Leyenda(const DibujoMatriz& dibujo);

// "Orden MD, 479 funciones x 479 variables"
std::string Rotulo(const DibujoMatriz& dibujo);

// Where the picture of the matrix stands in the composed raster (and in the
// SVG): its top left pixel and its size.
struct Situacion {
    std::int32_t x, y;
    Tamano tamano;
};
Situacion SituacionImagen(const DibujoMatriz& dibujo);

// Title, picture and legend in one raster, for PNG.
Raster ComponerMatriz(const DibujoMatriz& dibujo);

// The same as SVG text: the picture embedded as PNG, title and legend as
// text.
std::string SvgMatriz(const DibujoMatriz& dibujo);

} // namespace kiv
