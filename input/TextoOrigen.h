// An equation file's bytes made into the system's text before anything reads
// them: Windows-1252 with CR LF line ends. Files written by other editors
// differ only in how they encode the same lines; they are read as the lines
// they hold, and the engineer is told what was converted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

struct TTextoOrigen {
    std::string bytes;
    // What was converted, one short Windows-1252 phrase each, in the order
    // done; empty for a file that already was the system's text.
    std::vector<std::string> conversiones;
};

// Refuses, with an Exception whose text names the line:
// - bytes that hold a NUL: no text file does;
// - a file that starts with the UTF-8 byte-order mark but is no valid UTF-8,
//   or UTF-8 with a character that Windows-1252 cannot hold.
// Converts:
// - valid UTF-8 that holds a character beyond ASCII, or that starts with the
//   byte-order mark, to Windows-1252 (the mark dropped); bytes that are not
//   valid UTF-8 are taken as Windows-1252 already;
// - line ends: a file without any CR has its LFs read as CR LF, a file
//   without any LF has its CRs read as CR LF. A file with both keeps them.
// A Matrix Market file is only checked for NUL bytes; its reader has rules of
// its own. Cost: a few passes over the bytes; memory: one copy at most.
TTextoOrigen PrepararTextoOrigen(std::string bytes);

// The line that holds byte `posicion` of `bytes` (counted from 1, by LFs),
// and that line's text without its line end, cut to a length that fits a
// status line.
struct TLineaDeTexto {
    std::int64_t numero = 0;
    std::string texto;
};
TLineaDeTexto LineaEn(std::string_view bytes, std::size_t posicion);

} // namespace kiv
