// Large blocks are mapped apart, aligned, counted while held and given back;
// in a build without the memory measures they are ordinary blocks, never
// counted.
#include "core/PaginasGrandes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiv::detalle {
namespace {

TEST(PaginasGrandes, LargeBlocksAlignedCountedAndGivenBack)
{
    const std::size_t antes = BytesEnBloquesGrandes();
    {
        // Growth takes the vector through small blocks into large ones,
        // each copied into the next.
        std::vector<std::int32_t, AsignadorPaginasGrandes<std::int32_t>> numeros;
        for (std::int32_t i = 0; i < (3 << 20); ++i) numeros.push_back(i);
        if (MedidasDeMemoria()) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numeros.data()) % (std::uintptr_t{2} << 20), 0U);
            EXPECT_GE(BytesEnBloquesGrandes(), antes + numeros.capacity() * sizeof(std::int32_t));
        } else {
            EXPECT_EQ(BytesEnBloquesGrandes(), 0U);
        }
        for (std::int32_t i = 0; i < (3 << 20); i += 4099) ASSERT_EQ(numeros[static_cast<std::size_t>(i)], i);
        numeros.shrink_to_fit();
        numeros.resize(10);
        numeros.shrink_to_fit(); // back to a small block
        EXPECT_EQ(numeros[9], 9);
    }
    EXPECT_EQ(BytesEnBloquesGrandes(), antes);
}

} // namespace
} // namespace kiv::detalle
