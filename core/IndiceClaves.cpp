#include "core/IndiceClaves.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kiv::detalle {

namespace {

constexpr std::size_t kCeldasMinimas = 32;

// Cells enough for `cuenta` keys, at most three quarters full.
std::size_t CeldasPara(std::size_t cuenta) { return std::max(kCeldasMinimas, std::bit_ceil(cuenta + cuenta / 3 + 1)); }

} // namespace

void IndiceClaves::Poner(std::int32_t clave, std::int32_t ranura)
{
    if ((usadas_ + 1) * 4 > celdas_.size() * 3) Redimensionar(std::max(kCeldasMinimas, celdas_.size() * 2));
    for (std::size_t i = Inicio(clave);; i = (i + 1) & mascara_) {
        Celda& c = celdas_[i];
        if (c.ranura < 0) {
            c = {clave, ranura};
            ++usadas_;
            return;
        }
        if (c.clave == clave) {
            c.ranura = ranura;
            return;
        }
    }
}

void IndiceClaves::Quitar(std::int32_t clave)
{
    if (celdas_.empty()) return;
    std::size_t hueco = Inicio(clave);
    for (;; hueco = (hueco + 1) & mascara_) {
        if (celdas_[hueco].ranura < 0) return;
        if (celdas_[hueco].clave == clave) break;
    }
    // Moves back every cell of the run after the hole whose home is not
    // between the hole and itself, so that no lookup meets a gap too soon.
    for (std::size_t i = (hueco + 1) & mascara_; celdas_[i].ranura >= 0; i = (i + 1) & mascara_) {
        const std::size_t casa = Inicio(celdas_[i].clave);
        const bool casaEntre = ((i - casa) & mascara_) < ((i - hueco) & mascara_);
        if (casaEntre) continue;
        celdas_[hueco] = celdas_[i];
        hueco = i;
    }
    celdas_[hueco] = Celda{};
    --usadas_;
}

void IndiceClaves::Reservar(std::size_t cuenta)
{
    if (CeldasPara(cuenta) > celdas_.size()) Redimensionar(CeldasPara(cuenta));
}

void IndiceClaves::Vaciar()
{
    celdas_ = decltype(celdas_)();
    mascara_ = 0;
    desplazamiento_ = 64;
    usadas_ = 0;
}

void IndiceClaves::Redimensionar(std::size_t celdas)
{
    auto anteriores = std::exchange(celdas_, decltype(celdas_)(celdas));
    mascara_ = celdas - 1;
    desplazamiento_ = 64 - std::countr_zero(celdas);
    usadas_ = 0;
    for (const Celda& c : anteriores)
        if (c.ranura >= 0) Poner(c.clave, c.ranura);
}

} // namespace kiv::detalle
