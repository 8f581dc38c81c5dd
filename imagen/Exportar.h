// The pictures written to files, PNG or SVG by the file's extension, whole
// or not at all (EscrituraSegura): what kivc's --imagen-matriz and
// --imagen-digrafo and the window's "Exportar imagen…" write.
#pragma once

#include "corrida/ResultadoCorrida.h"
#include "imagen/DibujoMatriz.h"
#include "imagen/GrafoBloques.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// ".png" or ".svg", in any letter case; nothing for any other name.
std::optional<FormatoImagen> FormatoDeArchivo(std::string_view ruta);

// Raise "La imagen se guarda como .png o .svg." for another extension, and
// EInOutError naming the file when it cannot be written.
void GuardarImagenMatriz(const DibujoMatriz& dibujo, const std::string& ruta);
// `corrida` nullptr (no run completed since the last Open) raises "No hay
// digrafo: ninguna ordenación completó desde la última apertura.".
void GuardarImagenGrafo(const ResultadoCorrida* corrida, const std::string& ruta);

} // namespace kiv
