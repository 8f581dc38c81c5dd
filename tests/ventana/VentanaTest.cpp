// The window itself: its start state, its menus, tool bar and shortcuts, its
// layout, and how it ends.
#include "app/Textos.h"
#include "app/ventana/Imagenes.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <map>

namespace kiv::prueba {
namespace {

using Ventana = VentanaDePrueba;

// Before a file is opened, the commands that need a loaded system are off. Iteracion1 and
// Subsistemas1 are expected on although OrdenarSH1, the menu that holds them, is off: isEnabled()
// gives an action's own flag, not that of the menu above it.
TEST_F(Ventana, StartsWithOnlyOpenExitAndAboutOffered)
{
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("KIV 1.0"));
    EXPECT_EQ(Estado(), QStringLiteral("Abra un archivo con el sistema de ecuaciones a ordenar."));
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    EXPECT_FALSE(Memo()->isReadOnly());

    // clang-format off
    const std::pair<const char*, bool> acciones[] = {
        {"Abrir1", true},      {"OrdenarMD1", false}, {"OrdenarSH1", false},   {"Iteracion1", true},
        {"Subsistemas1", true}, {"OrdenarMI1", false}, {"DiagnosticoEstructural1", false}, {"Guardar1", false},
        {"Salir1", true},      {"AcercadeKIV1", true},
    };
    // clang-format on
    for (const auto& [nombre, habilitada] : acciones) EXPECT_EQ(Accion(nombre)->isEnabled(), habilitada) << nombre;
    // clang-format off
    const std::pair<const char*, bool> botones[] = {
        {"ToolButton_Abrir", true},
        {"ToolButton_OrdenarMD", false},
        {"ToolButton_OrdenarSH", false},
        {"ToolButton_OrdenarMI", false},
        {"ToolButton_Guardar", false},
        {"ToolButton_Cancelar", false},
    };
    // clang-format on
    for (const auto& [nombre, habilitado] : botones) EXPECT_EQ(Boton(nombre)->isEnabled(), habilitado) << nombre;

    // frameGeometry() counts the window frame, so 544 by 375 is the outer size, not the client
    // area's.
    EXPECT_EQ(ventana->frameGeometry().topLeft(), QPoint(216, 126));
    EXPECT_EQ(ventana->frameGeometry().size(), QSize(544, 375));
}

// The tables are compared by position, so a command that is added, removed or moved needs the same
// change in its table. Object names, texts, keys and pictures are checked row by row, then the
// tool bar's buttons, and last that no two actions share a key.
TEST_F(Ventana, MenusAndToolBarOfferEveryCommandWithItsKeysAndPictures)
{
    struct Item {
        const char* nombre;
        const char* texto; // nullptr: a separator
        // An empty sequence is a claim too: the action must have no shortcut at all.
        QKeySequence atajo;
        // Checked both ways: false means that the action must have no icon.
        bool imagen;
    };
    // clang-format off
    const std::pair<const char*, std::vector<Item>> menus[] = {
        {"MainMenu_Principal",
         {{"Archivo1", "&Archivo", {}, false}, {"Edicion1", "&Edición", {}, false}, {"Ver1", "&Ver", {}, false},
          {"Ayuda1", "A&yuda", {}, false}}},
        {"Archivo1",
         {{"Abrir1", "&Abrir", QKeySequence(Qt::CTRL | Qt::Key_A), true},
          {"Recientes1", "Abrir &reciente", {}, false},
          {"N2", nullptr, {}, false},
          {"OrdenarMD1", "Ordenar &MD", QKeySequence(Qt::CTRL | Qt::Key_M), true},
          {"OrdenarSH1", "Ordenar &SH", QKeySequence(Qt::CTRL | Qt::Key_S), true},
          {"OrdenarMI1", "Ordenar M&I", QKeySequence(Qt::CTRL | Qt::Key_I), true},
          {"DiagnosticoEstructural1", "&Diagnóstico estructural", QKeySequence(Qt::CTRL | Qt::Key_D), false},
          {"Cancelar1", "&Cancelar", QKeySequence(Qt::Key_Escape), true},
          {"N3", nullptr, {}, false},
          {"Guardar1", "&Guardar", QKeySequence(Qt::CTRL | Qt::Key_G), true},
          {"N1", nullptr, {}, false},
          {"Salir1", "&Salir", QKeySequence(Qt::CTRL | Qt::Key_Q), false}}},
        {"OrdenarSH1", {{"Iteracion1", "&Iteración", {}, true}, {"Subsistemas1", "&Subsistemas", {}, true}}},
        {"Edicion1",
         {{"Buscar1", "&Buscar…", QKeySequence(Qt::CTRL | Qt::Key_F), false},
          {"BuscarSiguiente1", "Buscar &siguiente", QKeySequence(Qt::Key_F3), false},
          {"BuscarAnterior1", "Buscar &anterior", QKeySequence(Qt::SHIFT | Qt::Key_F3), false},
          {"N4", nullptr, {}, false},
          {"SeleccionarTodo1", "Seleccionar &todo", {}, false}}},
        {"Ver1",
         {{"Estructura1", "&Estructura", QKeySequence(Qt::CTRL | Qt::Key_E), false},
          {"N5", nullptr, {}, false},
          {"Acercar1", "&Aumentar texto", QKeySequence(Qt::CTRL | Qt::Key_Plus), false},
          {"Alejar1", "&Reducir texto", QKeySequence(Qt::CTRL | Qt::Key_Minus), false},
          {"TamanoNormal1", "Tamaño &normal", QKeySequence(Qt::CTRL | Qt::Key_0), false}}},
        {"Ayuda1", {{"AcercadeKIV1", "A&cerca de KIV", QKeySequence(Qt::Key_F1), false}}},
    };
    // clang-format on
    for (const auto& [menu, items] : menus) {
        // Searched as a QWidget because the menu bar and the drop-down menus have only that base
        // in common, and actions() belongs to it. The type also picks the right object for
        // OrdenarSH1, a name borne both by an action and by its submenu: a QAction is no QWidget.
        auto* contenedor = ventana->findChild<QWidget*>(QString::fromLatin1(menu));
        ASSERT_NE(contenedor, nullptr) << menu;
        const QList<QAction*> acciones = contenedor->actions();
        // Separators count as actions, so Archivo1 must have 12: nine commands and three
        // separators. The assertion stops the test on a mismatch, since the loop indexes the
        // actions by the table's size.
        ASSERT_EQ(acciones.size(), static_cast<qsizetype>(items.size())) << menu;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            const QAction* accion = acciones[static_cast<qsizetype>(i)];
            EXPECT_EQ(accion->objectName(), QString::fromLatin1(item.nombre));
            EXPECT_EQ(accion->isSeparator(), item.texto == nullptr) << item.nombre;
            if (item.texto != nullptr) {
                // The texts hold accented letters in UTF-8, such as "Edición"; the object names
                // are plain ASCII, for which fromLatin1 is enough.
                EXPECT_EQ(accion->text(), QString::fromUtf8(item.texto));
            }
            EXPECT_EQ(accion->shortcut(), item.atajo) << item.nombre;
            EXPECT_EQ(!accion->icon().isNull(), item.imagen) << item.nombre;
        }
    }

    // clang-format off
    const std::pair<const char*, const char*> barra[] = {
        {"ToolButton_Abrir", "Abre archivo de datos"},
        {"ToolButton2", nullptr},
        {"ToolButton_OrdenarMD", "Ordena con Matriz Diagonalizada"},
        {"ToolButton_OrdenarSH", "Ordena por Selección Heurística"},
        {"ToolButton_OrdenarMI", "Ordena con mínimas variables de iteración"},
        {"ToolButton3", nullptr},
        {"ToolButton_Guardar", "Archiva los resultados"},
        {"ToolButton4", nullptr},
        {"ToolButton_Cancelar", "Detiene la ordenación en curso"},
    };
    // clang-format on
    auto* toolBar = ventana->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(toolBar, nullptr);
    const QList<QAction*> enBarra = toolBar->actions();
    ASSERT_EQ(enBarra.size(), static_cast<qsizetype>(std::size(barra)));
    for (std::size_t i = 0; i < std::size(barra); ++i) {
        const auto [nombre, sugerencia] = barra[i];
        QAction* accion = enBarra[static_cast<qsizetype>(i)];
        // A separator's name is looked for on the action itself, while a command's ToolButton name
        // is on the button that shows it.
        if (sugerencia == nullptr) {
            EXPECT_TRUE(accion->isSeparator());
            EXPECT_EQ(accion->objectName(), QString::fromLatin1(nombre));
            continue;
        }
        QWidget* boton = toolBar->widgetForAction(accion);
        ASSERT_NE(boton, nullptr) << nombre;
        EXPECT_EQ(boton->objectName(), QString::fromLatin1(nombre));
        EXPECT_EQ(boton->toolTip(), QString::fromUtf8(sugerencia));
        // The cast is unchecked. It holds because QToolBar makes a QToolButton for an ordinary
        // action; another kind of widget put in this bar would need its own branch before this
        // line.
        EXPECT_EQ(static_cast<QToolButton*>(boton)->toolButtonStyle(), Qt::ToolButtonIconOnly) << nombre;
        EXPECT_FALSE(static_cast<QToolButton*>(boton)->icon().isNull()) << nombre;
    }

    EXPECT_EQ(Memo()->toolTip(), QStringLiteral("Muestra el reporte"));
    EXPECT_EQ(ventana->statusBar()->toolTip(), QStringLiteral("Reporta estado del proceso"));

    // No key is the shortcut of two commands.
    std::map<QKeySequence, QString> atajos;
    // emplace() does not replace an existing key: it returns false in second, and the entry still
    // names the first holder, which the message then prints. shortcuts() is used so that secondary
    // keys of an action count as well.
    for (const QAction* accion : ventana->findChildren<QAction*>())
        for (const QKeySequence& atajo : accion->shortcuts())
            EXPECT_TRUE(atajos.emplace(atajo, accion->objectName()).second)
                << atajo.toString().toStdString() << ": " << accion->objectName().toStdString() << " and "
                << atajos[atajo].toStdString();
    // Shows that the map was really filled, so the loop above cannot pass by finding no shortcuts.
    EXPECT_EQ(atajos.at(QKeySequence(Qt::CTRL | Qt::Key_I)), QStringLiteral("OrdenarMI1"));
}

TEST(Imagenes, EveryPictureIsDrawnForScaleFactorsOneAndTwo)
{
    // One icon with its side at scale factor 1 and its resource path without the ending; ".png"
    // and "@2x.png" are added to it below.
    struct Caso {
        QIcon icono;
        int lado;
        QString recurso;
    };
    std::vector<Caso> casos;
    for (int i = 0; i < kNumImagenes; ++i)
        casos.push_back({IconoDe(static_cast<Imagen>(i)), 16, QStringLiteral(":/ImageList_Botones/%1").arg(i)});
    casos.push_back({IconoDelPrograma(), 32, QStringLiteral(":/kiv")});
    // Compared as the pixmaps keep them, premultiplied: taken back to plain
    // ARGB, a colour such as teal at a smoothed edge would not round trip.
    const auto argb = [](const QImage& imagen) { return imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    for (const Caso& c : casos) {
        const std::string nombre = c.recurso.toStdString();
        // The list is compared whole, so an extra size or another order fails as well.
        EXPECT_EQ(c.icono.availableSizes(), (QList<QSize>{QSize(c.lado, c.lado), QSize(2 * c.lado, 2 * c.lado)}))
            << nombre;
        // The size asked for is in logical pixels and the second argument is the scale factor: 16
        // by 16 at 2.0 gives a pixmap of 32 by 32.
        const QPixmap uno = c.icono.pixmap(QSize(c.lado, c.lado), 1.0);
        const QPixmap dos = c.icono.pixmap(QSize(c.lado, c.lado), 2.0);
        EXPECT_EQ(uno.size(), QSize(c.lado, c.lado)) << nombre;
        EXPECT_EQ(argb(uno.toImage()), argb(QImage(c.recurso + QStringLiteral(".png")))) << nombre;
        // At scale factor 2: the picture drawn at that size, every pixel its own.
        EXPECT_EQ(dos.size(), QSize(2 * c.lado, 2 * c.lado)) << nombre;
        EXPECT_EQ(dos.devicePixelRatio(), 2.0) << nombre;
        const QImage dibujada = argb(QImage(c.recurso + QStringLiteral("@2x.png")));
        EXPECT_EQ(argb(dos.toImage()), dibujada) << nombre;
        // scaled() repeats pixels by default, so a large picture made by merely doubling the small
        // one would be equal here and fail.
        EXPECT_NE(dibujada, argb(uno.toImage().scaled(2 * c.lado, 2 * c.lado))) << nombre;
    }
}

TEST_F(Ventana, ShortcutsRunTheirCommandsEvenFromTheReportPane)
{
    Memo()->setFocus();
    // Off at start: nothing runs.
    QTest::keyClick(Memo(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(dialogos->Peticiones().empty());

    // Ctrl+A is Open, not the pane's select-all.
    dialogos->Responder(Ejemplo("cadena.txt"));
    QTest::keyClick(Memo(), Qt::Key_A, Qt::ControlModifier);
    EsperarCorrida();
    ASSERT_EQ(dialogos->Peticiones().size(), 1u);
    EXPECT_FALSE(dialogos->Peticiones()[0].guardar);
    EXPECT_FALSE(Memo()->textCursor().hasSelection());
    // The steps below need the orderings on, which opening the file has brought about.
    ASSERT_TRUE(Accion("OrdenarSH1")->isEnabled());

    // Ctrl+I orders by MI, which asks for no file, and leaves MD and SH on.
    QTest::keyClick(Memo(), Qt::Key_I, Qt::ControlModifier);
    EsperarCorrida();
    EXPECT_TRUE(Memo()->toPlainText().contains(QStringLiteral("Total de variables de iteración: 1")));
    // The requests add up over the whole test: still the one from Ctrl+A here, and two after the
    // last step.
    EXPECT_EQ(dialogos->Peticiones().size(), 1u);
    ASSERT_TRUE(Accion("OrdenarSH1")->isEnabled());

    // The SH submenu's key drops its variants down, and runs nothing.
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    auto* variantes = ventana->findChild<QMenu*>(QStringLiteral("OrdenarSH1"));
    EXPECT_TRUE(QTest::qWaitFor([variantes] { return variantes->isVisible(); }, 2000));
    // An open popup grabs the keyboard, so it has to go before the next key is sent to the pane.
    variantes->close();
    EXPECT_EQ(dialogos->Peticiones().size(), 1u);
    EXPECT_TRUE(dialogos->Mensajes().empty());

    // F1 is About, not the pane's.
    QTest::keyClick(Memo(), Qt::Key_F1);
    // The whole list is compared, so this also shows that the earlier steps gave no message.
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kAcercaDe});

    // With no path for an answer the request is still recorded, and its extension shows that MD
    // was the one asking.
    dialogos->Responder(std::nullopt);
    QTest::keyClick(Memo(), Qt::Key_M, Qt::ControlModifier);
    EsperarCorrida();
    ASSERT_EQ(dialogos->Peticiones().size(), 2u);
    EXPECT_EQ(dialogos->Peticiones()[1].dialogo.extension, ".dmd");
}

TEST_F(Ventana, ResizingChangesOnlyTheReportPane)
{
    const auto alturas = [this] {
        return std::array<int, 3>{ventana->menuBar()->height(),
                                  ventana->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->height(),
                                  ventana->statusBar()->height()};
    };
    const std::array<int, 3> fijas = alturas();
    // A bar of height zero would keep its height at any window size and pass the comparison below
    // without being seen. The menu bar is not held to this.
    EXPECT_GT(fijas[1], 0);
    EXPECT_GT(fijas[2], 0);
    QSize anterior = ventana->size();
    QSize panel = Memo()->size();
    for (const QSize nuevo : {QSize(420, 260), QSize(900, 640)}) {
        ventana->resize(nuevo);
        // The layout may follow the resize only once events are processed, so wait for the pane to
        // change before measuring.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Memo()->size() != panel; }));
        EXPECT_EQ(alturas(), fijas);
        // The pane must take up the whole difference: from 420 by 260 to 900 by 640 it grows by
        // 480 by 380. The window's actual size is used, not the one asked for.
        EXPECT_EQ(Memo()->size() - panel, ventana->size() - anterior);
        anterior = ventana->size();
        panel = Memo()->size();
    }
}

TEST_F(Ventana, ExitEndsTheEventLoopWithoutAsking)
{
    QTimer salir;
    salir.setSingleShot(true);
    QObject::connect(&salir, &QTimer::timeout, Accion("Salir1"), &QAction::trigger);
    // A timer of 0 fires only once the loop runs; triggered before exec(), Exit would have no loop
    // to end.
    salir.start(0);
    // Should Exit fail to end the loop, this does, with another code.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limite.start(5000);
    // main() turns off quitting on the last closed window, so 0 means that Exit itself ended the
    // loop; the time limit would give 1.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(dialogos->Mensajes().empty());
    EXPECT_TRUE(dialogos->Peticiones().empty());
}

TEST_F(Ventana, ClosingTheWindowReleasesTheLoadedSystem)
{
    Abrir(Ejemplo("cadena.txt"));
    ASSERT_TRUE(Accion("OrdenarMD1")->isEnabled());
    EXPECT_TRUE(ventana->close());
    // The ordering is still offered, but has nothing left to order.
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    // trigger() does nothing on a disabled action, so the message also proves that the command was
    // still on.
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kSinSistema});
    // The one request is that of opening the file: the ordering stopped before asking where to
    // save.
    EXPECT_EQ(dialogos->Peticiones().size(), 1u);
}

} // namespace
} // namespace kiv::prueba
