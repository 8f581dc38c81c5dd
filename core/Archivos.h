// Whole-file reads and writes of byte text, with the errors the user sees.
//
// Two families, as the program reports file trouble in two ways: the run-time
// text-file errors ("File not found", "File access denied", "I/O error %d"...)
// of the loader, and the stream errors that name the file ("Cannot open file
// "x". reason") of the report, the digraphs and the origin read by Open.
#pragma once

#include "core/Excepciones.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kiv {

// The largest input read unless the caller sets another limit: 1 GiB.
inline constexpr std::uint64_t kLimiteEntrada = std::uint64_t{1} << 30;

// Reads the whole file with one open, so that a named pipe or a terminal
// reads like a regular file. A file longer than `limite` bytes raises
// EEntradaExcedida; reading stops right past the limit, so an endless stream
// costs at most `limite` bytes. A file of known length is read straight into
// the text returned; a stream is gathered in blocks and joined once.
// Run-time text-file errors (EInOutError with the run-time message).
std::string LeerArchivo(const std::string& ruta, std::uint64_t limite = kLimiteEntrada);
// Stream errors (EInOutError whose text names the file and the reason).
// `seguir`, when given, sees each piece as it is read (16 MiB at most); when
// it answers false, reading stops there and gives what was read so far.
using Continuar = std::function<bool(std::string_view pieza)>;
std::string CargarArchivo(const std::string& ruta, std::uint64_t limite = kLimiteEntrada, const Continuar& seguir = {});

// Creates or empties the file and writes `bytes` in place (run-time errors).
void CrearArchivo(const std::string& ruta, const std::string& bytes);

// Puts `bytes` in the file whole or not at all (see EscrituraSegura); the
// errors name the file.
void GuardarArchivo(const std::string& ruta, const std::string& bytes);

// The stream error for `accion` ("open", "create", "write") on `ruta` with
// the system's error code: Cannot <accion> file "<ruta>". <reason>
EInOutError ErrorDeArchivo(const char* accion, const std::string& ruta, int codigo);

// The input is longer than the limit that the reader was given.
class EEntradaExcedida : public EInOutError {
public:
    EEntradaExcedida(const std::string& ruta, std::uint64_t limite);
};

} // namespace kiv
