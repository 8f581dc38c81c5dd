// An allocator for large tables that are read at random places: a hash
// table of millions of cells, say. With ordinary 4 KB pages almost every
// lookup in such a table also misses the address cache and walks the page
// tables (doubly so under virtualization); blocks of 2 MB and more are
// therefore aligned to 2 MB and the kernel is asked to back them with huge
// pages where it can. Smaller blocks are ordinary allocations.
//
// This header is the one place of the program's memory measures: the huge
// pages and the C library's heap tuning below. A build with
// KIV_MEDIDAS_MEMORIA off takes every one of them out (no mapping apart, no
// advice, no tuning), so that what each buys can be measured on whole runs;
// the results are the same either way, only time and memory change.
// Measured on whole kivc runs of a generated plant of 1,000,000 equations,
// the two release builds side by side: --md 20.9 s with them against 23.0 s
// without (medians of five), peak 1,520 MB against 1,542 MB; --sh-iteracion
// 61 s against 68 s (medians of three, spread of 15 s), 1,612 MB against
// 1,658 MB. The heap tuning alone (the same thresholds set from outside on
// the build without them) gave the memory but not the time: the huge pages
// give the time.
#pragma once

#include <cstddef>
#include <new>

namespace kiv::detalle {

// Whether large blocks are mapped apart, aligned and advised: false in a
// build without the measures, or on a system without huge pages, where they
// are ordinary allocations and BytesEnBloquesGrandes stays 0.
bool MedidasDeMemoria() noexcept;

void* ReservarBloque(std::size_t bytes);
void LiberarBloque(void* bloque, std::size_t bytes) noexcept;

// Asks for huge pages under the 2 MB-aligned part of a block of the heap that
// is about to be filled: a long text or table that one load fills once
// otherwise costs a page fault per 4 KB. Only advice, and only for memory
// not yet touched.
void AconsejarPaginasGrandes(void* inicio, std::size_t bytes) noexcept;

// Called once at a program's start: blocks of the heap from 1 MB on are
// mapped apart and given back when freed. The C library otherwise raises that
// threshold after the first large block is freed, so that a second load of a
// large file leaves holes in the heap: its peak grew by a tenth in
// measurement. The top of the heap, on the other hand, is kept up to 64 MB
// free: the covering programs of the fewest-iteration ordering allocate and
// free in bursts, and giving that top back after each burst made bayer10's
// ordering three times slower (pages faulted in again every time).
void DevolverBloquesGrandesAlLiberar();

// The bytes of large blocks held now. They are mapped from the system, not
// taken from the heap, so a count of heap bytes in use must add them.
std::size_t BytesEnBloquesGrandes();

template <typename T>
struct AsignadorPaginasGrandes {
    using value_type = T;

    AsignadorPaginasGrandes() = default;
    template <typename U>
    AsignadorPaginasGrandes(const AsignadorPaginasGrandes<U>&) noexcept
    {}

    T* allocate(std::size_t n) { return static_cast<T*>(ReservarBloque(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { LiberarBloque(p, n * sizeof(T)); }

    template <typename U>
    friend bool operator==(const AsignadorPaginasGrandes&, const AsignadorPaginasGrandes<U>&) noexcept
    {
        return true;
    }
};

} // namespace kiv::detalle
