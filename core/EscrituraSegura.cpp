#include "core/EscrituraSegura.h"

#include "core/Archivos.h"
#include "core/IdentidadArchivo.h"
#include "core/NombreTemporal.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {

namespace fs = std::filesystem;

namespace {

// Makes a rename that has just put `destino` in place last through a crash.
// The file is in place whatever this gives, so a failure is not reported.
void FijarCarpeta(const fs::path& destino)
{
    const fs::path carpeta = destino.parent_path().empty() ? fs::path(".") : destino.parent_path();
    Descriptor d(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd() >= 0) ::fsync(d.fd());
}

} // namespace

EscrituraSegura::EscrituraSegura(std::string ruta) : ruta_(std::move(ruta))
{
    // What the path reaches, every link followed as the system follows it,
    // "/dev/stdout" to a pipe included.
    struct stat previo {};
    const bool existe = ::stat(ruta_.c_str(), &previo) == 0;
    if (existe && S_ISDIR(previo.st_mode)) Fallar("create", EISDIR);
    if (existe && !S_ISREG(previo.st_mode)) {
        archivo_ = Descriptor(::open(ruta_.c_str(), O_WRONLY | O_CLOEXEC));
        if (archivo_.fd() < 0) Fallar("create", errno);
        return;
    }
    destino_ = DestinoReal(ruta_);
    BorrarTemporalesAbandonados(destino_);
    for (unsigned intento = 0;; ++intento) {
        std::string temporal = NombreTemporal(destino_, intento);
        // In the table before it exists: an interruption at any moment
        // from here on finds it.
        enCurso_ = TemporalEnCurso(temporal);
        archivo_ = Descriptor(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (archivo_.fd() >= 0) {
            temporal_ = std::move(temporal);
            break;
        }
        if (errno != EEXIST || intento == 100) Fallar("create", errno);
    }
    // The replacement is read and written by whom the old file was.
    if (existe) ::fchmod(archivo_.fd(), previo.st_mode & 07777);
}

EscrituraSegura::EscrituraSegura(EscrituraSegura&& otra) noexcept
    : ruta_(std::move(otra.ruta_)), destino_(std::move(otra.destino_)), temporal_(std::move(otra.temporal_)),
      archivo_(std::move(otra.archivo_)), enCurso_(std::move(otra.enCurso_))
{
    otra.temporal_.clear();
}

EscrituraSegura::~EscrituraSegura()
{
    if (!temporal_.empty()) {
        archivo_ = Descriptor();
        ::unlink(temporal_.c_str());
    }
}

void EscrituraSegura::Fallar(const char* accion, int codigo) const { throw ErrorDeArchivo(accion, ruta_, codigo); }

void EscrituraSegura::Escribir(std::string_view bytes)
{
    if (!EscribirTodo(archivo_.fd(), bytes)) Fallar("write", errno);
}

void EscrituraSegura::Confirmar()
{
    if (temporal_.empty()) {
        // Straight to a terminal, pipe or device: only closing can still fail.
        if (archivo_.fd() >= 0 && archivo_.Cerrar() != 0) Fallar("write", errno);
        return;
    }
    // A full disk may only show when the data reach it: flush before the
    // new file takes the target's place, never after.
    if (::fsync(archivo_.fd()) != 0) Fallar("write", errno);
    if (archivo_.Cerrar() != 0) Fallar("write", errno);
    if (::rename(temporal_.c_str(), destino_.c_str()) != 0) Fallar("create", errno);
    temporal_.clear();
    enCurso_ = TemporalEnCurso();
    FijarCarpeta(destino_);
}

} // namespace kiv
