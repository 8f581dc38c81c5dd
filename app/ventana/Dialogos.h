// The window's modal dialogs: the file dialogs and the message boxes. The
// window reaches them only through this interface, so that a test can answer
// them without a dialog ever opening.
#pragma once

#include "app/OperacionesVentana.h"

#include <optional>
#include <string>

namespace kiv {

class Dialogos {
public:
    virtual ~Dialogos() = default;

    // Texts are Windows-1252 bytes; paths are the file system's own bytes.
    // A file dialog gives nothing when the user cancels it.
    virtual std::optional<std::string> Abrir(const std::string& filtro) = 0;
    virtual std::optional<std::string> Guardar(const DialogoGuardar& dialogo) = 0;
    virtual void Mensaje(const std::string& texto) = 0;
    // The general error handler's box, with the stop icon.
    virtual void Error(const std::string& texto) = 0;
};

} // namespace kiv
