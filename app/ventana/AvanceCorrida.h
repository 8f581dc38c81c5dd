// The progress of an ordering running on its own thread, as the window
// shows it, and the window's way to cancel it. The run writes its progress
// into atomics (a block's tearing, once a block, under a lock held for a
// copy); the window reads them on its own timer, so progress costs the run
// no event and the window no wait.
#pragma once

#include "app/Ordenacion.h"
#include "ordering/Interrupcion.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kiv {

class AvanceCorrida : public AvanceOrdenacion {
public:
    // From the running thread.
    void Informar(std::int32_t numero, std::int32_t restantes, std::int32_t total) override;
    void InformarBloque(std::int32_t bloque) override;
    void InformarDesgarro(std::int32_t bloque, std::int32_t bloques, std::int64_t iteraciones,
                          std::int64_t cota) override;
    bool Cancelada() override { return interrupcion_.Pedida(); }
    Interrupcion* Interrumpir() override { return &interrupcion_; }

    // From the window's thread: asks the run to stop at its next poll.
    void Cancelar() { interrupcion_.Pedir(); }
    // The progress line: the subsystem (and block) being worked on and the
    // functions ordered out of the total; empty before the first subsystem.
    // Once a block is torn: that block out of its subsystem's, and the
    // iteration variables and the lower bound of the blocks torn before it.
    QString Texto() const;

    // The test hook of Interrupcion::Retardar; before the run starts.
    Interrupcion& Enlace() { return interrupcion_; }

private:
    Interrupcion interrupcion_;
    std::atomic<std::int32_t> subsistema_{-1};
    std::atomic<std::int32_t> bloque_{-1}; // -1: no block search (SH)
    std::atomic<std::int32_t> total_{0};
    // The block being torn (from 0) out of its subsystem's, and the totals
    // before it; no blocks while none is torn. Written once a block, and
    // read together, so that a line never pairs a block with another's
    // totals.
    struct Desgarro {
        std::int32_t bloque = 0, bloques = 0;
        std::int64_t iteraciones = 0, cota = 0;
    };
    mutable std::mutex mutexDesgarro_;
    Desgarro desgarro_;
};

} // namespace kiv
