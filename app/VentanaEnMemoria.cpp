/*
 * Both dialogs record their request first and then take the next queued answer, so a run goes
 * through them without waiting for a user. Messages are kept and passed on to the callback, if one
 * is set.
 */
#include "app/VentanaEnMemoria.h"

namespace kiv {

std::optional<std::string> VentanaEnMemoria::SiguienteRespuesta()
{
    if (respuestas_.empty()) return std::nullopt; // nobody to answer: cancelled
    // A queued std::nullopt is taken like any other answer: it cancels this dialog and uses up its
    // turn.
    std::optional<std::string> respuesta = std::move(respuestas_.front());
    respuestas_.pop_front();
    return respuesta;
}

std::optional<std::string> VentanaEnMemoria::ElegirArchivoAbrir(const std::string& filtro)
{
    peticiones_.push_back({false, filtro, {}});
    return SiguienteRespuesta();
}

std::optional<std::string> VentanaEnMemoria::ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                                  const std::function<void()>& alCerrar)
{
    peticiones_.push_back({true, dialogo.filtro, dialogo});
    std::optional<std::string> respuesta = SiguienteRespuesta();
    // Runs on a cancelled dialog too, and before the caller sees the answer.
    if (alCerrar) alCerrar();
    return respuesta;
}

void VentanaEnMemoria::Mensaje(const std::string& texto)
{
    mensajes_.push_back(texto);
    // The text is already in the list when the callback runs, so a callback that reads the list
    // finds it there.
    if (alMostrar_) alMostrar_(texto);
}

void VentanaEnMemoria::MensajeError(const std::string& texto)
{
    errores_.push_back(texto);
    if (alMostrar_) alMostrar_(texto);
}

} // namespace kiv
