// The structural diagnosis: hand-made systems with known parts, the parts
// against their definition (and against a second matching) on seeded random
// systems, and real models changed in known ways.
#include "analysis/DiagnosticoEstructural.h"

#include "tests/DatosReales.h"
#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace kiv {
namespace {

using namespace prueba;
using Numeros = std::vector<std::int32_t>;

struct CasoConocido {
    const char* nombre;
    std::vector<FilaDePrueba> filas;
    std::int32_t rango;
    TParteEstructural sobre;
    TParteEstructural sub;
    TParteEstructural cuadrada;
};

TEST(DiagnosticoEstructural, SystemsWithKnownParts)
{
    // clang-format off
    const std::vector<CasoConocido> casos = {
        {"regular", {{1, {a, b}}, {2, {b}}}, 2, {}, {}, {{1, 2}, {a, b}}},
        {"sobredeterminado", {{1, {a}}, {2, {a}}, {3, {a, b}}}, 2, {{1, 2}, {a}}, {}, {{3}, {b}}},
        {"subdeterminado", {{1, {a, b, c}}, {2, {c}}}, 2, {}, {{1}, {a, b}}, {{2}, {c}}},
        {"singular cuadrado", {{1, {a}}, {2, {a}}, {3, {b, c}}}, 2, {{1, 2}, {a}}, {{3}, {b, c}}, {}},
        // A function without variables can be solved for nothing.
        {"funcion vacia", {{1, {}}, {2, {a}}}, 1, {{1}, {}}, {}, {{2}, {a}}},
        // The square part may use over-determined variables.
        {"cuadrada sobre sobredeterminada", {{1, {a}}, {2, {a}}, {3, {a, b}}, {4, {b, c}}}, 3,
         {{1, 2}, {a}}, {}, {{3, 4}, {b, c}}},
        {"vacio", {}, 0, {}, {}, {}},
    };
    // clang-format on
    for (const CasoConocido& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const TDiagnostico d = DiagnosticarEstructura(Matriz(caso.filas));
        EXPECT_EQ(d.rango, caso.rango);
        EXPECT_EQ(d.sobredeterminada, caso.sobre);
        EXPECT_EQ(d.subdeterminada, caso.sub);
        EXPECT_EQ(d.cuadrada, caso.cuadrada);
        EXPECT_EQ(d.Regular(), caso.sobre.Vacia() && caso.sub.Vacia());
    }
}

std::set<std::int32_t> Conjunto(const Numeros& v) { return {v.begin(), v.end()}; }

// What the decomposition must be: over-determined functions use only their
// part's variables and outnumber them; square functions use no
// under-determined variable and match their variables one to one;
// under-determined variables outnumber their functions; the rank counts one
// function per over-determined variable, square function and
// under-determined function.
void VerificarDefinicion(const TMatriz& matriz, const TDiagnostico& d)
{
    const auto sobre = Conjunto(d.sobredeterminada.variables);
    const auto sub = Conjunto(d.subdeterminada.variables);
    const auto funcionesSobre = Conjunto(d.sobredeterminada.funciones);
    const auto funcionesCuadradas = Conjunto(d.cuadrada.funciones);
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) {
        const TFila& fila = matriz.Fila(i);
        for (const TElemento& e : fila.Elementos()) {
            if (funcionesSobre.contains(fila.Id())) {
                EXPECT_TRUE(sobre.contains(e.Clave)) << "funcion " << fila.Id();
            }
            if (funcionesCuadradas.contains(fila.Id())) {
                EXPECT_FALSE(sub.contains(e.Clave)) << "funcion " << fila.Id();
            }
        }
    }
    if (!d.sobredeterminada.Vacia()) {
        EXPECT_GT(d.sobredeterminada.funciones.size(), sobre.size());
    }
    if (!d.subdeterminada.Vacia()) {
        EXPECT_GT(sub.size(), d.subdeterminada.funciones.size());
    }
    EXPECT_EQ(d.cuadrada.funciones.size(), d.cuadrada.variables.size());
    EXPECT_EQ(static_cast<std::size_t>(d.rango),
              sobre.size() + d.cuadrada.funciones.size() + d.subdeterminada.funciones.size());
    EXPECT_EQ(d.funciones, matriz.NumFilas());
    EXPECT_EQ(d.variables, matriz.NumColumnas());
}

TEST(DiagnosticoEstructural, PartsByTheirDefinitionAndForAnotherMatching)
{
    std::mt19937 azar(11);
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(k);
        const int funciones = 1 + static_cast<int>(azar() % 14);
        const int variables = 1 + static_cast<int>(azar() % 14);
        std::vector<FilaDePrueba> filas;
        for (int f = 0; f < funciones; ++f) {
            std::set<std::int32_t> claves;
            const int largo = static_cast<int>(azar() % 4);
            for (int j = 0; j < largo; ++j) claves.insert(static_cast<std::int32_t>(azar() % variables));
            filas.push_back({f, {claves.begin(), claves.end()}});
        }
        const TMatriz matriz = Matriz(filas);
        const TDiagnostico d = DiagnosticarEstructura(matriz);
        VerificarDefinicion(matriz, d);

        // Rows in another order give the matching search other choices, so
        // (most of the time) another maximum matching: the same parts.
        std::shuffle(filas.begin(), filas.end(), azar);
        const TDiagnostico otro = DiagnosticarEstructura(Matriz(filas));
        EXPECT_EQ(otro.rango, d.rango);
        EXPECT_EQ(otro.sobredeterminada, d.sobredeterminada);
        EXPECT_EQ(otro.subdeterminada, d.subdeterminada);
        EXPECT_EQ(otro.cuadrada, d.cuadrada);
    }
}

// A copy of the row at `posicion` under a new Id.
TFila Copia(const TMatriz& m, std::int32_t posicion, std::int32_t id)
{
    TFila copia(id);
    for (const TElemento& e : m.Fila(posicion).Elementos()) copia.Agregar(e);
    return copia;
}

TEST(DiagnosticoEstructural, RealModelsChangedInKnownWays)
{
    ProbarSistemasReales([](const SistemaReal&, TMatriz& original) {
        const TDiagnostico d = DiagnosticarEstructura(original);
        ASSERT_TRUE(d.Regular());
        ASSERT_EQ(d.rango, original.NumFilas());
        std::int32_t idNuevo = 0;
        for (std::int32_t i = 0; i < original.NumFilas(); ++i) idNuevo = std::max(idNuevo, original.Fila(i).Id() + 1);
        const std::int32_t medio = original.NumFilas() / 2;

        TMatriz duplicada;
        duplicada.Copiar(original);
        duplicada.AgregarFila(Copia(original, medio, idNuevo));
        const TDiagnostico conDuplicada = DiagnosticarEstructura(duplicada);
        EXPECT_EQ(conDuplicada.rango, d.rango);
        EXPECT_EQ(conDuplicada.sobredeterminada.funciones.size(), conDuplicada.sobredeterminada.variables.size() + 1);
        EXPECT_TRUE(conDuplicada.subdeterminada.Vacia());

        TMatriz sinUna;
        sinUna.Copiar(original);
        sinUna.QuitarFila(original.Fila(medio).Id());
        const TDiagnostico sinEcuacion = DiagnosticarEstructura(sinUna);
        // The other equations keep their variables; those of the dropped
        // one that no other holds leave with it.
        EXPECT_EQ(sinEcuacion.rango, d.rango - 1);
        EXPECT_EQ(sinEcuacion.GradosDeLibertad(), sinUna.NumColumnas() - d.rango + 1);
        EXPECT_EQ(static_cast<std::int32_t>(sinEcuacion.subdeterminada.variables.size() -
                                            sinEcuacion.subdeterminada.funciones.size()),
                  sinEcuacion.GradosDeLibertad());
        EXPECT_TRUE(sinEcuacion.sobredeterminada.Vacia());

        // One equation replaced by a copy of another: when the copied one
        // holds a single variable, the two cannot both be solved for it, so
        // there is one function too many here and one too few there. Any
        // other copy either keeps the rank or does just that.
        std::int32_t fuente = 0;
        for (std::int32_t i = 0; i < original.NumFilas(); ++i) {
            if (i != medio && original.Fila(i).Count() == 1) {
                fuente = i;
                break;
            }
        }
        const bool unitaria = original.Fila(fuente).Count() == 1 && fuente != medio;
        TMatriz reemplazada;
        reemplazada.Copiar(original);
        reemplazada.QuitarFila(original.Fila(medio).Id());
        reemplazada.AgregarFila(Copia(original, fuente, idNuevo));
        const TDiagnostico conCopia = DiagnosticarEstructura(reemplazada);
        if (reemplazada.NumColumnas() == original.NumColumnas() && (unitaria || conCopia.rango < d.rango)) {
            EXPECT_EQ(conCopia.rango, d.rango - 1);
            EXPECT_EQ(conCopia.sobredeterminada.funciones.size(), conCopia.sobredeterminada.variables.size() + 1);
            EXPECT_EQ(conCopia.subdeterminada.variables.size(), conCopia.subdeterminada.funciones.size() + 1);
        } else if (reemplazada.NumColumnas() == original.NumColumnas()) {
            EXPECT_EQ(conCopia.rango, d.rango);
            EXPECT_TRUE(conCopia.Regular());
        }
        VerificarDefinicion(reemplazada, conCopia);
    });
}

} // namespace
} // namespace kiv
