// Loading time of equation-system files of growing size. The bytes processed
// per second should stay about the same from one size to the next: loading
// time is meant to grow in proportion to the file.

#include "Archivos.h"
#include "CarpetaTemporal.h"
#include "ComparadorNombres.h"
#include "LeerSistema.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
// Names drawn from this pool recur in many blocks; each block also has names
// of its own.
constexpr std::size_t kNombresRepetidos = 5000;
constexpr std::size_t kRepetidasPorBloque = 4;
constexpr const char* kSufijosPropios[] = {"_a", "_b"};

// Generated file per size in megabytes.
std::map<std::int64_t, std::string> gArchivos;

// Appends piece by piece: building temporaries with operator+ trips a false
// -Wrestrict of GCC 12 at -O2.
void AgregarLinea(std::string& texto, std::size_t valor, char prefijo, std::size_t nombre, const char* resto = "")
{
    texto.append(std::to_string(valor)).append(1, ' ').append(1, prefijo);
    texto.append(std::to_string(nombre)).append(resto).append("\r\n");
}

void AgregarBloque(std::string& texto, std::size_t bloque)
{
    texto.append(1, 'f').append(std::to_string(bloque)).append("\r\n");
    for (std::size_t k = 0; k < kRepetidasPorBloque; ++k)
        AgregarLinea(texto, k, 'x', (bloque * 7 + k * 1009) % kNombresRepetidos);
    for (const char* sufijo : kSufijosPropios) AgregarLinea(texto, 1, 'v', bloque, sufijo);
}

// Blocks of repeated and distinct names up to about `bytes`, one of them with
// a variable line of one megabyte.
std::string GenerarSistema(std::size_t bytes)
{
    std::string texto;
    texto.reserve(bytes + kMegabyte);
    std::size_t bloque = 0;
    while (texto.size() < bytes) {
        if (bloque > 0) texto.append("\r\n");
        AgregarBloque(texto, bloque);
        if (bloque == 1000) texto.append("10 ").append(kMegabyte, 'L').append("\r\n");
        ++bloque;
    }
    return texto;
}

void BM_LeerSistema(benchmark::State& state)
{
    const std::string& archivo = gArchivos.at(state.range(0));
    const auto bytes = static_cast<std::int64_t>(fs::file_size(archivo));
    const kiv::ComparadorNombres raiz("");
    std::string error;
    for (auto _ : state) {
        kiv::TMatriz matriz;
        kiv::TListaNombres variables(raiz);
        kiv::TListaNombres funciones(raiz);
        if (kiv::LeerSistema(archivo, matriz, variables, funciones, [&](const std::string& m) { error = m; })) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.counters["filas"] = matriz.NumFilas();
        state.counters["variables"] = variables.Count();
        benchmark::DoNotOptimize(matriz.NumColumnas());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
}

BENCHMARK(BM_LeerSistema)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const kiv::CarpetaTemporal carpeta;
    for (const std::int64_t megas : {5, 10, 20}) {
        const std::string ruta = (carpeta.ruta() / ("sistema_" + std::to_string(megas) + "MB.txt")).string();
        kiv::CrearArchivo(ruta, GenerarSistema(static_cast<std::size_t>(megas) * kMegabyte));
        gArchivos[megas] = ruta;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
