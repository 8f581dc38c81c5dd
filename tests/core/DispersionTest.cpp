// The hash of names: SipHash as published, and names built to share one
// value of the standard library's string hash spread out under it.
#include "core/Dispersion.h"

#include "bench/NombresQueChocan.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace kiv {
namespace {

// The reference vectors of SipHash-2-4: key 00 01 .. 0f, messages 00 01 .. of
// growing length.
TEST(SipHash, GivesThePublishedVectors)
{
    LlaveSipHash llave{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    std::string mensaje;
    for (int i = 0; i < 15; ++i) mensaje += static_cast<char>(i);
    EXPECT_EQ(SipHash("", llave, 2, 4), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(SipHash(std::string_view(mensaje).substr(0, 8), llave, 2, 4), 0x93f5f5799a932462ULL);
    EXPECT_EQ(SipHash(mensaje, llave, 2, 4), 0xa129ca6149be45e5ULL);
}

TEST(DispersionNombre, NamesThatCollideInTheStandardHashSpreadOut)
{
    const auto nombres = generador::NombresQueChocan(10);
    std::set<std::size_t> estandar, propias;
    for (const std::string& nombre : nombres) {
        estandar.insert(std::hash<std::string_view>{}(nombre));
        propias.insert(DispersionNombre(nombre));
    }
    ASSERT_EQ(std::set<std::string>(nombres.begin(), nombres.end()).size(), 1024u);
    EXPECT_EQ(estandar.size(), 1u); // the attack works on the standard hash
    EXPECT_EQ(propias.size(), 1024u);
    // The same name always hashes alike within a process.
    EXPECT_EQ(DispersionNombre(nombres[7]), DispersionNombre(std::string(nombres[7])));
}

} // namespace
} // namespace kiv
