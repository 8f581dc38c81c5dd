// The program's command line: `kiv [ARCHIVO]`, as a file manager or the
// desktop entry starts it, with --help and --version.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kiv {

// The file to open at start, as an absolute path; nothing without one.
// After the help, the version or an invalid option the program ends, as Qt's
// command-line parser does.
std::optional<QString> ArchivoDeLaLinea(const QStringList& argumentos);

} // namespace kiv
