// kivc's JSON: the text written as it goes is the JSON library's document,
// dumped, byte for byte; and an allocation that fails anywhere in writing it
// reaches the caller as std::bad_alloc (a failure while the writer unwinds
// would end this program instead).
#include "cli/ResultadosJson.h"

#include "tests/app/Escenario.h"
#include "tests/app/FallaDeMemoria.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>

namespace kiv::prueba {
namespace {

using kivc::ResultadosJson;
using kivc::ResultadosJsonReferencia;

// A run of every command on `texto`, with its results recorded.
struct Corrida {
    Escenario e;
    Resultados resultados;

    explicit Corrida(const std::string& texto)
    {
        e.comandos.AnotarResultados(&resultados);
        e.Abrir(e.Archivo("s.txt", texto));
        e.comandos.Ejecutar([&] { e.comandos.DiagnosticoEstructural1Click(); });
        e.OrdenarMD(e.Ruta("s.dmd"));
        e.OrdenarSH(Control::Iteracion1, e.Ruta("i.dsh"));
        e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh"));
    }
};

// Names of any bytes but the line ends: quotes, backslashes, control and
// upper-half bytes.
std::string NombreAlAzar(std::mt19937& azar)
{
    static const std::string kBytes = std::string("ab\"\\/\x01\x1f\x7f\x80\x81\xe9\xff\t\x08\x0c ", 17);
    std::string nombre;
    const int largo = std::uniform_int_distribution<int>(1, 4)(azar);
    for (int i = 0; i < largo; ++i)
        nombre += kBytes[std::uniform_int_distribution<std::size_t>(0, kBytes.size() - 1)(azar)];
    return nombre;
}

std::string SistemaAlAzar(std::mt19937& azar)
{
    const int funciones = std::uniform_int_distribution<int>(1, 6)(azar);
    std::string texto;
    for (int f = 0; f < funciones; ++f) {
        if (f > 0) texto += "\r\n";
        texto += NombreAlAzar(azar) + std::to_string(f) + "\r\n";
        const int usos = std::uniform_int_distribution<int>(1, 3)(azar);
        for (int u = 0; u < usos; ++u)
            texto +=
                "1 " + NombreAlAzar(azar) + std::to_string(std::uniform_int_distribution<int>(0, 5)(azar)) + "\r\n";
    }
    return texto;
}

TEST(ResultadosJson, WritesWhatTheLibraryDocumentDumps)
{
    std::mt19937 azar(2424);
    int conMD = 0, conSH = 0;
    for (int caso = 0; caso < 60; ++caso) {
        Corrida c(SistemaAlAzar(azar));
        conMD += c.resultados.md.has_value();
        conSH += c.resultados.shIteracion.has_value();
        ASSERT_EQ(ResultadosJson("s.txt", c.e.comandos, c.resultados),
                  ResultadosJsonReferencia("s.txt", c.e.comandos, c.resultados))
            << "case " << caso;
    }
    EXPECT_GT(conMD, 10);
    EXPECT_GT(conSH, 10);
}

// The origin is the file system's bytes: what is not UTF-8 is replaced as
// the library replaces it.
TEST(ResultadosJson, OriginsThatAreNotUtf8AreReplacedAsTheLibraryDoes)
{
    Corrida c("f\r\n1 x\r\n");
    const char* const origenes[] = {
        "plain.txt",    "ca\xc3\xa9.txt",   "\xe9t\xe9.txt",       "\xc3",         "\xe0\x80\x80",
        "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f\x98\x80 ok", "\xf0\x9f\x98", "\xc0\xaf",
        "\x80\xbf",     "a\x01\"\\",        "\xef\xbf\xbd\xfe",
    };
    for (const char* origen : origenes)
        EXPECT_EQ(ResultadosJson(origen, c.e.comandos, c.resultados),
                  ResultadosJsonReferencia(origen, c.e.comandos, c.resultados))
            << origen;
}

TEST(ResultadosJson, AFailedAllocationAnywhereIsThrownNeverAnAbort)
{
    Corrida c(Sistema("f0:a,b;f1:b,c;f2:a,c,d;f3:d;f4:e,f;f5:f"));
    const std::string esperado = ResultadosJson("s.txt", c.e.comandos, c.resultados);
    long fallos = 0;
    for (long n = 1;; ++n) {
        FallarAsignacion(n);
        std::string texto;
        bool lanzada = false;
        try {
            texto = ResultadosJson("s.txt", c.e.comandos, c.resultados);
        } catch (const std::bad_alloc&) {
            lanzada = true;
        }
        const bool fallida = AsignacionFallida();
        FallarAsignacion(0);
        if (!fallida) {
            EXPECT_EQ(texto, esperado);
            break;
        }
        ++fallos;
        ASSERT_TRUE(lanzada) << "allocation " << n;
    }
    EXPECT_GT(fallos, 10);
}

} // namespace
} // namespace kiv::prueba
