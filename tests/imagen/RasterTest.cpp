// The matrix picture in pixels, read back from the PNG file that the export
// writes: each cell marked or blank as the matrix says, the block outlines at
// the blocks' corners, subsystem boundaries, density when many cells share a
// pixel, and a zoomed frame.
#include "imagen/Raster.h"
#include "core/Archivos.h"
#include "imagen/DibujoMatriz.h"
#include "imagen/Exportar.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/Png.h"
#include "tests/app/Escenario.h"
#include "tests/imagen/LeerPng.h"

#include <gtest/gtest.h>

#include <set>

namespace kiv {

inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgb(" << +c.r << ", " << +c.g << ", " << +c.b << ")"; }

namespace {

using prueba::Escenario;
using prueba::LeerPng;
using prueba::Sistema;

constexpr Color kNegro = colores::kMarca[0];

// The chain: three blocks, f0 with a, f1 with b, then f2, f3, f4 with c, d, e.
constexpr const char* kCadena = "f0:a;f1:a,b;f2:b,c,d;f3:c,d,e;f4:d,e";
const std::set<std::pair<int, int>> kIncidenciasCadena{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {2, 3},
                                                       {3, 2}, {3, 3}, {3, 4}, {4, 3}, {4, 4}};

DibujoMatriz CadenaOrdenadaMD(Escenario& e)
{
    EXPECT_TRUE(e.Abrir(e.Archivo("cadena.txt", Sistema(kCadena))));
    EXPECT_TRUE(e.OrdenarMD(e.Ruta("cadena.dmd")));
    return DibujarMatriz(*e.comandos.Sistema(), e.comandos.UltimaCorrida());
}

TEST(ImagenMatriz, PngFileHasTheMarksInTheirCellsAndTheBlocksOutlinedAtTheirCorners)
{
    Escenario e;
    const DibujoMatriz d = CadenaOrdenadaMD(e);
    GuardarImagenMatriz(d, e.Ruta("m.png"));
    const std::optional<Raster> png = LeerPng(LeerArchivo(e.Ruta("m.png")));
    ASSERT_TRUE(png);

    const Situacion s = SituacionImagen(d);
    ASSERT_EQ(s.tamano.ancho % 5, 0);
    const int celda = s.tamano.ancho / 5;
    ASSERT_GE(celda, 8);
    const auto pixel = [&](int x, int y) { return png->Pixel(s.x + x, s.y + y); };
    for (int fila = 0; fila < 5; ++fila)
        for (int columna = 0; columna < 5; ++columna) {
            SCOPED_TRACE(testing::Message() << "cell " << fila << ", " << columna);
            const Color centro = pixel(columna * celda + celda / 2, fila * celda + celda / 2);
            EXPECT_EQ(centro, kIncidenciasCadena.count({fila, columna}) ? kNegro : colores::kFondo);
        }
    // Each block's four corners, and just outside its top left one.
    for (const auto& [desde, lado] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 3}}) {
        SCOPED_TRACE(testing::Message() << "block at " << desde);
        const int a = desde * celda, b = (desde + lado) * celda - 1;
        EXPECT_EQ(pixel(a, a), colores::kBloque);
        EXPECT_EQ(pixel(b, a), colores::kBloque);
        EXPECT_EQ(pixel(a, b), colores::kBloque);
        EXPECT_EQ(pixel(b, b), colores::kBloque);
        if (desde > 0) {
            EXPECT_NE(pixel(a - 1, a + celda / 2), colores::kBloque);
        }
    }
    // Inside the big block, off its border, a cell with no incidence is blank
    // and no outline crosses it: (f2, e).
    EXPECT_EQ(pixel(4 * celda + celda / 2, 2 * celda + 2), colores::kFondo);
}

TEST(ImagenMatriz, SubsystemBoundaryCrossesThePicture)
{
    Escenario e;
    EXPECT_TRUE(e.Abrir(e.Archivo("dos.txt", Sistema("g0:x,y;h0:p;g1:y;h1:p,q"))));
    EXPECT_TRUE(e.OrdenarMD(e.Ruta("dos.dmd")));
    const DibujoMatriz d = DibujarMatriz(*e.comandos.Sistema(), e.comandos.UltimaCorrida());
    const Raster r = Rasterizar(d, EncuadreCompleto(d), 40, 40); // 10 pixels a cell
    // Row 2 and column 2 start the second subsystem; far from any block.
    EXPECT_EQ(r.Pixel(39, 20), colores::kSubsistema);
    EXPECT_EQ(r.Pixel(20, 5), colores::kSubsistema);
    EXPECT_EQ(r.Pixel(39, 25), colores::kFondo);
}

// Many cells to a pixel: a diagonal stays a thin visible line, the rest
// stays blank, and a single verification mark among them keeps its colour.
TEST(ImagenMatriz, DensityKeepsEveryMarkVisible)
{
    DibujoMatriz d;
    d.filas = d.columnas = 10000;
    for (int i = 0; i < d.filas; ++i) d.marcas.push_back({i, i, ClaseMarca::Incidencia});
    d.marcas.push_back({5000, 5001, ClaseMarca::Verificacion});
    const Raster r = Rasterizar(d, EncuadreCompleto(d), 100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool diagonal = x == y;
            EXPECT_EQ(r.Pixel(x, y) != colores::kFondo, diagonal) << x << ", " << y;
        }
    const Color verificacion = r.Pixel(50, 50);
    EXPECT_GT(verificacion.r, verificacion.b); // orange, not grey
}

TEST(ImagenMatriz, ZoomedFrameShowsOnlyItsCells)
{
    Escenario e;
    const DibujoMatriz d = CadenaOrdenadaMD(e);
    // Rows and columns 3 and 4 (f3, f4 by d, e), 10 pixels a cell.
    const Raster r = Rasterizar(d, {3, 3, 5, 5}, 20, 20);
    for (int fila = 3; fila < 5; ++fila)
        for (int columna = 3; columna < 5; ++columna)
            EXPECT_EQ(r.Pixel((columna - 3) * 10 + 5, (fila - 3) * 10 + 5), kNegro) << fila << ", " << columna;
    // The big block's bottom right corner is this frame's.
    EXPECT_EQ(r.Pixel(19, 19), colores::kBloque);
}

TEST(ImagenMatriz, PngRoundTripKeepsEveryPixel)
{
    Raster r(7, 3);
    r.Pintar(0, 0, {1, 2, 3});
    r.Pintar(6, 2, {250, 128, 0});
    const std::optional<Raster> leido = LeerPng(CodificarPng(r));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->ancho, 7);
    EXPECT_EQ(leido->alto, 3);
    EXPECT_EQ(leido->rgb, r.rgb);
}

} // namespace
} // namespace kiv
