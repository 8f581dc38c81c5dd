#include "core/Archivos.h"

#include "core/Codificacion.h"
#include "core/Descriptor.h"
#include "core/EscrituraSegura.h"
#include "core/PaginasGrandes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    throw ErrorDeArchivo(accion, ruta, codigo);
}

// A stream is gathered in blocks that grow with what was read, up to this
// size, so that neither a short pipe nor a long one costs much beyond its bytes.
constexpr std::size_t kBloqueMinimo = std::size_t{64} << 10;
constexpr std::size_t kBloqueMaximo = std::size_t{64} << 20;

// A text of `largo` zero bytes, whose pages are asked to be huge before they
// are first touched.
std::string TextoParaLeer(std::size_t largo)
{
    std::string texto;
    texto.reserve(largo);
    detalle::AconsejarPaginasGrandes(texto.data(), largo);
    texto.resize(largo);
    return texto;
}

// One read() asks for at most this much, so that a caller that looks at each
// piece as it comes can stop long before the end of a long file.
constexpr std::size_t kLecturaMaxima = std::size_t{16} << 20;

// Reads what is left of the descriptor into blocks, the first of them given;
// stops as soon as more than `limite` bytes in all were read, or as soon as
// `seguir` (when given) answers false for the piece just read.
std::string LeerBloques(Estilo estilo, int fd, const std::string& ruta, std::uint64_t limite, std::string primero,
                        const Continuar& seguir)
{
    // One byte past the limit is enough to know that the input is too long.
    const std::uint64_t tope = limite + 1;
    std::vector<std::string> bloques;
    bloques.push_back(std::move(primero));
    std::size_t enBloque = 0;
    std::uint64_t total = 0;
    for (;;) {
        std::string& bloque = bloques.back();
        if (enBloque == bloque.size()) {
            if (total >= tope) throw EEntradaExcedida(ruta, limite);
            const std::uint64_t deseado = std::clamp<std::uint64_t>(total, kBloqueMinimo, kBloqueMaximo);
            bloques.emplace_back(static_cast<std::size_t>(std::min(deseado, tope - total)), '\0');
            enBloque = 0;
            continue;
        }
        const ssize_t n = ::read(fd, bloque.data() + enBloque, std::min(bloque.size() - enBloque, kLecturaMaxima));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(estilo, errno, "read", ruta);
        }
        if (n == 0) break;
        const std::string_view pieza(bloque.data() + enBloque, static_cast<std::size_t>(n));
        enBloque += static_cast<std::size_t>(n);
        total += static_cast<std::uint64_t>(n);
        if (total > limite) throw EEntradaExcedida(ruta, limite);
        if (seguir && !seguir(pieza)) break;
    }
    bloques.back().resize(enBloque);
    if (bloques.size() == 1) return std::move(bloques.front());
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(total));
    detalle::AconsejarPaginasGrandes(bytes.data(), static_cast<std::size_t>(total));
    for (std::string& bloque : bloques) {
        bytes.append(bloque);
        std::string().swap(bloque);
    }
    return bytes;
}

std::string Leer(Estilo estilo, const std::string& ruta, std::uint64_t limite, const Continuar& seguir = {})
{
    // One open, one read to the end: a pipe or a terminal gives its bytes
    // only once, and a second open of a pipe would wait for another writer.
    Descriptor d(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
    if (d.fd() < 0) Fallar(estilo, errno, "open", ruta);
    struct stat info {};
    if (::fstat(d.fd(), &info) != 0) Fallar(estilo, errno, "open", ruta);
    if (S_ISDIR(info.st_mode)) Fallar(estilo, EISDIR, "open", ruta);
    // A regular file of known length is read straight into a text of that
    // length (one more byte tells whether it has grown since).
    const bool regular = S_ISREG(info.st_mode) && info.st_size > 0;
    const auto largo = regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (largo > limite) throw EEntradaExcedida(ruta, limite);
    // A caller that looks at the pieces sees the start first, before the
    // whole length is taken: a gigabyte that fails at its first byte costs
    // one small read.
    if (regular && seguir) {
        std::string inicio(static_cast<std::size_t>(std::min<std::uint64_t>(largo, kBloqueMinimo)), '\0');
        const ssize_t n = ::pread(d.fd(), inicio.data(), inicio.size(), 0);
        if (n < 0) Fallar(estilo, errno, "read", ruta);
        inicio.resize(static_cast<std::size_t>(n));
        if (!seguir(inicio)) return inicio;
    }
    const std::uint64_t primero = regular ? largo + 1 : std::min<std::uint64_t>(kBloqueMinimo, limite + 1);
    return LeerBloques(estilo, d.fd(), ruta, limite, TextoParaLeer(static_cast<std::size_t>(primero)), seguir);
}

} // namespace

EInOutError ErrorDeArchivo(const char* accion, const std::string& ruta, int codigo)
{
    // Paths and system texts are UTF-8 here; the message is Windows-1252 text.
    return EInOutError(std::string("Cannot ") + accion + " file \"" + Windows1252DesdeUtf8(ruta) + "\". " +
                       Windows1252DesdeUtf8(std::strerror(codigo)));
}

EEntradaExcedida::EEntradaExcedida(const std::string& ruta, std::uint64_t limite)
    : EInOutError("El archivo \"" + Windows1252DesdeUtf8(ruta) + "\" pasa del l\xEDmite de entrada de " +
                  std::to_string(limite) + " bytes.")
{}

std::string LeerArchivo(const std::string& ruta, std::uint64_t limite) { return Leer(Estilo::RunTime, ruta, limite); }

std::string CargarArchivo(const std::string& ruta, std::uint64_t limite, const Continuar& seguir)
{
    return Leer(Estilo::Stream, ruta, limite, seguir);
}

void CrearArchivo(const std::string& ruta, const std::string& bytes)
{
    Descriptor d(::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (d.fd() < 0) Fallar(Estilo::RunTime, errno, "create", ruta);
    if (!EscribirTodo(d.fd(), bytes)) Fallar(Estilo::RunTime, errno, "write", ruta);
    if (d.Cerrar() != 0) Fallar(Estilo::RunTime, errno, "write", ruta);
}

void GuardarArchivo(const std::string& ruta, const std::string& bytes)
{
    EscrituraSegura archivo(ruta);
    archivo.Escribir(bytes);
    archivo.Confirmar();
}

} // namespace kiv
