// Numbers 0, 1, ... given to keys in the order in which they are first seen.
// The keys of the incidence matrix are positions in a name list, so a table
// indexed by key usually serves; keys spread too far apart for a table are
// hashed instead.
#pragma once

#include "core/Objetos.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kiv {

// What a matrix's `Columnas` row tells of its keys: their range and how many
// entries of the rows hold them.
struct ClavesDeColumnas {
    std::int32_t menor = 0;
    std::int32_t mayor = 0;
    std::size_t entradas = 0;
};

inline ClavesDeColumnas ClavesDe(std::span<const TElemento> columnas)
{
    ClavesDeColumnas claves;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        claves.menor = i == 0 ? columnas[i].Clave : std::min(claves.menor, columnas[i].Clave);
        claves.mayor = i == 0 ? columnas[i].Clave : std::max(claves.mayor, columnas[i].Clave);
        claves.entradas += static_cast<std::size_t>(columnas[i].Valor);
    }
    return claves;
}

class NumeracionClaves {
public:
    // Every key to be numbered lies in [menor, mayor]; about `cuantas` of
    // them are expected.
    NumeracionClaves(std::int32_t menor, std::int32_t mayor, std::size_t cuantas)
        : directa_(menor >= 0 && static_cast<std::size_t>(mayor) <= 4 * cuantas + 1024)
    {
        if (directa_) tabla_.assign(static_cast<std::size_t>(mayor) + 1, -1);
    }

    // For the keys of a matrix's `Columnas` row.
    explicit NumeracionClaves(const ClavesDeColumnas& claves)
        : NumeracionClaves(claves.menor, claves.mayor, claves.entradas)
    {}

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
