// The project's own hash tables beside Abseil's flat_hash_map on the same
// workloads, with the same allocator and, for names, the same keyed hash:
//
// - keys: the index of a long list (core/IndiceClaves.h) against a
//   flat_hash_map<int32, int32>, on keys in a row with small gaps (the Ids and
//   keys that the matrix numbers) and on keys spread over all 32 bits:
//   building, lookups that hit, lookups that miss, removals mixed with
//   insertions;
// - names: the spelling table of the loader (input/NombresDistintos.h)
//   against a flat_hash_map<string_view, int32> and against a flat_hash_set
//   of the loader's own cells (a part of the hash and a number), resolving
//   the names of a generated plant and of the real models in the order and
//   with the repeats of their files, in batches fetched ahead as the loader
//   does. The map keyed by the names hashes each name again whenever it
//   grows, reading its bytes at random; the cells keep a part of the hash.
//
// "s_por_op" is the time per operation (per key, per name read);
// "bytes_por_clave" and "bytes_por_nombre" the heap that a table holds once
// built, per key or per distinct name (for names, of the largest file's
// table, the spellings' vector included).
#include "bench/GeneradorSistemas.h"
#include "core/Dispersion.h"
#include "core/IndiceClaves.h"
#include "core/PaginasGrandes.h"
#include "input/NombresDistintos.h"
#include "input/RecorridoBloques.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <malloc.h>

namespace {

namespace fs = std::filesystem;
using kiv::detalle::AsignadorPaginasGrandes;

// The bytes of the blocks taken with operator new and not given back yet:
// what a table holds, exactly, whatever the heap keeps cached.
std::atomic<std::int64_t> gBytesVivos{0};

std::int64_t HeapEnUso() { return gBytesVivos + static_cast<std::int64_t>(kiv::detalle::BytesEnBloquesGrandes()); }

void PorOperacion(benchmark::State& state, std::int64_t operaciones)
{
    state.SetItemsProcessed(state.iterations() * operaciones);
    state.counters["s_por_op"] = benchmark::Counter(
        static_cast<double>(operaciones), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- Keys --------------------------------------------------------------------

class ClavesPropias {
public:
    void Poner(std::int32_t clave, std::int32_t ranura) { indice_.Poner(clave, ranura); }
    std::int32_t Buscar(std::int32_t clave) const { return indice_.Buscar(clave); }
    void Quitar(std::int32_t clave) { indice_.Quitar(clave); }

private:
    kiv::detalle::IndiceClaves indice_;
};

class ClavesAbseil {
public:
    void Poner(std::int32_t clave, std::int32_t ranura) { mapa_.insert_or_assign(clave, ranura); }
    std::int32_t Buscar(std::int32_t clave) const
    {
        const auto it = mapa_.find(clave);
        return it == mapa_.end() ? -1 : it->second;
    }
    void Quitar(std::int32_t clave) { mapa_.erase(clave); }

private:
    absl::flat_hash_map<std::int32_t, std::int32_t, absl::Hash<std::int32_t>, std::equal_to<>,
                        AsignadorPaginasGrandes<std::pair<const std::int32_t, std::int32_t>>>
        mapa_;
};

enum FormaClaves : std::int64_t { kSeguidas = 0, kDispersas = 1 };

// `cuenta` distinct keys of the shape, then as many others that the first
// ones do not hold, in random order both.
struct Claves {
    std::vector<std::int32_t> dentro;
    std::vector<std::int32_t> fuera;
};

Claves GenerarClaves(FormaClaves forma, std::int64_t cuenta)
{
    std::mt19937_64 azar(17);
    std::vector<std::int32_t> todas;
    if (forma == kSeguidas) {
        // Positions in a row, a gap now and then where items went; every
        // other key goes out, so the misses fall in the gaps and beyond.
        std::int32_t clave = 0;
        for (std::int64_t i = 0; i < 2 * cuenta; ++i) {
            todas.push_back(clave);
            clave += 1 + (azar() % 8 == 0 ? static_cast<std::int32_t>(azar() % 4) : 0);
        }
    } else {
        while (static_cast<std::int64_t>(todas.size()) < 2 * cuenta) {
            todas.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(azar())));
            if (static_cast<std::int64_t>(todas.size()) == 2 * cuenta) {
                std::ranges::sort(todas);
                todas.erase(std::unique(todas.begin(), todas.end()), todas.end());
            }
        }
    }
    std::ranges::shuffle(todas, azar);
    Claves claves;
    for (std::size_t i = 0; i < todas.size(); ++i) (i % 2 == 0 ? claves.dentro : claves.fuera).push_back(todas[i]);
    return claves;
}

template <typename Tabla>
void Construir(Tabla& tabla, const std::vector<std::int32_t>& claves)
{
    for (std::size_t i = 0; i < claves.size(); ++i) tabla.Poner(claves[i], static_cast<std::int32_t>(i));
}

template <typename Tabla>
void BM_ClavesConstruir(benchmark::State& state)
{
    const Claves claves = GenerarClaves(static_cast<FormaClaves>(state.range(0)), state.range(1));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::int64_t antes = HeapEnUso();
        Tabla tabla;
        Construir(tabla, claves.dentro);
        bytes = HeapEnUso() - antes;
        benchmark::DoNotOptimize(tabla);
    }
    PorOperacion(state, state.range(1));
    state.counters["bytes_por_clave"] = static_cast<double>(bytes) / static_cast<double>(state.range(1));
}

template <typename Tabla>
void Buscar(benchmark::State& state, bool acertar)
{
    const Claves claves = GenerarClaves(static_cast<FormaClaves>(state.range(0)), state.range(1));
    Tabla tabla;
    Construir(tabla, claves.dentro);
    const std::vector<std::int32_t>& buscadas = acertar ? claves.dentro : claves.fuera;
    for (auto _ : state) {
        std::int64_t suma = 0;
        for (const std::int32_t clave : buscadas) suma += tabla.Buscar(clave);
        benchmark::DoNotOptimize(suma);
    }
    PorOperacion(state, state.range(1));
}

template <typename Tabla>
void BM_ClavesAciertos(benchmark::State& state)
{
    Buscar<Tabla>(state, true);
}

template <typename Tabla>
void BM_ClavesFallos(benchmark::State& state)
{
    Buscar<Tabla>(state, false);
}

// One removal of a key held and one insertion of a key not held, at random,
// the table keeping its size; each key that goes out comes back later.
template <typename Tabla>
void BM_ClavesQuitarPoner(benchmark::State& state)
{
    const Claves claves = GenerarClaves(static_cast<FormaClaves>(state.range(0)), state.range(1));
    Tabla tabla;
    Construir(tabla, claves.dentro);
    std::vector<std::int32_t> dentro = claves.dentro;
    std::vector<std::int32_t> fuera = claves.fuera;
    std::mt19937 azar(5);
    std::vector<std::pair<std::size_t, std::size_t>> cambios(1 << 16);
    for (auto& [d, f] : cambios) d = azar() % dentro.size(), f = azar() % fuera.size();
    std::size_t siguiente = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < state.range(1); ++i) {
            const auto [d, f] = cambios[siguiente++ % cambios.size()];
            tabla.Quitar(dentro[d]);
            tabla.Poner(fuera[f], static_cast<std::int32_t>(i));
            std::swap(dentro[d], fuera[f]);
        }
    }
    benchmark::DoNotOptimize(tabla.Buscar(dentro.front()));
    PorOperacion(state, state.range(1));
}

void ArgumentosClaves(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"dispersas", "n"});
    for (const std::int64_t forma : {kSeguidas, kDispersas})
        for (const std::int64_t n : {32, 1000, 100000, 1000000}) b->Args({forma, n});
}

BENCHMARK(BM_ClavesConstruir<ClavesPropias>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesConstruir<ClavesAbseil>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesAciertos<ClavesPropias>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesAciertos<ClavesAbseil>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesFallos<ClavesPropias>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesFallos<ClavesAbseil>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesQuitarPoner<ClavesPropias>)->Apply(ArgumentosClaves);
BENCHMARK(BM_ClavesQuitarPoner<ClavesAbseil>)->Apply(ArgumentosClaves);

// --- Names -------------------------------------------------------------------

template <typename T>
using Vector = std::vector<T, AsignadorPaginasGrandes<T>>;

// Both keep the spellings in a vector by number, as the loader must anyway.
class FormasPropias {
public:
    std::int32_t Resolver(std::string_view nombre, std::size_t dispersion)
    {
        const std::int32_t numero =
            tabla_.Buscar(nombre, dispersion, [this](std::int32_t n) { return nombres_[static_cast<std::size_t>(n)]; });
        if (numero >= 0) return numero;
        const auto nuevo = static_cast<std::int32_t>(nombres_.size());
        nombres_.push_back(nombre);
        tabla_.Insertar(nuevo, dispersion);
        return nuevo;
    }
    void Anticipar(std::size_t dispersion) const { tabla_.Anticipar(dispersion); }
    std::size_t Count() const { return nombres_.size(); }

private:
    Vector<std::string_view> nombres_;
    kiv::carga::TTablaDispersa tabla_;
};

// A name with its hash at hand: the table takes the hash instead of
// computing it again.
struct NombreDisperso {
    std::string_view bytes;
    std::size_t dispersion;
    operator std::string_view() const { return bytes; }
};

struct DispersionSip {
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const { return kiv::DispersionNombre(bytes); }
    std::size_t operator()(const NombreDisperso& nombre) const { return nombre.dispersion; }
};

struct MismosBytes {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const NombreDisperso& a, std::string_view b) const { return a.bytes == b; }
    bool operator()(std::string_view a, const NombreDisperso& b) const { return a == b.bytes; }
};

class FormasAbseil {
public:
    std::int32_t Resolver(std::string_view nombre, std::size_t dispersion)
    {
        const auto [it, nuevo] =
            mapa_.try_emplace(NombreDisperso{nombre, dispersion}, static_cast<std::int32_t>(nombres_.size()));
        if (nuevo) nombres_.push_back(nombre);
        return it->second;
    }
    void Anticipar(std::size_t dispersion) const { mapa_.prefetch(NombreDisperso{{}, dispersion}); }
    std::size_t Count() const { return nombres_.size(); }

private:
    Vector<std::string_view> nombres_;
    absl::flat_hash_map<std::string_view, std::int32_t, DispersionSip, MismosBytes,
                        AsignadorPaginasGrandes<std::pair<const std::string_view, std::int32_t>>>
        mapa_;
};

// The cells of the loader's table (a part of the hash and a number) in
// Abseil's table: it hashes a cell by its part of the hash and tells a name
// held by its part of the hash, then its bytes.
class RanurasAbseil {
public:
    std::int32_t Resolver(std::string_view nombre, std::size_t dispersion)
    {
        const auto it = ranuras_.lazy_emplace(NombreDisperso{nombre, dispersion}, [&](const auto& construir) {
            construir(Ranura{static_cast<std::uint32_t>(dispersion), static_cast<std::int32_t>(nombres_.size())});
            nombres_.push_back(nombre);
        });
        return it->numero;
    }
    void Anticipar(std::size_t dispersion) const { ranuras_.prefetch(NombreDisperso{{}, dispersion}); }
    std::size_t Count() const { return nombres_.size(); }

private:
    struct Ranura {
        std::uint32_t dispersion;
        std::int32_t numero;
    };
    struct Dispersion {
        using is_transparent = void;
        std::size_t operator()(const Ranura& r) const { return r.dispersion; }
        std::size_t operator()(const NombreDisperso& n) const { return static_cast<std::uint32_t>(n.dispersion); }
    };
    struct Igual {
        using is_transparent = void;
        const Vector<std::string_view>* nombres;
        bool operator()(const Ranura& a, const Ranura& b) const { return a.numero == b.numero; }
        bool operator()(const NombreDisperso& n, const Ranura& r) const
        {
            return r.dispersion == static_cast<std::uint32_t>(n.dispersion) &&
                   (*nombres)[static_cast<std::size_t>(r.numero)] == n.bytes;
        }
        bool operator()(const Ranura& r, const NombreDisperso& n) const { return (*this)(n, r); }
    };

    Vector<std::string_view> nombres_;
    absl::flat_hash_set<Ranura, Dispersion, Igual, AsignadorPaginasGrandes<Ranura>> ranuras_{0, Dispersion{},
                                                                                             Igual{&nombres_}};
};

// The names of one file as its scan meets them.
struct NombresDeArchivo {
    std::vector<std::string_view> funciones;
    std::vector<std::string_view> variables;
};

class Recolector {
public:
    explicit Recolector(NombresDeArchivo& destino) : destino_(destino) {}
    void Funcion(std::string_view nombre) { destino_.funciones.push_back(nombre); }
    void Variable(const kiv::carga::TLineaVariable& linea) { destino_.variables.push_back(linea.nombre); }
    void FinBloque() {}

private:
    NombresDeArchivo& destino_;
};

// The bytes of each file measured and the names read from them; the bytes
// outlive every view.
struct Carga {
    std::vector<std::string> bytes;
    std::vector<NombresDeArchivo> archivos;
    std::int64_t funciones = 0;
    std::int64_t variables = 0;

    void Agregar(std::string texto)
    {
        bytes.push_back(std::move(texto));
        archivos.emplace_back();
        Recolector recolector(archivos.back());
        kiv::carga::RecorrerBloques(bytes.back(), recolector);
        funciones += static_cast<std::int64_t>(archivos.back().funciones.size());
        variables += static_cast<std::int64_t>(archivos.back().variables.size());
    }
};

const Carga& Planta()
{
    static const Carga carga = [] {
        Carga c;
        c.Agregar(
            kiv::generador::TextoDelSistema(kiv::generador::Generar(kiv::generador::Forma::Planta, 1'000'000, 1)));
        return c;
    }();
    return carga;
}

const Carga& ModelosReales()
{
    static const Carga carga = [] {
        Carga c;
        const fs::path carpeta = KIV_REAL_DATA_DIR;
        if (!fs::is_directory(carpeta)) {
            std::cerr << "Sin sistemas reales: no está la carpeta " << carpeta.string() << "; se omiten\n";
            return c;
        }
        std::vector<fs::path> rutas;
        for (const auto& entrada : fs::directory_iterator(carpeta))
            if (entrada.path().extension() == ".txt") rutas.push_back(entrada.path());
        std::ranges::sort(rutas);
        for (const fs::path& ruta : rutas) {
            std::ifstream archivo(ruta, std::ios::binary);
            std::ostringstream texto;
            texto << archivo.rdbuf();
            c.Agregar(texto.str());
        }
        return c;
    }();
    return carga;
}

// Every name of a list, one new table per file, in batches of sixteen whose
// hashes are computed and fetched ahead before they are resolved.
template <typename Tabla>
std::int64_t ResolverTodos(const std::vector<std::string_view>& nombres)
{
    Tabla tabla;
    std::array<std::size_t, 16> dispersiones{};
    std::int64_t suma = 0;
    for (std::size_t inicio = 0; inicio < nombres.size(); inicio += dispersiones.size()) {
        const std::size_t fin = std::min(nombres.size(), inicio + dispersiones.size());
        for (std::size_t i = inicio; i < fin; ++i) {
            dispersiones[i - inicio] = kiv::DispersionNombre(nombres[i]);
            tabla.Anticipar(dispersiones[i - inicio]);
        }
        for (std::size_t i = inicio; i < fin; ++i) suma += tabla.Resolver(nombres[i], dispersiones[i - inicio]);
    }
    return suma;
}

enum Lista : std::int64_t { kFunciones = 0, kVariables = 1 };

template <typename Tabla>
void ResolverCarga(benchmark::State& state, const Carga& carga)
{
    if (carga.archivos.empty()) {
        state.SkipWithError("sin archivos");
        return;
    }
    const bool variables = state.range(0) == kVariables;
    for (auto _ : state) {
        std::int64_t suma = 0;
        for (const NombresDeArchivo& archivo : carga.archivos)
            suma += ResolverTodos<Tabla>(variables ? archivo.variables : archivo.funciones);
        benchmark::DoNotOptimize(suma);
    }
    // The heap of the largest file's table, apart from the timing.
    const auto mayor = std::ranges::max_element(
        carga.archivos, {}, [&](const NombresDeArchivo& a) { return (variables ? a.variables : a.funciones).size(); });
    const std::int64_t antes = HeapEnUso();
    Tabla tabla;
    for (const std::string_view nombre : variables ? mayor->variables : mayor->funciones)
        tabla.Resolver(nombre, kiv::DispersionNombre(nombre));
    const std::int64_t bytes = HeapEnUso() - antes;
    PorOperacion(state, variables ? carga.variables : carga.funciones);
    state.counters["bytes_por_nombre"] = static_cast<double>(bytes) / static_cast<double>(tabla.Count());
}

template <typename Tabla>
void BM_NombresPlanta(benchmark::State& state)
{
    ResolverCarga<Tabla>(state, Planta());
}

template <typename Tabla>
void BM_NombresReales(benchmark::State& state)
{
    ResolverCarga<Tabla>(state, ModelosReales());
}

void ArgumentosNombres(benchmark::internal::Benchmark* b)
{
    b->ArgName("variables")->Arg(kFunciones)->Arg(kVariables)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NombresPlanta<FormasPropias>)->Apply(ArgumentosNombres);
BENCHMARK(BM_NombresPlanta<FormasAbseil>)->Apply(ArgumentosNombres);
BENCHMARK(BM_NombresPlanta<RanurasAbseil>)->Apply(ArgumentosNombres);
BENCHMARK(BM_NombresReales<FormasPropias>)->Apply(ArgumentosNombres);
BENCHMARK(BM_NombresReales<FormasAbseil>)->Apply(ArgumentosNombres);
BENCHMARK(BM_NombresReales<RanurasAbseil>)->Apply(ArgumentosNombres);

} // namespace

void* operator new(std::size_t bytes)
{
    void* bloque = std::malloc(bytes == 0 ? 1 : bytes);
    if (bloque == nullptr) throw std::bad_alloc();
    gBytesVivos += static_cast<std::int64_t>(malloc_usable_size(bloque));
    return bloque;
}
void operator delete(void* bloque) noexcept
{
    if (bloque == nullptr) return;
    gBytesVivos -= static_cast<std::int64_t>(malloc_usable_size(bloque));
    std::free(bloque);
}
void operator delete(void* bloque, std::size_t) noexcept { operator delete(bloque); }

int main(int argc, char** argv)
{
    // The programs' setting, so that the tables measured here use the heap as theirs do.
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
