// The matrix picture as data: which function and variable stand at each row
// and column, the class of each mark, the blocks and the subsystems, for the
// load order and for the order of each ordering, on systems run through the
// commands as the window runs them.
#include "imagen/DibujoMatriz.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/Raster.h"
#include "tests/app/Escenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace kiv {

inline bool operator==(const Rectangulo& a, const Rectangulo& b)
{
    return std::tie(a.fila, a.columna, a.filas, a.columnas) == std::tie(b.fila, b.columna, b.filas, b.columnas);
}
inline void PrintTo(const Rectangulo& r, std::ostream* os)
{
    *os << "{" << r.fila << ", " << r.columna << ", " << r.filas << ", " << r.columnas << "}";
}

namespace {

using prueba::Escenario;
using prueba::Sistema;

// A mark as the test names it: function, variable, class.
using MarcaNombrada = std::tuple<std::string, std::string, ClaseMarca>;

std::vector<MarcaNombrada> Nombradas(const DibujoMatriz& d)
{
    std::vector<MarcaNombrada> marcas;
    for (const Marca& m : d.marcas) marcas.emplace_back(d.nombresFilas[m.fila], d.nombresColumnas[m.columna], m.clase);
    std::sort(marcas.begin(), marcas.end());
    return marcas;
}

std::vector<MarcaNombrada> Ordenadas(std::vector<MarcaNombrada> marcas)
{
    std::sort(marcas.begin(), marcas.end());
    return marcas;
}

// Opens `sistema` and runs `ordenar` on it (nothing for the load order);
// the picture of the state it leaves.
template <typename Ordenar>
DibujoMatriz Dibujar(Escenario& e, const std::string& sistema, Ordenar ordenar)
{
    EXPECT_TRUE(e.Abrir(e.Archivo("s.txt", Sistema(sistema))));
    ordenar();
    EXPECT_TRUE(e.comandos.Sistema().Existe());
    return DibujarMatriz(*e.comandos.Sistema(), e.comandos.UltimaCorrida());
}

constexpr auto I = ClaseMarca::Incidencia;

// Variable names keep the blank that follows their number in the file.
TEST(DibujoMatriz, LoadOrderIsFileOrderByFirstUse)
{
    Escenario e;
    const DibujoMatriz d = Dibujar(e, "g0:x,y;h0:p;g1:y;h1:p,q", [] {});
    EXPECT_EQ(d.titulo, "Orden de carga");
    EXPECT_EQ(d.nombresFilas, (std::vector<std::string>{"g0", "h0", "g1", "h1"}));
    EXPECT_EQ(d.nombresColumnas, (std::vector<std::string>{" x", " y", " p", " q"}));
    EXPECT_EQ(
        Nombradas(d),
        Ordenadas(
            {{"g0", " x", I}, {"g0", " y", I}, {"h0", " p", I}, {"g1", " y", I}, {"h1", " p", I}, {"h1", " q", I}}));
    EXPECT_TRUE(d.bloques.empty());
    EXPECT_EQ(d.subsistemas, (std::vector<Rectangulo>{{0, 0, 4, 4}}));
}

TEST(DibujoMatriz, EmptySystemHasNothingToDrawAndStillComposes)
{
    const SistemaEcuaciones vacio;
    const DibujoMatriz d = DibujoEnOrdenDeCarga(vacio);
    EXPECT_EQ(d.filas, 0);
    EXPECT_TRUE(d.marcas.empty());
    EXPECT_TRUE(d.subsistemas.empty());
    const Raster r = ComponerMatriz(d);
    EXPECT_GT(r.ancho, 0);
}

TEST(DibujoMatriz, MDOrderIsBlockAfterBlockWithEachBlockOutlined)
{
    Escenario e;
    const DibujoMatriz d =
        Dibujar(e, "f0:a;f1:a,b;f2:b,c,d;f3:c,d,e;f4:d,e", [&] { EXPECT_TRUE(e.OrdenarMD(e.Ruta("s.dmd"))); });
    EXPECT_EQ(d.titulo, "Orden MD");
    EXPECT_EQ(d.nombresFilas, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4"}));
    EXPECT_EQ(d.nombresColumnas, (std::vector<std::string>{" a", " b", " c", " d", " e"}));
    EXPECT_EQ(d.bloques, (std::vector<Rectangulo>{{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 2, 3, 3}}));
    EXPECT_EQ(d.subsistemas, (std::vector<Rectangulo>{{0, 0, 5, 5}}));
    // Block lower-triangular: no mark right of its row's block.
    for (const Marca& m : d.marcas) {
        const auto bloque = std::find_if(d.bloques.begin(), d.bloques.end(), [&](const Rectangulo& b) {
            return m.fila >= b.fila && m.fila < b.fila + b.filas;
        });
        ASSERT_NE(bloque, d.bloques.end());
        EXPECT_LT(m.columna, bloque->columna + bloque->columnas) << d.nombresFilas[m.fila];
    }
    EXPECT_EQ(d.marcas.size(), 11u);
}

TEST(DibujoMatriz, MDSubsystemsFollowOneAnother)
{
    Escenario e;
    const DibujoMatriz d = Dibujar(e, "g0:x,y;h0:p;g1:y;h1:p,q", [&] { EXPECT_TRUE(e.OrdenarMD(e.Ruta("s.dmd"))); });
    EXPECT_EQ(d.nombresFilas, (std::vector<std::string>{"g1", "g0", "h0", "h1"}));
    EXPECT_EQ(d.nombresColumnas, (std::vector<std::string>{" y", " x", " p", " q"}));
    EXPECT_EQ(d.subsistemas, (std::vector<Rectangulo>{{0, 0, 2, 2}, {2, 2, 2, 2}}));
    EXPECT_EQ(d.bloques.size(), 4u);
}

// The heuristic's pairs in their own classes, and the names it added, which
// the run has taken out of the lists again.
TEST(DibujoMatriz, SHOrderIsTheMFXOrderWithVerificationAndIterationPairs)
{
    Escenario e;
    const DibujoMatriz d =
        Dibujar(e, "f1:x,y;f2:x,y", [&] { EXPECT_TRUE(e.OrdenarSH(Control::Iteracion1, e.Ruta("s.dsh"))); });
    EXPECT_EQ(d.titulo, "Orden SH, Iteraci\xF3n");
    EXPECT_EQ(d.nombresFilas, (std::vector<std::string>{"ItVer0", "f2", "f1"}));
    EXPECT_EQ(d.nombresColumnas, (std::vector<std::string>{" x", " y", "Ver0"}));
    EXPECT_EQ(Nombradas(d), Ordenadas({{"ItVer0", " x", ClaseMarca::Iteracion},
                                       {"ItVer0", "Ver0", I},
                                       {"f2", " x", I},
                                       {"f2", " y", I},
                                       {"f1", " x", I},
                                       {"f1", " y", I},
                                       {"f1", "Ver0", ClaseMarca::Verificacion}}));
    EXPECT_TRUE(d.bloques.empty());
    EXPECT_EQ(e.comandos.Sistema()->Variables.Count(), 2);
    const auto leyenda = Leyenda(d);
    std::vector<std::string> textos;
    for (const auto& entrada : leyenda) textos.push_back(entrada.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"Incidencia", "Verificaci\xF3n", "Iteraci\xF3n"}));
}

TEST(DibujoMatriz, SHDecisionVariablesFollowTheirSubsystemsComputedOnes)
{
    Escenario e;
    const DibujoMatriz d =
        Dibujar(e, "f1:x,y,z;f2:x,y;g1:p,q", [&] { EXPECT_TRUE(e.OrdenarSH(Control::Subsistemas1, e.Ruta("s.dsh"))); });
    ASSERT_EQ(d.subsistemas.size(), 2u);
    const Rectangulo& primero = d.subsistemas[0];
    EXPECT_EQ(primero.filas, 2);
    EXPECT_EQ(primero.columnas, 3);
    // Every decision mark is in a column of decision marks only, inside the
    // subsystem that left it free.
    std::vector<std::string> decisiones;
    for (const Marca& m : d.marcas)
        if (m.clase == ClaseMarca::Decision) decisiones.push_back(d.nombresColumnas[m.columna]);
    std::sort(decisiones.begin(), decisiones.end());
    decisiones.erase(std::unique(decisiones.begin(), decisiones.end()), decisiones.end());
    EXPECT_EQ(decisiones.size(), 2u); // one in each subsystem
    for (const Marca& m : d.marcas)
        if (std::binary_search(decisiones.begin(), decisiones.end(), d.nombresColumnas[m.columna])) {
            EXPECT_EQ(m.clase, ClaseMarca::Decision);
        }
}

// MI: MD's blocks, each bordered lower triangular. A solved function's row
// holds its own variable and none to the right of it short of the border;
// the verification functions' rows and the iteration variables' columns are
// the block's last, their marks in their classes (a row's where both meet),
// and in their colours once drawn.
TEST(DibujoMatriz, MIOrderBordersEachBlockWithItsIterationColumnsAndVerificationRows)
{
    Escenario e;
    // f0 alone; a ring through b, c, d (one iteration variable); a dense
    // block in x, y, z (two).
    const DibujoMatriz d =
        Dibujar(e, "f0:a;f1:a,b,c;f2:c,d;f3:d,b;g1:b,x,y,z;g2:x,y,z;g3:x,y,z", [&] { EXPECT_TRUE(e.OrdenarMI()); });
    EXPECT_EQ(d.titulo, "Orden MI");
    ASSERT_EQ(d.bloques, (std::vector<Rectangulo>{{0, 0, 1, 1}, {1, 1, 3, 3}, {4, 4, 3, 3}}));

    const ResultadoCorrida& corrida = *e.comandos.UltimaCorrida();
    const SistemaEcuaciones& sistema = *e.comandos.Sistema();
    const std::vector<DesgarroCorrida>& desgarros = corrida.subsistemas.at(0).desgarros;
    ASSERT_EQ(desgarros.size(), 3u);
    std::vector<std::size_t> porBloque;
    for (const DesgarroCorrida& desgarro : desgarros) porBloque.push_back(desgarro.iteracion.size());
    EXPECT_EQ(porBloque, (std::vector<std::size_t>{0, 1, 2}));
    std::vector<bool> deVerificacion(static_cast<std::size_t>(d.filas)),
        deIteracion(static_cast<std::size_t>(d.columnas));
    for (std::size_t b = 0; b < desgarros.size(); ++b) {
        const Rectangulo& bloque = d.bloques[b];
        const auto borde = static_cast<std::int32_t>(desgarros[b].iteracion.size());
        ASSERT_EQ(desgarros[b].verificacion.size(), desgarros[b].iteracion.size());
        for (std::int32_t k = 0; k < borde; ++k) {
            const std::int32_t fila = bloque.fila + bloque.filas - borde + k;
            const std::int32_t columna = bloque.columna + bloque.columnas - borde + k;
            EXPECT_EQ(d.nombresFilas[fila], NombreFuncion(corrida, sistema.Funciones, desgarros[b].verificacion[k]));
            EXPECT_EQ(d.nombresColumnas[columna],
                      NombreVariable(corrida, sistema.Variables, desgarros[b].iteracion[k]));
            deVerificacion[static_cast<std::size_t>(fila)] = true;
            deIteracion[static_cast<std::size_t>(columna)] = true;
        }
    }

    const Raster r = Rasterizar(d, EncuadreCompleto(d), d.columnas * 10, d.filas * 10);
    std::set<std::pair<std::int32_t, std::int32_t>> marcadas;
    for (const Marca& m : d.marcas) {
        SCOPED_TRACE(d.nombresFilas[m.fila] + " x" + d.nombresColumnas[m.columna]);
        marcadas.emplace(m.fila, m.columna);
        const Rectangulo& bloque = *std::find_if(d.bloques.begin(), d.bloques.end(), [&](const Rectangulo& b) {
            return m.fila >= b.fila && m.fila < b.fila + b.filas;
        });
        const std::int32_t resueltas =
            bloque.filas -
            static_cast<std::int32_t>(std::count(deVerificacion.begin() + bloque.fila,
                                                 deVerificacion.begin() + bloque.fila + bloque.filas, true));
        const bool resuelta = m.fila - bloque.fila < resueltas;
        EXPECT_LT(m.columna, bloque.columna + bloque.columnas);
        if (resuelta && m.columna >= bloque.columna) {
            EXPECT_TRUE(m.columna - bloque.columna <= m.fila - bloque.fila || deIteracion[m.columna]);
        }
        const ClaseMarca clase = deVerificacion[m.fila]   ? ClaseMarca::Verificacion
                                 : deIteracion[m.columna] ? ClaseMarca::Iteracion
                                                          : I;
        EXPECT_EQ(m.clase, clase);
        EXPECT_EQ(r.Pixel(m.columna * 10 + 5, m.fila * 10 + 5), colores::kMarca[static_cast<int>(clase)]);
    }
    // Each solved function computes the variable on its diagonal.
    for (const Rectangulo& bloque : d.bloques)
        for (std::int32_t i = 0; i < bloque.filas; ++i)
            if (!deVerificacion[static_cast<std::size_t>(bloque.fila + i)]) {
                EXPECT_TRUE(marcadas.count({bloque.fila + i, bloque.columna + i})) << d.nombresFilas[bloque.fila + i];
            }

    std::vector<std::string> leyenda;
    for (const EntradaLeyenda& entrada : Leyenda(d)) leyenda.push_back(entrada.texto);
    EXPECT_EQ(leyenda, (std::vector<std::string>{"Incidencia", "Verificaci\xF3n", "Iteraci\xF3n", "Bloque"}));
}

// A failed run leaves no order of its own: the picture goes back to the
// load order, as after Open.
TEST(DibujoMatriz, StoppedRunShowsTheLoadOrder)
{
    Escenario e;
    const DibujoMatriz d = Dibujar(e, "f0:a,b;f1:b,c;f2:a,c;f3:a,b,c;f4:a,d,e", [&] {
        e.OrdenarMD(e.Ruta("s.dmd"));
        EXPECT_EQ(e.comandos.UltimaOrdenacion(), Comandos::Desenlace::Fallido);
    });
    EXPECT_EQ(d.titulo, "Orden de carga");
}

} // namespace
} // namespace kiv
