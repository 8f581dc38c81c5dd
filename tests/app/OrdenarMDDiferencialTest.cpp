// Whole MD runs with the fast block search and with the literal order of
// trials give the same report, messages and digraph bytes.
#include "Escenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kiv::prueba {
namespace {

// Names whose sorted order (case ignored) differs from the order in which
// they appear.
const std::vector<std::string> kNombres = {"Presion", "caudal", "Temp", "entalpia", "Nivel", "beta", "Xa",
                                           "masa",    "Alfa",   "zeta", "Kv",       "delta", "Omega", "rho"};

// A square system of up to nine functions over as many variables, in a file:
// some have a diagonal (solvable, often several subsystems), some do not,
// some copy a function (dependent).
std::string SistemaAlAzar(std::mt19937& azar)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int n = alAzar(1, 9);
    std::vector<std::string> variables = kNombres;
    std::shuffle(variables.begin(), variables.end(), azar);
    variables.resize(static_cast<std::size_t>(n));
    std::vector<int> diagonal(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) diagonal[static_cast<std::size_t>(i)] = i;
    std::shuffle(diagonal.begin(), diagonal.end(), azar);
    const int forma = alAzar(0, 3);
    const int densidad = alAzar(2, 7);

    std::vector<std::string> funciones;
    for (int f = 0; f < n; ++f) {
        std::vector<std::string> usadas;
        for (int v = 0; v < n; ++v)
            if ((forma != 1 && diagonal[static_cast<std::size_t>(f)] == v) || alAzar(0, densidad) == 0)
                usadas.push_back(variables[static_cast<std::size_t>(v)]);
        std::shuffle(usadas.begin(), usadas.end(), azar);
        if (usadas.empty()) usadas.push_back(variables[static_cast<std::size_t>(alAzar(0, n - 1))]);
        std::string funcion = "F" + std::to_string(alAzar(0, 99)) + "_" + std::to_string(f) + ":";
        for (std::size_t i = 0; i < usadas.size(); ++i) funcion += (i ? "," : "") + usadas[i];
        funciones.push_back(funcion);
    }
    if (forma == 2 && n > 1) funciones[0] = funciones[0].substr(0, funciones[0].find(':')) +
                                            funciones[1].substr(funciones[1].find(':'));
    std::string bloques;
    for (const std::string& f : funciones) bloques += (bloques.empty() ? "" : ";") + f;
    return Sistema(bloques);
}

struct Corrida {
    std::string reporte;
    std::vector<std::string> mensajes;
    std::string digrafo;
};

Corrida OrdenarMD(const std::string& sistema, TOrdenBloques::Busqueda busqueda)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", sistema));
    e.comandos.FijarBusquedaDeBloques(busqueda);
    Corrida corrida;
    if (!e.Disponibilidad()[1]) return corrida; // not square: MD is not offered
    EXPECT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    corrida.reporte = e.Reporte();
    corrida.mensajes = e.ventana.Mensajes();
    corrida.digrafo = LeerArchivo(e.Ruta("s.dmd"));
    return corrida;
}

TEST(OrdenarMD, FastAndLiteralBlockSearchesWriteTheSameRun)
{
    std::mt19937 azar(1512);
    int ordenadas = 0;
    for (int caso = 0; caso < 400; ++caso) {
        const std::string sistema = SistemaAlAzar(azar);
        const Corrida rapida = OrdenarMD(sistema, TOrdenBloques::Busqueda::Rapida);
        const Corrida referencia = OrdenarMD(sistema, TOrdenBloques::Busqueda::Referencia);
        ASSERT_EQ(rapida.reporte, referencia.reporte) << sistema;
        ASSERT_EQ(rapida.mensajes, referencia.mensajes) << sistema;
        ASSERT_EQ(rapida.digrafo, referencia.digrafo) << sistema;
        if (rapida.digrafo.ends_with("}\r\n")) ++ordenadas;
    }
    // Both kinds of run are compared: completed orderings and stops.
    EXPECT_GT(ordenadas, 50);
    EXPECT_LT(ordenadas, 350);
}

} // namespace
} // namespace kiv::prueba
