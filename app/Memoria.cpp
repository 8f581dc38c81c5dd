#include "app/Memoria.h"

#include "core/PaginasGrandes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// Provided by the address sanitizer's run-time library.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kiv {

std::uint32_t MemoriaAsignada()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator stands in for the C library's under test builds.
    return static_cast<std::uint32_t>(__sanitizer_get_current_allocated_bytes() + detalle::BytesEnBloquesGrandes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Small blocks and mapped ones, and the large tables mapped apart.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint32_t>(info.uordblks + info.hblkhd + detalle::BytesEnBloquesGrandes());
#elif defined(__GLIBC__)
    // Older C libraries count in int, which wraps past 2 GB.
    const struct mallinfo info = mallinfo();
    return static_cast<std::uint32_t>(static_cast<unsigned>(info.uordblks) + static_cast<unsigned>(info.hblkhd) +
                                      detalle::BytesEnBloquesGrandes());
#else
    // A C library with no count of its heap: only the large tables are known.
    return static_cast<std::uint32_t>(detalle::BytesEnBloquesGrandes());
#endif
}

std::uint32_t MemoriaConsumida(std::uint32_t marca)
{
    const std::uint32_t ahora = MemoriaAsignada();
    return ahora >= marca ? ahora - marca : 0;
}

} // namespace kiv
