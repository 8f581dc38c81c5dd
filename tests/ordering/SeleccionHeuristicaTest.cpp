/*
 * Small equation systems, written by hand or drawn at random, are loaded as matrices of name
 * positions and run through the forward assignment of single-variable rows, the backward heuristic
 * selection and the assembly of the final evaluation order. The hand-written cases turn the
 * resulting matrices back into strings such as "f2(y=3)" and compare them with the expected rows.
 * The random cases instead replay the assembled order and check that it can be evaluated. The
 * forward pass and the selection change the working matrix they receive, while the selection also
 * extends the name lists, the counter, the decision row and the subsystem matrix. For that reason
 * the tests copy matrices and note the list sizes before calling them.
 */
#include "ordering/SeleccionHeuristica.h"
#include "ordering/MatrizMFX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv {
namespace {

struct Ecuacion {
    std::string funcion;
    std::vector<std::pair<std::string, int>> variables; // name, file value
};

// Looks the name up and appends it when the search gives a negative position, so a repeated name
// keeps its first position. Loading f1(x,y) and then f2(y,z) gives x, y, z the positions 0, 1, 2.
// These positions serve as row ids and element keys.
std::int32_t Posicion(TListaNombres& lista, const std::string& nombre)
{
    std::int32_t p = lista.Buscar(nombre);
    if (p < 0) {
        lista.Agregar(nombre);
        p = lista.Count() - 1;
    }
    return p;
}

// A loaded subsystem: names in order of first appearance, unsorted lists as
// a load leaves them, and the command's per-run state.
struct Sistema {
    // Shared by everything loaded into one Sistema, so a second load continues the positions
    // instead of restarting at 0. The selection appends its ItVer names here and its Ver names to
    // the variables.
    TListaNombres funciones;
    TListaNombres variables;
    // Kept apart from the working matrix: the selection empties that one as it decides rows, and
    // appends its iteration rows to this one.
    TMatriz subsistema;
    // Index of the latest verification created, so -1 means none yet and the first becomes Ver0.
    // It has to outlive a call for the numbering to go on with the next subsystem.
    std::int32_t contador = -1;
    // Collects the variables left free. Its id is negative, so it cannot be mistaken for a
    // position in the function list.
    TFila decision{-2};

    // Appends to the destination without clearing it or the name lists, so several matrices can be
    // loaded over one set of names.
    void Cargar(const std::vector<Ecuacion>& ecuaciones, TMatriz& destino)
    {
        for (const Ecuacion& ec : ecuaciones) {
            TFila fila(Posicion(funciones, ec.funcion));
            for (const auto& [nombre, valor] : ec.variables) fila.Agregar({Posicion(variables, nombre), valor});
            destino.AgregarFila(fila);
        }
    }

    // Rows as "f(x=1,y=2)", by name.
    std::vector<std::string> Nombrar(const TMatriz& m) const
    {
        // Titles come from the row's id and not from its place in the matrix, so a row keeps its
        // name after others are removed or reordered.
        std::vector<std::string> filas;
        for (std::int32_t i = 0; i < m.NumFilas(); ++i) filas.push_back(Nombrar(m.Fila(i), funciones[m.Fila(i).Id()]));
        return filas;
    }

    std::string Nombrar(const TFila& fila, const std::string& titulo) const
    {
        std::string texto = titulo + "(";
        // A text still ending in "(" has no element yet, which decides whether a comma goes first.
        // A row without elements gives "f()".
        for (const TElemento& e : fila.Elementos())
            texto += (texto.back() == '(' ? "" : ",") + variables[e.Clave] + "=" + std::to_string(e.Valor);
        return texto + ")";
    }

    // Works because new names go to the end of a list: with the count taken before a call as the
    // start, the result is what that call added, in order, and empty if it added nothing.
    std::vector<std::string> Nuevos(const TListaNombres& lista, std::int32_t desde) const
    {
        std::vector<std::string> nombres;
        for (std::int32_t i = desde; i < lista.Count(); ++i) nombres.push_back(lista[i]);
        return nombres;
    }

    // Hands over this object's own lists, counter, decision row and subsystem, so a later call
    // goes on from the state this one leaves. The initializer is positional, and the two matrices
    // share a type, as do the two lists, so a swap within either pair would still compile.
    TResultado Seleccionar(bool iteracion, TMatriz& trabajo, TMatriz& heuristicas)
    {
        return SeleccionHeuristica(
            {iteracion, trabajo, heuristicas, funciones, variables, contador, decision, subsistema});
    }
};

using Filas = std::vector<std::string>;

// --- Forward pass of single-variable functions -----------------------------

struct CasoUnitarias {
    std::string nombre;
    std::vector<Ecuacion> sistema;
    TResultado resultado;
    // Rows in the order they were assigned, each reduced to the variable it computes.
    Filas unitarias;
    // Rows still undecided, without the variables already assigned. This is compared on failure
    // too.
    Filas restante;
};

class FilasUnitarias : public testing::TestWithParam<CasoUnitarias> {};

// In the chain case f1 computes x, which leaves f2 with y alone, and y in turn leaves f3 with z.
// The matrices are also compared when the result is kInconsistente, so the cases fix the partial
// state: after f1 takes x, f2 has nothing left and appears in neither matrix, while f3 has already
// lost x.
TEST_P(FilasUnitarias, AssignsForward)
{
    const CasoUnitarias& caso = GetParam();
    Sistema s;
    TMatriz trabajo;
    s.Cargar(caso.sistema, trabajo);
    TMatriz unitarias;

    EXPECT_EQ(AsignarFilasUnitarias(trabajo, unitarias), caso.resultado);
    EXPECT_EQ(s.Nombrar(unitarias), caso.unitarias);
    EXPECT_EQ(s.Nombrar(trabajo), caso.restante);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, FilasUnitarias,
    testing::Values(
        CasoUnitarias{"CadenaEnUnaPasada",
                      {{"f1", {{"x", 1}}}, {"f2", {{"x", 2}, {"y", 3}}}, {"f3", {{"y", 4}, {"z", 5}}}},
                      kExito,
                      {"f1(x=1)", "f2(y=3)", "f3(z=5)"},
                      {}},
        // f1 becomes single only after f2, which stands behind it: a second pass.
        CasoUnitarias{"SegundaPasadaParaLaFilaAnterior",
                      {{"f1", {{"x", 1}, {"y", 2}}}, {"f2", {{"y", 3}}}, {"f3", {{"u", 1}, {"v", 1}}},
                       {"f4", {{"u", 1}, {"v", 1}}}},
                      kExito,
                      {"f2(y=3)", "f1(x=1)"},
                      {"f3(u=1,v=1)", "f4(u=1,v=1)"}},
        CasoUnitarias{"DosFuncionesSoloConX", {{"f1", {{"x", 1}}}, {"f2", {{"x", 1}}}}, kInconsistente,
                      {"f1(x=1)"}, {}},
        // As many functions as variables, but f1 takes x from f2.
        CasoUnitarias{"F2SeQuedaSinVariable",
                      {{"f1", {{"x", 1}}}, {"f2", {{"x", 1}}}, {"f3", {{"x", 1}, {"y", 1}, {"z", 1}}}},
                      kInconsistente,
                      {"f1(x=1)"},
                      {"f3(y=1,z=1)"}}),
    [](const testing::TestParamInfo<CasoUnitarias>& caso) { return caso.param.nombre; });
// clang-format on

TEST(SeleccionHeuristica, AfterAWholeChainAddsNothing)
{
    Sistema s;
    TMatriz trabajo;
    s.Cargar({{"f1", {{"x", 1}}}, {"f2", {{"x", 2}, {"y", 3}}}, {"f3", {{"y", 4}, {"z", 5}}}}, trabajo);
    // Must come before the forward pass, which empties the working matrix here. The copy keeps the
    // three full rows that are counted below.
    s.subsistema.Copiar(trabajo);
    TMatriz unitarias;
    TMatriz heuristicas;
    ASSERT_EQ(AsignarFilasUnitarias(trabajo, unitarias), kExito);

    // The working matrix has no rows left, so the selection has to succeed without creating a
    // name, a row or a decision variable.
    EXPECT_EQ(s.Seleccionar(true, trabajo, heuristicas), kExito);
    EXPECT_EQ(heuristicas.NumFilas(), 0);
    EXPECT_EQ(s.contador, -1);
    EXPECT_EQ(s.funciones.Count(), 3);
    EXPECT_EQ(s.variables.Count(), 3);
    EXPECT_EQ(s.subsistema.NumFilas(), 3);
    EXPECT_EQ(s.decision.Count(), 0);

    TMatriz bloques;
    TMatriz mfx;
    ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);
    EXPECT_EQ(s.Nombrar(mfx), (Filas{"f1(x=1)", "f2(y=3)", "f3(z=5)"}));
}

// --- The heuristic selection, both variants ---------------------------------

struct CasoSeleccion {
    std::string nombre;
    // Picks the variant. For the same two functions, true sets f1 aside and false sets f2 aside.
    bool iteracion;
    std::vector<Ecuacion> sistema;
    TResultado resultado;
    // Rows in the order they are decided, which is the reverse of the order of evaluation.
    Filas heuristicas;
    std::vector<std::string> variablesNuevas;
    std::vector<std::string> funcionesNuevas;
    Filas subsistemaNuevas; // rows appended to the subsystem matrix
    std::vector<std::string> decision;
};

class Seleccion : public testing::TestWithParam<CasoSeleccion> {};

// Loads the system once and lets the selection consume a copy, so the rows it adds to the
// subsystem can be told from the loaded ones. Everything it changes is then compared, also in the
// cases that end in kInconsistente.
TEST_P(Seleccion, DecidesBackwards)
{
    const CasoSeleccion& caso = GetParam();
    Sistema s;
    s.Cargar(caso.sistema, s.subsistema);
    // Both counts have to be taken before the selection appends names. They mark where the new
    // ones start.
    const std::int32_t numFunciones = s.funciones.Count();
    const std::int32_t numVariables = s.variables.Count();
    TMatriz trabajo;
    trabajo.Copiar(s.subsistema);
    TMatriz heuristicas;

    EXPECT_EQ(s.Seleccionar(caso.iteracion, trabajo, heuristicas), caso.resultado);
    EXPECT_EQ(s.Nombrar(heuristicas), caso.heuristicas);
    EXPECT_EQ(s.Nuevos(s.variables, numVariables), caso.variablesNuevas);
    EXPECT_EQ(s.Nuevos(s.funciones, numFunciones), caso.funcionesNuevas);
    // The counter is an index and not a count: no verification leaves -1, and Ver0 with Ver1
    // leaves 1.
    EXPECT_EQ(s.contador, static_cast<std::int32_t>(caso.variablesNuevas.size()) - 1);

    Filas agregadas;
    // Loading made one row per function, so with two functions the first appended row is row 2.
    for (std::int32_t i = numFunciones; i < s.subsistema.NumFilas(); ++i)
        agregadas.push_back(s.Nombrar(s.subsistema.Fila(i), s.funciones[s.subsistema.Fila(i).Id()]));
    EXPECT_EQ(agregadas, caso.subsistemaNuevas);

    std::vector<std::string> decision;
    for (const TElemento& e : s.decision.Elementos()) {
        // The decision row holds 1 whatever value the variable had in its functions: x comes in
        // with 4 in the under-determined cases and is still stored with 1.
        EXPECT_EQ(e.Valor, 1);
        decision.push_back(s.variables[e.Clave]);
    }
    EXPECT_EQ(decision, caso.decision);
    // Success means that every working row was decided. What remains after a refusal is not
    // checked.
    if (caso.resultado == kExito) {
        EXPECT_EQ(trabajo.NumFilas(), 0);
    }
}

// No function has a single variable, so the forward pass could do nothing here. One row has to be
// set aside before the other can compute a variable, which makes this the smallest system with an
// iteration.
const std::vector<Ecuacion> kDosPorDos = {{"f1", {{"x", 1}, {"y", 1}}}, {"f2", {{"x", 1}, {"y", 1}}}};
const std::vector<Ecuacion> kTresPorTres = {{"f1", {{"x", 1}, {"y", 1}, {"z", 1}}},
                                            {"f2", {{"x", 1}, {"y", 1}, {"z", 1}}},
                                            {"f3", {{"x", 2}, {"y", 1}, {"z", 3}}}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, Seleccion,
    testing::Values(
        // f1 is set aside (first of the ranking), f2 computes y, x iterates.
        CasoSeleccion{"EjemploIteracion", true, kDosPorDos, kExito,
                      {"f1(Ver0=1)", "f2(y=1)", "ItVer0(x=1)"}, {"Ver0"}, {"ItVer0"}, {"ItVer0(Ver0=1,x=1)"}, {}},
        CasoSeleccion{"EjemploSubsistemas", false, kDosPorDos, kExito,
                      {"f2(Ver0=1)", "f1(y=1)", "ItVer0(x=1)"}, {"Ver0"}, {"ItVer0"}, {"ItVer0(Ver0=1,x=1)"}, {}},
        CasoSeleccion{"SubdeterminadoDaVariableDeDecision", true,
                      {{"f1", {{"x", 4}, {"y", 4}, {"z", 4}}}, {"f2", {{"x", 4}, {"y", 4}}}}, kExito,
                      {"f1(z=4)", "f2(y=4)"}, {}, {}, {}, {"x"}},
        CasoSeleccion{"SubdeterminadoSubsistemas", false,
                      {{"f1", {{"x", 4}, {"y", 4}, {"z", 4}}}, {"f2", {{"x", 4}, {"y", 4}}}}, kExito,
                      {"f1(z=4)", "f2(y=4)"}, {}, {}, {}, {"x"}},
        // Every count 3: f1 for target 3, f2 for target 2. f3 ranks z, y, x
        // and computes y (smallest value); z, met first, pairs with Ver1, the
        // latest verification, and x with Ver0.
        CasoSeleccion{"CuentaTresApartaDosConNombresSeguidos", true, kTresPorTres, kExito,
                      {"f1(Ver0=1)", "f2(Ver1=1)", "f3(y=1)", "ItVer1(z=1)", "ItVer0(x=1)"},
                      {"Ver0", "Ver1"},
                      {"ItVer1", "ItVer0"},
                      {"ItVer1(Ver1=1,z=1)", "ItVer0(Ver0=1,x=1)"},
                      {}},
        // The tail of each ranking: f3 for target 3, then f2 of f1, f2.
        CasoSeleccion{"CuentaTresSubsistemas", false, kTresPorTres, kExito,
                      {"f3(Ver0=1)", "f2(Ver1=1)", "f1(z=1)", "ItVer1(y=1)", "ItVer0(x=1)"},
                      {"Ver0", "Ver1"},
                      {"ItVer1", "ItVer0"},
                      {"ItVer1(Ver1=1,y=1)", "ItVer0(Ver0=1,x=1)"},
                      {}},
        // Three functions over x, y: Ver0 never meets an iteration variable.
        CasoSeleccion{"VerificacionSinPareja", true,
                      {{"f1", {{"x", 1}, {"y", 1}}}, {"f2", {{"x", 1}, {"y", 1}}}, {"f3", {{"x", 1}, {"y", 1}}}},
                      kInconsistente,
                      {"f1(Ver0=1)", "f2(Ver1=1)", "f3(y=1)", "ItVer1(x=1)"},
                      {"Ver0", "Ver1"},
                      {"ItVer1"},
                      {"ItVer1(Ver1=1,x=1)"},
                      {}},
        // Taking f1 (the only candidate) leaves f2, f3 over y alone.
        CasoSeleccion{"CandidataDejaMasFilasQueColumnas", true,
                      {{"f1", {{"x", 1}, {"z", 1}}}, {"f2", {{"y", 1}}}, {"f3", {{"y", 1}}}}, kInconsistente, {}, {},
                      {}, {}, {}}),
    [](const testing::TestParamInfo<CasoSeleccion>& caso) { return caso.param.nombre; });
// clang-format on

TEST(SeleccionHeuristica, NamesCarryOnAcrossTheSubsystemsOfARun)
{
    // One set of names and one counter serve two subsystems. The first load takes positions 0 and
    // 1 in both lists and the second takes 2 and 3, so the names created by the two selections
    // start at 4.
    Sistema s;
    TMatriz primero;
    TMatriz segundo;
    s.Cargar(kDosPorDos, primero);
    s.Cargar({{"f3", {{"u", 1}, {"v", 1}}}, {"f4", {{"u", 1}, {"v", 1}}}}, segundo);
    TMatriz heuristicas1;
    TMatriz heuristicas2;
    TMatriz subsistema2;
    subsistema2.Copiar(segundo);

    ASSERT_EQ(s.Seleccionar(true, primero, heuristicas1), kExito);
    // Called directly because the helper passes the object's own subsystem matrix, and the second
    // subsystem needs its own to receive ItVer1.
    ASSERT_EQ(SeleccionHeuristica(
                  {true, segundo, heuristicas2, s.funciones, s.variables, s.contador, s.decision, subsistema2}),
              kExito);

    EXPECT_EQ(s.Nombrar(heuristicas2), (Filas{"f3(Ver1=1)", "f4(v=1)", "ItVer1(u=1)"}));
    EXPECT_EQ(s.Nuevos(s.variables, 4), (std::vector<std::string>{"Ver0", "Ver1"}));
    EXPECT_EQ(s.Nuevos(s.funciones, 4), (std::vector<std::string>{"ItVer0", "ItVer1"}));
    // Four loaded variables fill positions 0 to 3 and Ver0 takes 4, which leaves 5 for Ver1. The
    // function list grows in step, so ItVer1 has id 5 as well.
    EXPECT_EQ(s.variables.Buscar("Ver1"), 5);
    EXPECT_EQ(s.funciones.Buscar("ItVer1"), 5);
    EXPECT_EQ(s.contador, 1);
    // Each subsystem matrix gets its own iteration row.
    EXPECT_EQ(s.subsistema.BuscarFila(5), -1);
    EXPECT_EQ(s.Nombrar(subsistema2.Fila(subsistema2.BuscarFila(5)), "ItVer1"), "ItVer1(Ver1=1,u=1)");
}

// --- MFX matrix ---------------------------------------------------------------

TEST(ArmarMatrizMFX, UnitRowsInOrderAndHeuristicOnesReversed)
{
    // The row g(w=7) stands in for the result of a forward pass, so the assembled matrix has a
    // part from each source.
    Sistema s;
    s.Cargar({{"g", {{"w", 7}}}}, s.subsistema);
    TMatriz unitarias;
    unitarias.Copiar(s.subsistema);
    TMatriz trabajo;
    s.Cargar(kDosPorDos, trabajo);
    TMatriz heuristicas;
    ASSERT_EQ(s.Seleccionar(true, trabajo, heuristicas), kExito);

    TMatriz bloques;
    TMatriz mfx;
    ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);

    // The selection gives f1, f2, ItVer0. Reversed, x is set first, f2 then computes y from it,
    // and f1 can yield Ver0 once x and y are known.
    EXPECT_EQ(s.Nombrar(mfx), (Filas{"g(w=7)", "ItVer0(x=1)", "f2(y=1)", "f1(Ver0=1)"}));
    ASSERT_EQ(bloques.NumFilas(), mfx.NumFilas());
    for (std::int32_t i = 0; i < mfx.NumFilas(); ++i) {
        const TFila& bloque = bloques.Fila(i);
        EXPECT_EQ(bloque.Id(), mfx.Fila(i).Id());
        ASSERT_EQ(bloque.Count(), 1);
        // Each block row names its own function as its single element, so every row of the order
        // forms a block by itself.
        EXPECT_EQ(bloque.Leer(0), (TElemento{bloque.Id(), 1}));
    }
    // The inputs stay as they were.
    EXPECT_EQ(unitarias.NumFilas(), 1);
    EXPECT_EQ(heuristicas.NumFilas(), 3);
}

// --- Properties on random small systems --------------------------------------

struct Aleatorio {
    std::mt19937 motor;
    // Both ends are included. The standard fixes the engine's sequence but not how the
    // distribution uses it, so one seed can give different systems under another standard library.
    int Entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(motor); }
};

// F functions over F..F+2 variables (square or under-determined), each with
// one to four distinct variables.
std::vector<Ecuacion> SistemaAleatorio(Aleatorio& azar)
{
    const int numFunciones = azar.Entre(1, 8);
    const int numVariables = numFunciones + azar.Entre(0, 2);
    std::vector<int> indices(static_cast<std::size_t>(numVariables));
    for (int i = 0; i < numVariables; ++i) indices[static_cast<std::size_t>(i)] = i;
    std::vector<Ecuacion> sistema;
    for (int f = 0; f < numFunciones; ++f) {
        // Shuffling all the indices and taking the first few gives distinct variables within a
        // function. Some variables may be drawn by no function at all, so a loaded system can have
        // fewer columns than were planned here.
        std::shuffle(indices.begin(), indices.end(), azar.motor);
        // The bound keeps the reads inside the index list: one function over one variable can draw
        // a length of 1 at most.
        const int largo = azar.Entre(1, std::min(4, numVariables));
        Ecuacion ec{"f" + std::to_string(f), {}};
        for (int i = 0; i < largo; ++i)
            ec.variables.emplace_back("v" + std::to_string(indices[static_cast<std::size_t>(i)]), azar.Entre(0, 10));
        sistema.push_back(std::move(ec));
    }
    return sistema;
}

// Shows that the random runs were not empty: without these counts a run that refused every system,
// or met no iteration, would still pass.
struct Conteo {
    int exitos = 0;
    int conIteracion = 0;
    int conDecision = 0;
};

// Checks the ordering of a system that the selection accepted: one row per
// function, one variable per row, no variable computed twice, and every
// original function evaluated only once all its other variables are known.
void VerificarOrden(const Sistema& s, std::int32_t numFunciones, std::int32_t numVariables, const TMatriz& mfx,
                    const TMatriz& bloques, Conteo& conteo)
{
    // Gathered from the original rows alone. The selection appends its iteration rows after them,
    // and those would bring in the verifications.
    std::set<std::int32_t> usadas;
    for (std::int32_t i = 0; i < numFunciones; ++i)
        for (const TElemento& e : s.subsistema.Fila(i).Elementos()) usadas.insert(e.Clave);

    std::map<std::int32_t, int> filasPorFuncion;
    // Starts with the decision variables, whose values are given from outside, and grows by one
    // variable per row. For ItVer0(x), f2(y), f1(Ver0) it becomes x, then x and y, then all three,
    // so each row can be checked against what precedes it.
    std::set<std::int32_t> conocidas;
    for (const TElemento& e : s.decision.Elementos()) conocidas.insert(e.Clave);
    const std::size_t numDecision = conocidas.size();
    for (std::int32_t i = 0; i < mfx.NumFilas(); ++i) {
        const TFila& fila = mfx.Fila(i);
        ++filasPorFuncion[fila.Id()];
        ASSERT_EQ(fila.Count(), 1) << "row " << i;
        const std::int32_t calculada = fila.Leer(0).Clave;
        EXPECT_EQ(bloques.Fila(i).Id(), fila.Id());
        // Iteration functions are appended to the list, so an id below the original count belongs
        // to a loaded function.
        if (fila.Id() < numFunciones) {
            // A function is evaluated once all its other variables are known,
            // and computes one of its own variables or a verification.
            const TFila& original = s.subsistema.Fila(s.subsistema.BuscarFila(fila.Id()));
            for (const TElemento& e : original.Elementos()) {
                // The computed variable is the one exception. A row that computes a verification
                // does not find it among its own variables, so all of those must be known already.
                if (e.Clave != calculada) {
                    EXPECT_EQ(conocidas.count(e.Clave), 1u) << "row " << i << " uses " << e.Clave;
                }
            }
            EXPECT_TRUE(calculada >= numVariables || original.Buscar(calculada) >= 0) << "row " << i;
        } else {
            // Its verification is not required to be known here, because the row that computes it
            // comes later in the order.
            EXPECT_LT(calculada, numVariables) << "an iteration function computes a system variable";
        }
        // Inserted after the checks on the row, so that a row cannot justify itself. A failed
        // insertion means that an earlier row or the decision row already gave this variable.
        EXPECT_TRUE(conocidas.insert(calculada).second) << "variable " << calculada << " known twice";
    }

    const std::int32_t numIteracion = s.funciones.Count() - numFunciones;
    // Together with the count of 1 per id below, this means that each function, loaded or added,
    // has one row.
    EXPECT_EQ(static_cast<std::int32_t>(filasPorFuncion.size()), numFunciones + numIteracion);
    for (const auto& [id, veces] : filasPorFuncion) {
        EXPECT_EQ(veces, 1) << "function " << id;
        EXPECT_LT(id, s.funciones.Count());
    }
    for (std::int32_t v : usadas) EXPECT_EQ(conocidas.count(v), 1u) << "variable " << v << " never known";
    // The decision variables are exactly the degrees of freedom.
    EXPECT_EQ(numDecision, usadas.size() - static_cast<std::size_t>(numFunciones));

    ++conteo.exitos;
    conteo.conIteracion += numIteracion > 0;
    conteo.conDecision += numDecision > 0;
}

// Draws 400 systems and passes over those with more functions than variables and those refused by
// the forward pass or the selection. A refusal is no failure here: the properties concern accepted
// orders.
void ProbarAleatorios(bool iteracion, unsigned semilla)
{
    Aleatorio azar{std::mt19937(semilla)};
    Conteo conteo;
    for (int n = 0; n < 400; ++n) {
        Sistema s;
        s.Cargar(SistemaAleatorio(azar), s.subsistema);
        if (s.subsistema.NumFilas() > s.subsistema.NumColumnas()) continue;
        // Read before the selection runs, since the order check uses these counts to tell loaded
        // names from added ones.
        const std::int32_t numFunciones = s.funciones.Count();
        const std::int32_t numVariables = s.variables.Count();
        TMatriz trabajo;
        trabajo.Copiar(s.subsistema);
        TMatriz unitarias;
        TMatriz heuristicas;
        if (AsignarFilasUnitarias(trabajo, unitarias) != kExito) continue;
        if (s.Seleccionar(iteracion, trabajo, heuristicas) != kExito) continue;
        EXPECT_EQ(trabajo.NumFilas(), 0);
        TMatriz bloques;
        TMatriz mfx;
        ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);
        // Adds the system's number to any failure reported in this round, so it can be found again
        // from the seed.
        SCOPED_TRACE("system " + std::to_string(n));
        // A fatal assertion inside leaves only that function, before it counts the system, and the
        // loop goes on with the next one.
        VerificarOrden(s, numFunciones, numVariables, mfx, bloques, conteo);
    }
    // The properties must have met verifications and decision variables.
    EXPECT_GT(conteo.conIteracion, 0);
    EXPECT_GT(conteo.conDecision, 0);
    // Written to the test report, where the share of systems that really exercised the checks can
    // be read.
    testing::Test::RecordProperty("exitos", conteo.exitos);
    testing::Test::RecordProperty("conIteracion", conteo.conIteracion);
    testing::Test::RecordProperty("conDecision", conteo.conDecision);
}

// The two variants use different seeds, so they are tried on different sequences of systems.
TEST(SeleccionHeuristicaAleatoria, ValidOrderInTheIterationVariant) { ProbarAleatorios(true, 20240611u); }
TEST(SeleccionHeuristicaAleatoria, ValidOrderInTheSubsystemsVariant) { ProbarAleatorios(false, 7u); }

} // namespace
} // namespace kiv
