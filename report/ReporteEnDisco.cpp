/*
 * Keeps the report's text in a temporary file behind a memory buffer. Additions pass through
 * Anotar, which updates the length and last byte and flushes full buffers; Guardar, Volcar and
 * Texto read back through Leer, which flushes first. Both `largo_` and `ultimo_` describe the
 * whole text, buffered bytes included.
 */
#include "report/ReporteEnDisco.h"

#include "core/EscrituraSegura.h"
#include "core/Excepciones.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <vector>

namespace kiv {

namespace {

// Appends are gathered into writes of this size.
constexpr std::size_t kPieza = std::size_t{1} << 20;

[[noreturn]] void FallarTemporal(int codigo)
{
    throw EInOutError(std::string("Cannot write the report's temporary file. ") + std::strerror(codigo));
}

Descriptor CrearTemporal()
{
    const char* entorno = std::getenv("TMPDIR");
    const std::string carpeta = entorno != nullptr && *entorno != '\0' ? entorno : "/tmp";
    Descriptor archivo(::open(carpeta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (archivo.fd() >= 0) return archivo;
    // File systems without unnamed files: a named one, unlinked at once.
    std::string plantilla = carpeta + "/kiv-reporte-XXXXXX";
    // mkostemp fills in the X's within the string, so the unlink below sees the real name. The
    // unlinked file lasts as long as its descriptor.
    archivo = Descriptor(::mkostemp(plantilla.data(), O_CLOEXEC));
    if (archivo.fd() < 0) FallarTemporal(errno);
    ::unlink(plantilla.c_str());
    return archivo;
}

} // namespace

ReporteEnDisco::ReporteEnDisco() : archivo_(CrearTemporal()) { pendiente_.reserve(kPieza); }

void ReporteEnDisco::Anotar(std::string_view bytes)
{
    if (bytes.empty()) return;
    pendiente_.append(bytes);
    largo_ += bytes.size();
    ultimo_ = bytes.back();
    if (pendiente_.size() >= kPieza) Descargar();
}

void ReporteEnDisco::Descargar()
{
    if (!EscribirTodo(archivo_.fd(), pendiente_)) FallarTemporal(errno);
    pendiente_.clear();
}

void ReporteEnDisco::AgregarLinea(std::string_view linea)
{
    // Line ends are CR LF throughout; a trailing lone CR belongs to its line.
    if (ultimo_ == '\n') {
        Anotar(linea);
        Anotar("\r\n");
    } else {
        // The text ends in an open line, so that is closed first and the new one stays open: "a"
        // plus "b" gives "a", CR LF, "b".
        Anotar("\r\n");
        Anotar(linea);
    }
}

void ReporteEnDisco::Reemplazar(std::string_view bytes)
{
    pendiente_.clear();
    // Truncating does not move the write position; without the seek, the next flush would leave a
    // gap of zero bytes at the front.
    if (::ftruncate(archivo_.fd(), 0) != 0 || ::lseek(archivo_.fd(), 0, SEEK_SET) != 0) FallarTemporal(errno);
    largo_ = 0;
    ultimo_ = '\n';
    bytes = bytes.substr(0, bytes.find('\0'));
    while (!bytes.empty()) {
        const std::size_t fin = bytes.find_first_of("\r\n");
        Anotar(bytes.substr(0, fin));
        if (fin == std::string_view::npos) break;
        Anotar("\r\n");
        // CR LF counts as one line end, a lone CR or LF as one each: a, LF, b, CR, CR, c becomes
        // a, b, an empty line and c.
        const bool crlf = bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n';
        bytes.remove_prefix(fin + (crlf ? 2 : 1));
    }
}

template <typename Escribir>
void ReporteEnDisco::Leer(Escribir escribir)
{
    Descargar();
    std::vector<char> pieza(kPieza);
    for (std::uint64_t desde = 0; desde < largo_;) {
        // pread leaves the write position alone, so later appends still land at the end.
        const ssize_t n = ::pread(archivo_.fd(), pieza.data(), pieza.size(), static_cast<off_t>(desde));
        if (n < 0 && errno == EINTR) continue;
        // Reading nothing before `largo_` means the file is shorter than what was written,
        // reported as EIO.
        if (n <= 0) FallarTemporal(n < 0 ? errno : EIO);
        escribir(std::string_view(pieza.data(), static_cast<std::size_t>(n)));
        desde += static_cast<std::uint64_t>(n);
    }
}

void ReporteEnDisco::Guardar(const std::string& ruta)
{
    EscrituraSegura archivo(ruta);
    Leer([&](std::string_view bytes) { archivo.Escribir(bytes); });
    // Reached only once every piece is written; an exception from Leer skips it.
    archivo.Confirmar();
}

bool ReporteEnDisco::Volcar(int fd)
{
    bool bien = true;
    // After one failed write the remaining pieces are still read but no longer sent.
    Leer([&](std::string_view bytes) { bien = bien && EscribirTodo(fd, bytes); });
    return bien;
}

std::string ReporteEnDisco::Texto()
{
    std::string texto;
    texto.reserve(static_cast<std::size_t>(largo_));
    Leer([&](std::string_view bytes) { texto.append(bytes); });
    return texto;
}

} // namespace kiv
