// Whole-file reads and writes of byte text, with the errors the user sees.
//
// Two families, as the program reports file trouble in two ways: the run-time
// text-file errors ("File not found", "File access denied", "I/O error %d"...)
// of the loader and the digraph files, and the stream errors that name the
// file ("Cannot open file "x". reason") of the report pane's load and save.
#pragma once

#include <string>

namespace kiv {

// Run-time text-file errors (EInOutError with the run-time message).
std::string LeerArchivo(const std::string& ruta);
// Creates or empties the file and writes `bytes`.
void CrearArchivo(const std::string& ruta, const std::string& bytes);
// Appends `bytes` to an existing file ("File not found" when it is missing).
void AgregarArchivo(const std::string& ruta, const std::string& bytes);

// Stream errors (EInOutError whose text names the file and the reason).
std::string CargarArchivo(const std::string& ruta);
void GuardarArchivo(const std::string& ruta, const std::string& bytes);

} // namespace kiv
