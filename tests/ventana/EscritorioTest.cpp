// The window tells what happened and follows desktop habits: the status
// line after a run that stopped and after Save's dialog released the system,
// Open loading in the background, the origin's name in the title, find and
// zoom in the report pane, select all from its context menu, Ctrl+Q.
#include "app/Textos.h"
#include "app/ventana/Conversion.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace kiv::prueba {
namespace {

class Escritorio : public VentanaDePrueba {
protected:
    QWidget* BarraBuscar() const { return ventana->findChild<QWidget*>(QStringLiteral("BarraBuscar")); }
    QLineEdit* TextoBuscar() const { return ventana->findChild<QLineEdit*>(QStringLiteral("TextoBuscar")); }
    QString Seleccion() const { return Memo()->textCursor().selectedText(); }
    int InicioSeleccion() const { return Memo()->textCursor().selectionStart(); }
};

TEST_F(Escritorio, StatusLineAfterAStopSaysWhatHappenedAndWhatToDoNext)
{
    struct Caso {
        const char* ejemplo;
        const char* estado;
    };
    // singular.txt stops MD with code 2; cadena.txt completes, and cancelling
    // Save's dialog then releases it.
    const Caso casos[] = {{"singular.txt", textos::kEstadoInconsistente}, {"cadena.txt", nullptr}};
    for (const Caso& c : casos) {
        Abrir(Ejemplo(c.ejemplo));
        dialogos->Responder(Temporal("s.dmd"));
        Accion("OrdenarMD1")->trigger();
        EsperarCorrida();
        if (c.estado != nullptr) {
            EXPECT_EQ(Estado(), DesdeWindows1252(c.estado)) << c.ejemplo;
            EXPECT_TRUE(Accion("DiagnosticoEstructural1")->isEnabled());
            continue;
        }
        dialogos->Responder(std::nullopt);
        Accion("Guardar1")->trigger();
        EXPECT_EQ(Estado(), DesdeWindows1252(textos::kEstadoSinGuardarLiberado));
    }
    // The code 2 stop sends to the diagnosis by its menu name and key.
    EXPECT_TRUE(
        DesdeWindows1252(textos::kEstadoInconsistente).contains(QStringLiteral("Diagnóstico estructural (Ctrl+D)")));
    EXPECT_EQ(Accion("DiagnosticoEstructural1")->text().remove('&') + QStringLiteral(" (") +
                  Accion("DiagnosticoEstructural1")->shortcut().toString() + QStringLiteral(")"),
              QStringLiteral("Diagnóstico estructural (Ctrl+D)"));
}

TEST_F(Escritorio, OpenLoadsInTheBackgroundWithTheCommandsOffAndGivesWhatOpenGave)
{
    const std::string ruta = Ejemplo("separador_flash.txt");
    dialogos->Responder(ruta);
    Accion("Abrir1")->trigger();
    // The load has not even read the file yet: it waits for the window's
    // thread, which is here.
    ASSERT_TRUE(ventana->Ocupada());
    for (const char* nombre : {"Abrir1", "OrdenarMD1", "OrdenarSH1", "Guardar1", "DiagnosticoEstructural1"})
        EXPECT_FALSE(Accion(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Accion("Cancelar1")->isEnabled()); // a load is waited for
    EXPECT_TRUE(Accion("Salir1")->isEnabled());
    EsperarCorrida();

    Referencia referencia;
    referencia.Abrir(ruta);
    EXPECT_EQ(Memo()->toPlainText(), Visible(referencia.ventana.TextoDelReporte()));
    EXPECT_EQ(Estado(), QString::fromStdString("Archivo origen: " + ruta));
    EXPECT_EQ(dialogos->Mensajes(), referencia.ventana.Mensajes());
    for (const auto& [control, nombre] :
         {std::pair{Control::OrdenarMD1, "OrdenarMD1"}, std::pair{Control::OrdenarSH1, "OrdenarSH1"},
          std::pair{Control::DiagnosticoEstructural1, "DiagnosticoEstructural1"},
          std::pair{Control::Guardar1, "Guardar1"}})
        EXPECT_EQ(Accion(nombre)->isEnabled(), referencia.ventana.Habilitado(control)) << nombre;
    EXPECT_TRUE(Accion("Abrir1")->isEnabled());
}

TEST_F(Escritorio, TheTitleNamesTheFileLastChosenWithOpen)
{
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("KIV 1.0"));
    Abrir(Ejemplo("cadena.txt"));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("cadena.txt - KIV 1.0"));
    // A file that fails to load is still the origin.
    Abrir(Ejemplo("error_de_carga.txt"));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("error_de_carga.txt - KIV 1.0"));
    // Cancelling the dialog changes nothing.
    dialogos->Responder(std::nullopt);
    Accion("Abrir1")->trigger();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("error_de_carga.txt - KIV 1.0"));
}

TEST_F(Escritorio, FindGoesFromMatchToMatchBothWaysAndWrapsRound)
{
    Abrir(Ejemplo("cadena.txt"));
    const QString texto = Memo()->toPlainText();
    // "1 d" stands in f2, f3 and f4.
    const int primero = static_cast<int>(texto.indexOf(QStringLiteral("1 d")));
    const int segundo = static_cast<int>(texto.indexOf(QStringLiteral("1 d"), primero + 1));
    const int ultimo = static_cast<int>(texto.lastIndexOf(QStringLiteral("1 d")));
    ASSERT_LT(segundo, ultimo);
    Memo()->moveCursor(QTextCursor::Start);
    Memo()->setFocus();

    EXPECT_FALSE(BarraBuscar()->isVisible());
    QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(BarraBuscar()->isVisible());
    EXPECT_TRUE(TextoBuscar()->hasFocus());
    // Typing finds as it goes; letter case does not matter.
    QTest::keyClicks(TextoBuscar(), QStringLiteral("1 D"));
    EXPECT_EQ(InicioSeleccion(), primero);
    QTest::keyClick(ventana.get(), Qt::Key_F3);
    EXPECT_EQ(InicioSeleccion(), segundo);
    QTest::keyClick(TextoBuscar(), Qt::Key_Return);
    EXPECT_EQ(InicioSeleccion(), ultimo);
    QTest::keyClick(ventana.get(), Qt::Key_F3);
    EXPECT_EQ(InicioSeleccion(), primero) << "wraps round to the first";
    QTest::keyClick(ventana.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(InicioSeleccion(), ultimo) << "and back to the last";
    EXPECT_EQ(Seleccion(), QStringLiteral("1 d"));

    // Nothing found: the selection stays, and the bar says so.
    QTest::keyClick(TextoBuscar(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(TextoBuscar(), QStringLiteral("zzz"));
    EXPECT_EQ(InicioSeleccion(), ultimo);
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("AvisoBuscar"))->text(),
              QStringLiteral("No se encontró «zzz»."));

    // Esc closes the bar and gives the pane its focus back.
    QTest::keyClick(TextoBuscar(), Qt::Key_Escape);
    EXPECT_FALSE(BarraBuscar()->isVisible());
    EXPECT_TRUE(Memo()->hasFocus());

    // From the field, the window's keys still run their commands.
    QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(TextoBuscar()->hasFocus());
    QTest::keyClick(TextoBuscar(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(ventana->Estructura(), nullptr);
}

TEST_F(Escritorio, ZoomChangesOnlyTheReportsTextSizeAndCtrl0RestoresIt)
{
    const qreal normal = Memo()->font().pointSizeF();
    ASSERT_GT(normal, 0);
    const QString familia = Memo()->font().family();
    Memo()->setFocus();
    QTest::keyClick(Memo(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Memo()->font().pointSizeF(), normal + 2);
    EXPECT_EQ(Memo()->font().family(), familia);
    for (int i = 0; i < 3; ++i) QTest::keyClick(Memo(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Memo()->font().pointSizeF(), normal - 1);
    // Far beyond its bounds, the text stays readable.
    for (int i = 0; i < 40; ++i) QTest::keyClick(Memo(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_GE(Memo()->font().pointSizeF(), 1);
    QTest::keyClick(Memo(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Memo()->font().pointSizeF(), normal);
}

TEST_F(Escritorio, TheReportsContextMenuIsSpanishAndSelectsAll)
{
    Abrir(Ejemplo("cadena.txt"));
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(10, 10), Memo()->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Memo()->viewport(), &pedido);
    auto* menu = ventana->findChild<QMenu*>(QStringLiteral("PopupMenu_Reporte"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QStringList textos;
    for (const QAction* accion : menu->actions())
        if (!accion->isSeparator()) textos << accion->text();
    EXPECT_EQ(textos, (QStringList{"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar", "Seleccionar &todo",
                                   "&Buscar…", "&Aumentar texto", "&Reducir texto", "Tamaño &normal"}));
    // Nothing selected yet: nothing to copy.
    EXPECT_FALSE(ventana->findChild<QAction*>(QStringLiteral("Copiar1"))->isEnabled());
    menu->close();

    Accion("SeleccionarTodo1")->trigger();
    EXPECT_EQ(Seleccion().replace(QChar::ParagraphSeparator, '\n'), Memo()->toPlainText());
}

TEST_F(Escritorio, CtrlQExits)
{
    QTimer::singleShot(0, ventana.get(), [this] { QTest::keyClick(ventana.get(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limite.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
} // namespace kiv::prueba
