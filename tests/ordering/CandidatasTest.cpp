#include "ordering/Candidatas.h"

#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

namespace {

using prueba::Entradas;
using prueba::Ids;

// Variable keys and function ids of the fixtures.
enum : std::int32_t { a, b, c, d, p, q, r, s, u, x, y };
enum : std::int32_t { A = 100, B, C, D, E };

struct FilaDeEntrada {
    std::int32_t id;
    std::vector<TElemento> entradas; // Clave = variable, Valor = file value
};

TMatriz Trabajo(const std::vector<FilaDeEntrada>& filas)
{
    TMatriz m;
    for (const FilaDeEntrada& f : filas) {
        TFila fila(f.id);
        for (const TElemento& e : f.entradas) fila.Agregar(e);
        m.AgregarFila(fila);
    }
    return m;
}

TEST(FilaClasificada, SortsByCountAndTiesInReverse)
{
    // Counts: a 2, b 1, c 2, d 1.
    const TMatriz trabajo = Trabajo({{A, {{a, 5}, {b, 6}, {c, 7}, {d, 8}}}, {B, {{a, 0}, {c, 0}}}});

    const TFila ranked = FilaClasificada(trabajo.Fila(0), trabajo);
    EXPECT_EQ(ranked.Id(), A);
    EXPECT_EQ(Entradas(ranked), (std::vector<TElemento>{{d, 1}, {b, 1}, {c, 2}, {a, 2}}));

    // All counts equal: the function's row reversed.
    EXPECT_EQ(Entradas(FilaClasificada(trabajo.Fila(1), trabajo)), (std::vector<TElemento>{{c, 2}, {a, 2}}));
}

// The sorted ranked row against the literal insertion, on seeded random
// matrices: few distinct counts (many ties) and rows short and long.
TEST(FilaClasificada, EqualsTheLiteralInsertion)
{
    std::mt19937 azar(2407);
    for (int caso = 0; caso < 300; ++caso) {
        const int variables = std::uniform_int_distribution<int>(1, 60)(azar);
        const int filas = std::uniform_int_distribution<int>(1, 8)(azar);
        TMatriz trabajo;
        for (int f = 0; f < filas; ++f) {
            TFila fila(f);
            for (int v = 0; v < variables; ++v)
                if (std::uniform_int_distribution<int>(0, 2)(azar) > 0) fila.Agregar({v, 1});
            if (fila.Count() > 0) trabajo.AgregarFila(fila);
        }
        for (std::int32_t i = 0; i < trabajo.NumFilas(); ++i)
            ASSERT_EQ(Entradas(FilaClasificada(trabajo.Fila(i), trabajo)),
                      Entradas(FilaClasificadaReferencia(trabajo.Fila(i), trabajo)))
                << "case " << caso << " row " << i;
    }
}

struct CasoRanking {
    std::string nombre;
    bool iteracion;
    std::int32_t cuenta;
    std::vector<FilaDeEntrada> filas;
    std::vector<std::int32_t> esperado;
};

class OrdenDelRanking : public testing::TestWithParam<CasoRanking> {};

TEST_P(OrdenDelRanking, FollowsTheFixedOrder)
{
    const CasoRanking& caso = GetParam();
    const TMatriz trabajo = Trabajo(caso.filas);
    TMatriz ranking;
    BuscarCandidatas(caso.iteracion, caso.cuenta, trabajo, ranking);
    EXPECT_EQ(Ids(ranking), caso.esperado);
    // The ranking holds ranked rows (counts), not copies of the functions.
    for (std::int32_t i = 0; i < ranking.NumFilas(); ++i) {
        const TFila& fila = trabajo.Fila(trabajo.BuscarFila(ranking.Fila(i).Id()));
        EXPECT_EQ(Entradas(ranking.Fila(i)), Entradas(FilaClasificada(fila, trabajo)));
    }
}

// A (p, r) ranks (1, 3), B (q, s) ranks (1, 2); C and D only hold shared
// variables: r 3, s 2, u 2.
const std::vector<FilaDeEntrada> kA13 = {{A, {{p, 1}, {r, 1}}}};
const std::vector<FilaDeEntrada> kB12 = {{B, {{q, 1}, {s, 1}}}};
const std::vector<FilaDeEntrada> kRelleno13y12 = {{C, {{r, 1}, {s, 1}, {u, 1}}}, {D, {{r, 1}, {u, 1}}}};

std::vector<FilaDeEntrada> Unir(std::initializer_list<std::vector<FilaDeEntrada>> partes)
{
    std::vector<FilaDeEntrada> todas;
    for (const auto& parte : partes) todas.insert(todas.end(), parte.begin(), parte.end());
    return todas;
}

// A (p, r) ranks (1, 2); B (q, r) ranks (1, 2) too; values differ.
std::vector<FilaDeEntrada> IgualesConValores(int valorP, int valorQ)
{
    return {{A, {{p, valorP}, {r, 9}}}, {B, {{q, valorQ}, {r, 9}}}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenDelRanking,
    testing::Values(
        CasoRanking{"MayorCuentaPrimeroOfrecidoAntes_Iteracion", true, 1, Unir({kA13, kB12, kRelleno13y12}), {A, B}},
        CasoRanking{"MayorCuentaPrimeroOfrecidoDespues_Iteracion", true, 1, Unir({kB12, kA13, kRelleno13y12}),
                    {A, B}},
        CasoRanking{"MayorCuentaPrimeroOfrecidoAntes_Subsistemas", false, 1, Unir({kA13, kB12, kRelleno13y12}),
                    {A, B}},
        CasoRanking{"MayorCuentaPrimeroOfrecidoDespues_Subsistemas", false, 1, Unir({kB12, kA13, kRelleno13y12}),
                    {A, B}},
        // B (q, x, y) has three entries of count 1; A (p, r) ranks (1, 3).
        CasoRanking{"DosEntradasAntesQueTres_Iteracion", true, 1,
                    {{B, {{q, 0}, {x, 0}, {y, 0}}}, {A, {{p, 9}, {r, 9}}}, {C, {{r, 1}, {s, 1}}}, {D, {{r, 1}, {s, 1}}}},
                    {A, B}},
        CasoRanking{"DosEntradasAntesQueTres_Subsistemas", false, 1,
                    {{B, {{q, 0}, {x, 0}, {y, 0}}}, {A, {{p, 9}, {r, 9}}}, {C, {{r, 1}, {s, 1}}}, {D, {{r, 1}, {s, 1}}}},
                    {A, B}},
        // Subsystem variant: values play no part, offer order stays.
        CasoRanking{"IgualesEnSubsistemasMantienenOrden", false, 1, IgualesConValores(5, 0), {A, B}},
        // Iteration variant, target 1: smaller chosen value first...
        CasoRanking{"IgualesEnIteracionMenorValorPrimero", true, 1, IgualesConValores(5, 0), {B, A}},
        CasoRanking{"IgualesEnIteracionMenorValorYaPrimero", true, 1, IgualesConValores(0, 5), {A, B}},
        // ...and on equal values the row offered later first.
        CasoRanking{"IgualesEnIteracionMismoValorElPosteriorPrimero", true, 1, IgualesConValores(3, 3), {B, A}},
        // Target 2 in the iteration variant: offer order, whatever the values.
        CasoRanking{"IgualesEnIteracionConCuentaDosMantienenOrden", true, 2,
                    {{A, {{x, 5}, {y, 5}}}, {B, {{x, 0}, {y, 0}}}}, {A, B}},
        CasoRanking{"IgualesEnIteracionConCuentaTresMantienenOrden", true, 3,
                    {{A, {{x, 5}, {y, 5}}}, {B, {{x, 0}, {y, 0}}}, {C, {{x, 1}, {y, 1}}}}, {A, B, C}},
        CasoRanking{"FilaConDosVariablesBuscadasSeOfreceUnaVez", true, 1,
                    {{A, {{p, 1}, {q, 1}, {r, 1}}}, {B, {{r, 1}, {s, 1}}}, {C, {{s, 1}, {r, 2}}}}, {A}},
        CasoRanking{"SinCandidatasRankingVacio", true, 1, {{A, {{x, 1}, {y, 1}}}, {B, {{x, 1}, {y, 1}}}}, {}},
        CasoRanking{"SinCandidatasParaCuentaTres", false, 3, {{A, {{x, 1}, {y, 1}}}, {B, {{x, 1}, {y, 1}}}}, {}}),
    [](const testing::TestParamInfo<CasoRanking>& caso) { return caso.param.nombre; });
// clang-format on

struct CasoSalida {
    std::string nombre;
    std::vector<FilaDeEntrada> filas; // the chosen function is the first
    TElemento esperado;
};

class SalidaElegida : public testing::TestWithParam<CasoSalida> {};

TEST_P(SalidaElegida, IsTheLowestValuedAmongThoseCountedOnce)
{
    const CasoSalida& caso = GetParam();
    const TMatriz trabajo = Trabajo(caso.filas);
    const TFila ranked = FilaClasificada(trabajo.Fila(0), trabajo);
    EXPECT_EQ(ElegirVariableSalida(trabajo, ranked), caso.esperado);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, SalidaElegida,
    testing::Values(
        // Ranked p(1), r(2): the walk stops at r whatever its value.
        CasoSalida{"SegundaConCuentaDosDaLaPrimera", {{A, {{p, 9}, {r, 0}}}, {B, {{r, 0}, {s, 0}}}}, {p, 9}},
        // Ranked q(1), p(1): equal values, q (later in the function) wins.
        CasoSalida{"EmpateDaLaPosteriorEnLaFuncion", {{A, {{p, 3}, {q, 3}}}}, {q, 3}},
        // Ranked r, q, p: the smallest value stands last.
        CasoSalida{"MenorValorAunqueVengaAlFinal", {{A, {{p, 1}, {q, 7}, {r, 3}}}}, {p, 1}},
        // Ranked q(1), p(1), r(2): r's 0 lies beyond the stop.
        CasoSalida{"ParaEnLaPrimeraCuentaMayorQueUno",
                   {{A, {{p, 5}, {q, 4}, {r, 0}}}, {B, {{r, 2}, {s, 2}}}}, {q, 4}}),
    [](const testing::TestParamInfo<CasoSalida>& caso) { return caso.param.nombre; });
// clang-format on

} // namespace
} // namespace kiv
