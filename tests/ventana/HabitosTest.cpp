// What a desktop program is expected to do besides its commands: open the
// file it is started with or that is dropped on it, remember recent files
// and where the window stood, show the report in a fixed-width font.
#include "app/Textos.h"
#include "app/ventana/ArchivosRecientes.h"
#include "app/ventana/LineaDeOrdenes.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <fstream>
#include <functional>

namespace kiv::prueba {
namespace {

class Habitos : public VentanaDePrueba {
protected:
    // The window of the next start, on the settings this one left.
    std::unique_ptr<TForm_Principal> OtraVentana() const
    {
        auto otra = std::make_unique<TForm_Principal>(std::make_unique<DialogosGuionados>());
        otra->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(otra.get()));
        return otra;
    }

    static QMenu* Recientes(const TForm_Principal& v) { return v.findChild<QMenu*>(QStringLiteral("Recientes1")); }

    // The recent files as their menu lists them, newest first.
    static QStringList Listados(const TForm_Principal& v)
    {
        QStringList textos;
        for (const QAction* accion : Recientes(v)->actions())
            if (!accion->isSeparator() && accion->objectName() != QStringLiteral("BorrarRecientes"))
                textos.append(accion->text());
        return textos;
    }

    static QString Entrada(int numero, const std::string& ruta)
    {
        return QStringLiteral("&%1 %2").arg(numero).arg(QString::fromStdString(ruta));
    }

    // A copy of an example under another name, in the test's folder.
    std::string Copia(const char* ejemplo, const char* nombre) const
    {
        const std::string ruta = Temporal(nombre);
        std::ofstream(ruta, std::ios::binary) << LeerBytes(Ejemplo(ejemplo));
        return ruta;
    }

    // After Open took `ruta` without a dialog, the window shows what the
    // commands show for the same Open.
    void AbiertoComoAbrir(const std::string& ruta)
    {
        EsperarCorrida(); // the load runs on a thread of its own
        Referencia referencia;
        referencia.Abrir(ruta);
        EXPECT_TRUE(dialogos->Peticiones().empty());
        EXPECT_EQ(Memo()->toPlainText(), Visible(referencia.ventana.TextoDelReporte()));
        EXPECT_EQ(Estado(), QString::fromStdString("Archivo origen: " + ruta));
        EXPECT_EQ(dialogos->Mensajes(), referencia.ventana.Mensajes());
        for (const auto& [control, nombre] :
             {std::pair{Control::OrdenarMD1, "OrdenarMD1"}, std::pair{Control::OrdenarSH1, "OrdenarSH1"},
              std::pair{Control::Guardar1, "Guardar1"}})
            EXPECT_EQ(Accion(nombre)->isEnabled(), referencia.ventana.Habilitado(control)) << nombre;
    }
};

TEST(LineaDeOrdenes, GivesTheFileToOpenAsAFullPath)
{
    const QString aqui = QDir::currentPath();
    struct Caso {
        QStringList argumentos;
        std::optional<QString> archivo;
    };
    // clang-format off
    const Caso casos[] = {
        {{QStringLiteral("kiv")}, std::nullopt},
        {{QStringLiteral("kiv"), QStringLiteral("/datos/s.txt")}, QStringLiteral("/datos/s.txt")},
        {{QStringLiteral("kiv"), QStringLiteral("modelos/s.txt")}, aqui + QStringLiteral("/modelos/s.txt")},
        {{QStringLiteral("kiv"), QStringLiteral("--"), QStringLiteral("-s.txt")}, aqui + QStringLiteral("/-s.txt")},
    };
    // clang-format on
    for (const Caso& c : casos)
        EXPECT_EQ(ArchivoDeLaLinea(c.argumentos), c.archivo) << c.argumentos.join(' ').toStdString();
}

TEST(LineaDeOrdenes, TheDesktopEntryPassesTheFileItIsGiven)
{
    const std::string entrada = LeerBytes(KIV_VENTANA_DIR "/kiv.desktop");
    EXPECT_NE(entrada.find("\nExec=kiv %f\n"), std::string::npos) << entrada;
    EXPECT_NE(entrada.find("\nMimeType=text/plain;\n"), std::string::npos) << entrada;
}

TEST_F(Habitos, AFileGivenAtStartOpensAsOpenDoes)
{
    // What main() does with `kiv FILE` once the window has started.
    const std::optional<QString> archivo =
        ArchivoDeLaLinea({QStringLiteral("kiv"), QString::fromStdString(Ejemplo("indeterminado.txt"))});
    ASSERT_TRUE(archivo);
    ventana->AbrirArchivo(*archivo);
    AbiertoComoAbrir(Ejemplo("indeterminado.txt"));
}

TEST_F(Habitos, AFileDroppedOnTheWindowOrTheReportOpensAsOpenDoes)
{
    const std::string ruta = Ejemplo("separador_flash.txt");
    for (QWidget* destino : {Memo()->viewport(), static_cast<QWidget*>(ventana.get())}) {
        QMimeData datos;
        datos.setUrls({QUrl::fromLocalFile(QString::fromStdString(ruta))});
        const QPoint punto = destino->rect().center();
        QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &entra);
        EXPECT_TRUE(entra.isAccepted());
        QDropEvent suelta(QPointF(punto), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &suelta);
        EXPECT_TRUE(suelta.isAccepted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Memo()->toPlainText().isEmpty(); }));
        EXPECT_FALSE(Memo()->toPlainText().contains(QStringLiteral("file:")));
        AbiertoComoAbrir(ruta);
        // Dropped again on the other target, onto an empty pane.
        Memo()->clear();
    }

    // A link that is not a file is not taken.
    QMimeData enlace;
    enlace.setUrls({QUrl(QStringLiteral("https://example.org/s.txt"))});
    QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &enlace, Qt::LeftButton, Qt::NoModifier);
    entra.ignore();
    QApplication::sendEvent(ventana.get(), &entra);
    EXPECT_FALSE(entra.isAccepted());
}

TEST_F(Habitos, RecentFilesAreOfferedNewestFirstAndKeptBetweenStarts)
{
    EXPECT_FALSE(Recientes(*ventana)->menuAction()->isEnabled());
    const std::string a = Copia("cadena.txt", "a.txt");
    const std::string b = Copia("cadena.txt", "b & c.txt");
    const std::string c = Copia("cadena.txt", "c.txt");
    for (const std::string& ruta : {a, b, c, a}) Abrir(ruta);
    // The same file once, at the top; an "&" of a name is no access key.
    const QStringList tres{Entrada(1, a), Entrada(2, c), Entrada(3, Temporal("b && c.txt"))};
    EXPECT_EQ(Listados(*ventana), tres);
    EXPECT_TRUE(Recientes(*ventana)->menuAction()->isEnabled());

    // Choosing one opens it without a dialog and puts it first.
    const std::size_t peticiones = dialogos->Peticiones().size();
    Recientes(*ventana)->actions()[2]->trigger();
    EsperarCorrida();
    EXPECT_EQ(dialogos->Peticiones().size(), peticiones);
    EXPECT_EQ(Estado(), QString::fromStdString("Archivo origen: " + b));
    EXPECT_EQ(Listados(*ventana).front(), Entrada(1, Temporal("b && c.txt")));

    // One that can no longer be read shows the error and leaves the list.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(c)));
    Recientes(*ventana)->actions()[2]->trigger();
    EsperarCorrida();
    EXPECT_EQ(dialogos->Errores().size(), 1u);
    EXPECT_EQ(Listados(*ventana), (QStringList{Entrada(1, Temporal("b && c.txt")), Entrada(2, a)}));

    const auto otra = OtraVentana();
    EXPECT_EQ(Listados(*otra), Listados(*ventana));
}

TEST_F(Habitos, RecentFilesKeepTheLastEightAndCanBeCleared)
{
    std::vector<std::string> rutas;
    for (int i = 0; i < ArchivosRecientes::kMaximo + 2; ++i)
        rutas.push_back(Copia("cadena.txt", ("s" + std::to_string(i) + ".txt").c_str()));
    for (const std::string& ruta : rutas) Abrir(ruta);
    QStringList esperados;
    for (int i = 0; i < ArchivosRecientes::kMaximo; ++i)
        esperados.append(Entrada(i + 1, rutas[rutas.size() - 1 - static_cast<std::size_t>(i)]));
    EXPECT_EQ(Listados(*ventana), esperados);

    const QList<QAction*> entradas = Recientes(*ventana)->actions();
    ASSERT_EQ(entradas.back()->objectName(), QStringLiteral("BorrarRecientes"));
    entradas.back()->trigger();
    EXPECT_TRUE(Listados(*ventana).isEmpty());
    EXPECT_FALSE(Recientes(*ventana)->menuAction()->isEnabled());
    EXPECT_TRUE(Listados(*OtraVentana()).isEmpty());
}

TEST_F(Habitos, TheWindowOpensWhereItWasLeftOrWhereItWasDesigned)
{
    // Left by closing the window, or by Exit, which ends the program with the window open.
    // clang-format off
    const std::pair<const char*, std::function<void(TForm_Principal&)>> salidas[] = {
        {"close", [](TForm_Principal& v) { EXPECT_TRUE(v.close()); }},
        {"Salir1", [](TForm_Principal& v) { v.findChild<QAction*>(QStringLiteral("Salir1"))->trigger(); }},
    };
    // clang-format on
    QPoint lugar(40, 30);
    for (const auto& [nombre, salir] : salidas) {
        const auto esta = OtraVentana();
        esta->move(lugar);
        esta->resize(600, 420);
        ASSERT_TRUE(QTest::qWaitFor([&] { return esta->size() == QSize(600, 420); })) << nombre;
        const QRect dejada = esta->frameGeometry();
        ASSERT_EQ(dejada.topLeft(), lugar) << nombre;
        salir(*esta);
        EXPECT_EQ(OtraVentana()->frameGeometry(), dejada) << nombre;
        lugar += QPoint(25, 15);
    }

    // Left where no screen is any longer: the designed place.
    QSettings().setValue(QStringLiteral("Ventana/Exterior"), QRect(5000, 4000, 600, 420));
    EXPECT_EQ(OtraVentana()->frameGeometry(), QRect(QPoint(216, 126), QSize(544, 375)));
}

TEST_F(Habitos, TheReportPaneUsesAFixedWidthFont)
{
    const QFont fuente = Memo()->font();
    EXPECT_TRUE(QFontInfo(fuente).fixedPitch()) << fuente.family().toStdString();
    const QFontMetrics medidas(fuente);
    EXPECT_EQ(medidas.horizontalAdvance(QStringLiteral("iiii")), medidas.horizontalAdvance(QStringLiteral("MMMM")));
    // The rest of the window keeps the common font.
    EXPECT_FALSE(QFontInfo(ventana->statusBar()->font()).fixedPitch());
}

} // namespace
} // namespace kiv::prueba
