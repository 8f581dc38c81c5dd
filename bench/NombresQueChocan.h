// Names built to share one value of the standard library's string hash
// (libstdc++'s std::hash over bytes, 64-bit), whatever its seed: what an
// attacker can do to a table keyed by that hash.
//
// That hash mixes each 8-byte word w into the state h as h = (h ^ M(w)) * m,
// with m odd and M invertible. Two words w, w' with M(w) ^ M(w') = 2^63 leave
// states that differ in the top bit only, and a second such pair cancels the
// difference. So a name made of n slots, each slot either "w w" or "w' w'",
// has one of 2^n spellings that all hash alike. The words found are
// printable Windows-1252, and w and w' differ in more than letter case.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::generador {

namespace chocan {

constexpr std::uint64_t kMul = (std::uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;
constexpr std::uint64_t kBitAlto = std::uint64_t{1} << 63;

constexpr std::uint64_t Inverso(std::uint64_t m)
{
    std::uint64_t x = m; // Newton's iteration doubles the correct low bits
    for (int i = 0; i < 6; ++i) x *= 2 - m * x;
    return x;
}

constexpr std::uint64_t Mezcla(std::uint64_t v) { return v ^ (v >> 47); } // its own inverse
constexpr std::uint64_t M(std::uint64_t w) { return Mezcla(w * kMul) * kMul; }
constexpr std::uint64_t MInversa(std::uint64_t d) { return Mezcla(d * Inverso(kMul)) * Inverso(kMul); }

inline std::string Bytes(std::uint64_t w)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &w, 8); // the hash reads words in the machine's order
    return s;
}

// Bytes a name line can hold and the name comparison does not pass over:
// printable ASCII but the blank, and the printable upper half of
// Windows-1252.
inline bool Imprimible(unsigned char c) { return (c > 0x20 && c < 0x7f) || c > 0xa0; }

inline bool Imprimibles(const std::string& s)
{
    for (const char c : s)
        if (!Imprimible(static_cast<unsigned char>(c))) return false;
    return true;
}

// Letter case folded in Windows-1252 (ASCII and the Latin-1 letters).
inline unsigned char Minuscula(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7)) return static_cast<unsigned char>(c + 0x20);
    return c;
}

inline bool IgualesSinMayusculas(const std::string& a, const std::string& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(static_cast<unsigned char>(a[i])) != Minuscula(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The first pair of printable words (w, w') with M(w) ^ M(w') = 2^63 among
// words drawn from a fixed sequence (splitmix64), so the names are always
// the same.
inline std::pair<std::string, std::string> Par()
{
    std::uint64_t estado = 2407;
    for (;;) {
        std::uint64_t z = (estado += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        std::string w = Bytes(z);
        for (char& c : w) // into the printable bytes
            c = static_cast<char>(0x21 + static_cast<unsigned char>(c) % 0x5e);
        std::uint64_t palabra = 0;
        std::memcpy(&palabra, w.data(), 8);
        const std::string otra = Bytes(MInversa(M(palabra) ^ kBitAlto));
        if (Imprimibles(otra) && !IgualesSinMayusculas(w, otra)) return {w, otra};
    }
}

} // namespace chocan

// 2^`ranuras` distinct names of 16 * `ranuras` printable bytes after
// `prefijo`, all of one std::hash value; `ranuras` from 1 to 24. The hash
// reads words from the name's start, so the prefix must fill whole words
// (its length a multiple of 8).
inline std::vector<std::string> NombresQueChocan(int ranuras, const std::string& prefijo = "")
{
    const auto [w, otra] = chocan::Par();
    std::vector<std::string> nombres;
    nombres.reserve(std::size_t{1} << ranuras);
    for (std::uint64_t n = 0; n < (std::uint64_t{1} << ranuras); ++n) {
        std::string nombre = prefijo;
        for (int r = 0; r < ranuras; ++r) nombre += ((n >> r) & 1) ? otra + otra : w + w;
        nombres.push_back(std::move(nombre));
    }
    return nombres;
}

} // namespace kiv::generador
