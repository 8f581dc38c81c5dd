#include "Archivos.h"

#include "Codificacion.h"
#include "Excepciones.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {

namespace {

// The run-time message for a system error code.
std::string MensajeErrorArchivo(int codigo)
{
    switch (codigo) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return "File access denied";
    case ENAMETOOLONG:
    case EINVAL: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    default: return "I/O error " + std::to_string(codigo);
    }
}

// Who reports the failure: the run-time library or a stream that names the file.
enum class Estilo { RunTime, Stream };

[[noreturn]] void Fallar(Estilo estilo, int codigo, const char* accion, const std::string& ruta)
{
    if (estilo == Estilo::RunTime) throw EInOutError(MensajeErrorArchivo(codigo));
    // Paths and system texts are UTF-8 here; the message is Windows-1252 text.
    throw EInOutError(std::string("Cannot ") + accion + " file \"" + Windows1252DesdeUtf8(ruta) + "\". " +
                      Windows1252DesdeUtf8(std::strerror(codigo)));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    // Closes now, so that a failed close is reported.
    int Cerrar()
    {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

std::string Leer(Estilo estilo, const std::string& ruta)
{
    Descriptor d(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
    if (d.fd() < 0) Fallar(estilo, errno, "open", ruta);
    struct stat info {};
    if (::fstat(d.fd(), &info) == 0 && S_ISDIR(info.st_mode)) Fallar(estilo, EISDIR, "open", ruta);
    // Read straight into the text, sized from the file's length when known,
    // so that a large file is neither copied nor regrown on its way in; the
    // text still grows if the file turns out longer.
    std::string bytes;
    const auto largo = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : std::size_t{0};
    std::size_t leidos = 0;
    for (;;) {
        if (leidos == bytes.size()) bytes.resize(std::max(largo + 1, 2 * bytes.size() + 4096));
        const ssize_t n = ::read(d.fd(), bytes.data() + leidos, bytes.size() - leidos);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(estilo, errno, "read", ruta);
        }
        if (n == 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    bytes.resize(leidos);
    return bytes;
}

void Escribir(Estilo estilo, const std::string& ruta, const std::string& bytes, int modo)
{
    Descriptor d(::open(ruta.c_str(), O_WRONLY | O_CLOEXEC | modo, 0666));
    if (d.fd() < 0) Fallar(estilo, errno, (modo & O_CREAT) != 0 ? "create" : "open", ruta);
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(d.fd(), bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(estilo, errno, "write", ruta);
        }
        hecho += static_cast<std::size_t>(n);
    }
    if (d.Cerrar() != 0) Fallar(estilo, errno, "write", ruta);
}

} // namespace


std::string LeerArchivo(const std::string& ruta) { return Leer(Estilo::RunTime, ruta); }

void CrearArchivo(const std::string& ruta, const std::string& bytes)
{
    Escribir(Estilo::RunTime, ruta, bytes, O_CREAT | O_TRUNC);
}

void AgregarArchivo(const std::string& ruta, const std::string& bytes)
{
    Escribir(Estilo::RunTime, ruta, bytes, O_APPEND);
}

std::string CargarArchivo(const std::string& ruta) { return Leer(Estilo::Stream, ruta); }

void GuardarArchivo(const std::string& ruta, const std::string& bytes)
{
    Escribir(Estilo::Stream, ruta, bytes, O_CREAT | O_TRUNC);
}

} // namespace kiv
