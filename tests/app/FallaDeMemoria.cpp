/*
 * Replaces the program's global operator new and delete with versions on malloc and free that can
 * fail one chosen allocation. The forms of new go through Asignar or AsignarAlineado, which count
 * down the shared restantes that FallarAsignacion sets. When the count reaches zero they set
 * fallida, which AsignacionFallida reads back, and throw std::bad_alloc.
 */
#include "FallaDeMemoria.h"

#include <cstdlib>
#include <new>

namespace {

// The test runs on one thread; nothing else allocates through these while armed.
long restantes = 0;
bool fallida = false;

void* Asignar(std::size_t bytes)
{
    // Armed with 2, the first call leaves 1 and succeeds and the second reaches 0 and throws; from
    // then on the first condition is false and nothing more is counted.
    if (restantes > 0 && --restantes == 0) {
        fallida = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be taken for a lack of memory.
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* AsignarAlineado(std::size_t bytes, std::align_val_t alineacion)
{
    if (restantes > 0 && --restantes == 0) {
        fallida = true;
        throw std::bad_alloc();
    }
    const auto a = static_cast<std::size_t>(alineacion);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32.
    void* p = std::aligned_alloc(a, (bytes + a - 1) / a * a);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

namespace kiv::prueba {

void FallarAsignacion(long n)
{
    restantes = n;
    fallida = false;
}

bool AsignacionFallida() { return fallida; }

} // namespace kiv::prueba

// Every form of the replaceable allocation functions, so that none bypasses
// the count; all of them on malloc and free.
void* operator new(std::size_t bytes) { return Asignar(bytes); }
void* operator new[](std::size_t bytes) { return Asignar(bytes); }
void* operator new(std::size_t bytes, std::align_val_t a) { return AsignarAlineado(bytes, a); }
void* operator new[](std::size_t bytes, std::align_val_t a) { return AsignarAlineado(bytes, a); }
// This form reports failure as null; an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return Asignar(bytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return Asignar(bytes);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
