// LeerSistemaEnMemoria against the literal two-pass LeerSistemaReferencia on
// seeded random files: valid ones, and ones with an error at a random place.
// Everything a caller can see must agree: outcome, messages, both lists and
// their mode and duplicate rules, rows, entries and Columnas.

#include "input/LeerSistema.h"

#include "core/ComparadorNombres.h"
#include "core/Excepciones.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv {
namespace {

using Nombres = std::vector<std::string>;

using prueba::Espanol;
using prueba::Raiz;

// Random equation-system files with the traps of the format: capitalisation
// and accents, blanks that belong to names, hexadecimal and signed numbers,
// lone LF and lone CR, Ctrl-Z, names sharing long prefixes.
class Generador {
public:
    explicit Generador(std::uint32_t semilla) : azar_(semilla) {}

    std::string Archivo(bool conErrores)
    {
        conErrores_ = conErrores;
        funcionesUsadas_.clear();
        std::string texto;
        const int bloques = Entre(1, 12);
        for (int b = 0; b < bloques; ++b) {
            // A lone LF cannot close a block: only files with errors get one.
            if (b > 0) texto += conErrores_ ? FinDeLinea() : "\r\n";
            if (conErrores_ && Prob(0.03)) texto += FinDeLinea(); // an extra empty line
            Bloque(texto);
        }
        if (Prob(0.3)) texto.resize(texto.find_last_not_of("\r\n") + 1); // no line end at the end
        else if (Prob(0.3)) texto += FinDeLinea(); // one empty line at the end
        if (Prob(0.05)) texto += FinDeLinea();
        if (Prob(0.05))
            texto +=
                "\x1A"
                "basura\r\n";
        return texto;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    bool Prob(double p) { return std::bernoulli_distribution(p)(azar_); }
    template <typename T>
    const T& Uno(const std::vector<T>& v)
    {
        return v[static_cast<std::size_t>(Entre(0, static_cast<int>(v.size()) - 1))];
    }

    std::string FinDeLinea() { return Prob(0.95) ? "\r\n" : "\n"; }

    // Upper or lower case at random, letters only (the accented ones too).
    std::string Mayusculas(std::string nombre)
    {
        for (char& c : nombre) {
            if (!Prob(0.3)) continue;
            const auto u = static_cast<unsigned char>(c);
            if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
            else if (u >= 'A' && u <= 'Z') c = static_cast<char>(u + 32);
            else if (u == 0xF1) c = static_cast<char>(0xD1); // ñ -> Ñ
            else if (u == 0xD1) c = static_cast<char>(0xF1);
        }
        return nombre;
    }

    std::string NombreFuncion()
    {
        // clang-format off
        static const Nombres base = {"F1", "F2", "f3", "Balance", "balance_global_1", "balance_global_2",
                                     " F1", "F1 ", "\xD1u", "e\xE9", "F\r1", "F\x1A" "9", "G"};
        // clang-format on
        for (;;) {
            std::string nombre = Mayusculas(Uno(base)) + (Prob(0.5) ? std::to_string(Entre(0, 40)) : "");
            std::string clave = Raiz().Clave(nombre);
            bool usada = false;
            for (const std::string& c : funcionesUsadas_) usada = usada || c == clave;
            // A function name met twice is an error: only files with errors get one.
            if (!usada || (conErrores_ && Prob(0.1))) {
                funcionesUsadas_.push_back(std::move(clave));
                return nombre;
            }
        }
    }

    std::string NombreVariable()
    {
        // clang-format off
        static const Nombres base = {" a", " b", " X", "\ta", "  a", " a ", " \xF1" "a", " na", " Nz",
                                     " variable_larga_1", " variable_larga_2", " a\rb", " e\xE9", ""};
        // clang-format on
        const std::string& elegido = Uno(base);
        // The empty name takes no digits: they would join the number.
        if (elegido.empty()) return elegido;
        return Mayusculas(elegido) + (Prob(0.5) ? std::to_string(Entre(0, 30)) : "");
    }

    // A variable the block does not hold yet, unless the file may have errors.
    std::string VariableDelBloque(Nombres& delBloque)
    {
        for (;;) {
            std::string nombre = NombreVariable();
            std::string clave = Raiz().Clave(nombre);
            bool usada = false;
            for (const std::string& c : delBloque) usada = usada || c == clave;
            if (!usada || (conErrores_ && Prob(0.2))) {
                delBloque.push_back(std::move(clave));
                return nombre;
            }
        }
    }

    std::string Numero()
    {
        const int v = Entre(0, 10);
        switch (Entre(0, 5)) {
        case 0: return "+" + std::to_string(v);
        case 1: return "$" + std::string(1, "0123456789A"[v]);
        case 2: return "0x" + std::string(1, "0123456789a"[v]);
        case 3: return "000" + std::to_string(v);
        default: return std::to_string(v);
        }
    }

    std::string NumeroErroneo()
    {
        // clang-format off
        static const Nombres malos = {"11", "-1", "3x", "2147483648", "-", "$", "A", "99999999999",
                                      "$80000000", "2147483647", "0000000000000000000000000000000007"};
        // clang-format on
        return Uno(malos);
    }

    void Bloque(std::string& texto)
    {
        texto += NombreFuncion() + FinDeLinea();
        if (Prob(0.05)) texto += FinDeLinea(); // passed over before the first variable
        const int lineas = Entre(1, 6);
        Nombres delBloque;
        for (int k = 0; k < lineas; ++k) {
            if (k > 0 && Prob(0.05)) texto += " \t " + FinDeLinea(); // a line of blanks
            const bool erronea = conErrores_ && Prob(0.04);
            texto += (Prob(0.1) ? " " : "") + (erronea ? NumeroErroneo() : Numero()) + VariableDelBloque(delBloque);
            texto += FinDeLinea();
        }
    }

    std::mt19937 azar_;
    bool conErrores_ = false;
    Nombres funcionesUsadas_;
};

// The three objects of one load and what the loader said.
struct Carga {
    explicit Carga(const ComparadorNombres& comparador) : variables(comparador), funciones(comparador) {}

    TMatriz matriz;
    TListaNombres variables;
    TListaNombres funciones;
    bool fallo = false;
    Nombres mensajes;
};

using Cargador = bool (*)(std::string_view, TMatriz&, TListaNombres&, TListaNombres&,
                          const std::function<void(const std::string&)>&);

void Cargar(Carga& c, Cargador cargador, const std::string& bytes)
{
    c.fallo =
        cargador(bytes, c.matriz, c.variables, c.funciones, [&c](const std::string& m) { c.mensajes.push_back(m); });
}

Nombres NombresDe(const TListaNombres& lista)
{
    Nombres r;
    for (std::int32_t i = 0; i < lista.Count(); ++i) r.push_back(lista[i]);
    return r;
}

std::vector<std::pair<int, int>> EntradasDe(const TFila& fila)
{
    std::vector<std::pair<int, int>> r;
    for (const TElemento& e : fila.Elementos()) r.emplace_back(e.Clave, e.Valor);
    return r;
}

void EsperarIguales(const Carga& rapida, const Carga& referencia)
{
    EXPECT_EQ(rapida.fallo, referencia.fallo);
    EXPECT_EQ(rapida.mensajes, referencia.mensajes);
    EXPECT_EQ(NombresDe(rapida.funciones), NombresDe(referencia.funciones));
    EXPECT_EQ(NombresDe(rapida.variables), NombresDe(referencia.variables));
    EXPECT_EQ(rapida.funciones.Ordenada(), referencia.funciones.Ordenada());
    EXPECT_EQ(rapida.variables.Ordenada(), referencia.variables.Ordenada());
    ASSERT_EQ(rapida.matriz.NumFilas(), referencia.matriz.NumFilas());
    for (std::int32_t i = 0; i < rapida.matriz.NumFilas(); ++i) {
        EXPECT_EQ(rapida.matriz.Fila(i).Id(), referencia.matriz.Fila(i).Id()) << "row " << i;
        EXPECT_EQ(EntradasDe(rapida.matriz.Fila(i)), EntradasDe(referencia.matriz.Fila(i))) << "row " << i;
    }
    EXPECT_EQ(EntradasDe(rapida.matriz.Columnas()), EntradasDe(referencia.matriz.Columnas()));
}

// What a name added after the load does: ignored, refused, placed in order
// or appended; the lists must keep the same rules and lookups.
std::string DespuesDeAgregar(TListaNombres& lista, const std::string& nombre)
{
    try {
        lista.Agregar(nombre);
    } catch (const EStringListError& e) {
        return e.what();
    }
    std::string r;
    for (const std::string& n : NombresDe(lista)) r += n + "|";
    return r + std::to_string(lista.Buscar(nombre));
}

void EsperarMismasReglas(Carga& rapida, Carga& referencia)
{
    for (const char* nombre : {" A", " a", "f1", "F2", "zz", " VARIABLE_LARGA_1"}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(DespuesDeAgregar(rapida.variables, nombre), DespuesDeAgregar(referencia.variables, nombre));
        EXPECT_EQ(DespuesDeAgregar(rapida.funciones, nombre), DespuesDeAgregar(referencia.funciones, nombre));
    }
}

// The load that takes the bytes over and frees them half-way.
bool DeTextoPropio(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                   const std::function<void(const std::string&)>& mostrarMensaje)
{
    return LeerSistemaDeTexto(std::string(bytes), matriz, variables, funciones, mostrarMensaje);
}

void Comparar(const std::string& bytes, const ComparadorNombres& comparador)
{
    Carga rapida(comparador);
    Carga referencia(comparador);
    Cargar(rapida, &LeerSistemaEnMemoria, bytes);
    Cargar(referencia, &LeerSistemaReferencia, bytes);
    EsperarIguales(rapida, referencia);
    Carga propia(comparador);
    Cargar(propia, &DeTextoPropio, bytes);
    EsperarIguales(propia, referencia);
    EsperarMismasReglas(rapida, referencia);
}

std::string Visible(const std::string& bytes) { return testing::PrintToString(bytes); }

TEST(LeerSistemaDiferencial, ValidFiles)
{
    int cargados = 0;
    for (std::uint32_t semilla = 1; semilla <= 300; ++semilla) {
        Generador generador(semilla);
        const std::string bytes = generador.Archivo(false);
        SCOPED_TRACE("seed " + std::to_string(semilla) + ": " + Visible(bytes));
        Comparar(bytes, semilla % 4 == 0 ? Espanol() : Raiz());
        Carga c(Raiz());
        Cargar(c, &LeerSistemaEnMemoria, bytes);
        cargados += c.fallo ? 0 : 1;
    }
    // The generator is meant to write mostly loadable files; if it stopped
    // doing so, the comparisons above would only compare failures.
    EXPECT_GT(cargados, 200);
}

TEST(LeerSistemaDiferencial, FilesWithErrors)
{
    std::set<std::string> mensajes;
    int conFilas = 0; // failures while building rows, after some rows
    for (std::uint32_t semilla = 1; semilla <= 400; ++semilla) {
        Generador generador(semilla * 7919);
        const std::string bytes = generador.Archivo(true);
        SCOPED_TRACE("seed " + std::to_string(semilla) + ": " + Visible(bytes));
        Comparar(bytes, semilla % 4 == 0 ? Espanol() : Raiz());
        Carga c(Raiz());
        Cargar(c, &LeerSistemaEnMemoria, bytes);
        mensajes.insert(c.mensajes.begin(), c.mensajes.end());
        conFilas += c.fallo && c.matriz.NumFilas() > 0 ? 1 : 0;
    }
    // Every error of the format, in both passes, must have been compared.
    EXPECT_EQ(mensajes, (std::set<std::string>{"Error. Invalid numeric input", "Error. Range check error",
                                               "Error. String list does not allow duplicates",
                                               "Error. Error en agregar elemento."}));
    EXPECT_GT(conFilas, 10);
}

// Objects that already hold something: the contract asks for empty ones, but
// whatever they hold must come out as the literal procedure leaves it.
TEST(LeerSistemaDiferencial, ObjectsThatDoNotArriveEmpty)
{
    for (std::uint32_t semilla = 1; semilla <= 60; ++semilla) {
        Generador generador(semilla * 31);
        const std::string bytes = generador.Archivo(semilla % 2 == 0);
        SCOPED_TRACE("seed " + std::to_string(semilla) + ": " + Visible(bytes));
        Carga rapida(Raiz());
        Carga referencia(Raiz());
        for (Carga* c : {&rapida, &referencia}) {
            c->variables.Agregar(" b");
            if (semilla % 3 == 0) c->funciones.Agregar("F1");
        }
        Cargar(rapida, &LeerSistemaEnMemoria, bytes);
        Cargar(referencia, &LeerSistemaReferencia, bytes);
        EsperarIguales(rapida, referencia);
    }
}

} // namespace
} // namespace kiv
