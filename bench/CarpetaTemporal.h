// A folder of its own under the temporary folder for the files a benchmark
// generates, removed at the end.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kiv {

class CarpetaTemporal {
public:
    CarpetaTemporal() : ruta_(std::filesystem::temp_directory_path() / ("kiv_bench_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(ruta_);
    }
    ~CarpetaTemporal()
    {
        std::error_code ignorado;
        std::filesystem::remove_all(ruta_, ignorado);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

} // namespace kiv
