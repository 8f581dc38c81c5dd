#include "app/ventana/AvanceCorrida.h"

namespace kiv {

void AvanceCorrida::Informar(std::int32_t numero, std::int32_t, std::int32_t total)
{
    total_.store(total, std::memory_order_relaxed);
    bloque_.store(-1, std::memory_order_relaxed);
    subsistema_.store(numero, std::memory_order_relaxed);
}

void AvanceCorrida::InformarBloque(std::int32_t bloque) { bloque_.store(bloque, std::memory_order_relaxed); }

QString AvanceCorrida::Texto() const
{
    if (interrupcion_.Pedida()) return QStringLiteral("Cancelando…");
    const std::int32_t subsistema = subsistema_.load(std::memory_order_relaxed);
    if (subsistema < 0) return {};
    const std::int32_t bloque = bloque_.load(std::memory_order_relaxed);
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
