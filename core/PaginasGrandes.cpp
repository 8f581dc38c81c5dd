#include "PaginasGrandes.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kiv::detalle {

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

bool Grande(std::size_t bytes) { return bytes >= kPaginaGrande; }

} // namespace

void* ReservarBloque(std::size_t bytes)
{
    if (!Grande(bytes)) return ::operator new(bytes);
    const std::size_t redondeado = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    void* bloque = std::aligned_alloc(kPaginaGrande, redondeado);
    if (bloque == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only advice: where the kernel has no huge pages to give, it is ignored.
    madvise(bloque, redondeado, MADV_HUGEPAGE);
#endif
    return bloque;
}

void LiberarBloque(void* bloque, std::size_t bytes) noexcept
{
    if (!Grande(bytes)) ::operator delete(bloque, bytes);
    else std::free(bloque);
}

} // namespace kiv::detalle
