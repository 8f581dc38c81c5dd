/*
 * Takes the format from the end of the file name, builds the whole picture in memory and only then
 * opens the file, so an unknown extension or a failed drawing never reaches the write.
 */
#include "imagen/Exportar.h"

#include "core/EscrituraSegura.h"
#include "core/Excepciones.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/Png.h"
#include "imagen/TextosImagen.h"

#include <algorithm>
#include <cctype>

namespace kiv {

namespace {

FormatoImagen Formato(const std::string& ruta)
{
    const std::optional<FormatoImagen> formato = FormatoDeArchivo(ruta);
    if (!formato) throw Exception(textos_imagen::kFormatoDesconocido);
    return *formato;
}

void Escribir(const std::string& ruta, const std::string& bytes)
{
    EscrituraSegura archivo(ruta);
    archivo.Escribir(bytes);
    // Must come last: if the write throws, this line is not reached and the file stays
    // unconfirmed.
    archivo.Confirmar();
}

} // namespace

std::optional<FormatoImagen> FormatoDeArchivo(std::string_view ruta)
{
    // A shorter name would make size() - 4 wrap round and substr throw.
    if (ruta.size() < 4) return std::nullopt;
    std::string extension(ruta.substr(ruta.size() - 4));
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which accented letters can give.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return FormatoImagen::PNG;
    if (extension == ".svg") return FormatoImagen::SVG;
    return std::nullopt;
}

void GuardarImagenMatriz(const DibujoMatriz& dibujo, const std::string& ruta)
{
    const FormatoImagen formato = Formato(ruta);
    Escribir(ruta, formato == FormatoImagen::PNG ? CodificarPng(ComponerMatriz(dibujo)) : SvgMatriz(dibujo));
}

void GuardarImagenGrafo(const ResultadoCorrida* corrida, const std::string& ruta)
{
    const FormatoImagen formato = Formato(ruta);
    // Tested before the run is dereferenced, but after the extension, whose error therefore comes
    // first when both apply.
    if (corrida == nullptr) throw Exception(textos_imagen::kSinDigrafo);
    Escribir(ruta, DibujarGrafo(*corrida, formato));
}

} // namespace kiv
