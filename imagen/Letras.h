// A small bitmap font for the texts of the PNG pictures (title and legend),
// which are drawn without any toolkit: 5 x 8 dots per character, scaled by
// a whole factor. It holds the letters those texts use; any other character
// is drawn as an empty box, so that a missing letter shows.
#pragma once

#include "imagen/Raster.h"

#include <cstdint>
#include <string_view>

namespace kiv {

// Width and height in pixels of a Windows-1252 text at `escala`.
std::int32_t AnchoTexto(std::string_view texto, std::int32_t escala);
std::int32_t AltoTexto(std::int32_t escala);

// Draws the text with its top left corner at (x, y), clipped to the raster.
void EscribirTexto(Raster& raster, std::int32_t x, std::int32_t y, std::string_view texto, Color color,
                   std::int32_t escala);

} // namespace kiv
