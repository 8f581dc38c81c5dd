// The distinct names of one name list as the loader's scan meets them.
//
// Every name read is resolved to an index. A spelling seen before costs one
// hash lookup in the bytes; only a new spelling costs a collation key, which
// tells a new name from another capitalisation of a known one, then or when
// the names are sorted. The names are views into the file's bytes, which must
// outlive this object.
//
// Memory, per distinct name: its view, the first sixteen bytes of its key
// (what sorting needs of most names) and a cell or two of each hash table; a
// further spelling of a known name adds a view. Whole keys are not kept: the
// key table holds a part of each key's hash, and the rare candidate whose
// part matches has its key computed again to be compared. The tables can be
// dropped as soon as the scan is over.
#pragma once

#include "core/ComparadorNombres.h"
#include "core/Dispersion.h"
#include "core/PaginasGrandes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::carga {

// An open-addressing hash table from byte strings to the numbers that their
// owner gives them. It holds only the numbers and a part of each hash; the
// owner keeps the strings and hands them over when asked.
// A benchmark (kiv_bench_tablas) measured it faster than Abseil's flat_hash_map on the names of a large file.
class TTablaDispersa {
public:
    // The number of `texto`, whose hash is `dispersion`, or -1.
    // `textoDe(numero)` gives the string of a number held.
    template <typename TextoDe>
    std::int32_t Buscar(std::string_view texto, std::size_t dispersion, const TextoDe& textoDe) const
    {
        if (ranuras_.empty()) return -1;
        const auto corta = static_cast<std::uint32_t>(dispersion);
        for (std::size_t i = corta & mascara_;; i = (i + 1) & mascara_) {
            const Ranura& r = ranuras_[i];
            if (r.numero < 0) return -1;
            if (r.dispersion == corta && textoDe(r.numero) == texto) return r.numero;
        }
    }
    // Asks for the cell where a lookup of `dispersion` starts, ahead of it.
    void Anticipar(std::size_t dispersion) const
    {
        if (!ranuras_.empty()) __builtin_prefetch(&ranuras_[dispersion & mascara_]);
    }
    // Adds the number of a string that the table does not hold.
    void Insertar(std::int32_t numero, std::size_t dispersion);
    void Vaciar();

private:
    struct Ranura {
        std::uint32_t dispersion = 0;
        std::int32_t numero = -1;
    };
    void Colocar(Ranura ranura);
    void Crecer();

    std::vector<Ranura, detalle::AsignadorPaginasGrandes<Ranura>> ranuras_;
    std::size_t mascara_ = 0;
    std::size_t usadas_ = 0;
};

class TNombresDistintos {
public:
    // When `unirAlLeer`, names that compare equal are joined as they are met,
    // so Resolver gives the index of a distinct name (a list that refuses
    // repeated names must see them at once). Otherwise Resolver gives the
    // index of a spelling, and equal spellings are joined by Ordenar: the
    // scan then keeps one table instead of two.
    TNombresDistintos(const ComparadorNombres& comparador, bool unirAlLeer)
        : comparador_(comparador), unirAlLeer_(unirAlLeer)
    {}

    // The index of `nombre` (of its name, or of its spelling); `nuevo` is true
    // when the index is new, the next one.
    std::int32_t Resolver(std::string_view nombre, bool& nuevo) { return Resolver(nombre, Dispersion(nombre), nuevo); }
    // The same, with the hash of `nombre` at hand.
    std::int32_t Resolver(std::string_view nombre, std::size_t dispersion, bool& nuevo);
    static std::size_t Dispersion(std::string_view bytes) { return DispersionNombre(bytes); }
    // Fetches ahead what resolving a name of hash `dispersion` will read.
    void Anticipar(std::size_t dispersion) const { porForma_.Anticipar(dispersion); }

    std::int32_t Count() const { return static_cast<std::int32_t>(nombres_.size()); }
    // The spelling of index `indice` (met first, for a name).
    std::string_view Nombre(std::int32_t indice) const { return nombres_[static_cast<std::size_t>(indice)]; }

    // Frees what only Resolver needs; the names stay.
    void OlvidarFormas();

    // Read at random places, once per line of the file.
    using Posiciones = std::vector<std::int32_t, detalle::AsignadorPaginasGrandes<std::int32_t>>;
    struct TOrden {
        // For each index, the position of its name in ascending order.
        Posiciones posicion;
        // For each position, the index met first among those of its name.
        Posiciones representante;
    };
    // The names in ascending order of the comparison, once, after the scan.
    // Sorts on the first bytes of each key and computes whole keys only for
    // names that share those bytes.
    TOrden Ordenar();

private:
    // The first sixteen bytes of a key, as two numbers that order like them.
    struct Prefijo {
        std::uint64_t alto;
        std::uint64_t bajo;
        friend auto operator<=>(const Prefijo&, const Prefijo&) = default;
    };
    // A further spelling of a distinct name.
    struct Forma {
        std::string_view bytes;
        std::int32_t distinto;
    };
    // The spelling table numbers index i as 2i and further spelling f as
    // 2f + 1.
    std::string_view BytesDeForma(std::int32_t numero) const;
    std::int32_t DistintoDeForma(std::int32_t numero) const;
    std::int32_t Nuevo(std::string_view nombre, std::size_t dispersion);
    std::int32_t NombreIgual(std::size_t dispersionClave);

    const ComparadorNombres& comparador_;
    const bool unirAlLeer_;
    // Mapped apart from the heap: freed after the scan, they go back to the
    // system instead of leaving room in the heap that only the rows reuse.
    template <typename T>
    using Vector = std::vector<T, detalle::AsignadorPaginasGrandes<T>>;
    Vector<std::string_view> nombres_;
    Vector<Prefijo> prefijos_;
    std::deque<Forma> otrasFormas_;
    TTablaDispersa porForma_;
    TTablaDispersa porClave_;
    // The key of the name being resolved and that of a candidate match; their
    // storage serves every name.
    std::string clave_;
    std::string claveCandidata_;
};

} // namespace kiv::carga
