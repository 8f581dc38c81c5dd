// The progress of an ordering running on its own thread, as the window
// shows it, and the window's way to cancel it. The run writes its progress
// into atomics; the window reads them on its own timer, so progress costs
// the run no event and the window no wait.
#pragma once

#include "app/Ordenacion.h"
#include "ordering/Interrupcion.h"

#include <QString>

#include <atomic>
#include <cstdint>

namespace kiv {

class AvanceCorrida : public AvanceOrdenacion {
public:
    // From the running thread.
    void Informar(std::int32_t numero, std::int32_t restantes, std::int32_t total) override;
    void InformarBloque(std::int32_t bloque) override;
    bool Cancelada() override { return interrupcion_.Pedida(); }
    Interrupcion* Interrumpir() override { return &interrupcion_; }

    // From the window's thread: asks the run to stop at its next poll.
    void Cancelar() { interrupcion_.Pedir(); }
    // The progress line: the subsystem (and block) being worked on and the
    // functions ordered out of the total; empty before the first subsystem.
    QString Texto() const;

    // The test hook of Interrupcion::Retardar; before the run starts.
    Interrupcion& Enlace() { return interrupcion_; }

private:
    Interrupcion interrupcion_;
    std::atomic<std::int32_t> subsistema_{-1};
    std::atomic<std::int32_t> bloque_{-1}; // -1: no block search (SH)
    std::atomic<std::int32_t> total_{0};
};

} // namespace kiv
