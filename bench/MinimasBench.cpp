// The ordering with the fewest iteration variables on every real system of
// ../shared/data/real and on generated plants: per system the iteration
// variables of the best greedy rule and of the search, the proven lower
// bound, the blocks of more than one function proven optimal, the time of
// the whole ordering (blocks, greedy rules and search), and beside them the
// verification functions that the heuristic selection sets aside in both
// variants (as many as its iteration variables).
//
// Uso: kiv_bench_mi [ESFUERZO [SISTEMA]]   (work budget per block, default
// kEsfuerzoMI; SISTEMA: only the real systems whose name holds it)

#include "analysis/DivisionSubsistemas.h"
#include "bench/GeneradorSistemas.h"
#include "core/ComparadorNombres.h"
#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "core/PaginasGrandes.h"
#include "input/LeerSistema.h"
#include "ordering/MinimasIteracion.h"
#include "ordering/SeleccionHeuristica.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kiv::TMatriz;

// Tally of one system, and in main also the running total over the real ones. Fila adds only
// goloso, iteraciones, cota, probados, acoplados and segundos to a total, so there the other
// fields keep their initial values and the "reales" row leaves their columns blank.
struct Cifras {
    // acoplados counts the blocks of more than one function, and probados those among them proven
    // optimal, so probados never exceeds acoplados.
    std::int64_t bloques = 0, acoplados = 0, probados = 0, mayor = 0;
    std::int64_t goloso = 0, iteraciones = 0, cota = 0;
    std::int64_t pequenosSinProbar = 0; // blocks of at most 30 functions not proven optimal
    double segundos = 0;
    // False once BloquesMI fails on a subsystem; the figures then cover the subsystems up to that
    // one, and the row is marked "singular".
    bool completo = true;
};

// Each pass appends an empty matrix and lets Siguiente fill it in place, until no rows remain to
// be handed out.
std::vector<TMatriz> Subsistemas(const TMatriz& matriz)
{
    std::vector<TMatriz> subsistemas;
    kiv::DivisionSubsistemas division(matriz);
    while (division.FilasRestantes() > 0) division.Siguiente(subsistemas.emplace_back());
    return subsistemas;
}

// Sums the figures block by block. For blocks of 1, 1, 4 and 40 functions with only the 4 proven
// optimal: bloques 4, mayor 40, acoplados 2, probados 1, pequenosSinProbar 0.
Cifras MedirMI(const std::vector<TMatriz>& subsistemas, std::int64_t esfuerzo)
{
    Cifras c;
    // The clock takes in the split into blocks as well as the search, but not the split into
    // subsystems, which the caller has already done.
    const auto inicio = std::chrono::steady_clock::now();
    // One object for all the blocks of the system, hence declared outside the loops; a new call
    // starts with a fresh one.
    kiv::DesgarrosHechos hechos;
    for (const TMatriz& subsistema : subsistemas) {
        std::vector<TMatriz> bloques;
        // A failure does not leave at once: whatever blocks were delivered are still counted
        // below, and the loop ends after them.
        if (kiv::BloquesMI(subsistema, bloques) != kiv::kExito) c.completo = false;
        for (const TMatriz& bloque : bloques) {
            // Every block gets the full budget; what one block spends is not taken from the next.
            const kiv::TBloqueMI mi = kiv::DesgarrarBloque(bloque, esfuerzo, nullptr, &hechos);
            ++c.bloques;
            c.mayor = std::max<std::int64_t>(c.mayor, bloque.NumFilas());
            if (bloque.NumFilas() > 1) {
                ++c.acoplados;
                if (mi.optimo) ++c.probados;
                if (!mi.optimo && bloque.NumFilas() <= 30) ++c.pequenosSinProbar;
            }
            c.goloso += mi.goloso;
            c.iteraciones += static_cast<std::int64_t>(mi.iteracion.size());
            c.cota += mi.cotaInferior;
        }
        if (!c.completo) break;
    }
    c.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return c;
}

// Verification functions set aside by the heuristic selection over all
// subsystems; -1 when it stops on an inconsistent subsystem.
std::int64_t VerificacionesSH(const std::vector<TMatriz>& subsistemas, const kiv::TListaNombres& funcionesOriginales,
                              const kiv::TListaNombres& variablesOriginales, bool iteracion)
{
    // The selection appends to the name lists, so it works on copies; both variants then start
    // from the same names.
    kiv::TListaNombres funciones, variables;
    funciones.Asignar(funcionesOriginales);
    variables.Asignar(variablesOriginales);
    // Last number given out, carried from one subsystem to the next so that the count runs on. It
    // starts at -1, hence the + 1 on return: -1 gives 0 functions, 4 gives 5.
    std::int32_t contador = -1;
    kiv::TFila decision(-2);
    for (const TMatriz& original : subsistemas) {
        TMatriz subsistema, trabajo, unitarias, heuristicas;
        subsistema.Copiar(original);
        // The unit assignment and the selection work on trabajo; the selection also takes
        // subsistema, the copy that did not go through the unit assignment.
        trabajo.Copiar(subsistema);
        if (kiv::AsignarFilasUnitarias(trabajo, unitarias) != kiv::kExito) return -1;
        if (kiv::SeleccionHeuristica(
                {iteracion, trabajo, heuristicas, funciones, variables, contador, decision, subsistema}) != kiv::kExito)
            return -1;
    }
    return contador + 1;
}

void Fila(const std::string& nombre, const TMatriz& matriz, const kiv::TListaNombres& funciones,
          const kiv::TListaNombres& variables, std::int64_t esfuerzo, Cifras& total)
{
    // Split once, so the search and both heuristic variants are measured on the same subsystems.
    const std::vector<TMatriz> subsistemas = Subsistemas(matriz);
    const Cifras c = MedirMI(subsistemas, esfuerzo);
    const std::int64_t shI = VerificacionesSH(subsistemas, funciones, variables, true);
    const std::int64_t shS = VerificacionesSH(subsistemas, funciones, variables, false);
    // The gap column is iteraciones - cota: 12 variables against a bound of 10 print 2, and 0
    // means the count meets its bound. The casts match %lld whatever type std::int64_t stands for.
    std::printf(
        "| %-16s | %6d | %5lld | %5lld | %6lld | %5lld | %5lld | %5lld | %5lld/%-5lld | %7.2f | %5lld / %-5lld |%s\n",
        nombre.c_str(), matriz.NumFilas(), static_cast<long long>(c.bloques), static_cast<long long>(c.mayor),
        static_cast<long long>(c.goloso), static_cast<long long>(c.iteraciones), static_cast<long long>(c.cota),
        static_cast<long long>(c.iteraciones - c.cota), static_cast<long long>(c.probados),
        static_cast<long long>(c.acoplados), c.segundos, static_cast<long long>(shI), static_cast<long long>(shS),
        c.completo ? "" : " singular");
    if (c.pequenosSinProbar > 0)
        std::printf("  (%lld bloques de 30 funciones o menos sin probar)\n",
                    static_cast<long long>(c.pequenosSinProbar));
    // Shows each row as soon as it is measured, even when the output goes to a file or a pipe.
    std::fflush(stdout);
    // Partial figures of a system marked "singular" enter the total too.
    total.goloso += c.goloso;
    total.iteraciones += c.iteraciones;
    total.cota += c.cota;
    total.probados += c.probados;
    total.acoplados += c.acoplados;
    total.segundos += c.segundos;
}

} // namespace

int main(int argc, char** argv)
{
    kiv::detalle::DevolverBloquesGrandesAlLiberar(); // as kivc and the window do
    const std::int64_t esfuerzo = argc > 1 ? std::stoll(argv[1]) : kiv::kEsfuerzoMI;
    const std::string filtro = argc > 2 ? argv[2] : "";
    std::printf("esfuerzo por bloque: %lld\n\n", static_cast<long long>(esfuerzo));
    std::printf(
        "| sistema          | ecuac. | bloq. | mayor | goloso |    MI |  cota | hueco | probados    |  tiempo | SH "
        "iter / subs |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    Cifras total;
    const fs::path carpeta = KIV_REAL_DATA_DIR;
    std::vector<fs::path> archivos;
    // directory_iterator throws on a missing folder; with this test the run only reports it and
    // goes on.
    if (fs::is_directory(carpeta))
        for (const auto& entrada : fs::directory_iterator(carpeta))
            if (entrada.path().extension() == ".txt" &&
                entrada.path().stem().string().find(filtro) != std::string::npos)
                archivos.push_back(entrada.path());
    if (archivos.empty()) std::cerr << "no hay sistemas reales en " << carpeta << "\n";
    // Directory order is unspecified; sorting keeps the rows in the same order between runs.
    std::sort(archivos.begin(), archivos.end());
    static const kiv::ComparadorNombres raiz("");
    for (const fs::path& archivo : archivos) {
        kiv::TListaNombres variables(raiz), funciones(raiz);
        TMatriz matriz;
        std::string error;
        // LeerSistema returns true on failure, with the message left in error; such a file gets no
        // row and adds nothing to the total.
        if (kiv::LeerSistema(archivo.string(), matriz, variables, funciones,
                             [&](const std::string& m) { error = m; })) {
            std::cerr << archivo.filename().string() << ": " << error << "\n";
            continue;
        }
        Fila(archivo.stem().string(), matriz, funciones, variables, esfuerzo, total);
    }
    std::printf("| %-16s |        |       |       | %6lld | %5lld | %5lld |       | %5lld/%-5lld | %7.2f |\n", "reales",
                static_cast<long long>(total.goloso), static_cast<long long>(total.iteraciones),
                static_cast<long long>(total.cota), static_cast<long long>(total.probados),
                static_cast<long long>(total.acoplados), total.segundos);
    for (const std::int32_t n : {1000, 10000}) {
        // The generated plants are run only when no name filter was given.
        if (!filtro.empty()) break;
        const auto sistema = kiv::generador::Generar(kiv::generador::Forma::Planta, n, 1);
        TMatriz matriz;
        kiv::TListaNombres funciones, variables;
        for (std::size_t f = 0; f < sistema.usos.size(); ++f) {
            // Row f carries key f and its function name is added in the same pass, which keeps
            // rows and names in step; every variable used gets the coefficient 1.
            kiv::TFila fila(static_cast<std::int32_t>(f));
            for (const std::int32_t v : sistema.usos[f]) fila.Agregar({v, 1});
            matriz.AgregarFila(fila);
            funciones.Agregar(sistema.funciones[f]);
        }
        for (const std::string& v : sistema.variables) variables.Agregar(v);
        // Takes the sums Fila insists on adding, so the plants stay out of the total of the real
        // systems.
        Cifras ignorado;
        Fila("planta_" + std::to_string(n), matriz, funciones, variables, esfuerzo, ignorado);
    }
}
