// The report's text as Windows-1252 bytes, with its append, replace and save
// rules.
#pragma once

#include "report/Reporte.h"

#include <string>
#include <string_view>

namespace kiv {

class TextoReporte : public Reporte {
public:
    const std::string& Texto() const { return texto_; }

    // A text that is empty or ends with a line end gets `linea` + CR LF; a
    // text whose last line is open gets CR LF + `linea`, closing it.
    void AgregarLinea(std::string_view linea) override;
    // Replaces the text by a file's bytes: every CR LF, lone CR and lone LF
    // becomes CR LF, and the text ends before the first NUL byte.
    void Reemplazar(std::string_view bytes);
    // Replaces the text as it stands (the user's own edits), unchanged.
    void Asignar(std::string texto) { texto_ = std::move(texto); }
    // Creates or empties the file and writes the text's bytes unchanged.
    void Guardar(const std::string& ruta) const;

private:
    std::string texto_;
};

} // namespace kiv
