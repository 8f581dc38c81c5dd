/*
 * Hashes byte strings with SipHash, folding four 64-bit words of state into one number. The key
 * fills the state, whole eight-byte words are mixed in one by one, and a last word carries the
 * leftover bytes and the length. DispersionNombre runs this under a key that its first call draws
 * and later calls share, so its results mean nothing to another run.
 */
#include "core/Dispersion.h"

#include <bit>
#include <random>

namespace kiv {
namespace {

struct Estado {
    std::uint64_t v0, v1, v2, v3;

    void Ronda()
    {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void Absorber(std::uint64_t palabra, int rondas)
    {
        v3 ^= palabra;
        for (int i = 0; i < rondas; ++i) Ronda();
        v0 ^= palabra;
    }
};

// Little-endian, whatever the machine.
std::uint64_t Palabra(const unsigned char* p, std::size_t largo)
{
    std::uint64_t palabra = 0;
    for (std::size_t i = 0; i < largo; ++i) palabra |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return palabra;
}

LlaveSipHash LlaveAlAzar()
{
    std::random_device fuente;
    auto mitad = [&fuente] { return (static_cast<std::uint64_t>(fuente()) << 32) ^ fuente(); };
    return {mitad(), mitad()};
}

} // namespace

std::uint64_t SipHash(std::string_view bytes, LlaveSipHash llave, int rondasC, int rondasD)
{
    Estado e{llave.k0 ^ 0x736f6d6570736575ULL, llave.k1 ^ 0x646f72616e646f6dULL, llave.k0 ^ 0x6c7967656e657261ULL,
             llave.k1 ^ 0x7465646279746573ULL};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t enteras = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < enteras; i += 8) e.Absorber(Palabra(p + i, 8), rondasC);
    // At most seven bytes are left over, so the top byte is free for the length modulo 256. For 11
    // bytes, enteras is 8, the other three fill bits 0 to 23 and 11 goes to bits 56 to 63.
    const std::uint64_t ultima =
        Palabra(p + enteras, bytes.size() - enteras) | (static_cast<std::uint64_t>(bytes.size()) << 56);
    e.Absorber(ultima, rondasC);
    e.v2 ^= 0xff;
    for (int i = 0; i < rondasD; ++i) e.Ronda();
    return e.v0 ^ e.v1 ^ e.v2 ^ e.v3;
}

std::size_t DispersionNombre(std::string_view bytes)
{
    // Drawn once, even if several threads get here together; a second key would hide the names
    // already placed in a table.
    static const LlaveSipHash llave = LlaveAlAzar();
    return static_cast<std::size_t>(SipHash(bytes, llave, 1, 3));
}

} // namespace kiv
