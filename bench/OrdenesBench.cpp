// Time of the two orderings without the report. The heuristic selection of
// each subsystem, both variants (SH_iteracion, SH_subsistemas), and the
// whole step of Ordenar SH but its listings (SH_paso_...). The ordering
// by diagonalized matrix: the independent subsystems, then the square blocks
// of each one, as Ordenar MD takes them off. Beside it, on the same matrices, btf_order of SuiteSparse
// finds the same fine blocks with a maximum matching and the strongly
// connected components; it is the yardstick for what that should cost.
//
// Cases: generated plants of 1,000, 10,000 and 100,000 equations, a ring of
// 40 equations (a single block) and every real system of ../shared/data/real.
// The block ordering is also timed alone, on subsystems split beforehand as
// Ordenar MD splits them (their rows' positions in the system): one maximum
// matching of the whole system, then for each subsystem, on the system's
// incidence, the order of its blocks (what btf_order gives: a matching and
// the strongly connected components), or the blocks as Ordenar MD reads
// them out to list them.
// A table at the end gives the times, their ratios and the blocks each found.

#include "analysis/DivisionSubsistemas.h"
#include "analysis/Emparejamiento.h"
#include "analysis/FilasSubsistema.h"
#include "bench/CarpetaTemporal.h"
#include "bench/GeneradorSistemas.h"
#include "core/ComparadorNombres.h"
#include "core/ListaNombres.h"
#include "core/MatrizListada.h"
#include "core/Objetos.h"
#include "core/PaginasGrandes.h"
#include "input/LeerSistema.h"
#include "ordering/BusquedaIncremental.h"
#include "ordering/OrdenBloques.h"
#include "ordering/PasoSeleccion.h"
#include "ordering/Resultado.h"
#include "ordering/SeleccionHeuristica.h"

#include <benchmark/benchmark.h>
#include <btf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kiv::TMatriz;

// Incidences in compressed columns: columns are the variables (by key), rows
// the functions (by position in the matrix).
struct Columnas {
    int n = 0;
    std::vector<int> inicios; // n + 1
    std::vector<int> filas;
};

struct Bloques {
    std::int64_t cuantos = 0;
    std::int64_t mayor = 0;

    void Anotar(std::int64_t tamano)
    {
        ++cuantos;
        mayor = std::max(mayor, tamano);
    }
    friend bool operator==(const Bloques&, const Bloques&) = default;
};

struct Caso {
    std::string nombre;
    TMatriz matriz;
    kiv::TListaNombres variables;
    kiv::TListaNombres funciones;
    std::vector<TMatriz> subsistemas;
    // The same subsystems as their rows' positions, and the system's incidence.
    std::vector<std::vector<std::int32_t>> filasSubsistemas;
    std::unique_ptr<kiv::Incidencia> incidencia;
    Columnas columnas;
    std::int64_t incidencias = 0;
    Bloques md;
    Bloques btf;
    bool mdCompleto = false;
};

// Cases stay where they are while benchmarks refer to them.
std::deque<Caso> gCasos;
// Real time per iteration, in seconds, by benchmark name (without the
// settings that the runner appends to it).
std::map<std::string, double> gSegundos;

Columnas ComprimirPorColumnas(const TMatriz& matriz, int variables)
{
    Columnas c;
    c.n = std::max(matriz.NumFilas(), variables);
    c.inicios.assign(static_cast<std::size_t>(c.n) + 1, 0);
    for (std::int32_t r = 0; r < matriz.NumFilas(); ++r)
        for (const kiv::TElemento& e : matriz.Fila(r).Elementos()) ++c.inicios[static_cast<std::size_t>(e.Clave) + 1];
    for (std::size_t j = 0; j < static_cast<std::size_t>(c.n); ++j) c.inicios[j + 1] += c.inicios[j];
    c.filas.resize(static_cast<std::size_t>(c.inicios.back()));
    std::vector<int> siguiente(c.inicios.begin(), c.inicios.end() - 1);
    for (std::int32_t r = 0; r < matriz.NumFilas(); ++r)
        for (const kiv::TElemento& e : matriz.Fila(r).Elementos())
            c.filas[static_cast<std::size_t>(siguiente[static_cast<std::size_t>(e.Clave)]++)] = r;
    return c;
}

// Loads `archivo` as a case; false, with the loader's message, when it fails
// or the system is not square (the ordering by blocks is only offered then).
bool AgregarCaso(const std::string& nombre, const std::string& archivo)
{
    static const kiv::ComparadorNombres raiz("");
    kiv::TListaNombres variables(raiz);
    kiv::TListaNombres funciones(raiz);
    Caso caso;
    std::string error;
    if (kiv::LeerSistema(archivo, caso.matriz, variables, funciones, [&](const std::string& m) { error = m; })) {
        std::cerr << nombre << ": " << error << "\n";
        return false;
    }
    if (caso.matriz.NumFilas() != variables.Count()) {
        std::cerr << nombre << ": no es cuadrado, se omite\n";
        return false;
    }
    caso.nombre = nombre;
    caso.variables.Asignar(variables);
    caso.funciones.Asignar(funciones);
    kiv::DivisionSubsistemas division(caso.matriz);
    while (division.FilasRestantes() > 0) division.Siguiente(caso.filasSubsistemas.emplace_back());
    for (const auto& filas : caso.filasSubsistemas) {
        TMatriz& subsistema = caso.subsistemas.emplace_back();
        for (const std::int32_t f : filas) subsistema.AgregarFila(caso.matriz.Fila(f));
    }
    caso.incidencia = std::make_unique<kiv::Incidencia>(division.IncidenciaDelSistema());
    caso.columnas = ComprimirPorColumnas(caso.matriz, variables.Count());
    caso.incidencias = static_cast<std::int64_t>(caso.columnas.filas.size());
    gCasos.push_back(std::move(caso));
    return true;
}

// The whole ordering of Ordenar MD on the loaded matrix, as the command
// runs it: each subsystem's rows taken by position, its blocks searched on
// its compressed incidence and read out as it lists them; stops
// at the first subsystem that cannot be split into square blocks.
bool OrdenarMD(const TMatriz& matriz, Bloques& bloques)
{
    kiv::DivisionSubsistemas division(matriz);
    std::vector<std::int32_t> filas;
    kiv::BusquedaIncremental busqueda(division.IncidenciaDelSistema(),
                                      kiv::EmparejarEnOrden(division.IncidenciaDelSistema()));
    kiv::MatrizListada bloque;
    while (division.FilasRestantes() > 0) {
        division.Siguiente(filas);
        const kiv::FilasSubsistema subsistema{matriz, division.IncidenciaDelSistema(), filas};
        kiv::TOrdenBloques orden(busqueda, filas, [&] { return subsistema.Copia(); });
        while (!orden.Terminado()) {
            bloque.Vaciar();
            if (orden.Siguiente(bloque) != kiv::kExito) return false;
            bloques.Anotar(bloque.NumFilas());
        }
    }
    return true;
}

void BM_OrdenMD(benchmark::State& state, Caso* caso)
{
    for (auto _ : state) {
        Bloques bloques;
        caso->mdCompleto = OrdenarMD(caso->matriz, bloques);
        caso->md = bloques;
    }
    if (!caso->mdCompleto) state.SkipWithError("Sistema Inconsistente o dependiente");
    state.counters["ecuaciones"] = caso->matriz.NumFilas();
    state.counters["bloques"] = static_cast<double>(caso->md.cuantos);
    state.counters["mayor"] = static_cast<double>(caso->md.mayor);
}

// The block search of every subsystem, split beforehand: one maximum
// matching of the system, then the search of each subsystem on the system's
// incidence.
template <typename Recorrer>
void OrdenarSubsistemas(const Caso& caso, Recorrer&& recorrer)
{
    kiv::BusquedaIncremental busqueda(*caso.incidencia, kiv::EmparejarEnOrden(*caso.incidencia));
    for (std::size_t s = 0; s < caso.filasSubsistemas.size(); ++s) {
        kiv::TOrdenBloques orden(busqueda, caso.filasSubsistemas[s], [&] {
            TMatriz copia;
            copia.Copiar(caso.subsistemas[s]);
            return copia;
        });
        recorrer(orden);
    }
}

// The order of the blocks of every subsystem, split beforehand: which
// functions, in which order, as btf_order gives it; no block listings.
void BM_Orden(benchmark::State& state, Caso* caso)
{
    std::vector<std::int32_t> funciones;
    for (auto _ : state)
        OrdenarSubsistemas(*caso, [&](kiv::TOrdenBloques& orden) {
            while (!orden.Terminado()) {
                funciones.clear();
                if (orden.Siguiente(funciones) != kiv::kExito) break;
                benchmark::DoNotOptimize(funciones.data());
            }
        });
}

// The blocks of every subsystem, split beforehand, each read out as Ordenar
// MD lists it.
void BM_Bloques(benchmark::State& state, Caso* caso)
{
    kiv::MatrizListada bloque;
    for (auto _ : state)
        OrdenarSubsistemas(*caso, [&](kiv::TOrdenBloques& orden) {
            while (!orden.Terminado()) {
                bloque.Vaciar();
                if (orden.Siguiente(bloque) != kiv::kExito) break;
                benchmark::DoNotOptimize(bloque.NumFilas());
            }
        });
}

// What one SH run carries across a case's subsystems: copies of the name
// lists (which the selection appends to), the last "Ver" number and the
// decision variables.
struct CorridaSH {
    explicit CorridaSH(const Caso& caso)
    {
        funciones.Asignar(caso.funciones);
        variables.Asignar(caso.variables);
    }
    kiv::TListaNombres funciones, variables;
    std::int32_t contador = -1;
    kiv::TFila decision{-2};
};

// The heuristic selection of every subsystem, split beforehand, as Ordenar
// SH runs it: the unit assignments, then the selection, on a copy of the
// subsystem and of the name lists (which the selection appends to).
void BM_SH(benchmark::State& state, Caso* caso, bool iteracion)
{
    for (auto _ : state) {
        CorridaSH corrida(*caso);
        for (const TMatriz& original : caso->subsistemas) {
            TMatriz subsistema, trabajo, unitarias, heuristicas;
            subsistema.Copiar(original);
            trabajo.Copiar(subsistema);
            if (kiv::AsignarFilasUnitarias(trabajo, unitarias) != kiv::kExito) break;
            if (kiv::SeleccionHeuristica({iteracion, trabajo, heuristicas, corrida.funciones, corrida.variables,
                                          corrida.contador, corrida.decision, subsistema}) != kiv::kExito)
                break;
            benchmark::DoNotOptimize(heuristicas.NumFilas());
        }
    }
    state.counters["ecuaciones"] = caso->matriz.NumFilas();
}

// The whole step of Ordenar SH on every subsystem, split beforehand, but
// the listings: the unit assignments, the selection, the MFX matrix and the
// adjacency between its functions.
void BM_PasoSH(benchmark::State& state, Caso* caso, bool iteracion)
{
    for (auto _ : state) {
        CorridaSH corrida(*caso);
        for (const TMatriz& original : caso->subsistemas) {
            TMatriz agregadas, mfx, adyacencia;
            if (kiv::SeleccionarSubsistema(
                    {iteracion, agregadas, corrida.funciones, corrida.variables, corrida.contador, corrida.decision},
                    kiv::Incidencia(original), mfx, adyacencia) != kiv::kExito)
                break;
            benchmark::DoNotOptimize(adyacencia.NumFilas());
        }
    }
    state.counters["ecuaciones"] = caso->matriz.NumFilas();
}

void BM_BTF(benchmark::State& state, Caso* caso)
{
    Columnas& c = caso->columnas;
    const auto n = static_cast<std::size_t>(c.n);
    std::vector<int> p(n), q(n), r(n + 1), trabajo(5 * n);
    double esfuerzo = 0;
    int emparejadas = 0;
    int bloques = 0;
    for (auto _ : state) {
        bloques = btf_order(c.n, c.inicios.data(), c.filas.data(), 0.0, &esfuerzo, p.data(), q.data(), r.data(),
                            &emparejadas, trabajo.data());
        benchmark::DoNotOptimize(bloques);
    }
    caso->btf = {};
    for (std::size_t b = 0; b < static_cast<std::size_t>(bloques); ++b) caso->btf.Anotar(r[b + 1] - r[b]);
    if (emparejadas != c.n)
        std::cerr << "AVISO: " << caso->nombre << ": estructuralmente singular, btf_order empareja " << emparejadas
                  << " de " << c.n << "\n";
    state.counters["ecuaciones"] = c.n;
    state.counters["bloques"] = static_cast<double>(caso->btf.cuantos);
    state.counters["mayor"] = static_cast<double>(caso->btf.mayor);
}

// Prints the runs as usual and keeps each one's time for the final table.
class ReporteConTiempos : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                gSegundos[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};

std::string NombreMD(const Caso& caso) { return "MD/" + caso.nombre; }
std::string NombreBloques(const Caso& caso) { return "Bloques/" + caso.nombre; }
std::string NombreOrden(const Caso& caso) { return "Orden/" + caso.nombre; }
std::string NombreBTF(const Caso& caso) { return "BTF/" + caso.nombre; }

void Registrar(Caso& caso)
{
    benchmark::RegisterBenchmark(NombreMD(caso).c_str(), BM_OrdenMD, &caso)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(NombreOrden(caso).c_str(), BM_Orden, &caso)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(NombreBloques(caso).c_str(), BM_Bloques, &caso)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("SH_iteracion/" + caso.nombre).c_str(), BM_SH, &caso, true)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("SH_subsistemas/" + caso.nombre).c_str(), BM_SH, &caso, false)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("SH_paso_iteracion/" + caso.nombre).c_str(), BM_PasoSH, &caso, true)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("SH_paso_subsistemas/" + caso.nombre).c_str(), BM_PasoSH, &caso, false)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(NombreBTF(caso).c_str(), BM_BTF, &caso)->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

void EscribirGenerado(const fs::path& ruta, kiv::generador::Forma forma, std::int32_t ecuaciones)
{
    std::ofstream archivo(ruta, std::ios::binary);
    archivo << kiv::generador::TextoDelSistema(kiv::generador::Generar(forma, ecuaciones, 1));
}

void AgregarGenerados(const fs::path& carpeta)
{
    using kiv::generador::Forma;
    for (const std::int32_t ecuaciones : {1000, 10000, 100000}) {
        const std::string nombre = "planta_" + std::to_string(ecuaciones);
        const fs::path ruta = carpeta / (nombre + ".txt");
        EscribirGenerado(ruta, Forma::Planta, ecuaciones);
        AgregarCaso(nombre, ruta.string());
    }
    const fs::path anillo = carpeta / "anillo_40.txt";
    EscribirGenerado(anillo, Forma::Anillo, 40);
    AgregarCaso("anillo_40", anillo.string());
}

void AgregarReales()
{
    const fs::path carpeta = KIV_REAL_DATA_DIR;
    if (!fs::is_directory(carpeta)) {
        std::cerr << "Sin sistemas reales: no está la carpeta " << carpeta.string() << "; se omiten\n";
        return;
    }
    std::vector<fs::path> archivos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.path().extension() == ".txt") archivos.push_back(entrada.path());
    std::sort(archivos.begin(), archivos.end());
    for (const fs::path& archivo : archivos) AgregarCaso(archivo.stem().string(), archivo.string());
}

// The times (the whole ordering, and its blocks alone), their ratios to
// btf_order and the blocks each found, for the cases whose two benchmarks ran; a warning line wherever the
// blocks disagree.
void EscribirResumen()
{
    std::printf("\n%-16s %10s %11s %9s %12s %10s %9s %8s %8s %10s %8s %8s %8s %8s\n", "caso", "ecuaciones",
                "incidencias", "MD [ms]", "bloques [ms]", "orden [ms]", "btf [ms]", "MD/btf", "bloq/btf", "orden/btf",
                "bloques", "btf", "mayor", "btf");
    std::vector<std::string> avisos;
    const auto segundos = [](const std::string& nombre) {
        const auto it = gSegundos.find(nombre);
        return it == gSegundos.end() ? std::nan("") : it->second;
    };
    for (const Caso& caso : gCasos) {
        const double md = segundos(NombreMD(caso));
        const double btf = segundos(NombreBTF(caso));
        if (std::isnan(md) || std::isnan(btf)) continue;
        const double bloques = segundos(NombreBloques(caso));
        const double orden = segundos(NombreOrden(caso));
        std::printf("%-16s %10d %11lld %9.3f %12.3f %10.3f %9.4f %8.1f %8.1f %10.1f %8lld %8lld %8lld %8lld\n",
                    caso.nombre.c_str(), caso.matriz.NumFilas(), static_cast<long long>(caso.incidencias), md * 1e3,
                    bloques * 1e3, orden * 1e3, btf * 1e3, md / btf, bloques / btf, orden / btf,
                    static_cast<long long>(caso.md.cuantos), static_cast<long long>(caso.btf.cuantos),
                    static_cast<long long>(caso.md.mayor), static_cast<long long>(caso.btf.mayor));
        if (!(caso.md == caso.btf))
            avisos.push_back("AVISO: " + caso.nombre + ": MD halla " + std::to_string(caso.md.cuantos) +
                             " bloques (mayor " + std::to_string(caso.md.mayor) + "), btf_order " +
                             std::to_string(caso.btf.cuantos) + " (mayor " + std::to_string(caso.btf.mayor) + ")");
    }
    for (const std::string& aviso : avisos) std::printf("%s\n", aviso.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // The allocator's settings of kivc and the window: without them the
    // large cases ran up to twice as slow after the smaller ones.
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    {
        const kiv::CarpetaTemporal carpeta;
        AgregarGenerados(carpeta.ruta());
    }
    AgregarReales();
    for (Caso& caso : gCasos) Registrar(caso);

    // Colours only on a terminal, as the library's own reporter does.
    ReporteConTiempos reporte(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    EscribirResumen();
    return 0;
}
