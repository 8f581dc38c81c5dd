#include "NombresDistintos.h"

#include <algorithm>
#include <functional>

namespace kiv::carga {

namespace {

std::size_t Dispersion(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The first eight bytes of a key as a number that orders like them.
std::uint64_t Prefijo(std::string_view clave)
{
    std::uint64_t prefijo = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefijo = (prefijo << 8) | (i < clave.size() ? static_cast<unsigned char>(clave[i]) : 0U);
    return prefijo;
}

} // namespace

// --- TTablaDispersa ----------------------------------------------------------

void TTablaDispersa::Insertar(std::int32_t numero, std::size_t dispersion)
{
    // At most half full, so that a miss ends soon.
    if ((usadas_ + 1) * 2 > ranuras_.size()) Crecer();
    Colocar({static_cast<std::uint32_t>(dispersion), numero});
    ++usadas_;
}

void TTablaDispersa::Colocar(Ranura ranura)
{
    for (std::size_t i = ranura.dispersion & mascara_;; i = (i + 1) & mascara_) {
        if (ranuras_[i].numero < 0) {
            ranuras_[i] = ranura;
            return;
        }
    }
}

void TTablaDispersa::Crecer()
{
    const std::vector<Ranura> anteriores = std::move(ranuras_);
    ranuras_.assign(std::max<std::size_t>(16, anteriores.size() * 2), Ranura{});
    mascara_ = ranuras_.size() - 1;
    for (const Ranura& r : anteriores)
        if (r.numero >= 0) Colocar(r);
}

void TTablaDispersa::Vaciar()
{
    ranuras_ = {};
    mascara_ = 0;
    usadas_ = 0;
}

// --- TNombresDistintos -------------------------------------------------------

std::string_view TNombresDistintos::Clave(std::int32_t indice) const
{
    const auto i = static_cast<std::size_t>(indice);
    const std::size_t inicio = i == 0 ? 0 : finClave_[i - 1];
    return std::string_view(claves_).substr(inicio, finClave_[i] - inicio);
}

std::int32_t TNombresDistintos::Resolver(std::string_view nombre, bool& nuevo)
{
    nuevo = false;
    const std::size_t dispersion = Dispersion(nombre);
    const std::int32_t forma = porForma_.Buscar(nombre, dispersion, [this](std::int32_t f) {
        return formas_[static_cast<std::size_t>(f)].bytes;
    });
    if (forma >= 0) return formas_[static_cast<std::size_t>(forma)].distinto;

    // A spelling not met before: a new name or another capitalisation of one.
    comparador_.Clave(nombre, clave_);
    const std::size_t dispersionClave = Dispersion(clave_);
    std::int32_t distinto = porClave_.Buscar(clave_, dispersionClave, [this](std::int32_t d) { return Clave(d); });
    if (distinto < 0) {
        distinto = NuevoDistinto(nombre, clave_, dispersionClave);
        nuevo = true;
    }
    porForma_.Insertar(static_cast<std::int32_t>(formas_.size()), dispersion);
    formas_.push_back({nombre, distinto});
    return distinto;
}

std::int32_t TNombresDistintos::NuevoDistinto(std::string_view nombre, std::string_view clave,
                                               std::size_t dispersionClave)
{
    const std::int32_t indice = Count();
    nombres_.push_back(nombre);
    claves_.append(clave);
    finClave_.push_back(claves_.size());
    porClave_.Insertar(indice, dispersionClave);
    return indice;
}

std::vector<std::int32_t> TNombresDistintos::Orden() const
{
    // Most keys differ in their first bytes: sorting on a number made of
    // them compares whole keys only between those that share the prefix.
    struct Par {
        std::uint64_t prefijo;
        std::int32_t indice;
    };
    std::vector<Par> pares;
    pares.reserve(nombres_.size());
    for (std::int32_t i = 0; i < Count(); ++i) pares.push_back({Prefijo(Clave(i)), i});
    std::sort(pares.begin(), pares.end(), [this](const Par& a, const Par& b) {
        if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo;
        return Clave(a.indice) < Clave(b.indice);
    });
    std::vector<std::int32_t> orden;
    orden.reserve(pares.size());
    for (const Par& p : pares) orden.push_back(p.indice);
    return orden;
}

void TNombresDistintos::OlvidarFormas()
{
    formas_ = {};
    porForma_.Vaciar();
    porClave_.Vaciar();
}

} // namespace kiv::carga
