// An independent replay of a block's tearing, and the exhaustive smallest
// tear set, for the tests of the ordering with the fewest iteration
// variables. Nothing here shares code with the ordering.
#pragma once

#include "ordering/Desgarro.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kiv::prueba {

// Sweeps over the functions until one sweep solves nothing: whether
// `iteracion` lets every variable of the block be computed.
inline bool DesgarroValido(const BloqueDesgarro& bloque, const std::vector<std::int32_t>& iteracion)
{
    std::set<std::int32_t> conocidas(iteracion.begin(), iteracion.end());
    std::vector<bool> usada(bloque.funciones.size(), false);
    for (bool cambio = true; cambio;) {
        cambio = false;
        for (std::size_t f = 0; f < bloque.funciones.size(); ++f) {
            if (usada[f]) continue;
            std::int32_t faltan = 0, cual = -1;
            for (const std::int32_t v : bloque.funciones[f])
                if (!conocidas.count(v)) ++faltan, cual = v;
            if (faltan != 1) continue;
            conocidas.insert(cual);
            usada[f] = true;
            cambio = true;
        }
    }
    return static_cast<std::int32_t>(conocidas.size()) == bloque.variables;
}

// Replays the steps as written: each function solved once, for a variable
// it holds that is not yet known while all its others are; every variable
// known at the end; the functions never solved are exactly the verification
// ones, as many as the iteration variables. "" when all holds, else what
// failed.
inline std::string ErrorDeDesgarro(const BloqueDesgarro& bloque, const DesgarroBloque& d)
{
    std::vector<bool> conocida(static_cast<std::size_t>(bloque.variables), false);
    std::vector<bool> resuelta(bloque.funciones.size(), false);
    if (!std::is_sorted(d.iteracion.begin(), d.iteracion.end())) return "iteration variables not ascending";
    for (const std::int32_t v : d.iteracion) {
        if (v < 0 || v >= bloque.variables || conocida[static_cast<std::size_t>(v)]) return "bad iteration variable";
        conocida[static_cast<std::size_t>(v)] = true;
    }
    for (const auto& [f, v] : d.pasos) {
        if (f < 0 || f >= static_cast<std::int32_t>(bloque.funciones.size()) || resuelta[static_cast<std::size_t>(f)])
            return "function solved twice or unknown: " + std::to_string(f);
        const auto& vars = bloque.funciones[static_cast<std::size_t>(f)];
        if (std::find(vars.begin(), vars.end(), v) == vars.end() || conocida[static_cast<std::size_t>(v)])
            return "step " + std::to_string(f) + " computes a variable it lacks or one already known";
        for (const std::int32_t w : vars)
            if (w != v && !conocida[static_cast<std::size_t>(w)])
                return "step " + std::to_string(f) + " has another unknown";
        conocida[static_cast<std::size_t>(v)] = true;
        resuelta[static_cast<std::size_t>(f)] = true;
    }
    if (std::count(conocida.begin(), conocida.end(), false) != 0) return "some variable is never computed";
    std::vector<std::int32_t> sobran;
    for (std::size_t f = 0; f < resuelta.size(); ++f)
        if (!resuelta[f]) sobran.push_back(static_cast<std::int32_t>(f));
    if (sobran != d.verificacion) return "verification functions are not the ones left over";
    if (d.verificacion.size() != d.iteracion.size()) return "as many verification functions as iteration variables";
    if (d.cotaInferior > static_cast<std::int32_t>(d.iteracion.size())) return "bound above the count";
    if (d.optimo && d.cotaInferior != static_cast<std::int32_t>(d.iteracion.size())) return "optimal without bound";
    return "";
}

// The size of a smallest valid tear set, trying all subsets of each size
// from the smallest up. Only for blocks of a few variables (2^n subsets).
inline std::int32_t MinimoExhaustivo(const BloqueDesgarro& bloque)
{
    const std::int32_t n = bloque.variables;
    for (std::int32_t k = 0; k <= n; ++k) {
        std::vector<bool> elegir(static_cast<std::size_t>(n), false);
        std::fill(elegir.begin(), elegir.begin() + k, true);
        do {
            std::vector<std::int32_t> iteracion;
            for (std::int32_t v = 0; v < n; ++v)
                if (elegir[static_cast<std::size_t>(v)]) iteracion.push_back(v);
            if (DesgarroValido(bloque, iteracion)) return k;
        } while (std::prev_permutation(elegir.begin(), elegir.end()));
    }
    return n;
}

// Whether every function meets `s` (a set of variables, as flags) in none
// or in at least two of its variables.
inline bool EsFortaleza(const BloqueDesgarro& bloque, const std::vector<bool>& s)
{
    if (std::count(s.begin(), s.end(), true) == 0) return false;
    for (const auto& funcion : bloque.funciones) {
        const auto dentro = std::count_if(funcion.begin(), funcion.end(),
                                          [&](std::int32_t v) { return s[static_cast<std::size_t>(v)]; });
        if (dentro == 1) return false;
    }
    return true;
}

} // namespace kiv::prueba
