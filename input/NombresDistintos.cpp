#include "input/NombresDistintos.h"

#include <algorithm>
#include <functional>

namespace kiv::carga {

namespace {

// Eight bytes of a key from `desde` as a number that orders like them. Keys
// hold no zero byte, so the zeros that pad a short key order it first.
std::uint64_t OchoBytes(std::string_view clave, std::size_t desde)
{
    std::uint64_t prefijo = 0;
    for (std::size_t i = desde; i < desde + 8; ++i)
        prefijo = (prefijo << 8) | (i < clave.size() ? static_cast<unsigned char>(clave[i]) : 0U);
    return prefijo;
}

} // namespace

// --- TTablaDispersa ----------------------------------------------------------

void TTablaDispersa::Insertar(std::int32_t numero, std::size_t dispersion)
{
    // At most three quarters full: a miss still ends within a few cells,
    // which hold a part of each hash and seldom need the strings compared.
    if ((usadas_ + 1) * 4 > ranuras_.size() * 3) Crecer();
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
    const auto anteriores = std::move(ranuras_);
    ranuras_.assign(std::max<std::size_t>(16, anteriores.size() * 2), Ranura{});
    mascara_ = ranuras_.size() - 1;
    for (const Ranura& r : anteriores)
        if (r.numero >= 0) Colocar(r);
}

void TTablaDispersa::Vaciar()
{
    ranuras_ = decltype(ranuras_)(); // frees the storage, as `{}` would not
    mascara_ = 0;
    usadas_ = 0;
}

// --- TNombresDistintos -------------------------------------------------------

std::int32_t TNombresDistintos::Resolver(std::string_view nombre, std::size_t dispersion, bool& nuevo)
{
    nuevo = false;
    const std::int32_t forma = porForma_.Buscar(nombre, dispersion, [this](std::int32_t f) { return BytesDeForma(f); });
    if (forma >= 0) return DistintoDeForma(forma);

    // A spelling not met before: a new name or another capitalisation of one.
    comparador_.Clave(nombre, clave_);
    if (!unirAlLeer_) {
        nuevo = true;
        return Nuevo(nombre, dispersion);
    }
    const std::size_t dispersionClave = TNombresDistintos::Dispersion(clave_);
    const std::int32_t igual = NombreIgual(dispersionClave);
    if (igual >= 0) {
        porForma_.Insertar(2 * static_cast<std::int32_t>(otrasFormas_.size()) + 1, dispersion);
        otrasFormas_.push_back({nombre, igual});
        return igual;
    }
    nuevo = true;
    const std::int32_t indice = Nuevo(nombre, dispersion);
    porClave_.Insertar(indice, dispersionClave);
    return indice;
}

std::int32_t TNombresDistintos::Nuevo(std::string_view nombre, std::size_t dispersion)
{
    const std::int32_t indice = Count();
    nombres_.push_back(nombre);
    prefijos_.push_back({OchoBytes(clave_, 0), OchoBytes(clave_, 8)});
    porForma_.Insertar(2 * indice, dispersion);
    return indice;
}

std::int32_t TNombresDistintos::NombreIgual(std::size_t dispersionClave)
{
    return porClave_.Buscar(clave_, dispersionClave, [this](std::int32_t d) -> std::string_view {
        comparador_.Clave(Nombre(d), claveCandidata_);
        return claveCandidata_;
    });
}

std::string_view TNombresDistintos::BytesDeForma(std::int32_t numero) const
{
    const auto i = static_cast<std::size_t>(numero / 2);
    return numero % 2 == 0 ? nombres_[i] : otrasFormas_[i].bytes;
}

std::int32_t TNombresDistintos::DistintoDeForma(std::int32_t numero) const
{
    return numero % 2 == 0 ? numero / 2 : otrasFormas_[static_cast<std::size_t>(numero / 2)].distinto;
}

TNombresDistintos::TOrden TNombresDistintos::Ordenar()
{
    struct Par {
        Prefijo prefijo;
        std::int32_t indice;
    };
    Vector<Par> pares;
    pares.reserve(nombres_.size());
    for (std::int32_t i = 0; i < Count(); ++i) pares.push_back({prefijos_[static_cast<std::size_t>(i)], i});
    prefijos_ = decltype(prefijos_)();
    // By prefix, then in order of first appearance.
    std::ranges::sort(pares, [](const Par& a, const Par& b) {
        return a.prefijo != b.prefijo ? a.prefijo < b.prefijo : a.indice < b.indice;
    });

    TOrden orden;
    orden.posicion.resize(pares.size());
    // Within a run of equal prefixes, whole keys order the names and tell
    // equal ones, which share the position of the one met first.
    std::vector<std::pair<std::string, std::int32_t>> empatados;
    for (std::size_t inicio = 0; inicio < pares.size();) {
        std::size_t fin = inicio + 1;
        while (fin < pares.size() && pares[fin].prefijo == pares[inicio].prefijo) ++fin;
        if (fin - inicio == 1) {
            orden.posicion[static_cast<std::size_t>(pares[inicio].indice)] =
                static_cast<std::int32_t>(orden.representante.size());
            orden.representante.push_back(pares[inicio].indice);
            inicio = fin;
            continue;
        }
        empatados.clear();
        for (std::size_t k = inicio; k < fin; ++k)
            empatados.emplace_back(comparador_.Clave(Nombre(pares[k].indice)), pares[k].indice);
        std::ranges::sort(empatados);
        for (std::size_t k = 0; k < empatados.size(); ++k) {
            const auto& [clave, indice] = empatados[k];
            if (k == 0 || clave != empatados[k - 1].first) orden.representante.push_back(indice);
            orden.posicion[static_cast<std::size_t>(indice)] =
                static_cast<std::int32_t>(orden.representante.size()) - 1;
        }
        inicio = fin;
    }
    return orden;
}

void TNombresDistintos::OlvidarFormas()
{
    // A new object frees the storage; assigning `{}` would empty a vector
    // and keep it.
    otrasFormas_ = decltype(otrasFormas_)();
    porForma_.Vaciar();
    porClave_.Vaciar();
    clave_ = decltype(clave_)();
    claveCandidata_ = decltype(claveCandidata_)();
}

} // namespace kiv::carga
