// Reading an equation-system file held in memory, with the text-file rules
// the loader relies on.
//
// A line ends at CR LF or at a lone LF; a lone CR is an ordinary character.
// Ctrl-Z (code 26) stands for the end of the file only where the end of a
// block or of the file is tested; everywhere else it is an ordinary character
// (and, being a code of 32 or less, a blank ahead of a number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kiv {

// The result of reading a number: `valido` is false when the text does not
// read as a signed 32-bit integer; `valor` is then 0.
struct TNumeroLeido {
    bool valido = true;
    std::int32_t valor = 0;
};

// Reads as a signed 32-bit integer: an optional + or - sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x" (either case).
// Cost: linear in the text.
TNumeroLeido ConvertirNumero(std::string_view texto);

// A cursor over the bytes of a file. It does not own them: they must outlive
// the reader. Every operation costs time proportional to the bytes it passes.
class TLectorTexto {
public:
    static constexpr char kCtrlZ = '\x1A';
    // Characters of a number beyond this many start the name that follows.
    static constexpr std::size_t kLargoNumero = 32;

    explicit TLectorTexto(std::string_view bytes) : bytes_(bytes) {}

    // True at the physical end or when the next character is Ctrl-Z.
    bool FinDeArchivo() const;
    // True when the next character is CR or Ctrl-Z, or at the physical end:
    // the line ahead is empty and closes a block.
    bool FinDeBloque() const;

    // The characters up to the next CR LF or lone LF (or the end), which are
    // left unread. A line at the end of the file gives "".
    std::string_view LeerLinea();
    // Moves behind the next LF (to the end when there is none); does not move
    // at the end or when the next character is Ctrl-Z.
    void SaltarFinDeLinea();
    // Passes over every character of code 32 or less, then reads the run of
    // characters above 32 (at most kLargoNumero of them) as a number and
    // leaves the character that ended it unread. At the end of the file the
    // number is 0 and valid.
    TNumeroLeido LeerNumero();

    // How many bytes were read so far.
    std::size_t Posicion() const { return posicion_; }

private:
    std::string_view bytes_;
    std::size_t posicion_ = 0;
};

} // namespace kiv
