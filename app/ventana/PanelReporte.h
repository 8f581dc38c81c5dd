// The report shown in the report pane. The report stays Windows-1252 bytes
// underneath, exactly as the commands build it; the pane shows it decoded.
// What the user types in the pane becomes part of the report the next time
// the report is read or extended.
#pragma once

#include "report/Reporte.h"
#include "report/TextoReporte.h"

#include <cstddef>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace kiv {

class PanelReporte : public Reporte {
public:
    explicit PanelReporte(QPlainTextEdit& memo);

    void AgregarLinea(std::string_view linea) override;
    void Reemplazar(std::string_view bytes);
    void Guardar(const std::string& ruta);

    // Brings the pane up to date. A command adds many lines; the pane is
    // refreshed once before each dialog and once at the command's end.
    void Mostrar();
    // Brings the pane closer to date by whole lines of about `bytes` bytes
    // at most (one longer line goes whole), so that a report of hundreds of
    // thousands of lines is shown a part per turn of the event loop. True
    // while something is left to show.
    bool MostrarParte(std::size_t bytes);
    // Whether the pane shows the whole report.
    bool AlDia() const { return !reemplazado_ && mostrados_ == texto_.Texto().size(); }

private:
    void TomarEdicion();
    // Shows the report's bytes from mostrados_ up to `hasta`.
    void MostrarHasta(std::size_t hasta);

    QPlainTextEdit& memo_;
    TextoReporte texto_;
    std::size_t mostrados_ = 0; // leading bytes of texto_ that the pane shows
    bool reemplazado_ = false; // the pane shows an older text altogether
    bool editado_ = false; // the user changed the pane since it was last written
    bool escribiendo_ = false; // the pane's changes are ours, not the user's
};

} // namespace kiv
