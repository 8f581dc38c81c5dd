// Whether two paths reach one file, whatever their spelling: "./a", a
// symbolic link to "a" and a hard link of "a" are all "a". The batch front end
// and the save commands use it so that no output ever replaces the origin or
// another output.
#pragma once

#include <string>
#include <sys/types.h>

namespace kiv {

struct IdentidadArchivo {
    // The file exists: device and inode tell it apart from every other.
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    // The path made absolute and normal, its symbolic links followed as far
    // as they lead; what a path that names no file yet is known by.
    std::string ruta;
};

// The identity of the file that `ruta` names, or would name once created.
IdentidadArchivo Identidad(const std::string& ruta);
// The identity of the standard input, and of the standard output, as the
// program received them.
IdentidadArchivo IdentidadEntradaEstandar();
IdentidadArchivo IdentidadSalidaEstandar();

// The same file: same device and inode, or the same normal path.
bool MismoArchivo(const IdentidadArchivo& a, const IdentidadArchivo& b);
bool MismoArchivo(const std::string& a, const std::string& b);

// The path that writing to `ruta` reaches: its last component's symbolic
// links followed, even to a file that does not exist yet. A writer that puts
// a new file in place replaces this one, not the link.
std::string DestinoReal(const std::string& ruta);

} // namespace kiv
