// The flat key index against std::unordered_map on seeded random sequences.
// Keys are drawn from a few narrow ranges far apart (and negative ones), so
// runs of cells form and removals must shift cells back across them and
// across the end of the table.
#include "core/IndiceClaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace kiv::detalle {
namespace {

TEST(IndiceClaves, MatchesAMapOnRandomSequences)
{
    for (const unsigned semilla : {1U, 2U, 3U, 4U}) {
        std::mt19937 azar(semilla);
        IndiceClaves indice;
        std::unordered_map<std::int32_t, std::int32_t> modelo;
        const std::int32_t bases[] = {0, -1000, 1 << 30, INT32_MIN};
        for (int paso = 0; paso < 20000; ++paso) {
            const std::int32_t clave = bases[azar() % 4] + static_cast<std::int32_t>(azar() % 300);
            // Phases that fill and phases that empty, so the table grows,
            // then holds many removals.
            const bool llenando = (paso / 2500) % 2 == 0;
            if (azar() % 10 < (llenando ? 7U : 2U)) {
                const auto ranura = static_cast<std::int32_t>(azar() % 1000);
                indice.Poner(clave, ranura);
                modelo[clave] = ranura;
            } else {
                indice.Quitar(clave);
                modelo.erase(clave);
            }
            ASSERT_EQ(indice.Count(), modelo.size()) << "semilla " << semilla << ", paso " << paso;
            for (std::int32_t k = 0; k < 300; k += 37) {
                for (const std::int32_t base : bases) {
                    const auto it = modelo.find(base + k);
                    ASSERT_EQ(indice.Buscar(base + k), it == modelo.end() ? -1 : it->second)
                        << "semilla " << semilla << ", paso " << paso << ", clave " << base + k;
                }
            }
        }
        for (const auto& [clave, ranura] : modelo) EXPECT_EQ(indice.Buscar(clave), ranura);
    }
}

} // namespace
} // namespace kiv::detalle
