#include "Memoria.h"

#include <malloc.h>

namespace kiv {

std::uint32_t MemoriaAsignada()
{
    return static_cast<std::uint32_t>(mallinfo2().uordblks);
}

std::uint32_t MemoriaConsumida(std::uint32_t marca)
{
    const std::uint32_t ahora = MemoriaAsignada();
    return ahora >= marca ? ahora - marca : 0;
}

} // namespace kiv
