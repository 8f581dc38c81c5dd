#include "cli/EscritorJson.h"

#include <cstdio>

namespace kiv::kivc {

namespace {

// How many continuation bytes follow a leading byte, and the range of the
// first of them (overlong forms, surrogates and code points above U+10FFFF
// are not UTF-8); -1 for a byte that cannot start a character.
struct Inicio {
    int siguen;
    unsigned char desde, hasta;
};

Inicio InicioDe(unsigned char b)
{
    if (b < 0x80) return {0, 0, 0};
    if (b >= 0xc2 && b <= 0xdf) return {1, 0x80, 0xbf};
    if (b == 0xe0) return {2, 0xa0, 0xbf};
    if (b == 0xed) return {2, 0x80, 0x9f};
    if (b >= 0xe1 && b <= 0xef) return {2, 0x80, 0xbf};
    if (b == 0xf0) return {3, 0x90, 0xbf};
    if (b >= 0xf1 && b <= 0xf3) return {3, 0x80, 0xbf};
    if (b == 0xf4) return {3, 0x80, 0x8f};
    return {-1, 0, 0};
}

void Escapar(char c, std::string& salida)
{
    switch (c) {
    case '"': salida += "\\\""; return;
    case '\\': salida += "\\\\"; return;
    case '\b': salida += "\\b"; return;
    case '\f': salida += "\\f"; return;
    case '\n': salida += "\\n"; return;
    case '\r': salida += "\\r"; return;
    case '\t': salida += "\\t"; return;
    default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char u[8];
        std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        salida += u;
    } else salida += c;
}

} // namespace

void EscritorJson::Sangria() { salida_.append(2 * vacios_.size(), ' '); }

void EscritorJson::AntesDeValor()
{
    if (trasClave_) {
        trasClave_ = false;
        return;
    }
    if (vacios_.empty()) return;
    salida_ += vacios_.back() ? "\n" : ",\n";
    vacios_.back() = false;
    Sangria();
}

void EscritorJson::Clave(std::string_view clave)
{
    AntesDeValor();
    Comillas(clave);
    salida_ += ": ";
    trasClave_ = true;
}

void EscritorJson::Abrir(char signo)
{
    AntesDeValor();
    salida_ += signo;
    vacios_.push_back(true);
}

void EscritorJson::Cerrar(char signo)
{
    const bool vacio = vacios_.back();
    vacios_.pop_back();
    if (!vacio) {
        salida_ += '\n';
        Sangria();
    }
    salida_ += signo;
}

void EscritorJson::Texto(std::string_view texto)
{
    AntesDeValor();
    Comillas(texto);
}

void EscritorJson::Comillas(std::string_view texto)
{
    salida_ += '"';
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[i]);
        const Inicio inicio = InicioDe(b);
        if (inicio.siguen == 0) {
            Escapar(texto[i++], salida_);
            continue;
        }
        if (inicio.siguen < 0) { // not a leading byte: replaced, and skipped
            salida_ += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // A broken sequence is replaced as a whole, and the byte that broke
        // it is read again as the start of what follows.
        std::size_t j = i + 1;
        bool entero = true;
        for (int k = 0; k < inicio.siguen; ++k, ++j) {
            if (j == texto.size()) {
                entero = false;
                break;
            }
            const auto c = static_cast<unsigned char>(texto[j]);
            const unsigned char desde = k == 0 ? inicio.desde : 0x80, hasta = k == 0 ? inicio.hasta : 0xbf;
            if (c < desde || c > hasta) {
                entero = false;
                break;
            }
        }
        if (entero) salida_.append(texto.substr(i, j - i));
        else salida_ += "\xEF\xBF\xBD";
        i = j;
    }
    salida_ += '"';
}

void EscritorJson::Entero(std::int64_t valor)
{
    AntesDeValor();
    salida_ += std::to_string(valor);
}

void EscritorJson::Logico(bool valor)
{
    AntesDeValor();
    salida_ += valor ? "true" : "false";
}

} // namespace kiv::kivc
