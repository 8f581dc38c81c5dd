// Result codes of the ordering routines and the message each one shows.
#pragma once

#include <cstdint>
#include <string>

namespace kiv {

using TResultado = std::uint8_t;

inline constexpr TResultado kExito = 0;
inline constexpr TResultado kErrorEnDatos = 1;
inline constexpr TResultado kInconsistente = 2;

// The message box text of a non-zero result.
inline std::string MensajeResultado(TResultado codigo)
{
    return codigo == kErrorEnDatos ? "Error en Datos." : "Error. Sistema Inconsistente o dependiente.";
}

} // namespace kiv
