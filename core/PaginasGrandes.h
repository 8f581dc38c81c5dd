// An allocator for large tables that are read at random places: a hash
// table of millions of cells, say. With ordinary 4 KB pages almost every
// lookup in such a table also misses the address cache and walks the page
// tables (doubly so under virtualization); blocks of 2 MB and more are
// therefore aligned to 2 MB and the kernel is asked to back them with huge
// pages where it can. Smaller blocks are ordinary allocations.
#pragma once

#include <cstddef>
#include <new>

namespace kiv::detalle {

void* ReservarBloque(std::size_t bytes);
void LiberarBloque(void* bloque, std::size_t bytes) noexcept;

template <typename T>
struct AsignadorPaginasGrandes {
    using value_type = T;

    AsignadorPaginasGrandes() = default;
    template <typename U>
    AsignadorPaginasGrandes(const AsignadorPaginasGrandes<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(ReservarBloque(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { LiberarBloque(p, n * sizeof(T)); }

    template <typename U>
    friend bool operator==(const AsignadorPaginasGrandes&, const AsignadorPaginasGrandes<U>&) noexcept
    {
        return true;
    }
};

} // namespace kiv::detalle
