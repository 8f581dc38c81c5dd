// The "Estructura" window: opened from Ver, it follows the commands (the
// load order after Open, the run's order once an ordering completes, the
// last pictures kept when Save's dialog releases the system), names the
// cell under the cursor at high zoom, shows the run's graph and exports the
// tab shown.
#include "app/ventana/VentanaEstructura.h"
#include "app/ventana/VistaMatriz.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTest>

namespace kiv::prueba {
namespace {

using Estructura = VentanaDePrueba;

TEST_F(Estructura, CtrlEOpensItAndItFollowsOpenAndEachCompletedRun)
{
    EXPECT_EQ(ventana->Estructura(), nullptr);
    Abrir(Ejemplo("cadena.txt"));
    QTest::keyClick(ventana.get(), Qt::Key_E, Qt::ControlModifier);
    VentanaEstructura* estructura = ventana->Estructura();
    ASSERT_NE(estructura, nullptr);
    EXPECT_TRUE(estructura->isVisible());
    EXPECT_EQ(estructura->windowTitle(), QStringLiteral("Estructura"));
    EXPECT_EQ(estructura->Pestanas().tabText(0), QStringLiteral("Matriz"));
    EXPECT_EQ(estructura->Pestanas().tabText(1), QStringLiteral("Digrafo"));
    EXPECT_EQ(estructura->Matriz().Dibujo().titulo, "Orden de carga");

    dialogos->Responder(Temporal("cadena.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    EXPECT_EQ(estructura->Matriz().Dibujo().titulo, "Orden MD");
    EXPECT_EQ(estructura->Matriz().Dibujo().bloques.size(), 3u);

    // Save's dialog releases the system; the pictures stay.
    dialogos->Responder(Temporal("cadena.rep"));
    Accion("Guardar1")->trigger();
    EXPECT_EQ(estructura->Matriz().Dibujo().titulo, "Orden MD");

    Abrir(Ejemplo("dos_subsistemas.txt"));
    EXPECT_EQ(estructura->Matriz().Dibujo().titulo, "Orden de carga");
    EXPECT_EQ(estructura->Matriz().Dibujo().nombresFilas.size(), 4u);
}

TEST_F(Estructura, TooltipNamesFunctionAndVariableOnlyOnceCellsAreLarge)
{
    // A diagonal of 100: f<i> uses x<i>.
    std::string sistema;
    for (int i = 0; i < 100; ++i) sistema += "f" + std::to_string(i) + "\r\n1 x" + std::to_string(i) + "\r\n\r\n";
    const std::string ruta = Temporal("diagonal.txt");
    QFile archivo(QString::fromStdString(ruta));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(sistema.data(), static_cast<qint64>(sistema.size()));
    archivo.close();
    Abrir(ruta);
    Accion("Estructura1")->trigger();
    VistaMatriz& vista = ventana->Estructura()->Matriz();
    vista.resize(200, 200);
    QTest::qWait(0);
    // Fitted, two pixels a cell: nothing to point at.
    EXPECT_DOUBLE_EQ(vista.Escala(), 2.0);
    EXPECT_EQ(vista.Sugerencia(QPointF(11, 11)), QString());

    vista.Acercar(8, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(vista.Escala(), 16.0);
    EXPECT_EQ(vista.Sugerencia(QPointF(3 * 16 + 1, 5 * 16 + 1)), QStringLiteral("Función: f5\nVariable: x3"));
    EXPECT_EQ(vista.Sugerencia(QPointF(-5, 3)), QString());

    // The wheel zooms about the cursor, and dragging moves the picture.
    const QPointF cursor(101, 77);
    const auto antes = vista.CeldaEn(cursor);
    QWheelEvent rueda(cursor, vista.mapToGlobal(cursor), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&vista, &rueda);
    EXPECT_DOUBLE_EQ(vista.Escala(), 16.0 * 1.25 * 1.25);
    EXPECT_EQ(vista.CeldaEn(cursor), antes);
    const QPointF origen = vista.Origen();
    QTest::mousePress(&vista, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&vista, QPoint(75, 100));
    QTest::mouseRelease(&vista, Qt::LeftButton, {}, QPoint(75, 100));
    EXPECT_DOUBLE_EQ(vista.Origen().x(), origen.x() + 25 / vista.Escala());
    EXPECT_DOUBLE_EQ(vista.Origen().y(), origen.y());
}

TEST_F(Estructura, DigrafoTabShowsTheRunsGraphAndExportsEachTab)
{
    Abrir(Ejemplo("cadena.txt"));
    Accion("Estructura1")->trigger();
    VentanaEstructura* estructura = ventana->Estructura();
    estructura->Pestanas().setCurrentIndex(1);
    EXPECT_TRUE(estructura->SvgDelGrafo().empty());
    const std::optional<std::string> sinGrafo = estructura->Exportar(Temporal("d.svg"));
    ASSERT_TRUE(sinGrafo);
    EXPECT_EQ(sinGrafo->rfind("No hay digrafo", 0), 0u);

    dialogos->Responder(Temporal("cadena.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    EXPECT_NE(estructura->SvgDelGrafo().find("Sub0_2"), std::string::npos);
    EXPECT_EQ(estructura->Exportar(Temporal("d.svg")), std::nullopt);
    EXPECT_NE(LeerBytes(Temporal("d.svg")).find("<svg"), std::string::npos);

    estructura->Pestanas().setCurrentIndex(0);
    EXPECT_EQ(estructura->Exportar(Temporal("m.png")), std::nullopt);
    const QImage png(QString::fromStdString(Temporal("m.png")));
    EXPECT_FALSE(png.isNull());
    EXPECT_EQ(estructura->Exportar(Temporal("m.bmp")),
              std::optional<std::string>("La imagen se guarda como .png o .svg."));
}

} // namespace
} // namespace kiv::prueba
