// Time of the matrix picture: the picture built from the loaded system and
// the last run (DibujoMatriz), drawn by density and encoded as the PNG that
// kivc writes, and the redraw of a window's view alone. Cases: generated
// plants of 1,000, 10,000 and 100,000 equations in load order and after
// Ordenar MD, and bayer10 of ../shared/data/real after Ordenar MD. The block
// graph's layout is timed by whole kivc runs (see the README).

#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"
#include "bench/CarpetaTemporal.h"
#include "bench/GeneradorSistemas.h"
#include "core/Archivos.h"
#include "imagen/DibujoMatriz.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/Png.h"
#include "imagen/Raster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A system opened and ordered by MD as the window would, kept for every
// benchmark of its size.
struct Ordenado {
    kiv::VentanaEnMemoria ventana;
    kiv::Comandos comandos{ventana};
};

kiv::CarpetaTemporal& Carpeta()
{
    static kiv::CarpetaTemporal carpeta;
    return carpeta;
}

// nullptr where the file is absent or the run did not complete.
Ordenado* Abrir(const std::string& clave, const fs::path& archivo, bool ordenar)
{
    static std::map<std::string, std::unique_ptr<Ordenado>> abiertos;
    auto& caso = abiertos[clave + (ordenar ? "/md" : "")];
    if (caso) return caso.get();
    if (!fs::exists(archivo)) return nullptr;
    caso = std::make_unique<Ordenado>();
    caso->comandos.Iniciar();
    caso->ventana.Responder(archivo.string());
    caso->comandos.Abrir1Click();
    if (ordenar) {
        caso->ventana.Responder((Carpeta().ruta() / "b.dmd").string());
        caso->comandos.OrdenarMD1Click();
        if (caso->comandos.UltimaCorrida() == nullptr) return nullptr;
    }
    return caso.get();
}

Ordenado* Planta(std::int32_t ecuaciones, bool ordenar)
{
    const fs::path archivo = Carpeta().ruta() / ("planta" + std::to_string(ecuaciones) + ".txt");
    if (!fs::exists(archivo))
        kiv::CrearArchivo(archivo.string(), kiv::generador::TextoDelSistema(
                                                kiv::generador::Generar(kiv::generador::Forma::Planta, ecuaciones, 1)));
    return Abrir(archivo.string(), archivo, ordenar);
}

// What kivc --imagen-matriz m.png does after the ordering: the picture, its
// pixels, the PNG bytes.
void ImagenPng(benchmark::State& state, Ordenado* caso)
{
    if (caso == nullptr) {
        state.SkipWithError("system absent or not ordered");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const kiv::DibujoMatriz dibujo = kiv::DibujarMatriz(*caso->comandos.Sistema(), caso->comandos.UltimaCorrida());
        const std::string png = kiv::CodificarPng(kiv::ComponerMatriz(dibujo));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_PngOrdenDeCarga(benchmark::State& state)
{
    ImagenPng(state, Planta(static_cast<std::int32_t>(state.range(0)), false));
}
BENCHMARK(BM_PngOrdenDeCarga)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PngOrdenMD(benchmark::State& state)
{
    ImagenPng(state, Planta(static_cast<std::int32_t>(state.range(0)), true));
}
BENCHMARK(BM_PngOrdenMD)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PngBayer10MD(benchmark::State& state)
{
    const fs::path archivo = fs::path(KIV_REAL_DATA_DIR) / "bayer10.txt";
    ImagenPng(state, Abrir("bayer10", archivo, true));
}
BENCHMARK(BM_PngBayer10MD)->Unit(benchmark::kMillisecond);

// A window's redraw at 1200 x 1200 of a picture already built.
void BM_RedibujoVista(benchmark::State& state)
{
    Ordenado* caso = Planta(static_cast<std::int32_t>(state.range(0)), true);
    if (caso == nullptr) {
        state.SkipWithError("not ordered");
        return;
    }
    const kiv::DibujoMatriz dibujo = kiv::DibujarMatriz(*caso->comandos.Sistema(), caso->comandos.UltimaCorrida());
    for (auto _ : state) {
        const kiv::Raster raster = kiv::Rasterizar(dibujo, kiv::EncuadreCompleto(dibujo), 1200, 1200);
        benchmark::DoNotOptimize(raster.rgb.data());
    }
}
BENCHMARK(BM_RedibujoVista)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
