#include "core/PaginasGrandes.h"

#include <atomic>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The build sets it; a build that does not still takes the measures.
#if !defined(KIV_MEDIDAS_MEMORIA)
#define KIV_MEDIDAS_MEMORIA 1
#endif
#if KIV_MEDIDAS_MEMORIA && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kiv::detalle {

namespace {

std::atomic<std::size_t> gBytesGrandes{0};

} // namespace

#if KIV_MEDIDAS_MEMORIA && defined(__linux__) && defined(MADV_HUGEPAGE)

bool MedidasDeMemoria() noexcept { return true; }

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

std::size_t Redondeado(std::size_t bytes) { return (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande; }

// Large blocks are mapped from the system directly, not taken from the heap:
// freed, they go back at once instead of leaving holes in the heap that a
// later, larger table cannot use.
void* ReservarBloque(std::size_t bytes)
{
    if (bytes < kPaginaGrande) return ::operator new(bytes);
    const std::size_t largo = Redondeado(bytes);
    // Mapped with a spare huge page, so that an aligned start lies within.
    void* mapa = mmap(nullptr, largo + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
    const std::uintptr_t alineado = (inicio + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    if (alineado > inicio) munmap(mapa, alineado - inicio);
    const std::uintptr_t fin = inicio + largo + kPaginaGrande;
    if (fin > alineado + largo) munmap(reinterpret_cast<void*>(alineado + largo), fin - (alineado + largo));
    // Only advice: where the kernel has no huge pages to give, it is ignored.
    madvise(reinterpret_cast<void*>(alineado), largo, MADV_HUGEPAGE);
    gBytesGrandes += largo;
    return reinterpret_cast<void*>(alineado);
}

void AconsejarPaginasGrandes(void* inicio, std::size_t bytes) noexcept
{
    const auto desde = reinterpret_cast<std::uintptr_t>(inicio);
    const std::uintptr_t primera = (desde + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    const std::uintptr_t fin = (desde + bytes) / kPaginaGrande * kPaginaGrande;
    if (fin > primera) madvise(reinterpret_cast<void*>(primera), fin - primera, MADV_HUGEPAGE);
}

void LiberarBloque(void* bloque, std::size_t bytes) noexcept
{
    if (bytes < kPaginaGrande) {
        ::operator delete(bloque, bytes);
        return;
    }
    munmap(bloque, Redondeado(bytes));
    gBytesGrandes -= Redondeado(bytes);
}

#else

bool MedidasDeMemoria() noexcept { return false; }
void* ReservarBloque(std::size_t bytes) { return ::operator new(bytes); }
void LiberarBloque(void* bloque, std::size_t bytes) noexcept { ::operator delete(bloque, bytes); }
void AconsejarPaginasGrandes(void*, std::size_t) noexcept {}

#endif

void DevolverBloquesGrandesAlLiberar()
{
#if KIV_MEDIDAS_MEMORIA && defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
#endif
}

std::size_t BytesEnBloquesGrandes() { return gBytesGrandes.load(std::memory_order_relaxed); }

} // namespace kiv::detalle
