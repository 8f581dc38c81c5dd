#include "core/ClavesPorTabla.h"

#include <cstring>
#include <map>
#include <tuple>

namespace kiv {

namespace {

// Keys hold their levels apart with this byte, which no weight contains.
constexpr char kSeparadorDeNiveles = '\x01';

// The characters tried: space and the printable ASCII signs, which make up
// nearly every name met in practice.
constexpr int kPrimero = 0x20;
constexpr int kUltimo = 0x7E;

std::string Repetido(std::string_view pieza, std::size_t veces)
{
    std::string texto;
    for (std::size_t i = 0; i < veces; ++i) texto.append(pieza);
    return texto;
}

} // namespace

ClavesPorTabla::ClavesPorTabla(const ClaveDelCollator& claveDelCollator, const std::array<char16_t, 256>& unidad,
                               const std::array<bool, 256>& convertible)
{
    auto clave = [&](std::initializer_list<int> bytes) {
        std::u16string texto;
        for (const int b : bytes) texto.push_back(unidad[static_cast<std::size_t>(b)]);
        return claveDelCollator(texto);
    };

    // A character alone: its first-level weight, then the other levels. The
    // other levels must be the same as most characters', which is what one
    // plain weight at each level gives.
    std::array<std::string, 256> resto{};
    std::map<std::string, int> frecuencia;
    for (int b = kPrimero; b <= kUltimo; ++b) {
        if (!convertible[static_cast<std::size_t>(b)]) continue;
        const std::string k = clave({b});
        const std::size_t separador = k.find(kSeparadorDeNiveles);
        if (separador == 0 || separador > sizeof(Peso::bytes) || separador == std::string::npos) continue;
        Peso& peso = primario_[static_cast<std::size_t>(b)];
        std::memcpy(peso.bytes.data(), k.data(), separador);
        peso.largo = static_cast<std::uint8_t>(separador);
        resto[static_cast<std::size_t>(b)] = k.substr(separador);
        ++frecuencia[resto[static_cast<std::size_t>(b)]];
    }
    if (frecuencia.empty()) return;
    std::string restoComun;
    int veces = 0;
    for (const auto& [r, n] : frecuencia)
        if (n > veces) std::tie(restoComun, veces) = std::tie(r, n);
    for (int b = kPrimero; b <= kUltimo; ++b)
        if (resto[static_cast<std::size_t>(b)] != restoComun) primario_[static_cast<std::size_t>(b)].largo = 0;

    auto primario = [&](int b) {
        const Peso& p = primario_[static_cast<std::size_t>(b)];
        return std::string(p.bytes.data(), p.largo);
    };
    std::vector<int> admitidos;
    for (int b = kPrimero; b <= kUltimo; ++b)
        if (primario_[static_cast<std::size_t>(b)].largo > 0) admitidos.push_back(b);
    if (admitidos.empty()) return;

    // Two characters: their weights one after the other, then the other
    // levels of any two. A pair written otherwise has joined or shortened
    // its weights, and both characters leave the table; what the collator
    // writes depends on no more than the character before, so what holds for
    // every pair holds for every name.
    const std::string dobleDelPrimero = primario(admitidos.front()) + primario(admitidos.front());
    const std::string dosIguales = clave({admitidos.front(), admitidos.front()});
    if (dosIguales.compare(0, dobleDelPrimero.size(), dobleDelPrimero) != 0) {
        primario_ = {};
        return;
    }
    const std::string restoDeDos = dosIguales.substr(dobleDelPrimero.size());
    std::vector<bool> fuera(256, false);
    for (const int a : admitidos)
        for (const int b : admitidos)
            if (clave({a, b}) != primario(a) + primario(b) + restoDeDos)
                fuera[static_cast<std::size_t>(a)] = fuera[static_cast<std::size_t>(b)] = true;
    std::erase_if(admitidos, [&](int b) { return fuera[static_cast<std::size_t>(b)]; });
    for (int b = kPrimero; b <= kUltimo; ++b)
        if (fuera[static_cast<std::size_t>(b)]) primario_[static_cast<std::size_t>(b)].largo = 0;
    if (admitidos.empty()) return;

    // The other levels for each length, learnt from one character repeated.
    const int muestra = admitidos.front();
    const std::string peso = primario(muestra);
    resto_.emplace_back(); // no name of no characters is keyed here
    for (std::size_t n = 1; n <= kLargoMaximo; ++n) {
        const std::string k = claveDelCollator(std::u16string(n, unidad[static_cast<std::size_t>(muestra)]));
        const std::string primeros = Repetido(peso, n);
        if (k.compare(0, primeros.size(), primeros) != 0) break;
        resto_.push_back(k.substr(primeros.size()));
    }
    if (resto_.size() < 3 || resto_[1] != restoComun || resto_[2] != restoDeDos) {
        resto_.clear();
        primario_ = {};
    }
}

bool ClavesPorTabla::Clave(std::string_view nombre, std::string& clave) const
{
    if (nombre.empty() || nombre.size() >= resto_.size()) return false;
    std::size_t largo = 0;
    for (const char c : nombre) {
        const std::uint8_t l = primario_[static_cast<unsigned char>(c)].largo;
        if (l == 0) return false;
        largo += l;
    }
    const std::string& resto = resto_[nombre.size()];
    clave.resize(largo + resto.size());
    char* destino = clave.data();
    for (const char c : nombre) {
        const Peso& p = primario_[static_cast<unsigned char>(c)];
        std::memcpy(destino, p.bytes.data(), p.largo);
        destino += p.largo;
    }
    std::memcpy(destino, resto.data(), resto.size());
    return true;
}

} // namespace kiv
