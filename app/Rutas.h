// File-name helpers of the dialogs.
#pragma once

#include <string>

namespace kiv {

// `ruta` with its extension replaced by `extension` (".rep"). The extension
// starts at the last "." after the last "/"; without one, `extension` is
// appended, so a folder such as "datos.v2" keeps its name.
std::string CambiarExtension(const std::string& ruta, const std::string& extension);

} // namespace kiv
