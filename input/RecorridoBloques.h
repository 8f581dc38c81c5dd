// How both loaders walk the blocks of a file, so that they read exactly the
// same names, numbers and block ends.
#pragma once

#include "core/Excepciones.h"
#include "input/LectorTexto.h"

#include <cstdint>
#include <string_view>

namespace kiv::carga {

constexpr std::int32_t kValorMinimo = 0;
constexpr std::int32_t kValorMaximo = 10;

inline bool ValorEnRango(std::int32_t valor) { return valor >= kValorMinimo && valor <= kValorMaximo; }

struct TLineaVariable {
    std::int32_t valor = 0;
    std::string_view nombre;
};

inline std::string_view LeerNombreFuncion(TLectorTexto& lector)
{
    const std::string_view nombre = lector.LeerLinea();
    lector.SaltarFinDeLinea();
    return nombre;
}

// An unreadable number is reported only once its whole line has been read.
inline TLineaVariable LeerLineaVariable(TLectorTexto& lector)
{
    const TNumeroLeido numero = lector.LeerNumero();
    const std::string_view nombre = lector.LeerLinea();
    lector.SaltarFinDeLinea();
    if (!numero.valido) throw EConvertError();
    return {numero.valor, nombre};
}

// Walks the blocks of the file in order and hands each part to `pasada`:
// Funcion(name), then Variable(line) for every variable line, then FinBloque().
template <typename Pasada>
void RecorrerBloques(std::string_view bytes, Pasada& pasada)
{
    TLectorTexto lector(bytes);
    do {
        pasada.Funcion(LeerNombreFuncion(lector));
        do pasada.Variable(LeerLineaVariable(lector));
        while (!lector.FinDeBloque());
        pasada.FinBloque();
        lector.SaltarFinDeLinea();
    } while (!lector.FinDeArchivo());
}

} // namespace kiv::carga
