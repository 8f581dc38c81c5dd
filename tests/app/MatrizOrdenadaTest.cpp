// The ordering by diagonalized matrix as the report shows it, on seeded
// random systems: each subsystem's "Matriz ordenada" is block lower-triangular,
// with the blocks listed before it ("Matriz subsistema dependiente") on its
// diagonal, in their order.
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kiv::prueba {
namespace {

struct FilaListada {
    std::string nombre;
    std::vector<std::string> variables;
};

// A matrix listing: its title and rows, the first being `Columnas`.
struct Listado {
    std::string titulo;
    std::vector<FilaListada> filas;
};

std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> lineas;
    for (std::size_t p = 0; p < texto.size();) {
        std::size_t fin = texto.find("\r\n", p);
        if (fin == std::string::npos) fin = texto.size();
        lineas.push_back(texto.substr(p, fin - p));
        p = fin + 2;
    }
    return lineas;
}

// Every matrix listing of the report, in order, each under its "-" rule.
std::vector<Listado> Listados(const std::string& reporte)
{
    const std::vector<std::string> lineas = Lineas(reporte);
    std::vector<Listado> listados;
    for (std::size_t i = 0; i + 1 < lineas.size(); ++i) {
        if (lineas[i] != std::string(62, '-')) continue;
        Listado listado{lineas[++i], {}};
        // Rows: a label, "<value> <name>" lines, an empty line.
        while (i + 1 < lineas.size() && !lineas[i + 1].empty() && lineas[i + 1][0] != '-' && lineas[i + 1][0] != '=' &&
               lineas[i + 1].rfind("Archivo de digrafo", 0) != 0) {
            FilaListada fila{lineas[++i], {}};
            while (i + 1 < lineas.size() && !lineas[i + 1].empty()) {
                const std::string& entrada = lineas[++i];
                fila.variables.push_back(entrada.substr(entrada.find(' ') + 1));
            }
            ++i; // the empty line
            listado.filas.push_back(fila);
        }
        listados.push_back(listado);
    }
    return listados;
}

// A square system that can be solved: function i holds variable perm(i) and
// a few others, so that every subsystem splits into square blocks.
std::string SistemaAlAzar(std::uint32_t semilla)
{
    std::mt19937 azar(semilla);
    const auto entre = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int n = entre(1, 12);
    std::vector<int> permutacion(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) permutacion[static_cast<std::size_t>(i)] = i;
    std::shuffle(permutacion.begin(), permutacion.end(), azar);
    std::string bloques;
    for (int i = 0; i < n; ++i) {
        std::set<int> variables{permutacion[static_cast<std::size_t>(i)]};
        for (int extra = entre(0, 2); extra > 0; --extra) variables.insert(entre(0, n - 1));
        if (!bloques.empty()) bloques += ';';
        bloques += "f" + std::to_string(i) + ":";
        std::string separador;
        for (const int v : variables) {
            bloques += separador + "v" + std::to_string(v);
            separador = ",";
        }
    }
    return Sistema(bloques);
}

TEST(OrdenarMD, OrderedMatrixIsBlockLowerTriangularWithTheListedBlocksOnItsDiagonal)
{
    for (std::uint32_t semilla = 0; semilla < 40; ++semilla) {
        Escenario e;
        e.Abrir(e.Archivo("s.txt", SistemaAlAzar(semilla)));
        ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
        ASSERT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Completo) << "semilla " << semilla;

        std::vector<Listado> bloques;
        int ordenadas = 0;
        for (const Listado& listado : Listados(e.Reporte())) {
            if (listado.titulo.rfind("Matriz subsistema dependiente", 0) == 0) {
                bloques.push_back(listado);
                continue;
            }
            if (listado.titulo != "Matriz ordenada") continue;
            ++ordenadas;
            // The block of each variable: the one whose own columns hold it.
            std::map<std::string, std::size_t> bloqueDe;
            std::vector<std::string> filasDeLosBloques;
            for (std::size_t k = 0; k < bloques.size(); ++k) {
                const std::vector<FilaListada>& filas = bloques[k].filas;
                ASSERT_EQ(filas.size() - 1, filas[0].variables.size()) << "square block, semilla " << semilla;
                for (const std::string& v : filas[0].variables) bloqueDe[v] = k;
                for (std::size_t f = 1; f < filas.size(); ++f) filasDeLosBloques.push_back(filas[f].nombre);
            }
            std::vector<std::string> filasOrdenadas;
            std::size_t bloque = 0, enBloque = 0;
            for (std::size_t f = 1; f < listado.filas.size(); ++f) {
                const FilaListada& fila = listado.filas[f];
                filasOrdenadas.push_back(fila.nombre);
                while (bloque < bloques.size() && enBloque == bloques[bloque].filas.size() - 1) {
                    ++bloque;
                    enBloque = 0;
                }
                ++enBloque;
                for (const std::string& v : fila.variables) {
                    ASSERT_TRUE(bloqueDe.count(v)) << v << ", semilla " << semilla;
                    EXPECT_LE(bloqueDe[v], bloque)
                        << fila.nombre << " holds " << v << " of a later block, semilla " << semilla;
                }
            }
            EXPECT_EQ(filasOrdenadas, filasDeLosBloques) << "semilla " << semilla;
            bloques.clear();
        }
        EXPECT_GE(ordenadas, 1) << "semilla " << semilla;
    }
}

} // namespace
} // namespace kiv::prueba
