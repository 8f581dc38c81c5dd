// A PNG file's pixels read back with the library's simplified interface, so
// that the tests look at what a viewer would show.
#pragma once

#include "imagen/Raster.h"

#include <png.h>

#include <optional>
#include <string>

namespace kiv::prueba {

inline std::optional<Raster> LeerPng(const std::string& bytes)
{
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&imagen, bytes.data(), bytes.size())) return std::nullopt;
    imagen.format = PNG_FORMAT_RGB;
    Raster raster(static_cast<std::int32_t>(imagen.width), static_cast<std::int32_t>(imagen.height));
    if (!png_image_finish_read(&imagen, nullptr, raster.rgb.data(), 0, nullptr)) {
        png_image_free(&imagen);
        return std::nullopt;
    }
    return raster;
}

} // namespace kiv::prueba
