/*
 * Converts text between Windows-1252 and UTF-8 through ICU. One direction fills a buffer that
 * grows on demand; the other opens its own pair of converters so that it can choose the substitute
 * character. Both return empty text for empty input and throw Exception when ICU reports a
 * failure.
 */
#include "core/Codificacion.h"

#include "core/Excepciones.h"

#include <unicode/ucnv.h>

#include <memory>

namespace kiv {

namespace {

// Converts with ICU from one named charset to another.
std::string Convertir(const char* hacia, const char* desde, std::string_view texto)
{
    if (texto.empty()) return {};
    // A Windows-1252 byte takes at most three bytes in UTF-8, so "€" (one byte in, three out) fits
    // the 8 bytes reserved.
    std::string salida(texto.size() * 4 + 4, '\0');
    for (;;) {
        UErrorCode estado = U_ZERO_ERROR;
        const int32_t largo = ucnv_convert(hacia, desde, salida.data(), static_cast<int32_t>(salida.size()),
                                           texto.data(), static_cast<int32_t>(texto.size()), &estado);
        if (estado == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU still returns the full length, so the second pass fits, terminator
            // included.
            salida.resize(static_cast<std::size_t>(largo) + 1);
            continue;
        }
        if (U_FAILURE(estado)) throw Exception(std::string("ICU conversion: ") + u_errorName(estado));
        salida.resize(static_cast<std::size_t>(largo));
        return salida;
    }
}

} // namespace

std::string Utf8DesdeWindows1252(std::string_view bytes) { return Convertir("UTF-8", "windows-1252", bytes); }

std::string Windows1252DesdeUtf8(std::string_view utf8)
{
    if (utf8.empty()) return {};
    UErrorCode estado = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> cp1252(ucnv_open("windows-1252", &estado), &ucnv_close);
    if (U_SUCCESS(estado)) ucnv_setSubstChars(cp1252.get(), "?", 1, &estado);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> deUtf8(ucnv_open("UTF-8", &estado), &ucnv_close);
    // ICU calls do nothing once the status holds a failure, so one check covers all three.
    if (U_FAILURE(estado)) throw Exception(std::string("ICU conversion: ") + u_errorName(estado));
    std::string bytes(utf8.size() + 1, '\0'); // never more bytes than UTF-8 had
    char* destino = bytes.data();
    const char* origen = utf8.data();
    ucnv_convertEx(cp1252.get(), deUtf8.get(), &destino, bytes.data() + bytes.size(), &origen,
                   utf8.data() + utf8.size(), nullptr, nullptr, nullptr, nullptr, true, true, &estado);
    if (U_FAILURE(estado)) throw Exception(std::string("ICU conversion: ") + u_errorName(estado));
    // ICU has moved `destino` past the last byte written: "é" takes two bytes in and leaves one.
    bytes.resize(static_cast<std::size_t>(destino - bytes.data()));
    return bytes;
}

} // namespace kiv
