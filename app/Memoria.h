// The heap figure of the orderings' "Memoria consumida" line.
#pragma once

#include <cstdint>

namespace kiv {

// The heap's total of allocated bytes in use now, as an unsigned 32-bit count.
std::uint32_t MemoriaAsignada();

// The growth of that total since `marca`. A total that has shrunk over the
// run means the run freed more than it kept: it consumed nothing, so 0.
std::uint32_t MemoriaConsumida(std::uint32_t marca);

} // namespace kiv
