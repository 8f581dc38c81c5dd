/*
 * Turns the report's bytes into the pane's text and back, and splices an edit into the bytes.
 * Going out, CRs are dropped and the rest is decoded; coming back, a CR goes before each line
 * feed. An edit is merged by comparing the pane's text before and after it, so that only the
 * stretch that differs is rebuilt.
 */
#include "app/ventana/TextoPanel.h"

#include "app/ventana/Conversion.h"

#include <algorithm>
#include <vector>

namespace kiv {

namespace {

QString ConSaltosSimples(QString texto)
{
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texto;
}

} // namespace

QString TextoParaPanel(std::string_view bytes)
{
    std::string visibles;
    visibles.reserve(bytes.size());
    std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(visibles), [](char c) { return c != '\r'; });
    return DesdeWindows1252(visibles);
}

std::string BytesDesdePanel(const QString& texto)
{
    const std::string simple = HaciaWindows1252(ConSaltosSimples(texto));
    std::string bytes;
    bytes.reserve(simple.size() + simple.size() / 16);
    for (char c : simple) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

std::string IncorporarEdicion(std::string_view bytes, const QString& editado)
{
    const QString antes = TextoParaPanel(bytes);
    const QString despues = ConSaltosSimples(editado);

    // The byte behind each shown character; a CR goes with the character after it.
    std::vector<std::size_t> origen;
    origen.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != '\r') origen.push_back(i);
    // What follows pairs one byte with one character; if the counts differ, the whole text is
    // taken from the pane.
    if (origen.size() != static_cast<std::size_t>(antes.size())) return BytesDesdePanel(despues);

    const qsizetype comun = std::min(antes.size(), despues.size());
    qsizetype prefijo = 0;
    while (prefijo < comun && antes[prefijo] == despues[prefijo]) ++prefijo;
    qsizetype sufijo = 0;
    // The suffix stops where the prefix ends: "aa" edited to "aaa" gives prefix 2, suffix 0 and
    // the middle "a".
    while (sufijo < comun - prefijo && antes[antes.size() - 1 - sufijo] == despues[despues.size() - 1 - sufijo])
        ++sufijo;

    // Bytes of the shown characters [0, k): up to the end of character k - 1.
    const auto hasta = [&](qsizetype k) {
        return k == 0 ? std::size_t{0} : origen[static_cast<std::size_t>(k - 1)] + 1;
    };
    const std::size_t inicio = hasta(prefijo);
    // In "a\r\nb" with the break deleted, `inicio` is 1 and `fin` is 3, so the CR leaves with its
    // line feed.
    const std::size_t fin = hasta(antes.size() - sufijo);
    std::string resultado(bytes.substr(0, inicio));
    resultado += BytesDesdePanel(despues.mid(prefijo, despues.size() - sufijo - prefijo));
    resultado += bytes.substr(fin);
    return resultado;
}

} // namespace kiv
