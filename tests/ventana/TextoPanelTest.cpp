// The report's bytes in the pane and the pane's text back in the report.
#include "app/ventana/TextoPanel.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(TextoPanel, ShowsLineEndsAsBreaksAndTheTitleCrAsNothing)
{
    // A title ends in "\r\r\n" and a plain line in "\r\n"; both become a single "\n", so the extra
    // CR adds no blank line to the pane.
    EXPECT_EQ(TextoParaPanel("Lista de variables\r\r\nx\r\n\r\n"), QStringLiteral("Lista de variables\nx\n\n"));
    // Bytes 0x80 and 0x85 are the euro sign and the ellipsis in Windows-1252; decoded as Latin-1
    // they would be control characters.
    EXPECT_EQ(TextoParaPanel("Fracci\xF3n \x80 \x85"), QStringLiteral("Fracción € …"));
    EXPECT_EQ(TextoParaPanel(""), QString());
}

TEST(TextoPanel, TakesThePaneBackAsWindows1252WithCrLf)
{
    EXPECT_EQ(BytesDesdePanel(QStringLiteral("a\nb")), "a\r\nb");
    // Qt's paragraph and line separators count as line ends like "\n", and each becomes "\r\n".
    EXPECT_EQ(BytesDesdePanel(QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b") +
                              QChar(QChar::LineSeparator)),
              "a\r\nb\r\n");
    EXPECT_EQ(BytesDesdePanel(QStringLiteral("Selección €")), "Selecci\xF3n \x80");
    // A character that Windows-1252 lacks becomes "?", so this direction can lose text.
    EXPECT_EQ(BytesDesdePanel(QStringLiteral("x 中")), "x ?");
}

// IncorporarEdicion gets the old bytes and the whole edited text. What the edit left alone keeps
// its bytes: "T\r\r\nx\r\n" edited to "T!\nx\n" keeps "\r\r\n" after the title, where
// BytesDesdePanel would write "\r\n".
TEST(TextoPanel, AnEditChangesOnlyTheStretchTheUserTouched)
{
    const QChar parrafo(QChar::ParagraphSeparator);
    struct Caso {
        const char* descripcion;
        std::string bytes;
        QString editado;
        std::string esperado;
    };
    // clang-format off
    const Caso casos[] = {
        {"nothing changed", "T\r\r\nx\r\n", QStringLiteral("T\nx\n"), "T\r\r\nx\r\n"},
        {"typed at the end of a title", "T\r\r\nx\r\n", QStringLiteral("T!\nx\n"), "T!\r\r\nx\r\n"},
        {"typed after the last line end", "a\r\n", QStringLiteral("a\nnota"), "a\r\nnota"},
        {"a title line deleted", "a\r\nT\r\r\nb\r\n", QStringLiteral("a\nb\n"), "a\r\nb\r\n"},
        {"a line broken in two", "ab\r\n", QStringLiteral("a\nb\n"), "a\r\nb\r\n"},
        {"two lines joined", "a\r\nb\r\n", QStringLiteral("ab\n"), "ab\r\n"},
        {"a letter outside ASCII", "x\r\n", QStringLiteral("xó\n"), "x\xF3\r\n"},
        {"a letter repeated", "aa\r\n", QStringLiteral("aaa\n"), "aaa\r\n"},
        {"typed at the start", "T\r\r\n", QStringLiteral(">T\n"), ">T\r\r\n"},
        {"everything replaced", "T\r\r\n", QStringLiteral("nuevo"), "nuevo"},
        {"everything deleted", "T\r\r\nx\r\n", QString(), ""},
        {"the document's paragraph separators", "a\r\nb", QStringLiteral("a") + parrafo + QStringLiteral("bc"),
         "a\r\nbc"},
    };
    // clang-format on
    for (const Caso& c : casos) EXPECT_EQ(IncorporarEdicion(c.bytes, c.editado), c.esperado) << c.descripcion;
}

} // namespace
} // namespace kiv
