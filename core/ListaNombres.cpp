/*
 * Keeps a list of names in one of two layouts, chosen by ordenada_. Sorted, distintos_ holds the
 * names while porClave_ ranks their collation keys and porBytes_ finds known spellings; unsorted,
 * nombres_ is the list itself. Ordenar and Congelar carry the names across, and each counts on
 * finding the layout it fills empty.
 */
#include "core/ListaNombres.h"

#include "core/Excepciones.h"

namespace kiv {

std::int32_t TListaNombres::Distinto_(std::string_view nombre, std::string& clave) const
{
    if (const auto it = porBytes_.find(nombre); it != porBytes_.end()) return it->second;
    clave = comparador_->Clave(nombre);
    const auto it = porClave_.find(clave);
    return it == porClave_.end() ? -1 : it->second;
}

void TListaNombres::VaciarOrden()
{
    // The tree goes first because its keys are views into the strings of distintos_.
    porClave_.clear();
    porBytes_.clear();
    distintos_.clear();
}

void TListaNombres::Ordenar(Duplicados duplicados)
{
    duplicados_ = duplicados;
    if (ordenada_) return;
    std::vector<std::string> anteriores = std::move(nombres_);
    nombres_.clear();
    claves_.clear();
    // Set before the loop so that Agregar takes its sorted branch. Of names with equal keys the
    // first stays: b, a, b becomes a, b.
    ordenada_ = true;
    duplicados_ = Duplicados::Ignorar; // sorting what is held drops repeats quietly
    for (std::string& n : anteriores) Agregar(std::move(n));
    duplicados_ = duplicados;
}

void TListaNombres::Congelar()
{
    if (!ordenada_) return;
    nombres_.reserve(distintos_.size());
    claves_.reserve(distintos_.size());
    // Moving the keys out spoils the views in porClave_, but a walk in order compares no keys, and
    // the tree is emptied right after.
    for (const auto& [clave, indice] : porClave_) {
        Distinto& d = distintos_[static_cast<std::size_t>(indice)];
        nombres_.push_back(std::move(d.nombre));
        claves_.push_back(std::move(d.clave));
    }
    VaciarOrden();
    ordenada_ = false;
}

std::int32_t TListaNombres::Count() const
{
    return static_cast<std::int32_t>(ordenada_ ? distintos_.size() : nombres_.size());
}

const std::string& TListaNombres::Nombre(std::int32_t posicion) const
{
    if (posicion < 0 || posicion >= Count()) ErrorIndice(posicion);
    if (!ordenada_) return nombres_[static_cast<std::size_t>(posicion)];
    // The tree finds the entry with `posicion` smaller keys before it: after adding c and then a,
    // position 0 leads to index 1, the name a.
    const std::int32_t indice = porClave_.find_by_order(static_cast<std::size_t>(posicion))->second;
    return distintos_[static_cast<std::size_t>(indice)].nombre;
}

void TListaNombres::Agregar(std::string nombre)
{
    if (!ordenada_) {
        // Only a list whose every key is at hand keeps them.
        if (!claves_.empty() && claves_.size() == nombres_.size()) claves_.push_back(comparador_->Clave(nombre));
        nombres_.push_back(std::move(nombre));
        return;
    }
    std::string clave;
    const std::int32_t indice = Distinto_(nombre, clave);
    if (indice != -1) {
        if (duplicados_ == Duplicados::Rechazar) throw EStringListError("String list does not allow duplicates");
        porBytes_.emplace(std::move(nombre), indice); // another spelling of a known name
        return;
    }
    AgregarDistinto(std::move(nombre), std::move(clave));
}

// In sorted mode `clave` is stored unchecked, so it must be what comparador_ gives for `nombre`,
// or the name lands in the wrong place.
void TListaNombres::AgregarConClave(std::string nombre, std::string clave)
{
    if (!ordenada_) {
        Agregar(std::move(nombre));
        return;
    }
    // Unlike in Agregar, the spelling of a repeat is not remembered, so a later search for it may
    // have to compute its key.
    if (porClave_.find(clave) != porClave_.end()) {
        if (duplicados_ == Duplicados::Rechazar) throw EStringListError("String list does not allow duplicates");
        return;
    }
    AgregarDistinto(std::move(nombre), std::move(clave));
}

void TListaNombres::AgregarDistinto(std::string nombre, std::string clave)
{
    const auto indice = static_cast<std::int32_t>(distintos_.size());
    distintos_.push_back({nombre, std::move(clave)});
    // The view must point at the key inside the deque, which push_back does not move; a view of
    // the parameter would not outlive this call.
    porClave_.insert({distintos_.back().clave, indice});
    porBytes_.emplace(std::move(nombre), indice);
}

void TListaNombres::Adoptar(std::vector<std::string>&& nombres)
{
    Vaciar();
    ordenada_ = false;
    nombres_ = std::move(nombres);
}

std::int32_t TListaNombres::Buscar(std::string_view nombre) const
{
    std::string clave;
    if (ordenada_) {
        const std::int32_t indice = Distinto_(nombre, clave);
        if (indice == -1) return -1;
        // The position is the number of smaller keys. The stored key is used because `clave` stays
        // empty when the spelling was already known.
        return static_cast<std::int32_t>(porClave_.order_of_key(distintos_[static_cast<std::size_t>(indice)].clave));
    }
    clave = comparador_->Clave(nombre);
    std::string otra;
    for (std::size_t i = 0; i < nombres_.size(); ++i) {
        if (i < claves_.size()) {
            if (claves_[i] == clave) return static_cast<std::int32_t>(i);
            continue;
        }
        comparador_->Clave(nombres_[i], otra);
        if (otra == clave) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void TListaNombres::Asignar(const TListaNombres& otra)
{
    if (&otra == this) return;
    // Taken over first, since Ordenar below computes and orders the keys with it.
    comparador_ = otra.comparador_;
    Vaciar();
    ordenada_ = false;
    if (!otra.ordenada_) {
        nombres_ = otra.nombres_;
        claves_ = otra.claves_;
        return;
    }
    nombres_.reserve(otra.distintos_.size());
    for (const auto& [clave, indice] : otra.porClave_)
        nombres_.push_back(otra.distintos_[static_cast<std::size_t>(indice)].nombre);
    Ordenar(otra.duplicados_);
}

// The mode and the duplicate rule stay as they were: a sorted list is still sorted once emptied.
void TListaNombres::Vaciar()
{
    nombres_.clear();
    claves_.clear();
    VaciarOrden();
}

} // namespace kiv
