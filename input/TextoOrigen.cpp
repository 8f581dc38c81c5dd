/*
 * Turns the raw bytes of a file into Windows-1252 text with CR LF line ends and notes each
 * conversion made. PrepararTextoOrigen refuses a NUL byte first, hands a Matrix Market file back
 * as it came, and otherwise settles the encoding and then the line ends. The encoding step checks
 * the whole text as UTF-8 before converting, because the converter itself does not check. LineaEn
 * turns a byte offset into a line number and text for the error messages, so it also has to work
 * on text not converted yet.
 */
#include "input/TextoOrigen.h"

#include "core/Codificacion.h"
#include "core/Excepciones.h"
#include "input/MatrixMarket.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace kiv {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
// A line longer than this is cut in messages and the status line.
constexpr std::size_t kLargoMostrado = 60;

// "La línea N <problema>: <its text>"; a line of valid UTF-8 is shown as
// Windows-1252, what it cannot hold as "?".
std::string MensajeEnLinea(std::string_view bytes, std::size_t posicion, const std::string& problema, bool utf8)
{
    // `posicion` must count from the start of this same `bytes`: an offset into text without the
    // byte-order mark goes with the view without it.
    const TLineaDeTexto linea = LineaEn(bytes, posicion);
    return "La l\xEDnea " + std::to_string(linea.numero) + " " + problema + ": " +
           (utf8 ? Windows1252DesdeUtf8(linea.texto) : linea.texto);
}

// The Windows-1252 byte of every Unicode character that has one, as ICU's
// table of the charset says.
const std::unordered_map<UChar32, char>& ByteWindows1252()
{
    // Built on the first call and shared by later ones; if ICU fails the exception leaves it
    // unbuilt, and the next call tries again.
    static const std::unordered_map<UChar32, char> tabla = [] {
        std::unordered_map<UChar32, char> t;
        UErrorCode estado = U_ZERO_ERROR;
        std::unique_ptr<UConverter, decltype(&ucnv_close)> cp1252(ucnv_open("windows-1252", &estado), &ucnv_close);
        if (U_FAILURE(estado)) throw Exception(std::string("ICU conversion: ") + u_errorName(estado));
        // With the stop callback a byte that has no mapping gives an error and stays out of the
        // table, instead of entering it as the substitute U+FFFD.
        ucnv_setToUCallBack(cp1252.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &estado);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            std::array<UChar, 4> u{};
            // ICU calls do nothing when handed a failure code, so without this reset one unmapped
            // byte would lose all the bytes after it.
            estado = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(cp1252.get(), u.data(), 4, &byte, 1, &estado);
            if (U_SUCCESS(estado) && n == 1) t.emplace(u[0], byte);
        }
        return t;
    }();
    return tabla;
}

bool HayNoAscii(std::string_view bytes)
{
    // Where char is signed, bytes from 0x80 up are negative, so they are compared as unsigned.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The offset of the first ill-formed sequence, or npos for valid UTF-8.
std::size_t PrimerErrorUtf8(std::string_view bytes)
{
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto largo = static_cast<int64_t>(bytes.size());
    for (int64_t i = 0; i < largo;) {
        const int64_t inicio = i;
        UChar32 c = 0;
        // Moves `i` past the sequence and makes `c` negative if it is ill-formed, hence the saved
        // start. In "a\xE9" followed by "b" the E9 lacks its continuation bytes, and the result is
        // 1.
        U8_NEXT(s, i, largo, c);
        if (c < 0) return static_cast<std::size_t>(inicio);
    }
    return std::string_view::npos;
}

// Valid UTF-8 (the mark already dropped) as Windows-1252.
std::string Windows1252(std::string_view utf8)
{
    const auto& tabla = ByteWindows1252();
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto largo = static_cast<int64_t>(utf8.size());
    std::string salida;
    salida.reserve(utf8.size());
    for (int64_t i = 0; i < largo;) {
        const int64_t inicio = i;
        UChar32 c = 0;
        U8_NEXT(s, i, largo, c);
        // Rests on valid input: an ill-formed sequence would give a negative `c` and pass here as
        // ASCII.
        if (c < 0x80) {
            salida += static_cast<char>(c);
            continue;
        }
        // The euro sign, E2 82 AC in UTF-8, is looked up as U+20AC and leaves as the single byte
        // 0x80.
        const auto byte = tabla.find(c);
        if (byte == tabla.end())
            throw Exception(MensajeEnLinea(utf8, static_cast<std::size_t>(inicio),
                                           "tiene un car\xE1"
                                           "cter que Windows-1252 no puede representar",
                                           true));
        salida += byte->second;
    }
    return salida;
}

// Every `viejo` as CR LF.
std::string ComoCRLF(std::string_view bytes, char viejo)
{
    std::string salida;
    // Each replaced byte grows by one: "a\nb\n" has 4 bytes and 2 LFs, so 6 are reserved.
    salida.reserve(bytes.size() + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), viejo)));
    for (const char c : bytes) {
        if (c == viejo) salida += "\r\n";
        else salida += c;
    }
    return salida;
}

void ConvertirCodificacion(TTextoOrigen& texto)
{
    const bool marca = texto.bytes.starts_with(kMarcaUtf8);
    // Pure ASCII is the same bytes in both encodings, so there is nothing to convert or to report.
    if (!marca && !HayNoAscii(texto.bytes)) return;
    const std::string_view cuerpo = std::string_view(texto.bytes).substr(marca ? kMarcaUtf8.size() : 0);
    const std::size_t error = PrimerErrorUtf8(cuerpo);
    if (error != std::string_view::npos) {
        if (!marca) return; // Windows-1252 already
        throw Exception(
            MensajeEnLinea(cuerpo, error, "no es UTF-8 v\xE1lido, aunque el archivo empieza como UTF-8", false));
    }
    // `cuerpo` is a view into `texto.bytes`. The new string is complete before it replaces them,
    // and the view must not be used afterwards.
    texto.bytes = Windows1252(cuerpo);
    texto.conversiones.emplace_back("convertido de UTF-8 a Windows-1252");
}

void ConvertirFinesDeLinea(TTextoOrigen& texto)
{
    const bool hayCR = texto.bytes.find(kCR) != std::string::npos;
    const bool hayLF = texto.bytes.find(kLF) != std::string::npos;
    // Equal means both or neither: text with CR LF or mixed ends stays as it is, and so does a
    // single line without an end.
    if (hayCR == hayLF) return;
    texto.bytes = ComoCRLF(texto.bytes, hayLF ? kLF : kCR);
    // The literals are split after \xED because a hex escape takes in every hex digit that
    // follows, and "da" would become part of it.
    texto.conversiones.emplace_back(hayLF ? "l\xEDneas terminadas en LF, le\xED"
                                            "das como CR LF"
                                          : "l\xEDneas terminadas en CR, le\xED"
                                            "das como CR LF");
}

} // namespace

TTextoOrigen PrepararTextoOrigen(std::string bytes)
{
    const std::size_t nulo = bytes.find('\0');
    if (nulo != std::string::npos)
        throw Exception("El archivo no es de texto: la l\xEDnea " + std::to_string(LineaEn(bytes, nulo).numero) +
                        " tiene un byte nulo.");
    TTextoOrigen texto{std::move(bytes), {}};
    if (EsMatrixMarket(texto.bytes)) return texto;
    // Done before the line ends, so an encoding error quotes the lines as the file has them, and
    // `conversiones` lists the encoding first.
    ConvertirCodificacion(texto);
    ConvertirFinesDeLinea(texto);
    return texto;
}

TLineaDeTexto LineaEn(std::string_view bytes, std::size_t posicion)
{
    posicion = std::min(posicion, bytes.size());
    const std::string_view antes = bytes.substr(0, posicion);
    const auto numero = static_cast<std::int64_t>(std::count(antes.begin(), antes.end(), kLF)) + 1;
    // Only the bytes before `posicion` are searched, so an LF at `posicion` still belongs to the
    // line it ends.
    const std::size_t lf = antes.rfind(kLF);
    const std::size_t inicio = lf == std::string_view::npos ? 0 : lf + 1;
    std::size_t fin = bytes.find(kLF, inicio);
    if (fin == std::string_view::npos) fin = bytes.size();
    // The first test keeps an empty line from looking at the byte before its own start.
    if (fin > inicio && bytes[fin - 1] == kCR) --fin;
    std::string texto(bytes.substr(inicio, std::min(fin - inicio, kLargoMostrado)));
    if (fin - inicio > kLargoMostrado) texto += "\x85";
    return {numero, std::move(texto)};
}

} // namespace kiv
