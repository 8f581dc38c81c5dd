// Open as the engineer meets it: files from other editors read as the lines
// they hold, a failed load that says where it stopped, and a structurally
// singular system that MD refuses at once.
#include "tests/app/Escenario.h"

#include "app/Textos.h"
#include "core/Codificacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::prueba {
namespace {

std::string Ejemplo(const std::string& nombre)
{
    return LeerArchivo(std::string(KIV_TESTS_DIR) + "/../examples/" + nombre);
}

std::string Reemplazar(std::string texto, const std::string& viejo, const std::string& nuevo)
{
    for (std::size_t p = texto.find(viejo); p != std::string::npos; p = texto.find(viejo, p + nuevo.size()))
        texto.replace(p, viejo.size(), nuevo);
    return texto;
}

struct Salidas {
    std::string reporte;
    std::string digrafo;
};

Salidas OrdenarPorSH(const std::string& bytes)
{
    Escenario e;
    EXPECT_TRUE(e.Abrir(e.Archivo("s.txt", bytes)));
    EXPECT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Completo);
    EXPECT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh")));
    return {e.Reporte(), LeerArchivo(e.Ruta("s.dsh"))};
}

// LF-only, CR-only and UTF-8 twins of the examples (names with accents
// among them) give the report and digraph of the system's own text.
TEST(Carga, TwinsFromOtherEditorsGiveTheSameReportAndDigraph)
{
    for (const char* nombre : {"cadena.txt", "dos_subsistemas.txt", "separador_flash.txt", "singular.txt"}) {
        const std::string original = Ejemplo(nombre);
        const Salidas esperadas = OrdenarPorSH(original);
        const std::string lf = Reemplazar(original, "\r\n", "\n");
        for (const std::string& gemelo : {lf, Reemplazar(original, "\r\n", "\r"), Utf8DesdeWindows1252(original),
                                          "\xEF\xBB\xBF" + Utf8DesdeWindows1252(lf)}) {
            const Salidas salidas = OrdenarPorSH(gemelo);
            EXPECT_EQ(salidas.reporte, esperadas.reporte) << nombre;
            EXPECT_EQ(salidas.digrafo, esperadas.digrafo) << nombre;
        }
    }
}

TEST(Carga, TheStatusLineSaysWhatWasConvertedAndWhereALoadStopped)
{
    struct Caso {
        std::string bytes;
        std::string estado; // after "Archivo origen: <path>"
    };
    // clang-format off
    const Caso casos[] = {
        {"F1\r\n1 a\r\n", ""},
        {"F1\n1 a\n", " (l\xEDneas terminadas en LF, le\xED" "das como CR LF)"},
        {"Presi\xC3\xB3n\r\n1 a\r\n", " (convertido de UTF-8 a Windows-1252)"},
        {"F1\r\n1 a\r\n\r\nF2\r\n3x b\r\n", " (error en la l\xEDnea 5: 3x b)"},
        {"F1\n1 a\n\nF2\n11 b\n", " (l\xEDneas terminadas en LF, le\xED" "das como CR LF; error en la l\xEDnea 5: 11 b)"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        Escenario e;
        const std::string ruta = e.Archivo("s.txt", c.bytes);
        e.Abrir(ruta);
        EXPECT_EQ(e.ventana.Estado(), "Archivo origen: " + ruta + c.estado);
    }
}

TEST(Carga, ANulByteOrAnEmptyFileIsNoSystem)
{
    Escenario e;
    e.Abrir(e.Archivo("bueno.txt", Sistema("f0:a")));
    const std::string reporte = e.ventana.TextoDelReporte();

    // No text: refused before the report or the loaded system change.
    e.Abrir(e.Archivo("nulo.txt", std::string("f1\r\n1 a\0", 8)));
    EXPECT_EQ(e.ventana.Errores(),
              std::vector<std::string>{"El archivo no es de texto: la l\xEDnea 2 tiene un byte nulo."});
    EXPECT_EQ(e.ventana.TextoDelReporte(), reporte);
    EXPECT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Completo);

    // Nothing but blanks: a load that fails, with no ordering offered.
    e.Abrir(e.Archivo("vacio.txt", " \r\n\r\n"));
    EXPECT_EQ(e.ventana.Mensajes(),
              (std::vector<std::string>{"Error. El archivo no contiene ecuaciones.", "Error en archivo origen."}));
    EXPECT_EQ(e.comandos.UltimaCarga(), Comandos::Desenlace::Fallido);
    EXPECT_FALSE(e.ventana.Habilitado(Control::OrdenarMD1));
    EXPECT_FALSE(e.ventana.Habilitado(Control::OrdenarSH1));
}

// A Matrix Market matrix with an empty row and an empty column is no 2 x 2
// system: three functions, one without variables, over two variables.
TEST(Carga, AMatrixWithAnEmptyRowAndColumnIsNotSquare)
{
    Escenario e;
    e.Abrir(e.Archivo("m.mtx", "%%MatrixMarket matrix coordinate pattern general\n3 3 2\n1 1\n2 2\n"));
    EXPECT_EQ(
        e.ventana.Mensajes(),
        (std::vector<std::string>{"Columnas sin entradas, que ninguna funci\xF3n usa y el sistema no incluye: x3.",
                                  textos::kInconsistenteAbrir}));
    EXPECT_FALSE(e.ventana.Habilitado(Control::OrdenarMD1));
    ASSERT_TRUE(e.comandos.Ejecutar([&] { e.comandos.DiagnosticoEstructural1Click(); }));
    EXPECT_NE(e.ventana.TextoDelReporte().find("Rango estructural: 2 de 3 funciones y 2 variables"), std::string::npos);
}

// A square matrix with an empty row: every command runs to an answer.
TEST(Carga, AFunctionWithoutVariablesIsOrderedToAnAnswer)
{
    Escenario e;
    const std::string mtx =
        e.Archivo("m.mtx", "%%MatrixMarket matrix coordinate pattern general\n3 3 3\n1 1\n1 3\n2 2\n");
    ASSERT_TRUE(e.Abrir(mtx));
    ASSERT_TRUE(e.ventana.Habilitado(Control::OrdenarMD1));
    e.OrdenarMD(e.Ruta("m.dmd"));
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
    for (const Control variante : {Control::Iteracion1, Control::Subsistemas1}) {
        ASSERT_TRUE(e.Abrir(mtx));
        e.OrdenarSH(variante, e.Ruta("m.dsh"));
        EXPECT_NE(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Ninguno);
    }
    ASSERT_TRUE(e.comandos.Ejecutar([&] { e.comandos.DiagnosticoEstructural1Click(); }));
    EXPECT_NE(e.ventana.TextoDelReporte().find("Parte sobredeterminada: "), std::string::npos);
}

// Rings of 40, 60 and 80 functions, each closed over its own variables, in
// which four functions share the same three variables: square, and no
// function can be matched to a variable of its own.
std::string AnillosSingulares()
{
    std::string bloques;
    for (const int n : {40, 60, 80}) {
        const std::string v = "r" + std::to_string(n) + "x";
        for (int f = 0; f < n; ++f) {
            const int a = f < 4 ? 0 : f - 1, b = f < 4 ? 1 : f, c = f < 4 ? 2 : (f + 1) % n;
            bloques += (bloques.empty() ? "" : ";") + ("r" + std::to_string(n) + "f" + std::to_string(f)) + ":" + v +
                       std::to_string(a) + "," + v + std::to_string(b) + "," + v + std::to_string(c);
        }
    }
    return Sistema(bloques);
}

TEST(Carga, MDStopsOnASingularRingAtOnce)
{
    Escenario e;
    ASSERT_TRUE(e.Abrir(e.Archivo("anillos.txt", AnillosSingulares())));
    ASSERT_TRUE(e.ventana.Habilitado(Control::OrdenarMD1));
    e.OrdenarMD(e.Ruta("anillos.dmd"));
    EXPECT_EQ(e.ventana.Mensajes(), std::vector<std::string>{"Error. Sistema Inconsistente o dependiente."});
    EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
    EXPECT_EQ(e.ventana.TextoDelReporte().find("Matriz subsistema dependiente"), std::string::npos);
}

} // namespace
} // namespace kiv::prueba
