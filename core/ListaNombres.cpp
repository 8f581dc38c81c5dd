#include "core/ListaNombres.h"

#include "core/Excepciones.h"

namespace kiv {

const std::string& TListaNombres::ClaveEn(std::size_t posicion) const
{
    while (claves_.size() <= posicion) claves_.push_back(comparador_->Clave(nombres_[claves_.size()]));
    return claves_[posicion];
}

std::int32_t TListaNombres::Distinto_(std::string_view nombre, std::string& clave) const
{
    if (const auto it = porBytes_.find(nombre); it != porBytes_.end()) return it->second;
    clave = comparador_->Clave(nombre);
    const auto it = porClave_.find(clave);
    if (it == porClave_.end()) return -1;
    porBytes_.emplace(std::string(nombre), it->second); // another spelling of a known name
    return it->second;
}

void TListaNombres::Materializar() const
{
    if (!desactualizada_) return;
    nombres_.clear();
    claves_.clear();
    nombres_.reserve(distintos_.size());
    claves_.reserve(distintos_.size());
    posiciones_.assign(distintos_.size(), -1);
    for (const auto& [clave, indice] : porClave_) {
        posiciones_[static_cast<std::size_t>(indice)] = static_cast<std::int32_t>(nombres_.size());
        const Distinto& d = distintos_[static_cast<std::size_t>(indice)];
        nombres_.push_back(d.nombre);
        claves_.push_back(d.clave);
    }
    desactualizada_ = false;
}

void TListaNombres::VaciarOrden()
{
    porClave_.clear();
    porBytes_.clear();
    distintos_.clear();
    posiciones_.clear();
    desactualizada_ = false;
}

void TListaNombres::Ordenar(Duplicados duplicados)
{
    duplicados_ = duplicados;
    if (ordenada_) return;
    std::vector<std::string> anteriores = std::move(nombres_);
    nombres_.clear();
    claves_.clear();
    ordenada_ = true;
    duplicados_ = Duplicados::Ignorar; // sorting what is held drops repeats quietly
    for (std::string& n : anteriores) Agregar(std::move(n));
    duplicados_ = duplicados;
    desactualizada_ = true;
}

void TListaNombres::Congelar()
{
    Materializar();
    VaciarOrden();
    ordenada_ = false;
}

std::int32_t TListaNombres::Count() const
{
    return static_cast<std::int32_t>(ordenada_ ? distintos_.size() : nombres_.size());
}

const std::string& TListaNombres::Nombre(std::int32_t posicion) const
{
    Materializar();
    if (posicion < 0 || posicion >= Count()) ErrorIndice(posicion);
    return nombres_[static_cast<std::size_t>(posicion)];
}

void TListaNombres::Agregar(std::string nombre)
{
    if (!ordenada_) {
        nombres_.push_back(std::move(nombre));
        return;
    }
    std::string clave;
    if (Distinto_(nombre, clave) != -1) {
        if (duplicados_ == Duplicados::Rechazar) throw EStringListError("String list does not allow duplicates");
        return;
    }
    AgregarDistinto(std::move(nombre), std::move(clave));
}

void TListaNombres::AgregarConClave(std::string nombre, std::string clave)
{
    if (!ordenada_) {
        Agregar(std::move(nombre));
        return;
    }
    if (porClave_.contains(clave)) {
        if (duplicados_ == Duplicados::Rechazar) throw EStringListError("String list does not allow duplicates");
        return;
    }
    AgregarDistinto(std::move(nombre), std::move(clave));
}

void TListaNombres::AgregarDistinto(std::string nombre, std::string clave)
{
    const auto indice = static_cast<std::int32_t>(distintos_.size());
    distintos_.push_back({nombre, std::move(clave)});
    porClave_.emplace(distintos_.back().clave, indice);
    porBytes_.emplace(std::move(nombre), indice);
    desactualizada_ = true;
}

void TListaNombres::Adoptar(std::vector<std::string>&& nombres)
{
    Vaciar();
    ordenada_ = false;
    nombres_ = std::move(nombres);
}

std::int32_t TListaNombres::Buscar(std::string_view nombre) const
{
    if (ordenada_) {
        std::string clave;
        const std::int32_t indice = Distinto_(nombre, clave);
        if (indice == -1) return -1;
        Materializar();
        return posiciones_[static_cast<std::size_t>(indice)];
    }
    const std::string clave = comparador_->Clave(nombre);
    for (std::size_t i = 0; i < nombres_.size(); ++i)
        if (ClaveEn(i) == clave) return static_cast<std::int32_t>(i);
    return -1;
}

void TListaNombres::Asignar(const TListaNombres& otra)
{
    if (&otra == this) return;
    otra.Materializar();
    comparador_ = otra.comparador_;
    VaciarOrden();
    nombres_ = otra.nombres_;
    claves_ = otra.claves_;
    ordenada_ = false;
    if (otra.ordenada_) Ordenar(otra.duplicados_);
}

void TListaNombres::Vaciar()
{
    nombres_.clear();
    claves_.clear();
    VaciarOrden();
}

} // namespace kiv
