// Files written by other editors made into the system's text: line ends,
// UTF-8, and what is refused as no text.
#include "input/TextoOrigen.h"

#include "core/Excepciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv {
namespace {

using Conversiones = std::vector<std::string>;

// Checks how raw file bytes become system text, together with the notes saying what was changed.
// These constants are the exact notes expected, in Windows-1252. Accepted input yields converted
// bytes and a list of notes, while refused input throws an Exception whose message names the line.
// The last test covers the lookup from a byte offset to its line number and text.
const std::string kLF =
    "l\xEDneas terminadas en LF, le\xED"
    "das como CR LF";
const std::string kCR =
    "l\xEDneas terminadas en CR, le\xED"
    "das como CR LF";
const std::string kUtf8 = "convertido de UTF-8 a Windows-1252";

TEST(TextoOrigen, ConvertsWhatOtherEditorsWrite)
{
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::string texto;
        // Order matters: the Utf8 case expects the encoding note before the line-end one. Where
        // the list is empty, the expected text equals the input.
        Conversiones conversiones;
    };
    // clang-format off
    const Caso casos[] = {
        {"SystemText", "F1\r\n1 a\r\n\r\nF2\r\n1 b\r\n", "F1\r\n1 a\r\n\r\nF2\r\n1 b\r\n", {}},
        {"LFOnly", "F1\n1 a\n\nF2\n1 b\n", "F1\r\n1 a\r\n\r\nF2\r\n1 b\r\n", {kLF}},
        {"CROnly", "F1\r1 a\r\rF2\r1 b", "F1\r\n1 a\r\n\r\nF2\r\n1 b", {kCR}},
        // Both present: the rules decide, a lone CR stays part of its line.
        {"MixedKept", "F\r1\r\n2 a\n", "F\r1\r\n2 a\n", {}},
        {"Utf8", "Presi\xC3\xB3n\n1 \xE2\x82\xAC", "Presi\xF3n\r\n1 \x80", {kUtf8, kLF}},
        {"ByteOrderMarkOnAscii", "\xEF\xBB\xBF" "F1\r\n1 a", "F1\r\n1 a", {kUtf8}},
        // Not valid UTF-8: Windows-1252 already.
        {"Windows1252", "Presi\xF3n\r\n1 a", "Presi\xF3n\r\n1 a", {}},
        {"MatrixMarketUntouched", "%%MatrixMarket matrix coordinate pattern general\n1 1 1\n1 1\n",
         "%%MatrixMarket matrix coordinate pattern general\n1 1 1\n1 1\n", {}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // In the Utf8 case C3 B3 shrinks to F3 and E2 82 AC to 80, while each LF grows to CR LF.
        const TTextoOrigen texto = PrepararTextoOrigen(c.bytes);
        EXPECT_EQ(texto.bytes, c.texto) << c.nombre;
        EXPECT_EQ(texto.conversiones, c.conversiones) << c.nombre;
    }
}

TEST(TextoOrigen, RefusesWhatIsNoTextNamingItsLine)
{
    struct Caso {
        const char* nombre;
        // The NulByte case passes its length, 11, because building a string from a plain literal
        // would stop at the null byte.
        std::string bytes;
        std::string mensaje;
    };
    // clang-format off
    const Caso casos[] = {
        {"NulByte", std::string("F1\r\n1 a\0b\r\n", 11), "El archivo no es de texto: la l\xEDnea 2 tiene un byte nulo."},
        {"NulInMatrixMarket", "%%MatrixMarket matrix coordinate pattern general\n" + std::string(1, '\0'),
         "El archivo no es de texto: la l\xEDnea 2 tiene un byte nulo."},
        {"NotInWindows1252", "F1\n1 a\n2 \xE2\x86\x92x\n",
         "La l\xEDnea 3 tiene un car\xE1" "cter que Windows-1252 no puede representar: 2 ?x"},
        {"MarkedButNotUtf8", "\xEF\xBB\xBF" "F1\r\n1 \xF3",
         "La l\xEDnea 2 no es UTF-8 v\xE1lido, aunque el archivo empieza como UTF-8: 1 \xF3"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        try {
            PrepararTextoOrigen(c.bytes);
            ADD_FAILURE() << c.nombre << " was accepted";
        } catch (const Exception& e) {
            // The quoted line is already in Windows-1252, with "?" in place of the character that
            // has no equivalent there.
            EXPECT_EQ(std::string(e.what()), c.mensaje) << c.nombre;
        }
    }
}

TEST(TextoOrigen, LineEnSaysTheLineAndCutsALongOne)
{
    // Offsets: "a" is 0, "bb" 3 and 4, the run of c's 7 to 106, its LF 107 and "d" 108, so the
    // size is 109.
    const std::string bytes = "a\r\nbb\r\n" + std::string(100, 'c') + "\nd";
    EXPECT_EQ(LineaEn(bytes, 0).numero, 1);
    // Offset 4 is the second b, yet the whole line comes back, without its CR LF.
    EXPECT_EQ(LineaEn(bytes, 4).texto, "bb");
    const TLineaDeTexto larga = LineaEn(bytes, 10);
    EXPECT_EQ(larga.numero, 3);
    // Of the 100 c's, 60 are kept, followed by 85, the ellipsis in Windows-1252.
    EXPECT_EQ(larga.texto, std::string(60, 'c') + "\x85");
    // An offset equal to the size, one past the last byte, still belongs to the last line.
    EXPECT_EQ(LineaEn(bytes, bytes.size()).texto, "d");
}

} // namespace
} // namespace kiv
