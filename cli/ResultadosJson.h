// The results of a kivc run as JSON, for the programs that drive it:
// the loaded system's size and class, and what each command found, with
// every name converted from Windows-1252 to UTF-8 (nothing trimmed). The
// keys are documented, with an example, in docs/json.md.
#pragma once

#include "app/Comandos.h"
#include "app/Resultados.h"

#include <string>

namespace kiv::kivc {

// `origen` as given on the command line; `comandos` after the run, its
// system still loaded (or none, when the file could not be read).
//
// The text is written as it goes, with no document in memory: a failed
// allocation leaves nothing whose release needs memory, so it reaches the
// caller as std::bad_alloc ("Memoria insuficiente.").
std::string ResultadosJson(const std::string& origen, const Comandos& comandos, const Resultados& resultados);

// The same text, built as a document of the JSON library and dumped: the
// reference ResultadosJson is checked against.
std::string ResultadosJsonReferencia(const std::string& origen, const Comandos& comandos, const Resultados& resultados);

} // namespace kiv::kivc
