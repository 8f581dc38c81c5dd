#include "core/NombreTemporal.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace kiv {

namespace fs = std::filesystem;

namespace {

// Of the target's name, what the new file's name repeats: short enough that
// the whole stays within the system's 255 bytes for a name.
constexpr std::size_t kNombreRepetido = 200;

std::string Prefijo(const fs::path& destino)
{
    std::string prefijo(".");
    prefijo.append(destino.filename().string(), 0, kNombreRepetido);
    prefijo.append(".kiv-");
    return prefijo;
}

// A decimal number at the start of `texto`, taken off it.
std::optional<long long> TomarNumero(std::string_view& texto)
{
    long long valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc() || fin == texto.data() || valor < 0) return std::nullopt;
    texto.remove_prefix(static_cast<std::size_t>(fin - texto.data()));
    return valor;
}

// Only a process that the system says does not exist is gone; one that
// exists but is not ours to signal (EPERM) is alive.
bool Existe(pid_t proceso) { return ::kill(proceso, 0) == 0 || errno != ESRCH; }

} // namespace

std::string NombreTemporal(const fs::path& destino, unsigned intento)
{
    static std::atomic<unsigned> cuenta{0};
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
    const fs::path carpeta = destino.parent_path();
    const std::string nombre = Prefijo(destino) + std::to_string(::getpid()) + "-" + std::to_string(cuenta++) + "-" +
                               std::to_string(ahora.tv_nsec ^ intento);
    return (carpeta.empty() ? fs::path(nombre) : carpeta / nombre).string();
}

std::optional<pid_t> DuenoDelTemporal(const fs::path& destino, const std::string& nombre)
{
    const std::string prefijo = Prefijo(destino);
    if (!nombre.starts_with(prefijo)) return std::nullopt;
    std::string_view resto(nombre);
    resto.remove_prefix(prefijo.size());
    const std::optional<long long> proceso = TomarNumero(resto);
    for (int parte = 0; parte < 2; ++parte) {
        if (!resto.starts_with('-')) return std::nullopt;
        resto.remove_prefix(1);
        if (!TomarNumero(resto)) return std::nullopt;
    }
    // Process 0 and negative ids are groups, never one process.
    if (!proceso || !resto.empty() || *proceso <= 0 || *proceso != static_cast<pid_t>(*proceso)) return std::nullopt;
    return static_cast<pid_t>(*proceso);
}

void BorrarTemporalesAbandonados(const fs::path& destino)
{
    const fs::path carpeta = destino.parent_path().empty() ? fs::path(".") : destino.parent_path();
    // Read straight, without a path built per name: a folder of many files
    // costs its listing and little more.
    DIR* lista = ::opendir(carpeta.c_str());
    if (lista == nullptr) return;
    const std::string prefijo = Prefijo(destino);
    while (const dirent* entrada = ::readdir(lista)) {
        if (std::strncmp(entrada->d_name, prefijo.c_str(), prefijo.size()) != 0) continue;
        const std::optional<pid_t> dueno = DuenoDelTemporal(destino, entrada->d_name);
        if (dueno && !Existe(*dueno)) ::unlinkat(::dirfd(lista), entrada->d_name, 0);
    }
    ::closedir(lista);
}

} // namespace kiv
