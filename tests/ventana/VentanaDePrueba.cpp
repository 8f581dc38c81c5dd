/*
 * Drives the real main window through its actions with scripted dialogs, and runs the same
 * commands on an in-memory window, so that a test can compare the two. On both sides an answer is
 * queued before the command that asks for it. The real window loads and orders in the background,
 * so its steps end with a wait on Ocupada(), while Referencia calls the commands directly through
 * Ejecutar.
 */
#include "tests/ventana/VentanaDePrueba.h"

#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <fstream>
#include <iterator>
#include <regex>

namespace kiv::prueba {

std::string Ejemplo(const char* nombre) { return std::string(KIV_EJEMPLOS_DIR) + "/" + nombre; }

std::string LeerBytes(const std::string& ruta)
{
    std::ifstream archivo(ruta, std::ios::binary);
    EXPECT_TRUE(archivo.is_open()) << ruta;
    return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

std::string SinMemoria(std::string reporte)
{
    static const std::regex memoria("Memoria consumida: [0-9]+");
    // Masks only the number, so two reports that differ in memory use alone compare equal.
    return std::regex_replace(reporte, memoria, "Memoria consumida: #");
}

QString Visible(const std::string& bytes)
{
    QString texto = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Dropping every CR turns both "\r\n" and the title's "\r\r\n" into one "\n".
    texto.remove(QLatin1Char('\r'));
    return texto;
}

void VentanaDePrueba::SetUp()
{
    ASSERT_TRUE(carpeta.isValid());
    // Each test starts as a first start: no place, folders or recent files kept.
    QSettings().clear();
    auto guion = std::make_unique<DialogosGuionados>();
    // Taken before the move below, which leaves `guion` empty; the tests script the dialogs
    // through this plain pointer, which owns nothing.
    dialogos = guion.get();
    ventana = std::make_unique<TForm_Principal>(std::move(guion));
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    ventana->Iniciar();
}

// Destroys the window while the temporary folder still exists. Left to the members' destructors,
// `carpeta`, declared last, would go first.
void VentanaDePrueba::TearDown() { ventana.reset(); }

QAction* VentanaDePrueba::Accion(const char* nombre) const
{
    auto* accion = ventana->findChild<QAction*>(QString::fromLatin1(nombre));
    EXPECT_NE(accion, nullptr) << nombre;
    return accion;
}

QToolButton* VentanaDePrueba::Boton(const char* nombre) const
{
    auto* boton = ventana->findChild<QToolButton*>(QString::fromLatin1(nombre));
    EXPECT_NE(boton, nullptr) << nombre;
    return boton;
}

QPlainTextEdit* VentanaDePrueba::Memo() const
{
    return ventana->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Reporte"));
}

QString VentanaDePrueba::Estado() const
{
    return ventana->findChild<QStatusBar*>(QStringLiteral("StatusBar_Principal"))->findChild<QLabel*>()->text();
}

std::string VentanaDePrueba::Temporal(const char* nombre) const
{
    return carpeta.filePath(QString::fromLatin1(nombre)).toStdString();
}

void VentanaDePrueba::Abrir(const std::string& ruta)
{
    dialogos->Responder(ruta);
    Accion("Abrir1")->trigger();
    // The file loads on a thread of its own.
    EsperarCorrida();
}

void VentanaDePrueba::EsperarCorrida() const
{
    // Turns the event loop for up to a minute. A timeout marks the test as failed but does not
    // stop it, so later checks may then see an unfinished report.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ventana->Ocupada(); }, 60000));
}

void Referencia::Abrir(const std::string& ruta)
{
    ventana.Responder(ruta);
    comandos.Ejecutar([this] { comandos.Abrir1Click(); });
}

void Referencia::OrdenarMD(const std::string& digrafo)
{
    ventana.Responder(digrafo);
    comandos.Ejecutar([this] { comandos.OrdenarMD1Click(); });
}

void Referencia::OrdenarSH(Control variante, const std::string& digrafo)
{
    ventana.Responder(digrafo);
    comandos.Ejecutar([this, variante] { comandos.Iteracion1Click(variante); });
}

void Referencia::Guardar(const std::string& ruta)
{
    ventana.Responder(ruta);
    comandos.Ejecutar([this] { comandos.Guardar1Click(); });
}

} // namespace kiv::prueba
