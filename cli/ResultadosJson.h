// The results of a kivc run as JSON, for the programs that drive it:
// the loaded system's size and class, and what each command found, with
// every name converted from Windows-1252 to UTF-8 (nothing trimmed). The
// keys are documented, with an example, in docs/json.md.
#pragma once

#include "app/Comandos.h"
#include "app/Resultados.h"

#include <string>

namespace kiv::kivc {

// `origen` as given on the command line; `comandos` after the run, the
// system it loaded still loaded (a load that failed has no JSON).
std::string ResultadosJson(const std::string& origen, const Comandos& comandos, const Resultados& resultados);

} // namespace kiv::kivc
