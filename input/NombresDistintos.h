// The distinct names of one name list as the loader's scan meets them.
//
// Every name read is resolved to the index of a distinct name (names that
// compare equal share one index; the spelling met first is kept). A spelling
// seen before costs one hash lookup in the bytes; only a new spelling costs a
// collation key, which then tells a new name from another capitalisation of a
// known one. The names are views into the file's bytes, which must outlive
// this object; the keys are kept once each, back to back.
#pragma once

#include "ComparadorNombres.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::carga {

// An open-addressing hash table from byte strings to the numbers that their
// owner gives them. It holds only the numbers and a part of each hash; the
// owner keeps the strings and hands them over when asked.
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

    std::vector<Ranura> ranuras_;
    std::size_t mascara_ = 0;
    std::size_t usadas_ = 0;
};

class TNombresDistintos {
public:
    explicit TNombresDistintos(const ComparadorNombres& comparador) : comparador_(comparador) {}

    // The index of `nombre` among the distinct names; `nuevo` is true when no
    // equal name was met before (the name then takes the next index).
    std::int32_t Resolver(std::string_view nombre, bool& nuevo);

    std::int32_t Count() const { return static_cast<std::int32_t>(nombres_.size()); }
    // The spelling met first of the distinct name `indice`.
    std::string_view Nombre(std::int32_t indice) const { return nombres_[static_cast<std::size_t>(indice)]; }
    std::string_view Clave(std::int32_t indice) const;

    // The distinct indexes in ascending order of the name comparison.
    std::vector<std::int32_t> Orden() const;
    // Frees what only Resolver needs; names and keys stay.
    void OlvidarFormas();

private:
    struct Forma {
        std::string_view bytes;
        std::int32_t distinto;
    };
    std::int32_t NuevoDistinto(std::string_view nombre, std::string_view clave, std::size_t dispersionClave);

    const ComparadorNombres& comparador_;
    std::vector<std::string_view> nombres_;
    // Keys back to back; key i ends at finClave_[i].
    std::string claves_;
    std::vector<std::size_t> finClave_;
    std::vector<Forma> formas_;
    TTablaDispersa porForma_;
    TTablaDispersa porClave_;
    // The key of the name being resolved; its storage serves every name.
    std::string clave_;
};

} // namespace kiv::carga
