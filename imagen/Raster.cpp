/*
 * Holds an RGB pixel buffer with clipped painting, and draws a matrix, or the part of it inside a
 * frame, into such a buffer. Rasterizar builds one Eje per direction to turn cell positions into
 * pixels, then paints subsystem lines, marks and block outlines in that order, each layer over the
 * one before. When many cells share a pixel, the marks are counted first and their density sets
 * how strong the colour is. TamanoCompleto and EncuadreCompleto supply the size and frame that
 * show the whole matrix.
 */
#include "imagen/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kiv {

// Negative sizes become 0 and give an empty buffer. The size of rgb is computed from the clamped
// members, so they must be declared before it; the factors are widened first so that the product
// does not overflow 32 bits.
Raster::Raster(std::int32_t ancho_, std::int32_t alto_, Color fondo)
    : ancho(std::max(ancho_, 0)), alto(std::max(alto_, 0)),
      rgb(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto) * 3)
{
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = fondo.r;
        rgb[i + 1] = fondo.g;
        rgb[i + 2] = fondo.b;
    }
}

// Rows follow one another from the top, three bytes per pixel: in a raster 10 wide, (2, 1) starts
// at byte 36. The position is not checked, so the caller must keep it inside.
Color Raster::Pixel(std::int32_t x, std::int32_t y) const
{
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Raster::Pintar(std::int32_t x, std::int32_t y, Color color)
{
    // Positions outside are ignored, so drawing code may run past the edges.
    if (x < 0 || y < 0 || x >= ancho || y >= alto) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) + static_cast<std::size_t>(x)) * 3;
    rgb[i] = color.r;
    rgb[i + 1] = color.g;
    rgb[i + 2] = color.b;
}

// Covers x0 to x1 - 1 and y0 to y1 - 1; equal or reversed limits paint nothing. The limits are
// clipped before looping, so a huge rectangle costs no more than its visible part.
void Raster::Rellenar(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Color color)
{
    for (std::int32_t y = std::max(y0, 0); y < std::min(y1, alto); ++y)
        for (std::int32_t x = std::max(x0, 0); x < std::min(x1, ancho); ++x) Pintar(x, y, color);
}

Encuadre EncuadreCompleto(const DibujoMatriz& dibujo)
{
    // An empty matrix still gets a frame of one cell, so that its span is not zero.
    return {0, 0, static_cast<double>(std::max(dibujo.filas, 1)), static_cast<double>(std::max(dibujo.columnas, 1))};
}

namespace {

// Cells to pixels along one axis of the frame.
class Eje {
public:
    // escala_ is pixels per cell, below 1 when several cells share a pixel. The lower bound on the
    // span avoids dividing by zero for an empty or reversed frame.
    Eje(double desde, double hasta, std::int32_t pixeles)
        : desde_(desde), escala_(pixeles / std::max(hasta - desde, 1e-9)), pixeles_(pixeles)
    {}
    // The first pixel of cell boundary `celda` (unclipped).
    std::int32_t Pixel(double celda) const
    {
        const double p = std::floor((celda - desde_) * escala_);
        // Clamping keeps the conversion to an integer in range, yet leaves far positions one step
        // outside, at -1 or pixeles_ + 1. DibujarBloques needs that: a side beyond the frame then
        // falls off the raster instead of showing as a false edge.
        return static_cast<std::int32_t>(std::clamp(p, -1.0, static_cast<double>(pixeles_) + 1));
    }
    // Pixels [first, last) of cells [celda, celda + cuenta), at least one,
    // clipped; empty when outside.
    std::pair<std::int32_t, std::int32_t> Tramo(double celda, double cuenta) const
    {
        std::int32_t a = Pixel(celda), b = Pixel(celda + cuenta);
        // With two cells per pixel, cell 6 runs from 3 to 3 and is widened to [3, 4), the same
        // pixel that cell 7 gets. Without this, cell 6 would vanish.
        if (b <= a) b = a + 1;
        return {std::max(a, 0), std::min(b, pixeles_)};
    }
    // Cells each pixel covers, at least one.
    double CeldasPorPixel() const { return std::max(1.0, 1.0 / escala_); }

private:
    double desde_;
    double escala_;
    std::int32_t pixeles_;
};

// An amount of 0 gives fondo and 1 gives tinta; it must stay between them for the result to fit a
// byte. From 255 towards 0 by 0.35 gives 166.
Color Mezclar(Color fondo, Color tinta, double cantidad)
{
    const auto canal = [cantidad](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * cantidad));
    };
    return {canal(fondo.r, tinta.r), canal(fondo.g, tinta.g), canal(fondo.b, tinta.b)};
}

// A line across the whole picture at each boundary between subsystems, where
// it stands clear of the previous one.
void DibujarSubsistemas(const DibujoMatriz& dibujo, const Eje& ejeX, const Eje& ejeY, Raster& raster)
{
    constexpr std::int32_t kSeparacion = 4;
    // Starting one separation below zero lets a line at pixel 0 through.
    std::int32_t ultimaX = -kSeparacion, ultimaY = -kSeparacion;
    // Begins at the second subsystem, whose corner is the first inner boundary. The spacing test
    // relies on rising positions: of lines at 10, 12 and 15, the one at 12 is dropped and 15 is
    // measured from 10.
    for (std::size_t i = 1; i < dibujo.subsistemas.size(); ++i) {
        const Rectangulo& s = dibujo.subsistemas[i];
        const std::int32_t y = ejeY.Pixel(s.fila), x = ejeX.Pixel(s.columna);
        if (y >= 0 && y < raster.alto && y - ultimaY >= kSeparacion) {
            raster.Rellenar(0, y, raster.ancho, y + 1, colores::kSubsistema);
            ultimaY = y;
        }
        if (x >= 0 && x < raster.ancho && x - ultimaX >= kSeparacion) {
            raster.Rellenar(x, 0, x + 1, raster.alto, colores::kSubsistema);
            ultimaX = x;
        }
    }
}

// Works in two passes: the first gathers per pixel how many marks fall on it and their highest
// class, the second paints each touched pixel once. The result therefore does not depend on the
// order of the marks.
void DibujarMarcas(const DibujoMatriz& dibujo, const Encuadre& e, const Eje& ejeX, const Eje& ejeY, Raster& raster)
{
    const std::size_t pixeles = static_cast<std::size_t>(raster.ancho) * static_cast<std::size_t>(raster.alto);
    std::vector<std::uint32_t> cuenta(pixeles, 0);
    std::vector<std::uint8_t> clase(pixeles, 0);
    for (const Marca& m : dibujo.marcas) {
        // The frame may cut through a cell, so a mark is skipped just when its whole cell lies
        // outside.
        if (m.columna + 1 <= e.columna0 || m.columna >= e.columna1 || m.fila + 1 <= e.fila0 || m.fila >= e.fila1)
            continue;
        const auto [x0, x1] = ejeX.Tramo(m.columna, 1);
        const auto [y0, y1] = ejeY.Tramo(m.fila, 1);
        // Stored one above the class value, so that 0 means no mark; the colour lookup below
        // subtracts it again.
        const auto nivel = static_cast<std::uint8_t>(static_cast<int>(m.clase) + 1);
        for (std::int32_t y = y0; y < y1; ++y)
            for (std::int32_t x = x0; x < x1; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.ancho) + static_cast<std::size_t>(x);
                ++cuenta[i];
                clase[i] = std::max(clase[i], nivel);
            }
    }
    // A pixel's share of marked cells sets its depth; even one mark among
    // thousands of cells stays visible.
    const double celdas = ejeX.CeldasPorPixel() * ejeY.CeldasPorPixel();
    for (std::size_t i = 0; i < pixeles; ++i) {
        if (cuenta[i] == 0) continue;
        // Capped at 1 because rounding can put more marks on a pixel than its average number of
        // cells.
        const double parte = std::min(1.0, cuenta[i] / celdas);
        const Color tinta = colores::kMarca[clase[i] - 1];
        const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(raster.ancho));
        const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(raster.ancho));
        // The square root lifts sparse pixels. With 100 cells per pixel, one mark gives 0.35 +
        // 0.65 * 0.1 = 0.415 and 25 marks give 0.675. The mix starts from kFondo, not from the
        // pixel already there, so marks cover the subsystem lines.
        raster.Pintar(x, y, Mezclar(colores::kFondo, tinta, 0.35 + 0.65 * std::sqrt(parte)));
    }
}

void DibujarBloques(const DibujoMatriz& dibujo, const Eje& ejeX, const Eje& ejeY, Raster& raster)
{
    constexpr std::int32_t kMinimo = 3;
    for (const Rectangulo& b : dibujo.bloques) {
        const std::int32_t x0 = ejeX.Pixel(b.columna), x1 = ejeX.Pixel(b.columna + b.columnas);
        const std::int32_t y0 = ejeY.Pixel(b.fila), y1 = ejeY.Pixel(b.fila + b.filas);
        // Skipped when both sides are under 3 pixels, where an outline would just hide the marks.
        // A block that is long in one direction is still drawn.
        if (x1 - x0 < kMinimo && y1 - y0 < kMinimo) continue;
        if (x1 <= 0 || y1 <= 0 || x0 >= raster.ancho || y0 >= raster.alto) continue;
        raster.Rellenar(x0, y0, x1, y0 + 1, colores::kBloque);
        raster.Rellenar(x0, y1 - 1, x1, y1, colores::kBloque);
        raster.Rellenar(x0, y0, x0 + 1, y1, colores::kBloque);
        raster.Rellenar(x1 - 1, y0, x1, y1, colores::kBloque);
    }
}

} // namespace

Raster Rasterizar(const DibujoMatriz& dibujo, const Encuadre& encuadre, std::int32_t ancho, std::int32_t alto)
{
    Raster raster(ancho, alto);
    // Without pixels the scale of an axis would be 0, and CeldasPorPixel would divide by it.
    if (raster.ancho == 0 || raster.alto == 0) return raster;
    const Eje ejeX(encuadre.columna0, encuadre.columna1, raster.ancho);
    const Eje ejeY(encuadre.fila0, encuadre.fila1, raster.alto);
    DibujarSubsistemas(dibujo, ejeX, ejeY, raster);
    DibujarMarcas(dibujo, encuadre, ejeX, ejeY, raster);
    DibujarBloques(dibujo, ejeX, ejeY, raster);
    return raster;
}

// Fits the longer side of the matrix into lado and keeps the proportions. An empty matrix counts
// as one cell.
Tamano TamanoCompleto(const DibujoMatriz& dibujo, std::int32_t lado)
{
    const std::int32_t filas = std::max(dibujo.filas, 1), columnas = std::max(dibujo.columnas, 1);
    const std::int32_t mayor = std::max(filas, columnas);
    if (mayor <= lado) {
        // Whole pixels per cell keep all cells equal, and the cap of 24 stops a tiny matrix from
        // filling the side. With lado 1000, 479 cells get 2 pixels each, 958 in all.
        const std::int32_t celda = std::clamp(lado / mayor, 1, 24);
        return {columnas * celda, filas * celda};
    }
    const double escala = static_cast<double>(lado) / mayor;
    // A very narrow matrix would round to nothing: 4000 rows by 1 column at lado 1000 gives 0.25,
    // raised to 1 pixel.
    return {std::max(1, static_cast<std::int32_t>(std::lround(columnas * escala))),
            std::max(1, static_cast<std::int32_t>(std::lround(filas * escala)))};
}

} // namespace kiv
