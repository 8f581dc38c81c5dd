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

// "El archivo no contiene ecuaciones.": a file of blanks only (codes of 32
// or less: line ends and Ctrl-Z among them). Read by the rules, it would be a
// function of the empty name holding a variable of the empty name.
class ESinEcuaciones : public Exception {
public:
    ESinEcuaciones() : Exception("El archivo no contiene ecuaciones.") {}
};

inline bool SoloBlancos(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

// Where a walk of the blocks is: block `bloque` (counted from 0) and in it
// the function-name line (`linea` -1) or its variable line `linea` (from 0).
struct TPuntoDeLectura {
    std::int32_t bloque = -1;
    std::int32_t linea = -1;
};

// Walks the blocks of the file in order and hands each part to `pasada`:
// Funcion(name), then Variable(line) for every variable line, then FinBloque().
// `punto`, when given, always holds the part being read, so that after an
// error it says where reading stopped.
template <typename Pasada>
void RecorrerBloques(std::string_view bytes, Pasada& pasada, TPuntoDeLectura* punto = nullptr)
{
    if (SoloBlancos(bytes)) throw ESinEcuaciones();
    TPuntoDeLectura aqui;
    TLectorTexto lector(bytes);
    do {
        aqui = {aqui.bloque + 1, -1};
        if (punto) *punto = aqui;
        pasada.Funcion(LeerNombreFuncion(lector));
        do {
            ++aqui.linea;
            if (punto) *punto = aqui;
            pasada.Variable(LeerLineaVariable(lector));
        } while (!lector.FinDeBloque());
        pasada.FinBloque();
        lector.SaltarFinDeLinea();
    } while (!lector.FinDeArchivo());
}

// The offset in `bytes` where the part at `punto` begins: its function-name
// line, or the first character of its variable line's number. The end of
// the bytes when the walk ends before it.
std::size_t PosicionDe(std::string_view bytes, TPuntoDeLectura punto);

} // namespace kiv::carga
