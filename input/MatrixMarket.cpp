/*
 * Turns Matrix Market bytes into a sorted list of entries and, from that, into system text. A
 * cursor hands out lines as views, each line is split into words, and the words are checked in
 * file order: banner, size line, entries, then whatever follows them. A failed check throws with a
 * line number, so a caller gets a complete pattern or none. Sorting comes last, and the text
 * writer depends on it to find where each row begins. Lines and words point into the caller's
 * bytes, which must stay alive during the call.
 */
#include "input/MatrixMarket.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kiv {

namespace {

constexpr std::string_view kEstandarte = "%%MatrixMarket";

std::string Minusculas(std::string_view texto)
{
    // tolower is defined only for EOF and unsigned char values, so a byte above 127 is cast first
    // where char is signed.
    std::string r(texto);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The file's lines one by one, numbered from 1, without their line ends.
class Lineas {
public:
    explicit Lineas(std::string_view bytes) : resto_(bytes) {}

    // At the end `linea` keeps its old content and the count stays put. A final line end adds no
    // empty line: "a\n" gives one line, "a\n\nb" gives three.
    bool Siguiente(std::string_view& linea)
    {
        if (resto_.empty()) return false;
        const std::size_t fin = resto_.find('\n');
        linea = resto_.substr(0, fin);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        resto_ = fin == std::string_view::npos ? std::string_view() : resto_.substr(fin + 1);
        ++numero_;
        return true;
    }
    // The line handed out last, 0 before the first.
    std::int64_t Numero() const { return numero_; }

private:
    std::string_view resto_;
    std::int64_t numero_ = 0;
};

// Marked noreturn because callers go on to use what the failed check was guarding. The message
// bytes are Windows-1252, where \xED is an accented i.
[[noreturn]] void Fallar(std::int64_t linea, const std::string& que)
{
    throw EMatrixMarket("Matrix Market, l\xEDnea " + std::to_string(linea) + ": " + que + ".");
}

// The blank-separated words of a line.
std::vector<std::string_view> Palabras(std::string_view linea)
{
    std::vector<std::string_view> palabras;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t') ++i;
        if (i > inicio) palabras.push_back(linea.substr(inicio, i - inicio));
    }
    return palabras;
}

// The whole word must be consumed, so "12x" and "3.0" fail, as does a number beyond 64 bits. A
// minus sign is accepted here, which leaves ranges to the caller.
bool Entero(std::string_view palabra, std::int64_t& valor)
{
    const auto [fin, error] = std::from_chars(palabra.data(), palabra.data() + palabra.size(), valor);
    return error == std::errc() && fin == palabra.data() + palabra.size();
}

// Only checks the form of the number; its value is dropped, since an entry counts by its position
// even when it is zero.
bool Real(std::string_view palabra)
{
    double valor = 0;
    const auto [fin, error] = std::from_chars(palabra.data(), palabra.data() + palabra.size(), valor);
    return error == std::errc() && fin == palabra.data() + palabra.size();
}

struct Encabezado {
    bool patron = false;
    bool simetrica = false;
};

Encabezado LeerEncabezado(std::string_view linea)
{
    const auto palabras = Palabras(linea);
    // The word count is tested before any word is indexed. The banner must match in case, while
    // the other words may be written in any. The literal is split after \xED because the next
    // letter, a, would be read as another hex digit of the escape.
    if (palabras.size() != 5 || palabras[0] != kEstandarte || Minusculas(palabras[1]) != "matrix" ||
        Minusculas(palabras[2]) != "coordinate")
        Fallar(1,
               "se esperaba \"%%MatrixMarket matrix coordinate\" con el tipo y la simetr\xED"
               "a");
    const std::string campo = Minusculas(palabras[3]);
    const std::string simetria = Minusculas(palabras[4]);
    if (campo != "pattern" && campo != "real" && campo != "integer")
        Fallar(1, "el tipo \"" + std::string(palabras[3]) + "\" no se lee (s\xF3lo pattern, real o integer)");
    if (simetria != "general" && simetria != "symmetric")
        Fallar(1,
               "la simetr\xED"
               "a \"" +
                   std::string(palabras[4]) + "\" no se lee (s\xF3lo general o symmetric)");
    return {campo == "pattern", simetria == "symmetric"};
}

} // namespace

// Tests the prefix only; a longer first word passes here and is refused by LeerEncabezado.
bool EsMatrixMarket(std::string_view bytes) { return bytes.starts_with(kEstandarte); }

TPatronMatrixMarket LeerMatrixMarket(std::string_view bytes)
{
    Lineas lineas(bytes);
    std::string_view linea;
    lineas.Siguiente(linea);
    const Encabezado encabezado = LeerEncabezado(linea);

    // Comments and blank lines up to the size line.
    std::vector<std::string_view> tamanos;
    // A blank line splits into no words, so the loop passes over it just as it does a comment.
    while (tamanos.empty()) {
        if (!lineas.Siguiente(linea)) Fallar(lineas.Numero() + 1, "falta la l\xEDnea de filas, columnas y entradas");
        if (!linea.starts_with('%')) tamanos = Palabras(linea);
    }
    TPatronMatrixMarket patron;
    std::int64_t cuantas = 0;
    if (tamanos.size() != 3 || !Entero(tamanos[0], patron.filas) || !Entero(tamanos[1], patron.columnas) ||
        !Entero(tamanos[2], cuantas) || patron.filas < 0 || patron.columnas < 0 || cuantas < 0)
        Fallar(lineas.Numero(), "se esperaban tres enteros: filas, columnas y entradas");
    // A mirrored entry must fall inside the matrix as well.
    if (encabezado.simetrica && patron.filas != patron.columnas)
        Fallar(lineas.Numero(), "una matriz sim\xE9trica ha de ser cuadrada");
    // Function and variable positions are 32-bit.
    constexpr std::int64_t kMaximo = std::numeric_limits<std::int32_t>::max();
    if (patron.filas > kMaximo || patron.columnas > kMaximo) Fallar(lineas.Numero(), "demasiadas filas o columnas");

    auto& entradas = patron.entradas;
    // No more entries than the lines left: a header cannot reserve more than
    // its file could fill.
    const auto posibles = static_cast<std::int64_t>(bytes.size() / 4);
    entradas.reserve(static_cast<std::size_t>(std::min(cuantas, posibles)) * (encabezado.simetrica ? 2 : 1));
    // k advances only when an entry is accepted, so comments and blank lines do not use up the
    // count. Mirrored entries are not counted either: a symmetric file declaring 2 entries, "1 1"
    // and "2 1", yields three.
    for (std::int64_t k = 0; k < cuantas;) {
        if (!lineas.Siguiente(linea))
            Fallar(lineas.Numero(), "faltan entradas (se esperaban " + std::to_string(cuantas) + ")");
        if (linea.starts_with('%')) continue;
        const auto palabras = Palabras(linea);
        if (palabras.empty()) continue;
        TEntradaMatrixMarket e{};
        const std::size_t esperadas = encabezado.patron ? 2 : 3;
        if (palabras.size() != esperadas || !Entero(palabras[0], e.fila) || !Entero(palabras[1], e.columna) ||
            (!encabezado.patron && !Real(palabras[2])))
            Fallar(lineas.Numero(), encabezado.patron ? "se esperaban la fila y la columna"
                                                      : "se esperaban la fila, la columna y el valor");
        if (e.fila < 1 || e.fila > patron.filas || e.columna < 1 || e.columna > patron.columnas)
            Fallar(lineas.Numero(), "fila o columna fuera de la matriz");
        entradas.push_back(e);
        // A diagonal entry is its own mirror and is added once.
        if (encabezado.simetrica && e.fila != e.columna) entradas.push_back({e.columna, e.fila});
        ++k;
    }
    // What follows the entries the header counts may only be comments and
    // blank lines: an entry more means a header that does not describe it.
    while (lineas.Siguiente(linea))
        if (!linea.starts_with('%') && !Palabras(linea).empty())
            Fallar(lineas.Numero(), "sobran entradas (el encabezado dice " + std::to_string(cuantas) + ")");
    // Orders by row, then column. This brings equal entries together, as unique requires,
    // including those of a symmetric file that writes both triangles.
    std::ranges::sort(entradas);
    const auto repetidas = std::ranges::unique(entradas);
    entradas.erase(repetidas.begin(), repetidas.end());
    return patron;
}

std::vector<std::int64_t> ColumnasSinEntradas(const TPatronMatrixMarket& patron)
{
    // One flag per column, indexed by the column's number from 1; slot 0 stays unused.
    std::vector<char> usada(static_cast<std::size_t>(patron.columnas) + 1, 0);
    for (const TEntradaMatrixMarket& e : patron.entradas) usada[static_cast<std::size_t>(e.columna)] = 1;
    std::vector<std::int64_t> vacias;
    for (std::int64_t j = 1; j <= patron.columnas; ++j)
        if (!usada[static_cast<std::size_t>(j)]) vacias.push_back(j);
    return vacias;
}

std::string SistemaDeMatrixMarket(std::string_view bytes)
{
    const TPatronMatrixMarket patron = LeerMatrixMarket(bytes);
    const auto& entradas = patron.entradas;
    std::string texto;
    // An estimate only; the string grows if the names need more.
    texto.reserve(entradas.size() * 12);
    for (std::size_t k = 0; k < entradas.size(); ++k) {
        // A change of row starts a new block, and the empty line written before it closes the
        // previous one. Entries (1,1), (1,3), (3,2) give f1 with x1 and x3, an empty line, then f3
        // with x2; row 2 leaves no trace. A pattern without entries gives an empty text.
        if (k == 0 || entradas[k].fila != entradas[k - 1].fila) {
            if (k > 0) texto += "\r\n";
            texto.append("f").append(std::to_string(entradas[k].fila)).append("\r\n");
        }
        texto.append("1 x").append(std::to_string(entradas[k].columna)).append("\r\n");
    }
    return texto;
}

} // namespace kiv
