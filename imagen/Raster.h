// The matrix picture drawn into pixels by density: each pixel aggregates the
// cells it covers, so that a 100,000 x 100,000 matrix fits a screen and a
// 5 x 5 one shows each cell as a square. The work is one pass over the
// marks plus one over the pixels, whatever the zoom.
#pragma once

#include "imagen/DibujoMatriz.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiv {

struct Color {
    std::uint8_t r, g, b;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colores {
inline constexpr Color kFondo{255, 255, 255};
inline constexpr std::array<Color, kNumClasesMarca> kMarca{{
    {0, 0, 0}, // Incidencia
    {0, 150, 60}, // Decision
    {30, 90, 220}, // Iteracion
    {235, 120, 0}, // Verificacion
}};
inline constexpr Color kBloque{215, 25, 25};
inline constexpr Color kSubsistema{150, 175, 215};
inline constexpr Color kTexto{0, 0, 0};
} // namespace colores

// RGB pixels, row after row from the top.
struct Raster {
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
    std::vector<std::uint8_t> rgb;

    Raster(std::int32_t ancho_, std::int32_t alto_, Color fondo = colores::kFondo);
    Color Pixel(std::int32_t x, std::int32_t y) const;
    void Pintar(std::int32_t x, std::int32_t y, Color color);
    // Fills [x0, x1) x [y0, y1), clipped to the raster.
    void Rellenar(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Color color);
};

// The part of the matrix shown: rows [fila0, fila1) and columns
// [columna0, columna1), in cells; fractions allowed (a zoomed view).
struct Encuadre {
    double fila0 = 0, columna0 = 0, fila1 = 0, columna1 = 0;
};

// The whole matrix.
Encuadre EncuadreCompleto(const DibujoMatriz& dibujo);

// Draws the framed part into `ancho` x `alto` pixels: subsystem boundaries,
// then the marks by density, then the outlines of the blocks. An outline or a
// boundary narrower than a few pixels is left out, where it would only hide
// the marks.
Raster Rasterizar(const DibujoMatriz& dibujo, const Encuadre& encuadre, std::int32_t ancho, std::int32_t alto);

// The pixel size of the whole picture as the exports draw it: cells of the
// same whole number of pixels, at most `lado` pixels on the longer side;
// a matrix with more cells than that is drawn by density at `lado`.
struct Tamano {
    std::int32_t ancho, alto;
};
Tamano TamanoCompleto(const DibujoMatriz& dibujo, std::int32_t lado = 1200);

} // namespace kiv
