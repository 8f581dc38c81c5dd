/*
 * The running thread stores its progress through the Informar methods, and the window's thread
 * turns the latest values into one line with Texto. The first case that applies wins: cancelling,
 * not started, tearing, block search, plain assignment.
 */
#include "app/ventana/AvanceCorrida.h"

namespace kiv {

void AvanceCorrida::Informar(std::int32_t numero, std::int32_t, std::int32_t total)
{
    // Relaxed order is enough because each counter is only displayed and no other data is reached
    // through it.
    total_.store(total, std::memory_order_relaxed);
    // Clears the block of the previous subsystem, so that its number is not shown beside the new
    // one.
    bloque_.store(-1, std::memory_order_relaxed);
    subsistema_.store(numero, std::memory_order_relaxed);
}

void AvanceCorrida::InformarBloque(std::int32_t bloque) { bloque_.store(bloque, std::memory_order_relaxed); }

void AvanceCorrida::InformarDesgarro(std::int32_t bloque, std::int32_t bloques, std::int64_t iteraciones,
                                     std::int64_t cota)
{
    const std::lock_guard<std::mutex> cerrado(mutexDesgarro_);
    // The four values are replaced under one lock, so a reader gets them all from the same call.
    desgarro_ = {bloque, bloques, iteraciones, cota};
}

QString AvanceCorrida::Texto() const
{
    // Tested first, so the user sees the request acknowledged while the run is still on its way to
    // its next poll.
    if (interrupcion_.Pedida()) return QStringLiteral("Cancelando…");
    const std::int32_t subsistema = subsistema_.load(std::memory_order_relaxed);
    if (subsistema < 0) return {};
    // The tearing counts blocks and iteration variables, not functions; it
    // keeps its line while the next subsystem's blocks are being found.
    const Desgarro desgarro = [this] {
        // The lock covers only the copy; the text is formatted after it is released, so the run is
        // not held up by it.
        const std::lock_guard<std::mutex> cerrado(mutexDesgarro_);
        return desgarro_;
    }();
    // Blocks count from 0 here, so block 0 of 3 reads "Bloque 1 de 3".
    if (desgarro.bloques > 0)
        return QStringLiteral("Bloque %1 de %2: %3 variables de iteración, cota %4")
            .arg(desgarro.bloque + 1)
            .arg(desgarro.bloques)
            .arg(desgarro.iteraciones)
            .arg(desgarro.cota);
    const std::int32_t bloque = bloque_.load(std::memory_order_relaxed);
    // This count comes from the interruption object, not from the Informar calls, so it can
    // advance between two of them.
    const std::int32_t ordenadas = interrupcion_.Ordenadas();
    const std::int32_t total = total_.load(std::memory_order_relaxed);
    // MD searches block after block; SH assigns function after function.
    if (bloque >= 0)
        return QStringLiteral("Subsistema %1, bloque %2: %3 de %4 funciones ordenadas")
            .arg(subsistema)
            .arg(bloque)
            .arg(ordenadas)
            .arg(total);
    return QStringLiteral("Subsistema %1: %2 de %3 funciones asignadas").arg(subsistema).arg(ordenadas).arg(total);
}

} // namespace kiv
