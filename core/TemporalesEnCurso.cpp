#include "core/TemporalesEnCurso.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace kiv {

namespace {

// A write in flight at a time is the rule (a digraph, then a report, then a
// picture); a few more allow for the window's thread and an ordering's.
constexpr int kCasillas = 16;

enum Estado : int { kLibre, kLlenandose, kLista };

// The handler reads a path only once its state says it is whole; the states
// are lock-free atomics, which a handler may read.
struct Casilla {
    std::atomic<int> estado{kLibre};
    char ruta[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);

Casilla casillas[kCasillas];

const int kSenales[] = {SIGINT, SIGTERM, SIGHUP};

// Only what a signal handler may do: atomic loads and unlink.
void BorrarTemporalesEnCurso() noexcept
{
    for (Casilla& casilla : casillas)
        if (casilla.estado.load() == kLista) ::unlink(casilla.ruta);
}

extern "C" void AlTerminar(int senal)
{
    BorrarTemporalesEnCurso();
    // The handler was reset to the default on entry: the signal raised
    // again ends the process as it would have without the handler.
    ::raise(senal);
}

} // namespace

TemporalEnCurso::TemporalEnCurso(const std::string& ruta)
{
    // Absolute, so that the path still names the file from wherever the
    // program stands when the signal comes.
    std::error_code error;
    std::string absoluta = std::filesystem::absolute(ruta, error).string();
    if (error) absoluta = ruta;
    if (absoluta.size() >= PATH_MAX) return;
    for (int i = 0; i < kCasillas; ++i) {
        int libre = kLibre;
        if (!casillas[i].estado.compare_exchange_strong(libre, kLlenandose)) continue;
        std::memcpy(casillas[i].ruta, absoluta.c_str(), absoluta.size() + 1);
        casillas[i].estado.store(kLista);
        casilla_ = i;
        return;
    }
}

TemporalEnCurso& TemporalEnCurso::operator=(TemporalEnCurso&& otro) noexcept
{
    if (this != &otro) {
        Soltar();
        casilla_ = otro.casilla_;
        otro.casilla_ = -1;
    }
    return *this;
}

void TemporalEnCurso::Soltar()
{
    if (casilla_ >= 0) casillas[casilla_].estado.store(kLibre);
    casilla_ = -1;
}

void BorrarTemporalesAlTerminar()
{
    struct sigaction accion {};
    accion.sa_handler = AlTerminar;
    accion.sa_flags = SA_RESETHAND;
    ::sigemptyset(&accion.sa_mask);
    // One interruption at a time: a second signal waits for the first to end the process.
    for (int senal : kSenales) ::sigaddset(&accion.sa_mask, senal);
    for (int senal : kSenales) {
        struct sigaction anterior {};
        if (::sigaction(senal, nullptr, &anterior) == 0 && anterior.sa_handler == SIG_IGN) continue;
        ::sigaction(senal, &accion, nullptr);
    }
}

} // namespace kiv
