// The block graph drawn by Graphviz's library: the SVG has the nodes and the
// edges of the run's digraph file, names converted to UTF-8; a graph above
// the limit shows its subsystems only, with a note.
#include "imagen/GrafoBloques.h"
#include "core/Archivos.h"
#include "tests/DatosReales.h"
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kiv {
namespace {

using prueba::Escenario;
using prueba::Sistema;

struct Cuentas {
    std::size_t nodos = 0;
    std::size_t aristas = 0;
};

// Nodes and edges of a digraph file: every name on an edge line or alone on
// its line is a node; every arrow is an edge.
Cuentas CuentasDelArchivo(const std::string& texto)
{
    std::set<std::string> nodos;
    Cuentas c;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find("\r\n", inicio);
        const std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin == std::string::npos ? texto.size() : fin + 2;
        if (linea == "Digraph {" || linea == "}") continue;
        const std::size_t flecha = linea.find(" -> ");
        if (flecha == std::string::npos) {
            nodos.insert(linea);
            continue;
        }
        nodos.insert(linea.substr(0, flecha));
        nodos.insert(linea.substr(flecha + 4));
        ++c.aristas;
    }
    c.nodos = nodos.size();
    return c;
}

std::size_t Ocurrencias(const std::string& texto, const std::string& buscado)
{
    std::size_t n = 0;
    for (std::size_t p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p + 1)) ++n;
    return n;
}

Cuentas CuentasDelSvg(const std::string& svg)
{
    return {Ocurrencias(svg, "class=\"node\""), Ocurrencias(svg, "class=\"edge\"")};
}

struct Caso {
    const char* nombre;
    const char* sistema;
    bool md; // else SH, iteration variant
};

class GrafoBloques : public ::testing::TestWithParam<Caso> {};

TEST_P(GrafoBloques, SvgHasTheNodesAndEdgesOfTheDigraphFile)
{
    const Caso& caso = GetParam();
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema(caso.sistema))));
    const std::string digrafo = e.Ruta("s.dig");
    ASSERT_TRUE(caso.md ? e.OrdenarMD(digrafo) : e.OrdenarSH(Control::Iteracion1, digrafo));
    ASSERT_NE(e.comandos.UltimaCorrida(), nullptr);
    const Cuentas archivo = CuentasDelArchivo(LeerArchivo(digrafo));
    const Cuentas svg = CuentasDelSvg(DibujarGrafo(*e.comandos.UltimaCorrida(), FormatoImagen::SVG));
    EXPECT_GT(archivo.nodos, 0u);
    EXPECT_EQ(svg.nodos, archivo.nodos);
    EXPECT_EQ(svg.aristas, archivo.aristas);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corridas, GrafoBloques,
    ::testing::Values(Caso{"chain", "f0:a;f1:a,b;f2:b,c,d;f3:c,d,e;f4:d,e", true},
                      // Lone nodes of single-block subsystems beside edges.
                      Caso{"lone_nodes", "g0:x,y;h0:p;g1:y;h1:p,q;k0:s,t;k1:s,t", true},
                      Caso{"heuristic_pair", "f1:x,y;f2:x,y", false}),
    [](const ::testing::TestParamInfo<Caso>& caso) { return caso.param.nombre; });
// clang-format on

TEST(GrafoBloquesReal, West0479SvgHasTheNodesAndEdgesOfItsDigraphFile)
{
    const auto archivo = prueba::CarpetaDatosReales() / "west0479.txt";
    if (!std::filesystem::exists(archivo)) GTEST_SKIP() << "no real systems at " << archivo.parent_path();
    Escenario e;
    ASSERT_TRUE(e.Abrir(archivo.string()));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("west0479.dmd")));
    ASSERT_LE(TamanoGrafo(*e.comandos.UltimaCorrida()), kLimiteGrafo); // drawn in full
    const Cuentas esperadas = CuentasDelArchivo(LeerArchivo(e.Ruta("west0479.dmd")));
    const Cuentas svg = CuentasDelSvg(DibujarGrafo(*e.comandos.UltimaCorrida(), FormatoImagen::SVG));
    EXPECT_EQ(esperadas.nodos, 166u);
    EXPECT_EQ(svg.nodos, esperadas.nodos);
    EXPECT_EQ(svg.aristas, esperadas.aristas);
}

TEST(GrafoBloquesResumen, AboveTheLimitOnlyTheSubsystemsAreShownWithANote)
{
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("g0:x,y;h0:p;g1:y;h1:p,q;k0:s,t;k1:s,t"))));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    const ResultadoCorrida& corrida = *e.comandos.UltimaCorrida();
    const std::string svg = DibujarGrafo(corrida, FormatoImagen::SVG, TamanoGrafo(corrida) - 1);
    EXPECT_EQ(CuentasDelSvg(svg).nodos, 3u);
    EXPECT_EQ(CuentasDelSvg(svg).aristas, 0u);
    EXPECT_NE(svg.find("Subsistema 2"), std::string::npos);
    EXPECT_NE(svg.find("se muestran s\xC3\xB3lo los subsistemas"), std::string::npos);
    // With fewer nodes allowed than subsystems, the rest are counted.
    const std::string corto = DibujarGrafo(corrida, FormatoImagen::SVG, 2);
    EXPECT_EQ(CuentasDelSvg(corto).nodos, 2u);
    EXPECT_NE(corto.find("1 subsistemas m\xC3\xA1s no se muestran"), std::string::npos);
    // The window shows the same note apart from the picture.
    EXPECT_EQ(NotaGrafo(corrida, 2),
              "5 nodos y 2 aristas: demasiados para dibujarlos; se muestran s\xF3lo los "
              "subsistemas.\\n1 subsistemas m\xE1s no se muestran.");
    EXPECT_EQ(NotaGrafo(corrida), "");
}

// The width over the height of an SVG's picture.
double Proporcion(const std::string& svg)
{
    const std::size_t caja = svg.find("viewBox=\"");
    if (caja == std::string::npos) return 0;
    std::istringstream numeros(svg.substr(caja + 9));
    double x = 0, y = 0, ancho = 0, alto = 0;
    numeros >> x >> y >> ancho >> alto;
    return alto > 0 ? ancho / alto : 0;
}

TEST(GrafoBloquesForma, WideGraphsKeepAShapeAViewCanShow)
{
    // 120 independent subsystems, each one block of one function: 120 lone
    // nodes, in full and, above the limit, as subsystem nodes. And 150
    // blocks of one function that all feed one last block: one subsystem
    // whose rows dot makes 150 nodes wide. Side by side, each was over a
    // hundred times wider than high.
    std::string sueltos, abanico, ultima = "g:y";
    for (int i = 0; i < 120; ++i) sueltos += (i > 0 ? ";f" : "f") + std::to_string(i) + ":x" + std::to_string(i);
    for (int i = 0; i < 150; ++i) {
        abanico += "f" + std::to_string(i) + ":x" + std::to_string(i) + ";";
        ultima += ",x" + std::to_string(i);
    }
    abanico += ultima;
    struct Ancho {
        const std::string& sistema;
        std::int64_t limite;
        std::size_t nodos;
    };
    const Ancho casos[] = {{sueltos, kLimiteGrafo, 120}, {sueltos, 100, 100}, {abanico, kLimiteGrafo, 151}};
    for (const Ancho& c : casos) {
        Escenario e;
        ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema(c.sistema))));
        ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
        const std::string svg = DibujarGrafo(*e.comandos.UltimaCorrida(), FormatoImagen::SVG, c.limite);
        EXPECT_EQ(CuentasDelSvg(svg).nodos, c.nodos);
        EXPECT_LT(Proporcion(svg), 6.0) << c.nodos;
        EXPECT_GT(Proporcion(svg), 0.2) << c.nodos;
    }
}

TEST(GrafoBloquesNombres, Windows1252NamesReachTheSvgAsUtf8)
{
    Escenario e;
    // presión, caída: Windows-1252 bytes in the file.
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("presi\xF3n:a,b;ca\xED"
                                                   "da:a,b;f\\n:a,c"))));
    ASSERT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    const std::string svg = DibujarGrafo(*e.comandos.UltimaCorrida(), FormatoImagen::SVG);
    EXPECT_NE(svg.find(">presi\xC3\xB3n<"), std::string::npos);
    EXPECT_NE(svg.find(">ca\xC3\xAD"
                       "da<"),
              std::string::npos);
    // A backslash in a name is shown, not taken as a label escape.
    EXPECT_NE(svg.find(">f\\n<"), std::string::npos);
    EXPECT_EQ(svg.find("\xF3"), std::string::npos);
}

// A run's graph given directly: per subsystem, its node names and edges.
ResultadoCorrida Corrida(const std::vector<GrafoSubsistema>& grafos)
{
    ResultadoCorrida corrida;
    corrida.completo = true;
    for (const GrafoSubsistema& g : grafos) {
        SubsistemaCorrida subsistema;
        subsistema.grafo = g;
        corrida.subsistemas.push_back(std::move(subsistema));
    }
    return corrida;
}

// Bytes an XML document cannot hold.
bool SinBytesDeControl(const std::string& svg)
{
    for (const char c : svg)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    return true;
}

struct CasoHostil {
    const char* nombre;
    std::vector<GrafoSubsistema> grafos;
    std::vector<std::string> etiquetas; // UTF-8 texts the SVG must show
};

class GrafoBloquesHostil : public ::testing::TestWithParam<CasoHostil> {};

TEST_P(GrafoBloquesHostil, EveryNodeIsDrawnAndTheSvgHoldsNoControlBytes)
{
    const CasoHostil& caso = GetParam();
    const ResultadoCorrida corrida = Corrida(caso.grafos);
    std::size_t nodos = 0, aristas = 0;
    for (const GrafoSubsistema& g : caso.grafos) nodos += g.nodos.size(), aristas += g.aristas.size();
    const std::string svg = DibujarGrafo(corrida, FormatoImagen::SVG);
    EXPECT_EQ(CuentasDelSvg(svg).nodos, nodos);
    EXPECT_EQ(CuentasDelSvg(svg).aristas, aristas);
    EXPECT_TRUE(SinBytesDeControl(svg));
    for (const std::string& etiqueta : caso.etiquetas)
        EXPECT_NE(svg.find(">" + etiqueta + "<"), std::string::npos) << etiqueta;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Nombres, GrafoBloquesHostil,
    ::testing::Values(
        // Control bytes, a NUL among them, show as their control pictures.
        CasoHostil{"control_bytes", {{{"a\x01", "b\x1f\x7f", std::string("\0c", 2)}, {{0, 1}, {1, 2}}}},
                   {"a\xE2\x90\x81", "b\xE2\x90\x9F\xE2\x90\xA1", "\xE2\x90\x80" "c"}},
        // A function of the file named like the one the run generated.
        CasoHostil{"generated_name", {{{"f1", "ItVer0", "ItVer0"}, {{0, 1}, {1, 2}, {0, 2}}}}, {"ItVer0"}},
        // The same name in two subsystems.
        CasoHostil{"same_name_twice", {{{"f", "g"}, {{0, 1}}}, {{"f"}, {}}}, {"f", "g"}}),
    [](const ::testing::TestParamInfo<CasoHostil>& caso) { return caso.param.nombre; });
// clang-format on

// Each block reaching every block after it, as a dense lower-triangular
// system orders.
GrafoSubsistema Triangulo(int n)
{
    GrafoSubsistema g;
    for (int i = 0; i < n; ++i) g.nodos.push_back("b" + std::to_string(i));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) g.aristas.push_back({i, j});
    return g;
}

struct CasoTrabajo {
    const char* nombre;
    GrafoSubsistema grafo;
    std::int64_t trabajo;
};

class Disposicion : public ::testing::TestWithParam<CasoTrabajo> {};

TEST_P(Disposicion, CountsTheHiddenNodesOfLongEdges)
{
    EXPECT_EQ(TrabajoDeDisposicion(Corrida({GetParam().grafo})), GetParam().trabajo);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formas, Disposicion,
    ::testing::Values(
        CasoTrabajo{"chain", {{"a", "b", "c", "d", "e"}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}}, 9},
        // A source feeding only the end of a chain sits just above it.
        CasoTrabajo{"late_source", {{"a", "b", "c", "d", "s"}, {{0, 1}, {1, 2}, {2, 3}, {4, 3}}}, 9},
        CasoTrabajo{"cycle", {{"a", "b"}, {{0, 1}, {1, 0}}}, 4},
        // n (n - 1) (n - 2) / 6 hidden nodes.
        CasoTrabajo{"triangle_6", Triangulo(6), 21},
        CasoTrabajo{"triangle_30", Triangulo(30), 4060}),
    [](const ::testing::TestParamInfo<CasoTrabajo>& caso) { return caso.param.nombre; });
// clang-format on

TEST(GrafoBloquesResumen, ADenseTriangleOfFewBlocksShowsOnlyItsSubsystem)
{
    const ResultadoCorrida corrida = Corrida({Triangulo(44)});
    ASSERT_LE(TamanoGrafo(corrida), kLimiteGrafo); // few nodes and edges...
    const std::string svg = DibujarGrafo(corrida, FormatoImagen::SVG); // ...but too many hidden ones
    EXPECT_EQ(CuentasDelSvg(svg).nodos, 1u);
    EXPECT_NE(svg.find("se muestran s\xC3\xB3lo los subsistemas"), std::string::npos);
}

TEST(GrafoBloquesPng, PngIsAPngImage)
{
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema("f0:a;f1:a,b"))));
    ASSERT_TRUE(e.OrdenarMD(e.Ruta("s.dmd")));
    const std::string png = DibujarGrafo(*e.comandos.UltimaCorrida(), FormatoImagen::PNG);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
}

} // namespace
} // namespace kiv
