#include "ordering/DesgarroHaciaAtras.h"

#include <limits>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

class HaciaAtras {
public:
    HaciaAtras(const BloqueDesgarro& bloque, EmpateHaciaAtras empate)
        : bloque_(bloque), empate_(empate), funcionesDe_(U(bloque.variables)), quedan_(U(bloque.variables), 0),
          restantes_(bloque.funciones.size(), 0), activa_(bloque.funciones.size(), 1), libre_(U(bloque.variables), 1)
    {
        for (std::size_t f = 0; f < bloque.funciones.size(); ++f) {
            restantes_[f] = static_cast<std::int32_t>(bloque.funciones[f].size());
            for (const std::int32_t v : bloque.funciones[f]) {
                funcionesDe_[U(v)].push_back(static_cast<std::int32_t>(f));
                ++quedan_[U(v)];
            }
        }
    }

    std::vector<std::int32_t> Desgarrar()
    {
        for (std::int32_t v; (v = MenosUsada()) != -1;) {
            if (quedan_[U(v)] > 0) Computar(v, Conservada(v));
            libre_[U(v)] = 0;
            for (const std::int32_t f : funcionesDe_[U(v)]) --restantes_[U(f)];
        }
        std::vector<std::int32_t> iteracion;
        for (std::int32_t v = 0; v < bloque_.variables; ++v)
            if (!computada_.empty() && computada_[U(v)] == 0) iteracion.push_back(v);
        return iteracion;
    }

private:
    // The remaining variable held by the fewest remaining functions, -1 when
    // none remains. Ties as `empate_` says; a variable held by one function
    // or none costs nothing, so for those the first is taken.
    std::int32_t MenosUsada() const
    {
        std::int32_t mejor = -1, menor = std::numeric_limits<std::int32_t>::max();
        for (std::int32_t v = 0; v < bloque_.variables; ++v)
            if (libre_[U(v)] && quedan_[U(v)] < menor) mejor = v, menor = quedan_[U(v)];
        if (menor < 2 || empate_ == EmpateHaciaAtras::Primera) return mejor;
        std::int64_t peso = -1;
        for (std::int32_t v = 0; v < bloque_.variables; ++v) {
            if (!libre_[U(v)] || quedan_[U(v)] != menor) continue;
            std::int64_t suma = 0;
            for (const std::int32_t f : funcionesDe_[U(v)])
                if (activa_[U(f)]) suma += restantes_[U(f)];
            if (suma > peso) mejor = v, peso = suma;
        }
        return mejor;
    }

    // Of the remaining functions that hold v, the one with the fewest
    // remaining variables; the others are left for verification.
    std::int32_t Conservada(std::int32_t v)
    {
        std::int32_t conservada = -1;
        for (const std::int32_t f : funcionesDe_[U(v)])
            if (activa_[U(f)] && (conservada == -1 || restantes_[U(f)] < restantes_[U(conservada)])) conservada = f;
        for (const std::int32_t f : funcionesDe_[U(v)])
            if (activa_[U(f)] && f != conservada) Quitar(f);
        return conservada;
    }

    void Computar(std::int32_t v, std::int32_t f)
    {
        if (computada_.empty()) computada_.assign(U(bloque_.variables), 0);
        computada_[U(v)] = 1;
        Quitar(f);
    }

    void Quitar(std::int32_t f)
    {
        activa_[U(f)] = 0;
        for (const std::int32_t w : bloque_.funciones[U(f)]) --quedan_[U(w)];
    }

    const BloqueDesgarro& bloque_;
    EmpateHaciaAtras empate_;
    std::vector<std::vector<std::int32_t>> funcionesDe_;
    std::vector<std::int32_t> quedan_; // remaining functions that hold each variable
    std::vector<std::int32_t> restantes_; // variables of each function not yet taken off
    std::vector<char> activa_;
    std::vector<char> libre_;
    std::vector<char> computada_;
};

} // namespace

std::vector<std::int32_t> DesgarroHaciaAtras(const BloqueDesgarro& bloque, EmpateHaciaAtras empate)
{
    return HaciaAtras(bloque, empate).Desgarrar();
}

} // namespace kiv
