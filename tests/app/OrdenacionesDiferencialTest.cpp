// Whole runs of the orderings with their fast procedures and with the
// literal ones give the same report, messages and digraph bytes: MD, both
// heuristic variants, alone and one after another.
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kiv::prueba {
namespace {

// Names whose sorted order (case ignored) differs from the order in which
// they appear.
// clang-format off
const std::vector<std::string> kNombres = {"Presion", "caudal", "Temp", "entalpia", "Nivel", "beta", "Xa",
                                           "masa",    "Alfa",   "zeta", "Kv",       "delta", "Omega", "rho"};
// clang-format on

// A system of up to nine functions over as many variables or a few more, in
// a file: some have a diagonal (solvable, often several subsystems), some do
// not, some copy a function (dependent), some are indeterminate.
std::string SistemaAlAzar(std::mt19937& azar)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int n = alAzar(1, 9);
    std::vector<std::string> variables = kNombres;
    std::shuffle(variables.begin(), variables.end(), azar);
    variables.resize(static_cast<std::size_t>(std::min(n + (alAzar(0, 3) == 0 ? alAzar(1, 3) : 0), 14)));
    std::vector<int> diagonal(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) diagonal[static_cast<std::size_t>(i)] = i;
    std::shuffle(diagonal.begin(), diagonal.end(), azar);
    const int forma = alAzar(0, 3);
    const int densidad = alAzar(2, 7);

    std::vector<std::string> funciones;
    for (int f = 0; f < n; ++f) {
        std::vector<std::string> usadas;
        for (int v = 0; v < static_cast<int>(variables.size()); ++v)
            if ((forma != 1 && v < n && diagonal[static_cast<std::size_t>(f)] == v) || alAzar(0, densidad) == 0)
                usadas.push_back(variables[static_cast<std::size_t>(v)]);
        std::shuffle(usadas.begin(), usadas.end(), azar);
        if (usadas.empty()) usadas.push_back(variables[static_cast<std::size_t>(alAzar(0, n - 1))]);
        std::string funcion = "F" + std::to_string(alAzar(0, 99)) + "_" + std::to_string(f) + ":";
        for (std::size_t i = 0; i < usadas.size(); ++i) funcion += (i ? "," : "") + usadas[i];
        funciones.push_back(funcion);
    }
    if (forma == 2 && n > 1)
        funciones[0] = funciones[0].substr(0, funciones[0].find(':')) + funciones[1].substr(funciones[1].find(':'));
    std::string bloques;
    for (const std::string& f : funciones) bloques += (bloques.empty() ? "" : ";") + f;
    return Sistema(bloques);
}

struct Corrida {
    std::string reporte;
    std::vector<std::string> mensajes;
    std::vector<std::string> errores;
    std::vector<std::string> digrafos;
};

enum class Orden { MD, Iteracion, Subsistemas };

// Opens the system and runs the orderings in turn, each one only when the
// window offers it.
Corrida Ordenar(const std::string& sistema, const std::vector<Orden>& ordenes, bool referencias)
{
    Escenario e;
    e.Abrir(e.Archivo("s.txt", sistema));
    e.comandos.UsarReferencias(referencias);
    Corrida corrida;
    for (std::size_t i = 0; i < ordenes.size(); ++i) {
        const std::string digrafo = e.Ruta("d" + std::to_string(i));
        const Disponibles d = e.Disponibilidad();
        if (ordenes[i] == Orden::MD && d[1]) e.OrdenarMD(digrafo);
        if (ordenes[i] == Orden::Iteracion && d[2] && d[3]) e.OrdenarSH(Control::Iteracion1, digrafo);
        if (ordenes[i] == Orden::Subsistemas && d[2] && d[4]) e.OrdenarSH(Control::Subsistemas1, digrafo);
        corrida.digrafos.push_back(std::filesystem::exists(digrafo) ? LeerArchivo(digrafo) : "-");
    }
    corrida.reporte = e.Reporte();
    corrida.mensajes = e.ventana.Mensajes();
    corrida.errores = e.ventana.Errores();
    return corrida;
}

TEST(Ordenaciones, FastAndLiteralProceduresWriteTheSameRuns)
{
    // clang-format off
    const std::vector<std::vector<Orden>> secuencias = {
        {Orden::MD}, {Orden::Iteracion}, {Orden::Subsistemas}, {Orden::MD, Orden::Iteracion, Orden::Subsistemas},
        {Orden::Subsistemas, Orden::MD}};
    // clang-format on
    std::mt19937 azar(1512);
    int completas = 0;
    for (int caso = 0; caso < 500; ++caso) {
        const std::string sistema = SistemaAlAzar(azar);
        const std::vector<Orden>& ordenes = secuencias[static_cast<std::size_t>(caso) % secuencias.size()];
        const Corrida rapida = Ordenar(sistema, ordenes, false);
        const Corrida referencia = Ordenar(sistema, ordenes, true);
        ASSERT_EQ(rapida.reporte, referencia.reporte) << sistema;
        ASSERT_EQ(rapida.mensajes, referencia.mensajes) << sistema;
        ASSERT_EQ(rapida.errores, referencia.errores) << sistema;
        ASSERT_EQ(rapida.digrafos, referencia.digrafos) << sistema;
        for (const std::string& d : rapida.digrafos) completas += d.ends_with("}\r\n");
    }
    // Both kinds of run are compared: completed orderings and stops.
    EXPECT_GT(completas, 100);
    EXPECT_LT(completas, 1000);
}

} // namespace
} // namespace kiv::prueba
