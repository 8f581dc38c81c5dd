#include "analysis/Adyacencia.h"
#include "analysis/AdyacenciaBloques.h"
#include "analysis/Incidencia.h"
#include "core/Excepciones.h"

#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

// One row per block: Id = the block's Id, keys as given.
TMatriz Bloques(const std::vector<FilaDePrueba>& bloques) { return Matriz(bloques); }

TEST(MatrizAdyacencia, ThreeBlocksPointedToInTheOrderOfTheirFunctions)
{
    // Blocks 0, 1, 2 own x, y, z and the functions 0, 1, 2; the rows stand
    // with block 2's function first.
    const TMatriz subsistema = Matriz({{2, {z, x}}, {1, {y, x}}, {0, {x}}});
    const TMatriz variables = Bloques({{0, {x}}, {1, {y}}, {2, {z}}});
    const TMatriz funciones = Bloques({{0, {0}}, {1, {1}}, {2, {2}}});
    TMatriz adyacencia;

    MatrizAdyacencia(subsistema, variables, funciones, adyacencia);

    ASSERT_EQ(Ids(adyacencia), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Entradas(adyacencia.Fila(0)), (std::vector<TElemento>{{2, 1}, {1, 1}}));
    EXPECT_EQ(Entradas(adyacencia.Columnas()), (std::vector<TElemento>{{2, 1}, {1, 1}}));
}

TEST(MatrizAdyacencia, NoSelfOrRepeatedEdgesAndCountsPerTarget)
{
    // Block 10: f0(a). Block 11: f1(a, b), f2(b, c). Block 12: f3(a, d),
    // f4(c, d), f5(a, d). Block Ids differ from positions on purpose.
    const TMatriz subsistema = Matriz({{0, {a}}, {1, {a, b}}, {2, {b, c}}, {3, {a, d}}, {4, {c, d}}, {5, {a, d}}});
    const TMatriz variables = Bloques({{10, {a}}, {11, {b, c}}, {12, {d}}});
    const TMatriz funciones = Bloques({{10, {0}}, {11, {1, 2}}, {12, {3, 4, 5}}});
    TMatriz adyacencia;

    MatrizAdyacencia(subsistema, variables, funciones, adyacencia);

    // f1 uses b of its own block 11: no self edge; f3 and f5 give one edge.
    ASSERT_EQ(Ids(adyacencia), (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(Entradas(adyacencia.Fila(0)), (std::vector<TElemento>{{11, 1}, {12, 1}}));
    EXPECT_EQ(Entradas(adyacencia.Fila(1)), (std::vector<TElemento>{{12, 1}}));
    EXPECT_EQ(Entradas(adyacencia.Columnas()), (std::vector<TElemento>{{11, 1}, {12, 2}}));
}

TEST(MatrizAdyacencia, EmptyBlockListGivesNoRows)
{
    const TMatriz subsistema = Matriz({{0, {a}}, {1, {a, b}}});
    TMatriz adyacencia;

    MatrizAdyacencia(subsistema, TMatriz{}, TMatriz{}, adyacencia);

    EXPECT_EQ(adyacencia.NumFilas(), 0);
    EXPECT_EQ(adyacencia.NumColumnas(), 0);
}

TEST(MatrizAdyacencia, VariablesUsedOnlyWithinTheBlockGiveNoRow)
{
    // Block 0's a and b are used only by its own functions; block 1's c is
    // also used by f3, whose only variable is c, so f3 is no edge either.
    const TMatriz subsistema = Matriz({{0, {a, b}}, {1, {a, b}}, {2, {c}}, {3, {c}}});
    const TMatriz variables = Bloques({{0, {a, b}}, {1, {c}}, {2, {}}});
    const TMatriz funciones = Bloques({{0, {0, 1}}, {1, {2}}, {2, {3}}});
    TMatriz adyacencia;

    MatrizAdyacencia(subsistema, variables, funciones, adyacencia);

    EXPECT_EQ(adyacencia.NumFilas(), 0);
}

// The adjacency by its defining steps: for each block, copy the subsystem,
// take the block's columns off the copy, and follow every row that lost
// some but not all of its entries to the first block that lists it.
TMatriz AdyacenciaPorCopias(const TMatriz& subsistema, const TMatriz& variables, const TMatriz& funciones)
{
    TMatriz adyacencia;
    for (std::int32_t i = 0; i < variables.NumFilas(); ++i) {
        TMatriz copia;
        copia.Copiar(subsistema);
        for (const TElemento& v : variables.Fila(i).Elementos()) copia.QuitarColumna(v.Clave);
        TFila aristas(variables.Fila(i).Id());
        for (std::int32_t p = 0; p < copia.NumFilas(); ++p) {
            const TFila& resto = copia.Fila(p);
            if (subsistema.Fila(subsistema.BuscarFila(resto.Id())).Count() == resto.Count()) continue;
            std::int32_t k = 0;
            while (funciones.Fila(k).Buscar(resto.Id()) == -1) ++k;
            const std::int32_t destino = funciones.Fila(k).Id();
            if (k != i && aristas.Buscar(destino) == -1) aristas.Agregar({destino, 1});
        }
        if (aristas.Count() > 0) adyacencia.AgregarFila(aristas);
    }
    return adyacencia;
}

// The same adjacency on the compressed incidence, fed with the blocks' rows
// (both block matrices give each block the same Id): on the subsystem's own
// incidence, or on that of a system that holds the subsystem's rows in the
// reverse order, as a subsystem split off a system holds its rows in an order
// of its own.
void AdyacenciaRapida(const TMatriz& subsistema, const TMatriz& variables, const TMatriz& funciones,
                      TMatriz& adyacencia, bool enSistema = false)
{
    TMatriz sistema;
    std::vector<std::int32_t> enElSistema; // per row of the subsystem
    for (std::int32_t p = subsistema.NumFilas(); p-- > 0;) sistema.AgregarFila(subsistema.Fila(p));
    for (std::int32_t p = 0; p < subsistema.NumFilas(); ++p) enElSistema.push_back(subsistema.NumFilas() - 1 - p);
    const Incidencia incidencia(enSistema ? sistema : subsistema);
    AdyacenciaBloques::Marcas marcas(incidencia);
    std::optional<AdyacenciaBloques> rapida;
    if (enSistema) rapida.emplace(incidencia, enElSistema, marcas);
    else rapida.emplace(incidencia);
    for (std::int32_t k = 0; k < variables.NumFilas(); ++k) {
        std::vector<std::int32_t> fs, vs;
        for (const TElemento& e : funciones.Fila(k).Elementos()) {
            const std::int32_t p = subsistema.BuscarFila(e.Clave);
            if (p != -1) fs.push_back(enSistema ? enElSistema[static_cast<std::size_t>(p)] : p);
        }
        for (const TElemento& e : variables.Fila(k).Elementos()) vs.push_back(e.Clave);
        rapida->AgregarBloque(variables.Fila(k).Id(), fs, vs);
    }
    rapida->Escribir(adyacencia);
}

void EsperarIguales(const TMatriz& obtenida, const TMatriz& esperada, int caso)
{
    ASSERT_EQ(Ids(obtenida), Ids(esperada)) << "case " << caso;
    for (std::int32_t i = 0; i < esperada.NumFilas(); ++i)
        ASSERT_EQ(Entradas(obtenida.Fila(i)), Entradas(esperada.Fila(i))) << "case " << caso;
    ASSERT_EQ(Entradas(obtenida.Columnas()), Entradas(esperada.Columnas())) << "case " << caso;
}

// The step-by-step definition, the block matrices' procedure and the
// compressed one agree; where some function has no block, the two
// procedures raise the same error after the same rows.
TEST(MatrizAdyacencia, AgreesWithTheStepByStepDefinitionOnRandomBlocks)
{
    std::mt19937 azar(20240611);
    for (int caso = 0; caso < 400; ++caso) {
        const auto uniforme = [&](int hasta) { return std::uniform_int_distribution<int>(0, hasta)(azar); };
        const int numFunciones = 1 + uniforme(7);
        const int numVariables = 1 + uniforme(6);
        const int numBloques = 1 + uniforme(4);

        // Functions in a shuffled Id order, each over a random set of variables.
        std::vector<std::int32_t> ids(static_cast<std::size_t>(numFunciones));
        for (int f = 0; f < numFunciones; ++f) ids[static_cast<std::size_t>(f)] = f;
        std::shuffle(ids.begin(), ids.end(), azar);
        std::vector<FilaDePrueba> filas;
        for (const std::int32_t id : ids) {
            FilaDePrueba fila{id, {}};
            for (std::int32_t v = 0; v < numVariables; ++v)
                if (uniforme(2) == 0) fila.claves.push_back(v);
            std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
            filas.push_back(fila);
        }

        // Every function and variable goes to a random block; now and then a
        // function is listed by a second block as well (the first one owns it).
        std::vector<FilaDePrueba> variables, funciones;
        for (int k = 0; k < numBloques; ++k) {
            variables.push_back({7 * k + 3, {}});
            funciones.push_back({7 * k + 3, {}});
        }
        for (std::int32_t v = 0; v < numVariables; ++v)
            variables[static_cast<std::size_t>(uniforme(numBloques - 1))].claves.push_back(v);
        // Now and then a function is left without a block, or a block lists
        // a variable that no function uses.
        const bool sinDueno = uniforme(15) == 0;
        if (uniforme(5) == 0) variables[static_cast<std::size_t>(uniforme(numBloques - 1))].claves.push_back(40);
        for (std::int32_t f = 0; f < numFunciones; ++f) {
            if (sinDueno && f == numFunciones - 1) continue;
            funciones[static_cast<std::size_t>(uniforme(numBloques - 1))].claves.push_back(f);
            if (uniforme(9) == 0) {
                auto& otro = funciones[static_cast<std::size_t>(uniforme(numBloques - 1))].claves;
                if (std::find(otro.begin(), otro.end(), f) == otro.end()) otro.push_back(f);
            }
        }

        const TMatriz subsistema = Matriz(filas);
        const TMatriz bloquesVariables = Matriz(variables);
        const TMatriz bloquesFunciones = Matriz(funciones);
        TMatriz adyacencia, rapida;
        if (sinDueno) {
            const auto error = [](const auto& calcular) {
                try {
                    calcular();
                } catch (const Exception& e) {
                    return std::string(e.what());
                }
                return std::string("sin error");
            };
            const std::string literal =
                error([&] { MatrizAdyacencia(subsistema, bloquesVariables, bloquesFunciones, adyacencia); });
            EXPECT_EQ(error([&] { AdyacenciaRapida(subsistema, bloquesVariables, bloquesFunciones, rapida); }), literal)
                << "case " << caso;
            EsperarIguales(rapida, adyacencia, caso);
            TMatriz enSistema;
            EXPECT_EQ(error([&] { AdyacenciaRapida(subsistema, bloquesVariables, bloquesFunciones, enSistema, true); }),
                      literal)
                << "case " << caso;
            EsperarIguales(enSistema, adyacencia, caso);
            continue;
        }
        MatrizAdyacencia(subsistema, bloquesVariables, bloquesFunciones, adyacencia);
        AdyacenciaRapida(subsistema, bloquesVariables, bloquesFunciones, rapida);
        const TMatriz esperada = AdyacenciaPorCopias(subsistema, bloquesVariables, bloquesFunciones);
        TMatriz enSistema;
        AdyacenciaRapida(subsistema, bloquesVariables, bloquesFunciones, enSistema, true);
        EsperarIguales(enSistema, esperada, caso);

        EsperarIguales(adyacencia, esperada, caso);
        EsperarIguales(rapida, esperada, caso);
    }
}

// One function per block, as an MFX matrix lists them: the one-pass
// adjacency against MatrizAdyacencia with each row of the MFX matrix its
// own block. Keys small and large (a table or a hash finds the blocks);
// now and then a function of the subsystem is in no block, which both
// report once one of its edges needs it.
TEST(AdyacenciaEntreFunciones, AgreesWithOneBlockPerFunctionOnRandomSubsystems)
{
    std::mt19937 azar(770077);
    int sinDueno = 0, conAristas = 0;
    for (int caso = 0; caso < 600; ++caso) {
        const auto uniforme = [&](int hasta) { return std::uniform_int_distribution<int>(0, hasta)(azar); };
        const std::int32_t desplazamiento = uniforme(1) == 0 ? 0 : 1 << 20;
        const int numFunciones = 1 + uniforme(8);
        const int numVariables = 1 + uniforme(9);
        std::vector<std::int32_t> ids(static_cast<std::size_t>(numFunciones));
        for (int f = 0; f < numFunciones; ++f) ids[static_cast<std::size_t>(f)] = desplazamiento + 3 * f;
        std::shuffle(ids.begin(), ids.end(), azar);
        std::vector<FilaDePrueba> filas;
        for (const std::int32_t id : ids) {
            FilaDePrueba fila{id, {}};
            for (std::int32_t v = 0; v < numVariables; ++v)
                if (uniforme(2) == 0) fila.claves.push_back(desplazamiento + v);
            std::shuffle(fila.claves.begin(), fila.claves.end(), azar);
            filas.push_back(fila);
        }
        // The MFX rows: the functions in another order, each with a variable
        // of its own (some variables are computed by none).
        std::vector<std::int32_t> propias(static_cast<std::size_t>(numVariables));
        for (int v = 0; v < numVariables; ++v) propias[static_cast<std::size_t>(v)] = desplazamiento + v;
        std::shuffle(propias.begin(), propias.end(), azar);
        std::shuffle(ids.begin(), ids.end(), azar);
        if (uniforme(7) == 0) ids.pop_back();
        std::vector<FilaDePrueba> mfxFilas, bloquesFilas;
        for (std::size_t i = 0; i < ids.size() && i < propias.size(); ++i) {
            mfxFilas.push_back({ids[i], {propias[i]}});
            bloquesFilas.push_back({ids[i], {ids[i]}});
        }
        if (mfxFilas.empty()) continue;

        const TMatriz subsistema = Matriz(filas);
        const TMatriz mfx = Matriz(mfxFilas);
        const TMatriz bloques = Matriz(bloquesFilas);
        // The subsystem as read at first and the rows added to it since.
        const auto corte = static_cast<std::ptrdiff_t>(uniforme(static_cast<int>(filas.size())));
        const Incidencia leidas(Matriz({filas.begin(), filas.begin() + corte}));
        const TMatriz agregadas = Matriz({filas.begin() + corte, filas.end()});
        TMatriz adyacencia, esperada;
        bool falla = false, fallaEsperada = false;
        try {
            AdyacenciaEntreFunciones(leidas, agregadas, mfx, adyacencia);
        } catch (const EListError&) {
            falla = true;
        }
        try {
            MatrizAdyacencia(subsistema, mfx, bloques, esperada);
        } catch (const EListError&) {
            fallaEsperada = true;
        }
        ASSERT_EQ(falla, fallaEsperada) << "case " << caso;
        sinDueno += falla;
        if (falla) continue;
        conAristas += esperada.NumFilas() > 0;
        ASSERT_EQ(Ids(adyacencia), Ids(esperada)) << "case " << caso;
        for (std::int32_t i = 0; i < esperada.NumFilas(); ++i)
            ASSERT_EQ(Entradas(adyacencia.Fila(i)), Entradas(esperada.Fila(i))) << "case " << caso;
        ASSERT_EQ(Entradas(adyacencia.Columnas()), Entradas(esperada.Columnas())) << "case " << caso;
    }
    EXPECT_GT(sinDueno, 5);
    EXPECT_GT(conAristas, 200);
}

} // namespace
} // namespace kiv
