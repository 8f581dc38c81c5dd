// What the commands need of the window. The commands run against this
// interface only, so they work the same under the Qt window, the batch front
// end and the tests.
#pragma once

#include "report/Reporte.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// The menu items and tool buttons whose state the commands read and set.
enum class Control {
    Abrir1,
    ToolButton_Abrir,
    OrdenarMD1,
    ToolButton_OrdenarMD,
    OrdenarSH1,
    ToolButton_OrdenarSH,
    Iteracion1,
    Subsistemas1,
    OrdenarMI1,
    ToolButton_OrdenarMI,
    DiagnosticoEstructural1,
    Guardar1,
    ToolButton_Guardar,
    Salir1,
    AcercadeKIV1,
};
inline constexpr int kNumControles = static_cast<int>(Control::AcercadeKIV1) + 1;

// A save dialog: its title ("" for the platform's own), filters in the
// one-string form "name|pattern|name|pattern", default extension, and the
// file name it starts with. Every save dialog asks before overwriting.
struct DialogoGuardar {
    std::string titulo;
    std::string filtro;
    std::string extension;
    std::string nombre;
};

class OperacionesVentana : public Reporte {
public:
    // Asks for a file to open; nothing when the user cancels.
    virtual std::optional<std::string> ElegirArchivoAbrir(const std::string& filtro) = 0;
    // Asks for a file to save; `alCerrar` runs when the dialog closes,
    // confirmed or cancelled, before this returns.
    virtual std::optional<std::string> ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                            const std::function<void()>& alCerrar) = 0;

    virtual bool Habilitado(Control control) const = 0;
    virtual void Habilitar(Control control, bool habilitado) = 0;
    virtual int Tag(Control control) const = 0;
    virtual void FijarTag(Control control, int tag) = 0;

    virtual void FijarEstado(const std::string& texto) = 0;

    // The report: AgregarLinea (from Reporte), replacement by a file's bytes,
    // and saving its bytes to a file.
    virtual void ReemplazarReporte(std::string_view bytes) = 0;
    virtual void GuardarReporte(const std::string& ruta) = 0;

    // A modal message captioned with the application title; a CR is a line break.
    virtual void Mensaje(const std::string& texto) = 0;
    // The general error handler's box (stop icon), same caption.
    virtual void MensajeError(const std::string& texto) = 0;
    // Ends the program.
    virtual void Terminar() = 0;
};

} // namespace kiv
