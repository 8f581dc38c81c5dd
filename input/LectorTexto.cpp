/*
 * Reads lines and signed 32-bit numbers from bytes in memory through one cursor, posicion_, which
 * only moves forward. LeerLinea stops before the line end, so SaltarFinDeLinea must come before
 * the next LeerLinea, which would otherwise return an empty line. LeerNumero cuts out a run of
 * non-blank characters and leaves sign, base and range to ConvertirNumero.
 */
#include "input/LectorTexto.h"

#include <algorithm>
#include <limits>

namespace kiv {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

int ValorDigito(char c, int base)
{
    int valor = base; // not a digit
    if (c >= '0' && c <= '9') valor = c - '0';
    else if (c >= 'a' && c <= 'f') valor = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') valor = c - 'A' + 10;
    // One comparison refuses both kinds of bad character: in base 10, 'a' gives 10 and 'g' stays
    // at 10, so both become -1.
    return valor < base ? valor : -1;
}

// Strips a hexadecimal prefix ("$", "x", "0x" in either case) and gives the base.
int Base(std::string_view& digitos)
{
    if (digitos.starts_with('$') || digitos.starts_with('x') || digitos.starts_with('X')) {
        digitos.remove_prefix(1);
        return 16;
    }
    if (digitos.size() > 1 && digitos[0] == '0' && (digitos[1] == 'x' || digitos[1] == 'X')) {
        digitos.remove_prefix(2);
        return 16;
    }
    return 10;
}

// Without the cast, where char is signed, a byte such as 0xF3 would be negative and pass for a
// blank.
bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

TNumeroLeido ConvertirNumero(std::string_view texto)
{
    const TNumeroLeido invalido{false, 0};
    const bool negativo = texto.starts_with('-');
    if (negativo || texto.starts_with('+')) texto.remove_prefix(1);
    const int base = Base(texto);
    // A lone sign or prefix, such as "-" or "0x", leaves nothing here.
    if (texto.empty()) return invalido;

    // The magnitude may reach 2^31 only when the sign makes it fit.
    const std::int64_t limite = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negativo ? 1 : 0);
    std::int64_t magnitud = 0;
    for (const char c : texto) {
        const int digito = ValorDigito(c, base);
        if (digito < 0) return invalido;
        magnitud = magnitud * base + digito;
        // Testing after each digit keeps the 64-bit product from overflowing however long the text
        // is. "$FFFFFFFF" is refused, not read as -1.
        if (magnitud > limite) return invalido;
    }
    return {true, static_cast<std::int32_t>(negativo ? -magnitud : magnitud)};
}

bool TLectorTexto::FinDeArchivo() const { return posicion_ >= bytes_.size() || bytes_[posicion_] == kCtrlZ; }

bool TLectorTexto::FinDeBloque() const { return FinDeArchivo() || bytes_[posicion_] == kCR; }

std::string_view TLectorTexto::LeerLinea()
{
    const std::size_t inicio = posicion_;
    std::size_t fin = bytes_.find(kLF, inicio);
    if (fin == std::string_view::npos) fin = bytes_.size();
    // The line end is CR LF or a lone LF; a CR elsewhere belongs to the line.
    posicion_ = (fin > inicio && fin < bytes_.size() && bytes_[fin - 1] == kCR) ? fin - 1 : fin;
    // For "ab\r\n" read from 0, fin is 3 and posicion_ becomes 2, which gives "ab". The result is
    // a view into bytes_.
    return bytes_.substr(inicio, posicion_ - inicio);
}

void TLectorTexto::SaltarFinDeLinea()
{
    if (FinDeArchivo()) return;
    const std::size_t lf = bytes_.find(kLF, posicion_);
    posicion_ = lf == std::string_view::npos ? bytes_.size() : lf + 1;
}

TNumeroLeido TLectorTexto::LeerNumero()
{
    while (posicion_ < bytes_.size() && EsBlanco(bytes_[posicion_])) ++posicion_;
    if (posicion_ >= bytes_.size()) return {true, 0};
    const std::size_t inicio = posicion_;
    const std::size_t limite = std::min(bytes_.size(), inicio + kLargoNumero);
    while (posicion_ < limite && !EsBlanco(bytes_[posicion_])) ++posicion_;
    // The cursor is already past the run, so an invalid number is consumed too.
    return ConvertirNumero(bytes_.substr(inicio, posicion_ - inicio));
}

} // namespace kiv
