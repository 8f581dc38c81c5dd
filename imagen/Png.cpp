#include "imagen/Png.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace kiv {

namespace {

void Anexar(png_structp png, png_bytep datos, png_size_t cuenta)
{
    auto* salida = static_cast<std::string*>(png_get_io_ptr(png));
    salida->append(reinterpret_cast<const char*>(datos), cuenta);
}

void SinVaciar(png_structp) {}

// The library jumps back here on any failure; the only one writing to
// memory can meet is running out of it.
bool Codificar(const Raster& raster, std::string& salida)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &salida, Anexar, SinVaciar);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.ancho), static_cast<png_uint_32>(raster.alto), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat colours and white space compress well at a low level; the high
    // levels cost more time than they save bytes on large pictures.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    const auto paso = static_cast<std::size_t>(raster.ancho) * 3;
    for (std::int32_t y = 0; y < raster.alto; ++y)
        png_write_row(png, const_cast<png_bytep>(raster.rgb.data() + static_cast<std::size_t>(y) * paso));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string CodificarPng(const Raster& raster)
{
    if (raster.ancho == 0 || raster.alto == 0) return CodificarPng(Raster(1, 1));
    std::string salida;
    if (!Codificar(raster, salida)) throw std::bad_alloc();
    return salida;
}

} // namespace kiv
