// The window operations as an ordering running on a thread of its own sees
// them. On the window's thread each operation goes straight to the window;
// from another thread it is carried to the window's thread and waited for,
// so that the run goes on only once the window has done it, as when it ran
// on the window's thread itself. The run's report lines are the exception:
// they wait in a buffer that the window takes whole, at every turn of its
// progress timer and before every other operation, so that hundreds of
// thousands of lines cost the window a handful of events and still reach it
// in the order in which they were written, each before what followed it.
//
// An error that an operation raises on the window's thread is raised again
// on the running thread, where the command's general handler takes it.
#pragma once

#include "app/OperacionesVentana.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class PuenteVentana : public OperacionesVentana {
public:
    // Built on the window's thread, whose events carry the operations.
    explicit PuenteVentana(OperacionesVentana& ventana) : ventana_(ventana) {}

    // On the window's thread: hands the lines waiting in the buffer to the
    // window, in order.
    void Entregar();
    // The object on the window's thread to which the operations are posted
    // (and which a closing window serves without its event loop).
    QObject& Contexto() { return contexto_; }

    void AgregarLinea(std::string_view linea) override;
    std::optional<std::string> ElegirArchivoAbrir(const std::string& filtro) override;
    std::optional<std::string> ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                    const std::function<void()>& alCerrar) override;
    bool Habilitado(Control control) const override;
    void Habilitar(Control control, bool habilitado) override;
    int Tag(Control control) const override;
    void FijarTag(Control control, int tag) override;
    void FijarEstado(const std::string& texto) override;
    void ReemplazarReporte(std::string_view bytes) override;
    void GuardarReporte(const std::string& ruta) override;
    void Mensaje(const std::string& texto) override;
    void MensajeError(const std::string& texto) override;
    void Terminar() override;

private:
    bool EnLaVentana() const;
    // Runs `operacion` against the window on the window's thread, after the
    // lines that were written before it, and waits for it.
    void EnVentana(const std::function<void()>& operacion) const;

    OperacionesVentana& ventana_;
    mutable QObject contexto_;
    mutable std::mutex mutex_;
    std::string lineas_; // the waiting lines, one after another
    std::vector<std::size_t> largos_; // the length of each
};

} // namespace kiv
