// The real dialogs, set up as they are about to be shown (none is shown).
#include "app/Textos.h"
#include "app/ventana/Conversion.h"
#include "app/ventana/DialogosQt.h"

#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(DialogosQt, FiltersTakeQtsForm)
{
    EXPECT_EQ(FiltrosQt(textos::kFiltroOrigen), QStringList{QStringLiteral("Archivo de texto (*.txt)")});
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
    const Caso casos[] = {
        {{"Guardar resultados", textos::kFiltroReporte, ".rep", base + ".rep"}, "SaveDialog_Destino", "rep"},
        {{"Guardar digrafo MD", textos::kFiltroDigrafoMD, ".dmd", base + ".dmd"}, "SaveDialog_DigrafoDM", "dmd"},
        {{"", textos::kFiltroDigrafoSH, ".dsh", base + ".dsh"}, "SaveDialog_DigrafoSH", "dsh"},
    };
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
    EXPECT_EQ(abrir.nameFilters(), QStringList{QStringLiteral("Archivo de texto (*.txt)")});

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

    const auto error = dialogos.PrepararMensaje("Cannot open file \"<x>\". No such file or directory.",
                                                QMessageBox::Critical);
    EXPECT_EQ(error->icon(), QMessageBox::Critical);
    EXPECT_EQ(error->text(), QStringLiteral("Cannot open file \"<x>\". No such file or directory."));
}

} // namespace
} // namespace kiv
