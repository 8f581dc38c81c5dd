// Loading time of equation-system files of growing size. The bytes processed
// per second should stay about the same from one size to the next: loading
// time is meant to grow in proportion to the file.
//
// Memory: "pico_por_byte" is the growth of the process's peak resident memory
// during one load, divided by the file's size; "nombres_por_byte" is the heap
// that the two name lists still hold after the load, on the same scale, so the
// rest of the peak can be told from the name tables; "matriz_por_byte" is the
// heap that the incidence matrix holds, likewise.

#include "bench/CarpetaTemporal.h"
#include "core/Archivos.h"
#include "core/ComparadorNombres.h"
#include "core/PaginasGrandes.h"
#include "input/LeerSistema.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <malloc.h>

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

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or -1.
std::int64_t MemoriaDelProceso(const std::string& campo)
{
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
        if (linea.starts_with(campo + ":")) return std::stoll(linea.substr(campo.size() + 1)) * 1024;
    return -1;
}

// Gives freed heap back to the system and restarts the peak from the
// resident memory of now; gives that memory.
std::int64_t ReiniciarPico()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return MemoriaDelProceso("VmRSS");
}

std::int64_t HeapEnUso()
{
    return static_cast<std::int64_t>(mallinfo2().uordblks + mallinfo2().hblkhd + kiv::detalle::BytesEnBloquesGrandes());
}

// The generated file of `megas` megabytes, written on first use so that a
// filtered run writes only the sizes it measures.
const std::string& Archivo(std::int64_t megas)
{
    static const kiv::CarpetaTemporal carpeta;
    auto [it, nuevo] = gArchivos.try_emplace(megas);
    if (nuevo) {
        it->second = (carpeta.ruta() / ("sistema_" + std::to_string(megas) + "MB.txt")).string();
        kiv::CrearArchivo(it->second, GenerarSistema(static_cast<std::size_t>(megas) * kMegabyte));
    }
    return it->second;
}

void BM_LeerSistema(benchmark::State& state)
{
    const std::string& archivo = Archivo(state.range(0));
    const auto bytes = static_cast<std::int64_t>(fs::file_size(archivo));
    const kiv::ComparadorNombres raiz("");
    std::string error;
    std::int64_t pico = 0;
    std::int64_t nombres = 0;
    std::int64_t retenida = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t base = ReiniciarPico();
        state.ResumeTiming();

        auto matriz = std::make_unique<kiv::TMatriz>();
        auto variables = std::make_unique<kiv::TListaNombres>(raiz);
        auto funciones = std::make_unique<kiv::TListaNombres>(raiz);
        if (kiv::LeerSistema(archivo, *matriz, *variables, *funciones, [&](const std::string& m) { error = m; })) {
            state.SkipWithError(error.c_str());
            break;
        }

        state.PauseTiming();
        pico = std::max(pico, MemoriaDelProceso("VmHWM") - base);
        state.counters["filas"] = matriz->NumFilas();
        state.counters["variables"] = variables->Count();
        benchmark::DoNotOptimize(matriz->NumColumnas());
        const std::int64_t conListas = HeapEnUso();
        variables.reset();
        funciones.reset();
        const std::int64_t sinListas = HeapEnUso();
        nombres = conListas - sinListas;
        matriz.reset();
        retenida = sinListas - HeapEnUso();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
    state.counters["pico_por_byte"] = static_cast<double>(pico) / static_cast<double>(bytes);
    state.counters["nombres_por_byte"] = static_cast<double>(nombres) / static_cast<double>(bytes);
    state.counters["matriz_por_byte"] = static_cast<double>(retenida) / static_cast<double>(bytes);
}

BENCHMARK(BM_LeerSistema)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // The programs' setting, so that the loads measured here use the heap as theirs do.
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
