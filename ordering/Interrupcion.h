// The link between a long search and whoever runs it on another thread: a
// request to stop, which the search loops poll, and the count of functions
// ordered so far, which they advance. Both are atomic, so the other thread
// may ask for the stop and read the count while the search runs.
//
// A poll costs a null test, an empty-hook test and a relaxed atomic load,
// nothing beside the work of one trial of a search; the loops poll once per
// trial (the block search's combinations and branches) or per function
// taken off (the heuristic selection), so a stop asked for is seen within
// a fraction of a millisecond. Polling changes nothing of what a search
// finds: a search that is not asked to stop gives exactly what it gives
// without a link (nullptr).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace kiv {

// Thrown by a poll once the stop has been asked for; the ordering command
// turns it into the stop of its run with this text as its message.
class EOrdenacionCancelada : public std::runtime_error {
public:
    EOrdenacionCancelada() : std::runtime_error("Ordenaci\xF3n cancelada.") {}
};

class Interrupcion {
public:
    // Asks the search to stop at its next poll; from any thread.
    void Pedir() noexcept { pedida_.store(true, std::memory_order_relaxed); }
    bool Pedida() const noexcept { return pedida_.load(std::memory_order_relaxed); }

    // Throws EOrdenacionCancelada once the stop was asked for. Runs the
    // delay hook first, when there is one.
    void Sondear() const
    {
        if (retardo_) retardo_();
        if (Pedida()) throw EOrdenacionCancelada();
    }

    // `n` more functions have been ordered (blocks taken off, functions
    // assigned or set aside). From the searching thread only.
    void Avanzar(std::int32_t n) noexcept { ordenadas_.fetch_add(n, std::memory_order_relaxed); }
    // The functions ordered since the run started; from any thread.
    std::int32_t Ordenadas() const noexcept { return ordenadas_.load(std::memory_order_relaxed); }

    // A test hook, run at every poll on the searching thread (to slow a
    // search down, say); set before the search starts.
    void Retardar(std::function<void()> retardo) { retardo_ = std::move(retardo); }

private:
    std::atomic<bool> pedida_{false};
    std::atomic<std::int32_t> ordenadas_{0};
    std::function<void()> retardo_;
};

// The polls of the loops, which take an optional link.
inline void Sondear(const Interrupcion* interrupcion)
{
    if (interrupcion != nullptr) interrupcion->Sondear();
}

inline void Avanzar(Interrupcion* interrupcion, std::int32_t n)
{
    if (interrupcion != nullptr) interrupcion->Avanzar(n);
}

} // namespace kiv
