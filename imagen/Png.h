// PNG encoding of a raster, in memory: the exports write the bytes whole
// (EscrituraSegura) and the SVG embeds them.
#pragma once

#include "imagen/Raster.h"

#include <string>

namespace kiv {

// 8-bit RGB, no interlace. A raster without pixels is encoded as 1 x 1.
std::string CodificarPng(const Raster& raster);

} // namespace kiv
