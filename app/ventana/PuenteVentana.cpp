/*
 * Lets a command use the window from whichever thread it runs on. From another thread, report
 * lines are only queued, so adding one does not wait for the window; the other operations block
 * the caller until the window's thread has carried them out. Queued lines are handed over before
 * each operation, so the window receives everything in the order the command issued it.
 */
#include "app/ventana/PuenteVentana.h"

#include <QThread>

#include <exception>

namespace kiv {

bool PuenteVentana::EnLaVentana() const { return QThread::currentThread() == contexto_.thread(); }

void PuenteVentana::Entregar()
{
    std::string lineas;
    std::vector<std::size_t> largos;
    {
        // The lock covers only the swap, so the command can go on queueing while the window takes
        // the lines.
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        lineas.swap(lineas_);
        largos.swap(largos_);
    }
    std::size_t desde = 0;
    // Lengths mark the lines inside the joined text: abcde with lengths 2 and 3 gives ab and cde.
    // Empty lines and line breaks within a line survive this way.
    for (const std::size_t largo : largos) {
        ventana_.AgregarLinea(std::string_view(lineas).substr(desde, largo));
        desde += largo;
    }
}

void PuenteVentana::EnVentana(const std::function<void()>& operacion) const
{
    auto* puente = const_cast<PuenteVentana*>(this);
    // A blocking call queued to the caller's own thread would deadlock, so here the operation runs
    // directly.
    if (EnLaVentana()) {
        puente->Entregar();
        operacion();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        &contexto_,
        [&] {
            // An exception must not escape into Qt's event loop. It is kept and rethrown on the
            // calling thread, as if the operation had run there.
            try {
                puente->Entregar();
                operacion();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}

void PuenteVentana::AgregarLinea(std::string_view linea)
{
    if (EnLaVentana()) {
        // Lines queued earlier by another thread go first.
        Entregar();
        ventana_.AgregarLinea(linea);
        return;
    }
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    lineas_.append(linea);
    largos_.push_back(linea.size());
}

std::optional<std::string> PuenteVentana::ElegirArchivoAbrir(const std::string& filtro)
{
    std::optional<std::string> ruta;
    EnVentana([&] { ruta = ventana_.ElegirArchivoAbrir(filtro); });
    return ruta;
}

std::optional<std::string> PuenteVentana::ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                               const std::function<void()>& alCerrar)
{
    // What runs at the dialog's close is the command's own, and runs where
    // the command runs, once the dialog is gone.
    std::optional<std::string> ruta;
    EnVentana([&] { ruta = ventana_.ElegirArchivoGuardar(dialogo, {}); });
    // An error thrown by the dialog leaves before this call.
    if (alCerrar) alCerrar();
    return ruta;
}

bool PuenteVentana::Habilitado(Control control) const
{
    bool habilitado = false;
    EnVentana([&] { habilitado = ventana_.Habilitado(control); });
    return habilitado;
}

void PuenteVentana::Habilitar(Control control, bool habilitado)
{
    EnVentana([&] { ventana_.Habilitar(control, habilitado); });
}

int PuenteVentana::Tag(Control control) const
{
    int tag = 0;
    EnVentana([&] { tag = ventana_.Tag(control); });
    return tag;
}

void PuenteVentana::FijarTag(Control control, int tag)
{
    EnVentana([&] { ventana_.FijarTag(control, tag); });
}

void PuenteVentana::FijarEstado(const std::string& texto)
{
    EnVentana([&] { ventana_.FijarEstado(texto); });
}

void PuenteVentana::ReemplazarReporte(std::string_view bytes)
{
    EnVentana([&] { ventana_.ReemplazarReporte(bytes); });
}

void PuenteVentana::GuardarReporte(const std::string& ruta)
{
    EnVentana([&] { ventana_.GuardarReporte(ruta); });
}

void PuenteVentana::Mensaje(const std::string& texto)
{
    EnVentana([&] { ventana_.Mensaje(texto); });
}

void PuenteVentana::MensajeError(const std::string& texto)
{
    EnVentana([&] { ventana_.MensajeError(texto); });
}

void PuenteVentana::Terminar()
{
    EnVentana([&] { ventana_.Terminar(); });
}

} // namespace kiv
