// Numbers 0, 1, ... given to keys in the order in which they are first seen.
// The keys of the incidence matrix are positions in a name list, so a table
// indexed by key usually serves; keys spread too far apart for a table are
// hashed instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiv {

class NumeracionClaves {
public:
    // Every key to be numbered lies in [menor, mayor]; about `cuantas` of
    // them are expected.
    NumeracionClaves(std::int32_t menor, std::int32_t mayor, std::size_t cuantas)
        : directa_(menor >= 0 && static_cast<std::size_t>(mayor) <= 4 * cuantas + 1024)
    {
        if (directa_) tabla_.assign(static_cast<std::size_t>(mayor) + 1, -1);
    }

    // The key's number, a new one when the key is first seen.
    std::int32_t Numero(std::int32_t clave)
    {
        if (directa_) {
            std::int32_t& n = tabla_[static_cast<std::size_t>(clave)];
            if (n == -1) n = cuantas_++;
            return n;
        }
        const auto [it, nueva] = hash_.try_emplace(clave, cuantas_);
        if (nueva) ++cuantas_;
        return it->second;
    }

    // The key's number, or -1 when it was never seen (any key may be asked).
    std::int32_t Buscar(std::int32_t clave) const
    {
        if (directa_) {
            if (clave < 0 || static_cast<std::size_t>(clave) >= tabla_.size()) return -1;
            return tabla_[static_cast<std::size_t>(clave)];
        }
        const auto it = hash_.find(clave);
        return it == hash_.end() ? -1 : it->second;
    }

    std::int32_t Cuantas() const { return cuantas_; }

private:
    bool directa_;
    std::vector<std::int32_t> tabla_;
    std::unordered_map<std::int32_t, std::int32_t> hash_;
    std::int32_t cuantas_ = 0;
};

} // namespace kiv
