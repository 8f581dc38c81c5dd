// Where the system's Windows-1252 texts and file-system paths meet Qt's
// strings.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace kiv {

QString DesdeWindows1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string HaciaWindows1252(const QString& texto);

// A message as a message box shows it: a CR is a line break.
QString TextoDeMensaje(std::string_view bytes);

// Paths travel through the commands as the file system's own bytes.
QString RutaDesdeBytes(const std::string& ruta);
std::string RutaHaciaBytes(const QString& ruta);

// A filter list in the one-string form "name|pattern|name|pattern" as Qt's
// name filters "name (pattern)"; several patterns "*.a;*.b" become "*.a *.b".
QStringList FiltrosQt(std::string_view filtro);

// A default extension ".rep" as Qt's default suffix "rep".
QString SufijoQt(std::string_view extension);

} // namespace kiv
