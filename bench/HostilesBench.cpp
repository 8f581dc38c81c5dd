// Small files that once took minutes, as whole commands of the window: Open,
// then the command that was slow, at growing sizes, with the growth fitted.
//   fila larga:        Ordenar SH (Iteración) of one function holding N variables
//   variable densa:    Ordenar SH (Iteración) of N functions sharing one variable
//   nombres que chocan: Open of N names sharing one value of std::hash
//   triangular densa:  Ordenar MD and the block graph's SVG of N blocks, each
//                      reaching all after it (the picture falls back to the
//                      subsystems from 24 blocks on)
#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"
#include "bench/CarpetaTemporal.h"
#include "bench/GeneradorSistemas.h"
#include "core/Archivos.h"
#include "imagen/GrafoBloques.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using kiv::generador::Forma;

const kiv::CarpetaTemporal& Carpeta()
{
    static const kiv::CarpetaTemporal carpeta;
    return carpeta;
}

std::string Archivo(Forma forma, const char* nombre, std::int32_t n)
{
    const fs::path archivo = Carpeta().ruta() / (std::string(nombre) + std::to_string(n) + ".txt");
    if (!fs::exists(archivo))
        kiv::CrearArchivo(archivo.string(), kiv::generador::TextoDelSistema(kiv::generador::Generar(forma, n, 1)));
    return archivo.string();
}

struct Ventana {
    kiv::VentanaEnMemoria ventana;
    kiv::Comandos comandos{ventana};
    Ventana() { comandos.Iniciar(); }
    bool Abrir(const std::string& archivo)
    {
        ventana.Responder(archivo);
        return comandos.Ejecutar([&] { comandos.Abrir1Click(); });
    }
};

void OrdenarSH(benchmark::State& state, Forma forma, const char* nombre)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::string archivo = Archivo(forma, nombre, n);
    for (auto _ : state) {
        Ventana v;
        if (!v.Abrir(archivo)) state.SkipWithError("no se pudo abrir");
        v.ventana.Responder((Carpeta().ruta() / "s.dsh").string());
        if (!v.comandos.Ejecutar([&] { v.comandos.Iteracion1Click(kiv::Control::Iteracion1); }))
            state.SkipWithError("la ordenación falló");
    }
    state.SetComplexityN(n);
}

void BM_FilaLargaSH(benchmark::State& state) { OrdenarSH(state, Forma::FilaLarga, "fila"); }
BENCHMARK(BM_FilaLargaSH)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_VariableDensaSH(benchmark::State& state) { OrdenarSH(state, Forma::VariableDensa, "densa"); }
BENCHMARK(BM_VariableDensaSH)->RangeMultiplier(2)->Range(1000, 8000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_NombresQueChocanAbrir(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::string archivo = Archivo(Forma::NombresQueChocan, "chocan", n);
    for (auto _ : state) {
        Ventana v;
        if (!v.Abrir(archivo)) state.SkipWithError("no se pudo abrir");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_NombresQueChocanAbrir)
    ->RangeMultiplier(2)
    ->Range(2048, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_TriangularDensaDigrafo(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    Ventana v;
    if (!v.Abrir(Archivo(Forma::TriangularDensa, "triangular", n))) state.SkipWithError("no se pudo abrir");
    v.ventana.Responder((Carpeta().ruta() / "t.dmd").string());
    v.comandos.Ejecutar([&] { v.comandos.OrdenarMD1Click(); });
    if (v.comandos.UltimaCorrida() == nullptr) {
        state.SkipWithError("la ordenación falló");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(kiv::DibujarGrafo(*v.comandos.UltimaCorrida(), kiv::FormatoImagen::SVG).size());
    state.counters["trabajo"] = static_cast<double>(kiv::TrabajoDeDisposicion(*v.comandos.UltimaCorrida()));
}
BENCHMARK(BM_TriangularDensaDigrafo)->DenseRange(8, 24, 4)->Arg(44)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
