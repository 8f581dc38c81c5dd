/*
 * Decides whether two paths lead to one file. Identidad takes device and inode from the system and
 * also builds a normal path, so that a file not yet created can be compared; MismoArchivo uses the
 * numbers when both files exist and the path otherwise.
 */
#include "core/IdentidadArchivo.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kEnlacesMaximos = 40;

std::string RutaNormal(const std::string& ruta)
{
    std::error_code error;
    // The last component's links are followed first: weakly_canonical would take a link to a
    // missing file for a missing name and keep the link's own name.
    fs::path absoluta = fs::absolute(DestinoReal(ruta), error);
    if (error) return fs::path(ruta).lexically_normal().string();
    fs::path normal = fs::weakly_canonical(absoluta, error);
    if (error) normal = absoluta.lexically_normal();
    return normal.string();
}

IdentidadArchivo DesdeStat(const struct stat& info, std::string ruta)
{
    IdentidadArchivo identidad;
    identidad.existe = true;
    identidad.dispositivo = info.st_dev;
    identidad.nodo = info.st_ino;
    identidad.ruta = std::move(ruta);
    return identidad;
}

// The file open on a descriptor, known by its device and inode only.
IdentidadArchivo IdentidadDescriptor(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0) return DesdeStat(info, {});
    return {};
}

} // namespace

std::string DestinoReal(const std::string& ruta)
{
    fs::path actual(ruta);
    for (int i = 0; i < kEnlacesMaximos; ++i) {
        struct stat info {};
        if (::lstat(actual.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::error_code error;
        const fs::path destino = fs::read_symlink(actual, error);
        if (error) break;
        // A relative link counts from the folder that holds it: /a/b leading to ../c gives
        // /a/../c.
        actual = destino.is_absolute() ? destino : actual.parent_path() / destino;
    }
    return actual.string();
}

IdentidadArchivo Identidad(const std::string& ruta)
{
    struct stat info {};
    if (::stat(ruta.c_str(), &info) == 0) return DesdeStat(info, RutaNormal(ruta));
    IdentidadArchivo identidad;
    identidad.ruta = RutaNormal(ruta);
    return identidad;
}

IdentidadArchivo IdentidadEntradaEstandar() { return IdentidadDescriptor(STDIN_FILENO); }

IdentidadArchivo IdentidadSalidaEstandar() { return IdentidadDescriptor(STDOUT_FILENO); }

bool MismoArchivo(const IdentidadArchivo& a, const IdentidadArchivo& b)
{
    if (a.existe && b.existe) return a.dispositivo == b.dispositivo && a.nodo == b.nodo;
    // Identities taken from a descriptor have no path, so without the test for empty, two failed
    // fstat calls would pass for one file.
    return !a.ruta.empty() && a.ruta == b.ruta;
}

bool MismoArchivo(const std::string& a, const std::string& b) { return MismoArchivo(Identidad(a), Identidad(b)); }

} // namespace kiv
