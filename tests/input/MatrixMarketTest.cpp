// Matrix Market files as systems: the equivalent text, the errors with their
// lines, and every real model written out as a .mtx loading to the same
// incidence as its text.
#include "input/MatrixMarket.h"

#include "core/Archivos.h"
#include "input/LeerSistema.h"
#include "tests/DatosReales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kiv {
namespace {

using prueba::CarpetaDatosReales;
using prueba::ProbarSistemasReales;
using prueba::SistemaReal;

// Checks the conversion of coordinate-format matrices into the f/x system text, first by calling
// the converter and then through the in-memory loader. The converter tests run tables of input
// against the exact text or exception message expected. The loader tests read the matrix through
// its name lists, since rows carry ids and elements carry keys that index those lists. The loader
// returns true on failure, so a successful load appears as ASSERT_FALSE. The last test goes from
// text to matrix to a map of names, writes that map as a matrix file, loads it and compares the
// two maps.
TEST(MatrixMarket, EquivalentText)
{
    struct Caso {
        const char* nombre;
        std::string archivo;
        std::string texto;
    };
    // clang-format off
    const std::vector<Caso> casos = {
        {"general, filas y columnas en orden",
         "%%MatrixMarket matrix coordinate real general\n% comentario\n3 3 4\n2 1 0.5\n1 1 -2\n3 3 1e3\n1 3 7\n",
         "f1\r\n1 x1\r\n1 x3\r\n\r\nf2\r\n1 x1\r\n\r\nf3\r\n1 x3\r\n"},
        {"patron con ceros explicitos, repetidas y fila vacia",
         "%%MatrixMarket matrix coordinate pattern general\r\n3 2 3\r\n3 2\r\n1 1\r\n3 2\r\n",
         "f1\r\n1 x1\r\n\r\nf3\r\n1 x2\r\n"},
        {"simetrica reflejada", "%%MatrixMarket matrix coordinate integer symmetric\n2 2 2\n1 1 4\n2 1 0\n",
         "f1\r\n1 x1\r\n1 x2\r\n\r\nf2\r\n1 x1\r\n"},
        {"palabras en mayusculas", "%%MatrixMarket MATRIX Coordinate Pattern General\n1 1 1\n1 1\n", "f1\r\n1 x1\r\n"},
    };
    // clang-format on
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A fatal assertion leaves the whole test, so the remaining cases are not run once one
        // banner goes unrecognised.
        ASSERT_TRUE(EsMatrixMarket(caso.archivo));
        // Values are dropped and only positions count: 0.5, -2, 1e3 and 7 all become coefficient
        // 1, and the symmetric entry "2 1 0" still puts x1 in f2 and its mirror x2 in f1. Output
        // follows row and column order whatever the order of entries, a repeated "3 2" gives one
        // line, and the empty row 2 gets no f2 block.
        EXPECT_EQ(SistemaDeMatrixMarket(caso.archivo), caso.texto);
    }
    EXPECT_FALSE(EsMatrixMarket("f1\r\n1 x1\r\n"));
}

TEST(MatrixMarket, ErrorsNameTheLine)
{
    struct Caso {
        std::string archivo;
        // Expected text is in Windows-1252 bytes. Some literals are split after \xED because a hex
        // escape swallows every hex digit that follows, and the next letter "a" is one.
        std::string mensaje;
    };
    // clang-format off
    const std::vector<Caso> casos = {
        {"%%MatrixMarket matrix array real general\n2 2\n",
         "Matrix Market, l\xEDnea 1: se esperaba \"%%MatrixMarket matrix coordinate\" con el tipo y la simetr\xED" "a."},
        {"%%MatrixMarket matrix coordinate complex general\n1 1 1\n1 1 1 0\n",
         "Matrix Market, l\xEDnea 1: el tipo \"complex\" no se lee (s\xF3lo pattern, real o integer)."},
        {"%%MatrixMarket matrix coordinate real hermitian\n",
         "Matrix Market, l\xEDnea 1: la simetr\xED" "a \"hermitian\" no se lee (s\xF3lo general o symmetric)."},
        {"%%MatrixMarket matrix coordinate real general\n% solo comentarios\n",
         "Matrix Market, l\xEDnea 3: falta la l\xEDnea de filas, columnas y entradas."},
        {"%%MatrixMarket matrix coordinate real general\n2 2\n",
         "Matrix Market, l\xEDnea 2: se esperaban tres enteros: filas, columnas y entradas."},
        {"%%MatrixMarket matrix coordinate real general\n2 2 2\n1 1 1\n2 x 1\n",
         "Matrix Market, l\xEDnea 4: se esperaban la fila, la columna y el valor."},
        {"%%MatrixMarket matrix coordinate pattern general\n2 2 1\n1 1 1\n",
         "Matrix Market, l\xEDnea 3: se esperaban la fila y la columna."},
        {"%%MatrixMarket matrix coordinate pattern general\n2 2 1\n3 1\n",
         "Matrix Market, l\xEDnea 3: fila o columna fuera de la matriz."},
        {"%%MatrixMarket matrix coordinate pattern general\n2 2 3\n1 1\n2 2\n",
         "Matrix Market, l\xEDnea 4: faltan entradas (se esperaban 3)."},
        {"%%MatrixMarket matrix coordinate real symmetric\n3 23 1\n2 12 2e2\n",
         "Matrix Market, l\xEDnea 2: una matriz sim\xE9trica ha de ser cuadrada."},
        {"%%MatrixMarket matrix coordinate pattern general\n2 2 1\n1 1\n% fin\n\n2 2\n",
         "Matrix Market, l\xEDnea 6: sobran entradas (el encabezado dice 1)."},
    };
    // clang-format on
    for (const Caso& caso : casos) {
        // These cases have no name, so the input itself identifies a failing one.
        SCOPED_TRACE(caso.archivo);
        try {
            SistemaDeMatrixMarket(caso.archivo);
            // Reached only when nothing was thrown; it records the failure without stopping, so
            // the other cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EMatrixMarket& error) {
            EXPECT_EQ(error.what(), caso.mensaje);
        }
    }
}

TEST(MatrixMarket, TheLoaderReadsItAndAnErrorTouchesNothing)
{
    // The same matrix and lists serve both loads below, so the second also shows that they remain
    // usable after the failed one.
    TMatriz matriz;
    TListaNombres variables;
    TListaNombres funciones;
    std::string mensaje;
    const auto mostrar = [&](const std::string& m) { mensaje = m; };
    EXPECT_TRUE(LeerSistemaEnMemoria("%%MatrixMarket matrix coordinate pattern general\n2 2 1\n3 1\n", matriz,
                                     variables, funciones, mostrar));
    // The loader passes on the converter's message with "Error. " in front.
    EXPECT_EQ(mensaje, "Error. Matrix Market, l\xEDnea 3: fila o columna fuera de la matriz.");
    EXPECT_EQ(matriz.NumFilas(), 0);
    EXPECT_EQ(variables.Count(), 0);

    ASSERT_FALSE(LeerSistemaEnMemoria("%%MatrixMarket matrix coordinate pattern general\n2 3 3\n2 3\n1 2\n2 1\n",
                                      matriz, variables, funciones, mostrar));
    // Fatal, because Fila(1) is read next and needs a second row.
    ASSERT_EQ(matriz.NumFilas(), 2);
    EXPECT_EQ(funciones[matriz.Fila(1).Id()], "f2");
    ASSERT_EQ(matriz.Fila(1).Count(), 2);
    // As in a system text, the name is all that follows the number.
    EXPECT_EQ(variables[matriz.Fila(1).Leer(0).Clave], " x1");
    EXPECT_EQ(variables[matriz.Fila(1).Leer(1).Clave], " x3");
    // A pattern entry has no value of its own; the loaded element gets 1.
    EXPECT_EQ(matriz.Fila(1).Leer(1).Valor, 1);
}

// Every row is a function, an empty one without variables; a column that no
// entry uses cannot be a variable, and the loader says so.
TEST(MatrixMarket, EmptyRowsAreFunctionsAndEmptyColumnsAreSaid)
{
    TMatriz matriz;
    TListaNombres variables;
    TListaNombres funciones;
    // All messages are kept, so the comparison below fails on an extra one as well as on a missing
    // one.
    std::vector<std::string> mensajes;
    // The unused column is only a notice: a message arrives, yet the load returns false, that is,
    // success.
    ASSERT_FALSE(LeerSistemaEnMemoria("%%MatrixMarket matrix coordinate pattern general\n3 3 2\n2 1\n1 2\n", matriz,
                                      variables, funciones, [&](const std::string& m) { mensajes.push_back(m); }));
    EXPECT_EQ(mensajes, std::vector<std::string>{
                            "Columnas sin entradas, que ninguna funci\xF3n usa y el sistema no incluye: x3."});
    ASSERT_EQ(matriz.NumFilas(), 3);
    // Two columns although the size line declares three, because x3 has no entry.
    EXPECT_EQ(matriz.NumColumnas(), 2);
    EXPECT_EQ(funciones[matriz.Fila(2).Id()], "f3");
    EXPECT_EQ(matriz.Fila(2).Count(), 0);
    EXPECT_EQ(variables[matriz.Fila(0).Leer(0).Clave], " x2");
}

using Estructura = std::map<std::string, std::set<std::string>>;

// Keyed by names rather than ids and keys, so two loads that number them differently can still
// compare equal. A row without elements never reaches the insertion and is therefore absent from
// the map.
Estructura EstructuraDe(const TMatriz& m, const TListaNombres& variables, const TListaNombres& funciones)
{
    Estructura e;
    for (std::int32_t i = 0; i < m.NumFilas(); ++i)
        for (const TElemento& x : m.Fila(i).Elementos()) e[funciones[m.Fila(i).Id()]].insert(variables[x.Clave]);
    return e;
}

// The number in a name "f12" or " x7".
std::string Numero(const std::string& nombre) { return nombre.substr(nombre.find_last_not_of("0123456789") + 1); }

TEST(MatrixMarket, RealModelsAsMtxGiveTheSameIncidence)
{
    ProbarSistemasReales([](const SistemaReal& s, TMatriz&) {
        const std::string texto = LeerArchivo((CarpetaDatosReales() / s.archivo).string());
        TMatriz matriz;
        TListaNombres variables;
        TListaNombres funciones;
        // Inside the lambda a fatal assertion leaves only this call, not the enclosing test.
        ASSERT_FALSE(LeerSistemaEnMemoria(texto, matriz, variables, funciones, [](const std::string&) {}));
        const Estructura esperada = EstructuraDe(matriz, variables, funciones);

        std::string mtx = "%%MatrixMarket matrix coordinate pattern general\n% " + s.archivo + "\n";
        // Entries are gathered apart because the size line must precede them and its totals are
        // known only after the loop.
        std::string entradas;
        std::int64_t cuantas = 0;
        long filas = 0;
        long columnas = 0;
        // The map sorts names as strings, so f10 comes before f2 and the entries may be out of
        // numeric order.
        for (const auto& [funcion, vars] : esperada) {
            // The size is the highest number, not the count of names: with f1 and f3 alone it must
            // be 3, or entry row 3 would be out of range.
            filas = std::max(filas, std::stol(Numero(funcion)));
            for (const std::string& variable : vars) {
                columnas = std::max(columnas, std::stol(Numero(variable)));
                entradas += Numero(funcion) + " " + Numero(variable) + "\n";
                ++cuantas;
            }
        }
        mtx += std::to_string(filas) + " " + std::to_string(columnas) + " " + std::to_string(cuantas) + "\n" + entradas;

        TMatriz desdeMtx;
        TListaNombres variablesMtx;
        TListaNombres funcionesMtx;
        ASSERT_FALSE(LeerSistemaEnMemoria(mtx, desdeMtx, variablesMtx, funcionesMtx, [](const std::string&) {}));
        // Rows added by gaps in the numbering hold no elements, so they do not disturb this
        // comparison.
        EXPECT_EQ(EstructuraDe(desdeMtx, variablesMtx, funcionesMtx), esperada);
    });
}

} // namespace
} // namespace kiv
