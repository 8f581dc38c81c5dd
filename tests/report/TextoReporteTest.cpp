#include "report/TextoReporte.h"

#include "core/Archivos.h"
#include "core/Excepciones.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

TEST(TextoReporte, AppendClosesAnOpenLastLineFirst)
{
    struct Caso {
        const char* antes;
        const char* despues;
    };
    // clang-format off
    const Caso casos[] = {
        {"", "S\r\n"},
        {"a\r\n", "a\r\nS\r\n"},
        {"a", "a\r\nS"},               // an open last line is ended, S stays open
        {"t\r\r\n", "t\r\r\nS\r\n"},   // a list title keeps its own CR
    };
    // clang-format on
    for (const Caso& c : casos) {
        TextoReporte r;
        r.Asignar(c.antes);
        r.AgregarLinea("S");
        EXPECT_EQ(r.Texto(), c.despues) << "before: " << c.antes;
    }
}

TEST(TextoReporte, ReplacingNormalisesLineEndsAndStopsAtNul)
{
    struct Caso {
        std::string archivo;
        std::string texto;
    };
    // clang-format off
    const Caso casos[] = {
        {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
        {"\n\r\r\n", "\r\n\r\n\r\n"},
        {std::string("ab\0cd\r\n", 7), "ab"},
        {"", ""},
    };
    // clang-format on
    for (const Caso& c : casos) {
        TextoReporte r;
        r.AgregarLinea("old");
        r.Reemplazar(c.archivo);
        EXPECT_EQ(r.Texto(), c.texto);
    }
}

TEST(TextoReporte, SavesItsBytesUnchanged)
{
    const prueba::CarpetaTemporal carpeta("kiv-prueba", "TextoReporte.SavesItsBytesUnchanged");
    const std::string ruta = carpeta.Ruta("r.rep");
    TextoReporte r;
    r.Reemplazar("F1\r\n1 x");
    r.AgregarLinea("Lista\r");
    r.AgregarLinea("\xF1");
    r.Guardar(ruta);
    // Once the last line is open, each line goes after a line end of its own.
    EXPECT_EQ(LeerArchivo(ruta), "F1\r\n1 x\r\nLista\r\r\n\xF1");
}

TEST(TextoReporte, SavingToAMissingFolderNamesTheFile)
{
    TextoReporte r;
    try {
        r.Guardar("/nonexistent-folder/x.rep");
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Cannot create file \"/nonexistent-folder/x.rep\". No such file or directory");
    }
}

} // namespace
} // namespace kiv
