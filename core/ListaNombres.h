// A list of names (function, variable or block names) whose positions are
// keys and row identifiers of the matrices.
//
// Sorted mode: names are kept in ascending order of the name comparison and a
// name the list already holds is ignored or refused ("String list does not
// allow duplicates"); lookups bisect. Unsorted mode (a new list, and a list
// taken out of sorted mode): positions are final, a name is appended at the
// end with no check, and a lookup scans from the start, taking the first match.
#pragma once

#include "core/ComparadorNombres.h"
#include "core/Dispersion.h"

#include <cstdint>
#include <deque>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kiv {

enum class Duplicados { Ignorar, Rechazar };

class TListaNombres {
public:
    explicit TListaNombres(const ComparadorNombres& comparador = ComparadorNombres::DelUsuario())
        : comparador_(&comparador)
    {}

    // Enters sorted mode with the given duplicate rule; the names held are sorted.
    void Ordenar(Duplicados duplicados);
    // Leaves sorted mode; the order reached stays and positions become final.
    void Congelar();
    bool Ordenada() const { return ordenada_; }
    // The comparison that orders and matches the names.
    const ComparadorNombres& Comparador() const { return *comparador_; }

    std::int32_t Count() const;
    // The name at `posicion`; "List index out of bounds (%d)" outside 0 .. Count-1.
    const std::string& Nombre(std::int32_t posicion) const;
    const std::string& operator[](std::int32_t posicion) const { return Nombre(posicion); }

    // Sorted: puts the name at its place (or ignores or refuses a duplicate).
    // Unsorted: appends it; its position is then Count() - 1.
    void Agregar(std::string nombre);
    // Sorted: Agregar of a name whose collation key (Comparador().Clave) the
    // caller has at hand, so that it is not computed twice.
    void AgregarConClave(std::string nombre, std::string clave);
    // Replaces the contents by `nombres`, in their order, and leaves the list
    // unsorted, as Vaciar, Congelar and one Agregar each would; a loader that
    // has put its names in order already saves the per-name insertion, and
    // the names are taken over, not copied.
    void Adoptar(std::vector<std::string>&& nombres);
    // Position of the name (by the name comparison), or -1.
    std::int32_t Buscar(std::string_view nombre) const;

    // Replaces the contents by a copy of the other list's names, in its order.
    void Asignar(const TListaNombres& otra);
    void Vaciar();

private:
    // One name of a sorted list, in order of arrival.
    struct Distinto {
        std::string nombre;
        std::string clave;
    };
    // Collation key -> index in `distintos_`, in the order of the keys, and
    // able to tell a key's rank and the key of a given rank in O(log n):
    // positions in a sorted list are ranks, read without a sorted copy.
    using PorClave = __gnu_pbds::tree<std::string_view, std::int32_t, std::less<>, __gnu_pbds::rb_tree_tag,
                                      __gnu_pbds::tree_order_statistics_node_update>;

    // The index in `distintos_` of the name, or -1 (sorted mode); for -1,
    // `clave` receives the name's collation key.
    std::int32_t Distinto_(std::string_view nombre, std::string& clave) const;
    void AgregarDistinto(std::string nombre, std::string clave);
    void VaciarOrden();

    const ComparadorNombres* comparador_;
    bool ordenada_ = false;
    Duplicados duplicados_ = Duplicados::Ignorar;
    // Sorted mode: the distinct names, indexed by collation key and by every
    // byte form added, so that filling a large list costs no shifting and a
    // name added before costs no collation.
    std::deque<Distinto> distintos_;
    PorClave porClave_;
    std::unordered_map<std::string, std::int32_t, DispersionDeNombres, std::equal_to<>> porBytes_;
    // Unsorted mode: the names in list order, and the collation keys of all
    // of them when they were at hand (a list that left sorted mode), or of
    // none (a list that adopted its names: a loaded list seldom needs them).
    std::vector<std::string> nombres_;
    std::vector<std::string> claves_;
};

} // namespace kiv
