// What a fuzz target does when a property it checks does not hold: it says
// which, with the detail, and aborts, so that the fuzzer keeps the input and
// the seed replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kiv::fuzz {

[[noreturn]] inline void Violado(const std::string& propiedad, const std::string& detalle = {})
{
    std::fprintf(stderr, "contrato violado: %s%s%s\n", propiedad.c_str(), detalle.empty() ? "" : ": ", detalle.c_str());
    std::abort();
}

inline void Exigir(bool cumple, const std::string& propiedad, const std::string& detalle = {})
{
    if (!cumple) Violado(propiedad, detalle);
}

} // namespace kiv::fuzz
