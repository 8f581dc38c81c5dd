// The heuristic selection with kept rankings against the one that rebuilds
// them for every choice, on seeded random subsystems, both variants; also
// with low thresholds of dense variables, so that whole buckets move.
#include "ordering/SeleccionRapida.h"
#include "ordering/SeleccionHeuristica.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

// One run's inputs and everything it writes.
struct Corrida {
    TMatriz subsistema;
    TMatriz trabajo;
    TMatriz unitarias;
    TMatriz heuristicas;
    TListaNombres funciones;
    TListaNombres variables;
    std::int32_t contador = 4; // carried over from earlier subsystems
    TFila decision{-2};
    TResultado resultado = kExito;

    std::string Texto() const
    {
        std::string t = "resultado " + std::to_string(resultado) + " contador " + std::to_string(contador);
        for (const TMatriz* m : {&subsistema, &trabajo, &unitarias, &heuristicas}) t += "\n" + prueba::Texto(*m);
        t += "\ndecision:";
        for (const TElemento& e : decision.Elementos()) t += " " + std::to_string(e.Clave);
        for (const TListaNombres* l : {&funciones, &variables}) {
            t += "\n";
            for (std::int32_t i = 0; i < l->Count(); ++i) t += (*l)[i] + " ";
        }
        return t;
    }
};

// Functions over variables with file values 0 to 10; shapes from sparse
// chains to dense, square or with fewer functions, so that units,
// verifications, iterations and decision variables all occur.
void SistemaAlAzar(std::mt19937& azar, Corrida& c)
{
    auto alAzar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int variables = alAzar(1, 10);
    const int funciones = std::max(1, variables - alAzar(0, 2));
    const int densidad = alAzar(1, 5);
    const bool conDiagonal = alAzar(0, 2) > 0; // without it some systems are dependent
    for (int v = 0; v < variables; ++v) c.variables.Agregar("x" + std::to_string(v));
    for (int f = 0; f < funciones; ++f) c.funciones.Agregar("f" + std::to_string(f));
    std::vector<int> ids(static_cast<std::size_t>(funciones));
    for (int f = 0; f < funciones; ++f) ids[static_cast<std::size_t>(f)] = f;
    std::shuffle(ids.begin(), ids.end(), azar);
    for (const int f : ids) {
        TFila fila(f);
        for (int v = 0; v < variables; ++v)
            if (alAzar(0, densidad) == 0 || (conDiagonal && v == f % variables))
                fila.Agregar({v, alAzar(0, 3) == 0 ? alAzar(0, 10) : 1});
        std::vector<TElemento> entradas(fila.Elementos().begin(), fila.Elementos().end());
        std::shuffle(entradas.begin(), entradas.end(), azar);
        if (entradas.empty()) entradas.push_back({alAzar(0, variables - 1), 1});
        TFila mezclada(f);
        for (const TElemento& e : entradas) mezclada.Agregar(e);
        c.subsistema.AgregarFila(mezclada);
    }
}

void Correr(Corrida& c, bool iteracion, bool referencia, Interrupcion* interrupcion = nullptr)
{
    c.trabajo.Copiar(c.subsistema);
    c.resultado = referencia ? AsignarFilasUnitariasReferencia(c.trabajo, c.unitarias, interrupcion)
                             : AsignarFilasUnitarias(c.trabajo, c.unitarias, interrupcion);
    if (c.resultado != kExito) return;
    const ParametrosSeleccion seleccion{iteracion,  c.trabajo,  c.heuristicas, c.funciones, c.variables,
                                        c.contador, c.decision, c.subsistema,  interrupcion};
    c.resultado = referencia ? SeleccionHeuristicaReferencia(seleccion) : SeleccionHeuristica(seleccion);
}

// The kept rankings with every variable held by more than `umbral`
// functions taken as dense, so that small systems move whole buckets.
void CorrerConDensas(Corrida& c, bool iteracion, std::int32_t umbral)
{
    c.trabajo.Copiar(c.subsistema);
    c.resultado = AsignarFilasUnitarias(c.trabajo, c.unitarias);
    if (c.resultado != kExito) return;
    c.resultado = SeleccionRapida({iteracion, c.trabajo, c.heuristicas, c.funciones, c.variables, c.contador,
                                   c.decision, c.subsistema},
                                  umbral)
                      .Seleccionar();
}

void Comparar(bool iteracion, unsigned semilla)
{
    std::mt19937 azar(semilla);
    int conVerificacion = 0, conDecision = 0, fallidas = 0;
    for (int caso = 0; caso < 2500; ++caso) {
        const auto estado = azar;
        Corrida rapida, referencia;
        SistemaAlAzar(azar, rapida);
        auto otra = estado;
        SistemaAlAzar(otra, referencia);
        Correr(rapida, iteracion, false);
        Correr(referencia, iteracion, true);
        ASSERT_EQ(rapida.Texto(), referencia.Texto()) << "case " << caso;
        for (const std::int32_t umbral : {1, 2}) {
            Corrida densas;
            auto igual = estado;
            SistemaAlAzar(igual, densas);
            CorrerConDensas(densas, iteracion, umbral);
            ASSERT_EQ(densas.Texto(), referencia.Texto()) << "case " << caso << " threshold " << umbral;
        }
        // Polled and counted, both give the same; a completed run counts
        // every function it took off.
        for (const bool literal : {false, true}) {
            Corrida sondeada;
            auto igual = estado;
            SistemaAlAzar(igual, sondeada);
            const std::int32_t funciones = sondeada.subsistema.NumFilas();
            Interrupcion enlace;
            Correr(sondeada, iteracion, literal, &enlace);
            ASSERT_EQ(sondeada.Texto(), referencia.Texto()) << "case " << caso;
            if (sondeada.resultado == kExito) {
                ASSERT_EQ(enlace.Ordenadas(), funciones) << "case " << caso;
            }
        }
        conVerificacion += referencia.contador > 4;
        conDecision += referencia.decision.Count() > 0;
        fallidas += referencia.resultado != kExito;
    }
    // Every kind of outcome was compared.
    EXPECT_GT(conVerificacion, 100);
    EXPECT_GT(conDecision, 100);
    EXPECT_GT(fallidas, 100);
}

TEST(SeleccionRapida, IterationVariantWritesWhatTheRebuiltRankingsWrite) { Comparar(true, 4401); }

// A stop asked for ends both selections at their next poll.
TEST(SeleccionRapida, AStopAskedForEndsTheSelection)
{
    for (const bool literal : {false, true}) {
        Corrida c;
        for (int v = 0; v < 3; ++v) c.variables.Agregar("x" + std::to_string(v));
        for (int f = 0; f < 3; ++f) {
            c.funciones.Agregar("f" + std::to_string(f));
            TFila fila(f);
            for (int v = 0; v < 3; ++v) fila.Agregar({v, 1});
            c.subsistema.AgregarFila(fila);
        }
        Interrupcion enlace;
        enlace.Pedir();
        EXPECT_THROW(Correr(c, true, literal, &enlace), EOrdenacionCancelada) << literal;
        EXPECT_EQ(enlace.Ordenadas(), 0);
    }
}
TEST(SeleccionRapida, SubsystemVariantWritesWhatTheRebuiltRankingsWrite) { Comparar(false, 4402); }

// Scaled-down hostile shapes, where rows are long or one variable is in
// every function: both selections write the same, both variants.
struct Forma {
    const char* nombre;
    int funciones;
    // The variables of function f, as (variable, file value).
    std::vector<TElemento> (*usos)(int f, int funciones);
};

void Construir(const Forma& forma, Corrida& c)
{
    int variables = 0;
    for (int f = 0; f < forma.funciones; ++f) {
        c.funciones.Agregar("f" + std::to_string(f));
        TFila fila(f);
        for (const TElemento& e : forma.usos(f, forma.funciones)) {
            fila.Agregar(e);
            variables = std::max(variables, e.Clave + 1);
        }
        c.subsistema.AgregarFila(fila);
    }
    for (int v = 0; v < variables; ++v) c.variables.Agregar("x" + std::to_string(v));
}

class FormaHostil : public ::testing::TestWithParam<Forma> {};

TEST_P(FormaHostil, BothSelectionsWriteTheSame)
{
    for (const bool iteracion : {true, false}) {
        Corrida rapida, referencia, densas;
        Construir(GetParam(), rapida);
        Construir(GetParam(), referencia);
        Construir(GetParam(), densas);
        Correr(rapida, iteracion, false);
        Correr(referencia, iteracion, true);
        CorrerConDensas(densas, iteracion, 2);
        EXPECT_EQ(rapida.Texto(), referencia.Texto()) << iteracion;
        EXPECT_EQ(densas.Texto(), referencia.Texto()) << iteracion;
        EXPECT_EQ(referencia.resultado, kExito);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formas, FormaHostil,
    ::testing::Values(
        // One function holding many variables, values falling and rising.
        Forma{"long_row", 1, [](int, int) {
            std::vector<TElemento> usos;
            for (int v = 0; v < 600; ++v) usos.push_back({v, (v * 7) % 11});
            return usos;
        }},
        // x (key 0) in every function, beside one variable of its own.
        Forma{"dense_variable", 150, [](int f, int) { return std::vector<TElemento>{{0, 1}, {f + 1, f % 3}}; }},
        // Two dense variables and rows of two lengths.
        Forma{"two_dense_variables", 120, [](int f, int) {
            std::vector<TElemento> usos{{0, 1}, {1, 2}, {f + 2, f % 5}};
            if (f % 2 == 0) usos.push_back({f + 3, 1});
            return usos;
        }},
        // Each function using the next five around a ring: no unit row, so
        // verifications and iterations.
        Forma{"band_ring", 40, [](int f, int n) {
            std::vector<TElemento> usos;
            for (int j = 0; j < 5; ++j) usos.push_back({(f + j) % n, (f + j) % 4});
            return usos;
        }},
        // A long ring of three: every function starts in one bucket, which
        // its rows leave and enter again many times, so that the bucket's
        // heaps are rebuilt without the rows that left.
        Forma{"long_ring", 400, [](int f, int n) {
            std::vector<TElemento> usos;
            for (int j = 0; j < 3; ++j) usos.push_back({(f * 7 + j) % n, (f + j) % 3});
            return usos;
        }},
        // Every variable in three functions spread over the system: many
        // rows share each bucket while others leave and enter it, so that
        // the heaps are rebuilt with rows still in them.
        Forma{"spread_triples", 300, [](int f, int n) {
            return std::vector<TElemento>{{f, f % 4}, {(f * 37 + 11) % n, 1}, {(f * 101 + 53) % n, (f / 3) % 5}};
        }}),
    [](const ::testing::TestParamInfo<Forma>& caso) { return std::string(caso.param.nombre); });
// clang-format on

} // namespace
} // namespace kiv
