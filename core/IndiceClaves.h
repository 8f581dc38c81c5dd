// A map from keys (any 32-bit number) to slots (non-negative numbers), kept
// in one flat array: open addressing with linear probing.
//
// Large rows and matrices keep one such index per list. A node-based map
// costs about 40 bytes and an allocation per key; this one costs 8 bytes a
// cell and keeps at least a quarter of its cells free, so a lookup touches
// one or two cache lines. Removal shifts the cells that follow back instead
// of leaving markers, so lookups never slow down with age.
// A benchmark (kiv_bench_tablas) measured it faster than Abseil's flat_hash_map on these lists' lookups and builds.
#pragma once

#include "core/PaginasGrandes.h"

#include <cstdint>
#include <vector>

namespace kiv::detalle {

class IndiceClaves {
public:
    // The slot of `clave`, or -1.
    std::int32_t Buscar(std::int32_t clave) const
    {
        if (celdas_.empty()) return -1;
        for (std::size_t i = Inicio(clave);; i = (i + 1) & mascara_) {
            const Celda& c = celdas_[i];
            if (c.ranura < 0) return -1;
            if (c.clave == clave) return c.ranura;
        }
    }
    // Asks for the cell where a lookup of `clave` starts, ahead of it.
    void Anticipar(std::int32_t clave) const
    {
        if (!celdas_.empty()) __builtin_prefetch(&celdas_[Inicio(clave)]);
    }
    // Sets the slot of `clave`, whether it is held or not.
    void Poner(std::int32_t clave, std::int32_t ranura);
    // Forgets `clave`, if held.
    void Quitar(std::int32_t clave);
    // Makes room for `cuenta` keys without growing again.
    void Reservar(std::size_t cuenta);
    void Vaciar();
    std::size_t Count() const { return usadas_; }

private:
    struct Celda {
        std::int32_t clave = 0;
        std::int32_t ranura = -1; // -1: free
    };

    std::size_t Inicio(std::int32_t clave) const
    {
        // Fibonacci hashing: consecutive keys spread over the whole table.
        const std::uint64_t mezcla = static_cast<std::uint32_t>(clave) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mezcla >> desplazamiento_);
    }
    void Redimensionar(std::size_t celdas);

    std::vector<Celda, AsignadorPaginasGrandes<Celda>> celdas_;
    std::size_t mascara_ = 0;
    int desplazamiento_ = 64;
    std::size_t usadas_ = 0;
};

} // namespace kiv::detalle
