// The "Estructura" window: opened from Ver, it follows the commands (the
// load order after Open, the run's order once an ordering completes, the
// last pictures kept when Save's dialog releases the system), names the
// cell under the cursor at high zoom, shows the run's graph and exports the
// tab shown.
#include "app/ventana/VentanaEstructura.h"
#include "app/ventana/VistaMatriz.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace kiv::prueba {
namespace {

// Adds a generator of systems of a chosen size to the main-window fixture, for the tests whose
// zoom arithmetic needs a picture larger than the examples give.
class Estructura : public VentanaDePrueba {
protected:
    // A diagonal of `n`: f<i> uses x<i>.
    std::string Diagonal(int n) const
    {
        std::string sistema;
        // Each function is a name line, a line with its one variable and a blank line, so n = 2
        // gives f0, "1 x0", blank, f1, "1 x1", blank. Mark i then falls on row i and column i.
        for (int i = 0; i < n; ++i) sistema += "f" + std::to_string(i) + "\r\n1 x" + std::to_string(i) + "\r\n\r\n";
        const std::string ruta = Temporal("diagonal.txt");
        QFile archivo(QString::fromStdString(ruta));
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        // Opened without the Text flag, so the CRLF pairs reach the disk as written. The file is
        // closed when `archivo` goes out of scope, before the caller opens the path.
        archivo.write(sistema.data(), static_cast<qint64>(sistema.size()));
        return ruta;
    }
};

TEST_F(Estructura, CtrlEOpensItAndItFollowsOpenAndEachCompletedRun)
{
    // The window is created on first use, so the pointer has to be fetched after Ctrl+E. The
    // system is loaded before that, which also checks that a window opened late picks up the
    // current state.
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

    // The answer is queued before the trigger, because the scripted dialog has to find it when the
    // command asks for the digraph's path. The run ends later, hence the wait before the picture
    // is read.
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
    // Four row names instead of the five of cadena.txt show that the rows were replaced along with
    // the title.
    EXPECT_EQ(estructura->Matriz().Dibujo().nombresFilas.size(), 4u);
}

// After MI: its order with each block's border in the legend's colours,
// and MD's block graph, whose torn blocks name their border.
TEST_F(Estructura, AfterMITheMatrixShowsTheTornBlocksAndTheGraphTheirOrder)
{
    Abrir(Ejemplo("cadena.txt"));
    QTest::keyClick(ventana.get(), Qt::Key_E, Qt::ControlModifier);
    VentanaEstructura* estructura = ventana->Estructura();
    ASSERT_NE(estructura, nullptr);
    // No answer is queued here, unlike for MD; Referencia::OrdenarMI queues none either.
    QTest::keyClick(ventana.get(), Qt::Key_I, Qt::ControlModifier);
    EsperarCorrida();
    const DibujoMatriz& dibujo = estructura->Matriz().Dibujo();
    EXPECT_EQ(dibujo.titulo, "Orden MI");
    EXPECT_EQ(dibujo.bloques.size(), 3u);
    // `clases` is indexed by the numeric value of ClaseMarca and tells which kinds of mark the
    // picture holds.
    EXPECT_TRUE(dibujo.clases[static_cast<int>(ClaseMarca::Iteracion)]);
    EXPECT_TRUE(dibujo.clases[static_cast<int>(ClaseMarca::Verificacion)]);
    EXPECT_EQ(estructura->findChild<QLabel*>(QStringLiteral("RotuloMatriz"))->text(),
              QStringLiteral("Orden MI, 5 funciones x 5 variables"));
    const QString leyenda = estructura->findChild<QLabel*>(QStringLiteral("LeyendaMatriz"))->text();
    // The colour and the name are matched as one stretch of the label's rich text. Two swapped
    // colours would fail, although both colours and both names would still be present.
    EXPECT_TRUE(leyenda.contains(QStringLiteral("rgb(30,90,220)\">&nbsp;&nbsp;&nbsp;</span> Iteración")))
        << leyenda.toStdString();
    EXPECT_TRUE(leyenda.contains(QStringLiteral("rgb(235,120,0)\">&nbsp;&nbsp;&nbsp;</span> Verificación")))
        << leyenda.toStdString();

    estructura->Pestanas().setCurrentIndex(1);
    EXPECT_NE(estructura->SvgDelGrafo().find("Sub0_2"), std::string::npos);
    QStringList sugerencias;
    // The scene also holds items without a tooltip; those with one are the blocks' nodes, so three
    // remain for three blocks.
    for (const QGraphicsItem* item :
         estructura->findChild<QGraphicsView*>(QStringLiteral("VistaGrafo"))->scene()->items())
        if (!item->toolTip().isEmpty()) sugerencias << item->toolTip();
    ASSERT_EQ(sugerencias.size(), 3);
    // The scene's item order says nothing about the blocks. Sorting the texts puts Sub0_0 first
    // and Sub0_2 last, which is what the indices below rely on.
    sugerencias.sort();
    EXPECT_EQ(sugerencias[0], QStringLiteral("Bloque Sub0_0: 1 función\nFunciones: f0\nVariables: a"));
    EXPECT_TRUE(sugerencias[2].startsWith(QStringLiteral("Bloque Sub0_2: 3 funciones\n")))
        << sugerencias[2].toStdString();
    // Only the label is checked, not which variables were chosen; the next check goes just as far
    // as the "f" that starts a function's name.
    EXPECT_TRUE(sugerencias[2].contains(QStringLiteral("\nVariables de iteración: ")));
    EXPECT_TRUE(sugerencias[2].contains(QStringLiteral("\nFunciones de verificación: f")));
}

TEST_F(Estructura, ResumenTabCountsTheSystemAndItsLastRun)
{
    Abrir(Ejemplo("cadena.txt"));
    Accion("Estructura1")->trigger();
    VentanaEstructura* estructura = ventana->Estructura();
    ASSERT_EQ(estructura->Pestanas().tabText(2), QStringLiteral("Resumen"));
    // Looks the row up by its name in column 0 and reads the table anew on each call, so the same
    // lambda serves before and after the run. "(no row)" tells a missing row from one with an
    // empty value.
    const auto valor = [estructura](const QString& nombre) {
        const QTableWidget& tabla = estructura->Resumen();
        for (int i = 0; i < tabla.rowCount(); ++i)
            if (tabla.item(i, 0)->text() == nombre) return tabla.item(i, 1)->text();
        return QStringLiteral("(no row)");
    };
    EXPECT_EQ(valor(QStringLiteral("Funciones")), QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("Última ordenación")), QStringLiteral("ninguna completa"));
    EXPECT_EQ(valor(QStringLiteral("Bloques")), QStringLiteral("(no row)"));

    dialogos->Responder(Temporal("cadena.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    EXPECT_EQ(valor(QStringLiteral("Última ordenación")), QStringLiteral("Matriz Diagonalizada (MD)"));
    EXPECT_EQ(valor(QStringLiteral("Bloques")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("Funciones del bloque mayor")), QStringLiteral("3"));

    // The figures are no picture: Export is off on their tab only.
    auto* exportar = estructura->findChild<QPushButton*>(QStringLiteral("ExportarImagen"));
    estructura->Pestanas().setCurrentIndex(2);
    EXPECT_FALSE(exportar->isEnabled());
    estructura->Pestanas().setCurrentIndex(0);
    EXPECT_TRUE(exportar->isEnabled());
}

TEST_F(Estructura, KeysZoomThePictureShownAndCtrl0ShowsItWhole)
{
    // Enough functions for the whole picture to leave room to zoom in.
    Abrir(Diagonal(60));
    Accion("Estructura1")->trigger();
    VentanaEstructura* estructura = ventana->Estructura();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(estructura));
    estructura->activateWindow();
    // Key shortcuts act on the active window, so the keys below wait until this window, and not
    // the main one, is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(estructura));
    VistaMatriz& vista = estructura->Matriz();
    // The fitted scale depends on the size the window got, so the checks are relative to it
    // instead of naming pixels.
    const double entera = vista.Escala();
    QTest::keyClick(estructura, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(vista.Escala(), entera * 1.25);
    QTest::keyClick(estructura, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(estructura, Qt::Key_Minus, Qt::ControlModifier);
    // One step in and two out leave 1.25 * 0.8 * 0.8 = 0.8 of the fitted scale, so zooming out may
    // go below the whole picture.
    EXPECT_DOUBLE_EQ(vista.Escala(), entera * 1.25 * 0.8 * 0.8);
    QTest::keyClick(estructura, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(vista.Escala(), entera);
    EXPECT_EQ(vista.Origen(), QPointF(0, 0));
}

TEST_F(Estructura, ExportProposesTheOriginsNameAndRemembersTheFolder)
{
    Abrir(Ejemplo("cadena.txt"));
    Accion("Estructura1")->trigger();
    VentanaEstructura* estructura = ventana->Estructura();
    std::optional<QString> propuesto;
    const std::string destino = Temporal("otra_matriz.png");
    // Stands in for the file dialog: it records the proposed name and answers with `destino`. An
    // empty `propuesto` after the click would mean that nobody asked.
    estructura->PreguntarArchivo([&](const QString& nombre) {
        propuesto = nombre;
        return std::optional<std::string>(destino);
    });
    auto* exportar = estructura->findChild<QPushButton*>(QStringLiteral("ExportarImagen"));
    exportar->click();
    EXPECT_EQ(propuesto, QString::fromStdString(Ejemplo("cadena_matriz.png")));
    EXPECT_FALSE(LeerBytes(destino).empty());
    // The next export starts in the folder of this one, named for its tab.
    estructura->Pestanas().setCurrentIndex(1);
    // The folder comes from the last export, but the base name still comes from the origin:
    // "cadena", not "otra". The tab decides the rest, "_digrafo.svg" in place of "_matriz.png".
    EXPECT_EQ(estructura->NombrePropuesto(), QString::fromStdString(Temporal("cadena_digrafo.svg")));
}

TEST_F(Estructura, OpensWhereAndAsLargeAsItWasLastClosed)
{
    Accion("Estructura1")->trigger();
    VentanaEstructura* estructura = ventana->Estructura();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(estructura));
    estructura->resize(610, 470);
    // The window system may apply a resize later, so closing at once could store the old size.
    ASSERT_TRUE(QTest::qWaitFor([estructura] { return estructura->size() == QSize(610, 470); }));
    estructura->close();
    // Built directly and never shown, so the size it reports has to be restored by the constructor
    // from what close() stored.
    VentanaEstructura otra;
    EXPECT_EQ(otra.size(), QSize(610, 470));
}

TEST_F(Estructura, TooltipNamesFunctionAndVariableOnlyOnceCellsAreLarge)
{
    Abrir(Diagonal(100));
    Accion("Estructura1")->trigger();
    VistaMatriz& vista = ventana->Estructura()->Matriz();
    vista.resize(200, 200);
    // Lets pending events through, so that the view has handled its new size: 100 cells in 200
    // pixels give the scale of 2.
    QTest::qWait(0);
    // Fitted, two pixels a cell: nothing to point at.
    EXPECT_DOUBLE_EQ(vista.Escala(), 2.0);
    // At 2 pixels a cell this point lies in column 5, row 5, which is a mark of the diagonal. The
    // text is empty because of the scale, not because the cell is.
    EXPECT_EQ(vista.Sugerencia(QPointF(11, 11)), QString());

    vista.Acercar(8, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(vista.Escala(), 16.0);
    // x picks the variable and y the function: 49 / 16 falls in column 3 and 81 / 16 in row 5.
    // That cell is off the diagonal, so a cell without a mark is named too.
    EXPECT_EQ(vista.Sugerencia(QPointF(3 * 16 + 1, 5 * 16 + 1)), QStringLiteral("Función: f5\nVariable: x3"));
    EXPECT_EQ(vista.Sugerencia(QPointF(-5, 3)), QString());

    // The wheel zooms about the cursor, and dragging moves the picture.
    const QPointF cursor(101, 77);
    const auto antes = vista.CeldaEn(cursor);
    // A wheel notch is 120 units, so 240 is two notches and two factors of 1.25, which takes the
    // scale from 16 to 25.
    QWheelEvent rueda(cursor, vista.mapToGlobal(cursor), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&vista, &rueda);
    EXPECT_DOUBLE_EQ(vista.Escala(), 16.0 * 1.25 * 1.25);
    EXPECT_EQ(vista.CeldaEn(cursor), antes);
    const QPointF origen = vista.Origen();
    QTest::mousePress(&vista, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&vista, QPoint(75, 100));
    QTest::mouseRelease(&vista, Qt::LeftButton, {}, QPoint(75, 100));
    // The origin is kept in cells, not pixels: dragging 25 pixels to the left at scale 25 moves it
    // one cell to the right.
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
    // Exportar returns the message to show when it fails and nullopt when it succeeds.
    const std::optional<std::string> sinGrafo = estructura->Exportar(Temporal("d.svg"));
    ASSERT_TRUE(sinGrafo);
    EXPECT_EQ(sinGrafo->rfind("No hay digrafo", 0), 0u);

    dialogos->Responder(Temporal("cadena.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    EXPECT_NE(estructura->SvgDelGrafo().find("Sub0_2"), std::string::npos);
    // A small graph in full: no note over it.
    EXPECT_FALSE(estructura->findChild<QLabel*>(QStringLiteral("NotaGrafo"))->isVisible());

    // Each block's node tells its size and members, where the node stands:
    // the chain's blocks go down the picture.
    std::map<QString, QRectF> zonas;
    // The key is the tooltip's first line, such as "Bloque Sub0_0: 1 función". Scene rectangles
    // are used because they are comparable between items, whatever each one's own coordinates.
    for (const QGraphicsItem* item :
         estructura->findChild<QGraphicsView*>(QStringLiteral("VistaGrafo"))->scene()->items())
        if (!item->toolTip().isEmpty()) zonas[item->toolTip().section('\n', 0, 0)] = item->sceneBoundingRect();
    ASSERT_EQ(zonas.size(), 3u);
    EXPECT_TRUE(zonas.count(QStringLiteral("Bloque Sub0_2: 3 funciones")));
    const QGraphicsItem* primero = nullptr;
    for (const QGraphicsItem* item :
         estructura->findChild<QGraphicsView*>(QStringLiteral("VistaGrafo"))->scene()->items())
        if (item->toolTip().startsWith(QStringLiteral("Bloque Sub0_0:"))) primero = item;
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(primero->toolTip(), QStringLiteral("Bloque Sub0_0: 1 función\nFunciones: f0\nVariables: a"));
    // y grows downwards, so the first block's bottom edge being less than the last one's top edge
    // puts it wholly above.
    EXPECT_LT(zonas[QStringLiteral("Bloque Sub0_0: 1 función")].bottom(),
              zonas[QStringLiteral("Bloque Sub0_2: 3 funciones")].top());
    EXPECT_GT(zonas[QStringLiteral("Bloque Sub0_2: 3 funciones")].width(), 10);

    // The current tab decides what is written: the graph here, the matrix after the switch to tab
    // 0 below.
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
