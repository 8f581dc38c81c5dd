// Replays inputs through a fuzz target without the fuzzing engine: every
// file named, and every file of every folder named, in name order. Built with
// each target as an ordinary test, so that every build replays the committed
// seeds under the sanitizers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> entradas;
    for (int i = 1; i < argc; ++i) {
        const fs::path ruta(argv[i]);
        if (fs::is_directory(ruta)) {
            std::vector<fs::path> archivos;
            for (const auto& entrada : fs::directory_iterator(ruta))
                if (entrada.is_regular_file()) archivos.push_back(entrada.path());
            std::sort(archivos.begin(), archivos.end());
            entradas.insert(entradas.end(), archivos.begin(), archivos.end());
        } else {
            entradas.push_back(ruta);
        }
    }
    if (entradas.empty()) {
        std::fprintf(stderr, "ninguna entrada que reproducir\n");
        return 1;
    }
    for (const fs::path& ruta : entradas) {
        std::ifstream archivo(ruta, std::ios::binary);
        if (!archivo) {
            std::fprintf(stderr, "no se pudo leer %s\n", ruta.c_str());
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu entradas reproducidas\n", entradas.size());
    return 0;
}
