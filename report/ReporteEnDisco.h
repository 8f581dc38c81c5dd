// The report's text kept in an unnamed temporary file instead of memory, for
// a batch run whose report is only written out at the end: a plant's report
// runs to hundreds of megabytes. Same append, replace and save rules as
// TextoReporte, same bytes.
#pragma once

#include "core/Descriptor.h"
#include "report/Reporte.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kiv {

class ReporteEnDisco : public Reporte {
public:
    // Creates the temporary file in $TMPDIR (or /tmp); EInOutError when it
    // cannot. The file has no name, so it goes when the report does, however
    // the program ends.
    ReporteEnDisco();

    // As TextoReporte::AgregarLinea.
    void AgregarLinea(std::string_view linea) override;
    // As TextoReporte::Reemplazar.
    void Reemplazar(std::string_view bytes);
    // As TextoReporte::Guardar: the file whole or not at all.
    void Guardar(const std::string& ruta);
    // Writes the text to `fd`; false with errno set when the system refuses.
    bool Volcar(int fd);
    // The whole text, read back.
    std::string Texto();

private:
    void Anotar(std::string_view bytes);
    void Descargar();
    // Calls `escribir` with the text, piece by piece, from the start.
    template <typename Escribir>
    void Leer(Escribir escribir);

    Descriptor archivo_;
    std::string pendiente_; // appended, not yet written to the file
    std::uint64_t largo_ = 0; // of the text, written or pending
    char ultimo_ = '\n'; // the text's last byte; a line end while it is empty
};

} // namespace kiv
