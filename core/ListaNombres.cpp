#include "ListaNombres.h"

#include "Excepciones.h"

#include <algorithm>

namespace kiv {

const std::string& TListaNombres::ClaveDe(std::string_view nombre) const
{
    auto it = claves_.find(std::string(nombre));
    if (it == claves_.end()) it = claves_.emplace(std::string(nombre), comparador_->Clave(nombre)).first;
    return it->second;
}

void TListaNombres::Materializar() const
{
    if (!desactualizada_) return;
    nombres_.clear();
    nombres_.reserve(porClave_.size());
    for (const auto& [clave, nombre] : porClave_) nombres_.push_back({nombre, clave});
    desactualizada_ = false;
}

void TListaNombres::Ordenar(Duplicados duplicados)
{
    duplicados_ = duplicados;
    if (ordenada_) return;
    Materializar();
    porClave_.clear();
    for (const Nombre_& n : nombres_) porClave_.emplace(n.clave, n.nombre);
    ordenada_ = true;
    desactualizada_ = true;
}

void TListaNombres::Congelar()
{
    Materializar();
    porClave_.clear();
    claves_.clear();
    ordenada_ = false;
}

std::int32_t TListaNombres::Count() const
{
    return static_cast<std::int32_t>(ordenada_ ? porClave_.size() : nombres_.size());
}

const std::string& TListaNombres::Nombre(std::int32_t posicion) const
{
    Materializar();
    if (posicion < 0 || posicion >= Count()) ErrorIndice(posicion);
    return nombres_[static_cast<std::size_t>(posicion)].nombre;
}

void TListaNombres::Agregar(std::string nombre)
{
    if (!ordenada_) {
        std::string clave = comparador_->Clave(nombre);
        nombres_.push_back({std::move(nombre), std::move(clave)});
        return;
    }
    const std::string& clave = ClaveDe(nombre);
    if (porClave_.contains(clave)) {
        if (duplicados_ == Duplicados::Rechazar)
            throw EStringListError("String list does not allow duplicates");
        return;
    }
    porClave_.emplace(clave, std::move(nombre));
    desactualizada_ = true;
}

std::int32_t TListaNombres::Buscar(std::string_view nombre) const
{
    if (ordenada_) {
        Materializar();
        const std::string& clave = ClaveDe(nombre);
        const auto it = std::lower_bound(nombres_.begin(), nombres_.end(), clave,
                                         [](const Nombre_& n, const std::string& c) { return n.clave < c; });
        if (it == nombres_.end() || it->clave != clave) return -1;
        return static_cast<std::int32_t>(it - nombres_.begin());
    }
    const std::string clave = comparador_->Clave(nombre);
    for (std::size_t i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].clave == clave) return static_cast<std::int32_t>(i);
    return -1;
}

void TListaNombres::Asignar(const TListaNombres& otra)
{
    if (&otra == this) return;
    otra.Materializar();
    comparador_ = otra.comparador_;
    nombres_ = otra.nombres_;
    porClave_ = otra.porClave_;
    ordenada_ = otra.ordenada_;
    duplicados_ = otra.duplicados_;
    desactualizada_ = false;
    // Keys cached here may come from another collation.
    claves_.clear();
}

void TListaNombres::Vaciar()
{
    nombres_.clear();
    porClave_.clear();
    claves_.clear();
    desactualizada_ = false;
}

} // namespace kiv
