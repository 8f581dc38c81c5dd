// The hash of names (byte strings) in the lookup tables of names.
//
// A name file may be written so that many names share a hash; with a fixed,
// public hash function a table of such names degrades to a scan per lookup.
// Names are therefore hashed with SipHash-1-3 under a key drawn at random
// once per process: without the key, names that share a hash cannot be
// built. Nothing the system prints depends on a hash, only the time taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kiv {

struct LlaveSipHash {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

// SipHash-c-d of `bytes` under `llave` (c compression rounds per word, d
// finalization rounds).
std::uint64_t SipHash(std::string_view bytes, LlaveSipHash llave, int rondasC, int rondasD);

// The hash of a name: SipHash-1-3 under this process's key.
std::size_t DispersionNombre(std::string_view bytes);

// The hash as a function object, for the standard unordered containers; it
// accepts any string type that converts to a view.
struct DispersionDeNombres {
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const { return DispersionNombre(bytes); }
};

} // namespace kiv
