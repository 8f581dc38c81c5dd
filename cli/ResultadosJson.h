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
std::string ResultadosJson(const std::string& origen, const Comandos& comandos, const Resultados& resultados);

} // namespace kiv::kivc
