/*
 * The extension is found by comparing the position of the last dot with the position where the
 * file name starts.
 */
#include "app/Rutas.h"

namespace kiv {

std::string CambiarExtension(const std::string& ruta, const std::string& extension)
{
    const std::size_t barra = ruta.rfind('/');
    const std::size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
    const std::size_t punto = ruta.rfind('.');
    // In "datos.v2/caso" the dot is at 5 and the name starts at 9, so the dot belongs to the
    // folder.
    if (punto == std::string::npos || punto < inicioNombre) return ruta + extension;
    return ruta.substr(0, punto) + extension;
}

} // namespace kiv
