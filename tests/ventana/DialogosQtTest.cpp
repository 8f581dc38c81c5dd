// The real dialogs, set up as they are about to be shown (none is shown).
#include "app/ventana/DialogosQt.h"
#include "app/Textos.h"
#include "app/ventana/Conversion.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(DialogosQt, FiltersTakeQtsForm)
{
    EXPECT_EQ(FiltrosQt(textos::kFiltroOrigen),
              (QStringList{QStringLiteral("Archivo de texto (*.txt)"), QStringLiteral("Matriz (*.mtx)")}));
    EXPECT_EQ(FiltrosQt(textos::kFiltroReporte),
              (QStringList{QStringLiteral("Archivo de reporte (*.rep)"), QStringLiteral("Archivo de texto (*.txt)")}));
    EXPECT_EQ(FiltrosQt("Datos|*.txt;*.dat"), QStringList{QStringLiteral("Datos (*.txt *.dat)")});
}

TEST(DialogosQt, SaveDialogsPresetTheNameAndAskBeforeOverwriting)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QWidget ventana;
    DialogosQt dialogos(ventana);
    struct Caso {
        DialogoGuardar dialogo;
        const char* componente;
        const char* sufijo;
    };
    const std::string base = carpeta.filePath(QStringLiteral("sistema")).toStdString();
    // clang-format off
    const Caso casos[] = {
        {{"Guardar resultados", textos::kFiltroReporte, ".rep", base + ".rep"}, "SaveDialog_Destino", "rep"},
        {{"Guardar digrafo MD", textos::kFiltroDigrafoMD, ".dmd", base + ".dmd"}, "SaveDialog_DigrafoDM", "dmd"},
        {{"", textos::kFiltroDigrafoSH, ".dsh", base + ".dsh"}, "SaveDialog_DigrafoSH", "dsh"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        QFileDialog& dialogo = dialogos.PrepararGuardar(c.dialogo);
        EXPECT_EQ(dialogo.objectName(), QString::fromLatin1(c.componente));
        EXPECT_EQ(dialogo.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialogo.testOption(QFileDialog::DontConfirmOverwrite)) << c.componente;
        EXPECT_TRUE(dialogo.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialogo.nameFilters(), FiltrosQt(c.dialogo.filtro));
        EXPECT_EQ(dialogo.selectedNameFilter(), FiltrosQt(c.dialogo.filtro).front());
        EXPECT_EQ(dialogo.defaultSuffix(), QString::fromLatin1(c.sufijo));
        EXPECT_EQ(dialogo.directory().absolutePath(), carpeta.path());
        EXPECT_EQ(dialogo.selectedFiles(), QStringList{QString::fromStdString(c.dialogo.nombre)});
        if (!c.dialogo.titulo.empty()) {
            EXPECT_EQ(dialogo.windowTitle(), QString::fromStdString(c.dialogo.titulo));
        }
        // The same dialog each time, so that it starts where it was left.
        EXPECT_EQ(&dialogos.PrepararGuardar(c.dialogo), &dialogo);
    }
}

TEST(DialogosQt, OpenDialogTakesTheTypedNameOfAFileThatDoesNotExist)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QWidget ventana;
    DialogosQt dialogos(ventana);
    QFileDialog& abrir = dialogos.PrepararAbrir(textos::kFiltroOrigen);
    EXPECT_EQ(abrir.objectName(), QStringLiteral("OpenDialog_Origen"));
    EXPECT_EQ(abrir.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(abrir.nameFilters(), FiltrosQt(textos::kFiltroOrigen));

    const QString falta = carpeta.filePath(QStringLiteral("no_existe.txt"));
    abrir.selectFile(falta);
    static_cast<QDialog&>(abrir).accept();
    EXPECT_EQ(abrir.result(), QDialog::Accepted);
    EXPECT_EQ(abrir.selectedFiles(), QStringList{falta});
}

TEST(DialogosQt, MessagesAreCaptionedWithTheTitleAndHaveOneOkButton)
{
    QWidget ventana;
    DialogosQt dialogos(ventana);
    const auto mensaje = dialogos.PrepararMensaje(textos::kIndeterminado, QMessageBox::NoIcon);
    EXPECT_EQ(mensaje->windowTitle(), QStringLiteral("KIV 1.0"));
    EXPECT_EQ(mensaje->text(), QStringLiteral("El sistema es indeterminado.\nSólo aplica Selección Heurística."));
    EXPECT_EQ(mensaje->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(mensaje->textFormat(), Qt::PlainText);
    EXPECT_EQ(mensaje->icon(), QMessageBox::NoIcon);

    const auto error =
        dialogos.PrepararMensaje("Cannot open file \"<x>\". No such file or directory.", QMessageBox::Critical);
    EXPECT_EQ(error->icon(), QMessageBox::Critical);
    EXPECT_EQ(error->text(), QStringLiteral("Cannot open file \"<x>\". No such file or directory."));
}

TEST(DialogosQt, EachFileDialogStartsInTheFolderItWasLastUsedIn)
{
    QSettings().clear();
    QTemporaryDir modelos;
    QTemporaryDir reportes;
    ASSERT_TRUE(modelos.isValid() && reportes.isValid());
    {
        QWidget ventana;
        DialogosQt dialogos(ventana);
        QFileDialog& abrir = dialogos.PrepararAbrir(textos::kFiltroOrigen);
        abrir.selectFile(modelos.filePath(QStringLiteral("s.txt")));
        static_cast<QDialog&>(abrir).accept();
        // Another dialog used elsewhere afterwards, as Qt remembers only the last folder of all.
        QFileDialog& guardar = dialogos.PrepararGuardar({"", textos::kFiltroReporte, ".rep", "s.rep"});
        guardar.setDirectory(reportes.path());
        guardar.selectFile(reportes.filePath(QStringLiteral("s.rep")));
        static_cast<QDialog&>(guardar).accept();
    }
    // The next start: each dialog where it was left.
    {
        QWidget ventana;
        DialogosQt dialogos(ventana);
        EXPECT_EQ(dialogos.PrepararAbrir(textos::kFiltroOrigen).directory().absolutePath(), modelos.path());
        EXPECT_EQ(dialogos.PrepararGuardar({"", textos::kFiltroReporte, ".rep", "s.rep"}).directory().absolutePath(),
                  reportes.path());
    }
    // A folder since removed is not offered.
    const QString ido = modelos.path();
    modelos.remove();
    {
        QWidget ventana;
        DialogosQt dialogos(ventana);
        EXPECT_NE(dialogos.PrepararAbrir(textos::kFiltroOrigen).directory().absolutePath(), ido);
    }
}

// Enter on the open dialog while its file-name completion list shows: the
// dialog takes the name and closes, and nothing of it stays on screen to
// catch the window's next key.
TEST(DialogosQt, EnterOnTheCompletionListClosesItWithTheDialog)
{
    QSettings().clear();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    for (const char* nombre : {"sistema_uno.txt", "sistema_dos.txt"}) {
        QFile archivo(carpeta.filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }

    QWidget ventana;
    int atajos = 0;
    QAction marca(&ventana);
    marca.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    QObject::connect(&marca, &QAction::triggered, [&] { ++atajos; });
    ventana.addAction(&marca);
    ventana.resize(400, 300);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    DialogosQt dialogos(ventana);
    QFileDialog& abrir = dialogos.PrepararAbrir(textos::kFiltroOrigen);
    abrir.setDirectory(carpeta.path());
    QAbstractItemView* lista = nullptr;
    bool listaVista = false;
    QTimer::singleShot(0, [&] {
        auto* nombre = abrir.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nombre == nullptr || nombre->completer() == nullptr) return abrir.reject();
        lista = nombre->completer()->popup();
        // The folder is read in the background; the list offers only what was read.
        auto* archivos = abrir.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (archivos == nullptr ||
            !QTest::qWaitFor([&] { return archivos->model()->rowCount(archivos->rootIndex()) == 2; }))
            return abrir.reject();
        // The name field has the focus, as it has when the user types in it.
        if (!QTest::qWaitForWindowActive(&abrir)) return abrir.reject();
        nombre->setFocus();
        if (!QTest::qWaitFor([&] { return nombre->hasFocus(); })) return abrir.reject();
        // The whole name typed; the list offers the one file it names.
        QTest::keyClicks(nombre, QStringLiteral("sistema_uno.txt"));
        listaVista = QTest::qWaitFor([&] { return lista->isVisible(); }, 5000);
        if (!listaVista) return abrir.reject();
        // The list holds the keyboard: Enter reaches it first.
        QTest::keyClick(lista, Qt::Key_Return);
    });
    // Should the dialog stay up, the test goes on instead of waiting forever.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &abrir, &QDialog::reject);
    limite.start(10000);
    const std::optional<std::string> elegido = dialogos.Abrir(textos::kFiltroOrigen);
    ASSERT_TRUE(listaVista) << "the completion list never showed";
    EXPECT_EQ(elegido, carpeta.filePath(QStringLiteral("sistema_uno.txt")).toStdString());

    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    // Once the dialog is gone the window manager gives the window back its
    // focus, unless a popup still holds the keyboard; the next key goes to
    // that popup then.
    QWidget* destino = QApplication::activePopupWidget();
    if (destino == nullptr) {
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        destino = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &ventana;
    }
    QTest::keyClick(destino, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(atajos, 1);
}

} // namespace
} // namespace kiv
