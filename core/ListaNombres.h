// A list of names (function, variable or block names) whose positions are
// keys and row identifiers of the matrices.
//
// Sorted mode: names are kept in ascending order of the name comparison and a
// name the list already holds is ignored or refused ("String list does not
// allow duplicates"); lookups bisect. Unsorted mode (a new list, and a list
// taken out of sorted mode): positions are final, a name is appended at the
// end with no check, and a lookup scans from the start, taking the first match.
#pragma once

#include "ComparadorNombres.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kiv {

enum class Duplicados { Ignorar, Rechazar };

class TListaNombres {
public:
    explicit TListaNombres(const ComparadorNombres& comparador = ComparadorNombres::DelUsuario())
        : comparador_(&comparador) {}

    // Enters sorted mode with the given duplicate rule; the names held are sorted.
    void Ordenar(Duplicados duplicados);
    // Leaves sorted mode; the order reached stays and positions become final.
    void Congelar();
    bool Ordenada() const { return ordenada_; }

    std::int32_t Count() const;
    // The name at `posicion`; "List index out of bounds (%d)" outside 0 .. Count-1.
    const std::string& Nombre(std::int32_t posicion) const;
    const std::string& operator[](std::int32_t posicion) const { return Nombre(posicion); }

    // Sorted: puts the name at its place (or ignores or refuses a duplicate).
    // Unsorted: appends it; its position is then Count() - 1.
    void Agregar(std::string nombre);
    // Position of the name (by the name comparison), or -1.
    std::int32_t Buscar(std::string_view nombre) const;

    // Replaces the contents by a copy of the other list's names, in its order.
    void Asignar(const TListaNombres& otra);
    void Vaciar();

private:
    struct Nombre_ {
        std::string nombre;
        std::string clave;
    };

    const std::string& ClaveDe(std::string_view nombre) const;
    void Materializar() const;

    const ComparadorNombres* comparador_;
    bool ordenada_ = false;
    Duplicados duplicados_ = Duplicados::Ignorar;
    // Sorted mode keeps its names here, by key; `nombres_` is rebuilt from it
    // when read, so that filling a large list costs no shifting.
    std::map<std::string, std::string> porClave_;
    mutable bool desactualizada_ = false;
    mutable std::vector<Nombre_> nombres_;
    // Keys already computed in sorted mode, by the name's bytes.
    mutable std::unordered_map<std::string, std::string> claves_;
};

} // namespace kiv
