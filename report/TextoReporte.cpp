/*
 * Keeps the whole report in one string, whose last byte alone tells an append whether the last
 * line is closed.
 */
#include "report/TextoReporte.h"

#include "core/Archivos.h"

namespace kiv {

void TextoReporte::AgregarLinea(std::string_view linea)
{
    // Line ends are CR LF throughout; a trailing lone CR belongs to its line.
    if (texto_.empty() || texto_.back() == '\n') {
        texto_.append(linea);
        texto_.append("\r\n");
    } else {
        texto_.append("\r\n");
        texto_.append(linea);
    }
}

void TextoReporte::Reemplazar(std::string_view bytes)
{
    // Without a NUL, find gives npos and substr keeps everything.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string texto;
    texto.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // Skips the LF of a pair, which would otherwise add a second line end.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            texto.append("\r\n");
        } else if (c == '\n') {
            texto.append("\r\n");
        } else {
            texto.push_back(c);
        }
    }
    // Assigned only when complete, so `bytes` may even view the old text.
    texto_ = std::move(texto);
}

void TextoReporte::Guardar(const std::string& ruta) const { GuardarArchivo(ruta, texto_); }

} // namespace kiv
