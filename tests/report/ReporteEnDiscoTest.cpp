#include "report/ReporteEnDisco.h"

#include "core/Archivos.h"
#include "report/TextoReporte.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace kiv {
namespace {

// A piece of text with every kind of line end, a lone CR at the end now and
// then, and sometimes a NUL (which ends a replacing text).
std::string TextoAlAzar(std::mt19937& azar, std::size_t largo)
{
    static const char kLetras[] = {'a', 'b', '\r', '\n', ' ', '\xED', '\0'};
    std::string texto;
    for (std::size_t i = 0; i < largo; ++i) {
        const auto k = std::uniform_int_distribution<std::size_t>(0, sizeof kLetras - 1)(azar);
        // NUL is rare: most replacements keep their whole text.
        if (kLetras[k] == '\0' && std::uniform_int_distribution<int>(0, 20)(azar) != 0) continue;
        texto.push_back(kLetras[k]);
    }
    return texto;
}

// Random appends and replacements, some of them long enough to cross the
// file's write pieces, give the same text in memory and on disk; both save
// and write out the same bytes.
TEST(ReporteEnDisco, KeepsTheBytesOfTheReportInMemory)
{
    const prueba::CarpetaTemporal carpeta("kiv-reporte-disco", "iguales");
    std::mt19937 azar(4242);
    for (int caso = 0; caso < 12; ++caso) {
        TextoReporte memoria;
        ReporteEnDisco disco;
        const int pasos = std::uniform_int_distribution<int>(1, 40)(azar);
        for (int paso = 0; paso < pasos; ++paso) {
            const int tipo = std::uniform_int_distribution<int>(0, 9)(azar);
            std::string texto = TextoAlAzar(azar, std::uniform_int_distribution<std::size_t>(0, 12)(azar));
            // Now and then a text longer than a write piece.
            if (tipo == 9)
                for (std::string trozo = texto + "x\r\n"; texto.size() < (std::size_t{9} << 17);) texto += trozo;
            if (tipo <= 1) {
                memoria.Reemplazar(texto);
                disco.Reemplazar(texto);
                ASSERT_EQ(disco.Texto(), memoria.Texto()) << "case " << caso;
            } else {
                const std::string linea = texto.substr(0, texto.find('\0'));
                memoria.AgregarLinea(linea);
                disco.AgregarLinea(linea);
            }
        }
        ASSERT_EQ(disco.Texto(), memoria.Texto()) << "case " << caso;
        const std::string ruta = carpeta.Ruta("r.rep");
        disco.Guardar(ruta);
        EXPECT_EQ(LeerArchivo(ruta), memoria.Texto()) << "case " << caso;
        // Reading the text back does not end it: appends go on after it.
        disco.AgregarLinea("fin");
        memoria.AgregarLinea("fin");
        std::FILE* salida = std::tmpfile();
        ASSERT_NE(salida, nullptr);
        ASSERT_TRUE(disco.Volcar(fileno(salida)));
        std::string volcado(memoria.Texto().size() + 1, '\0');
        std::rewind(salida);
        volcado.resize(std::fread(volcado.data(), 1, volcado.size(), salida));
        std::fclose(salida);
        EXPECT_EQ(volcado, memoria.Texto()) << "case " << caso;
    }
}

} // namespace
} // namespace kiv
