// The orderings on a thread of their own: the window turns its event loop
// while they run, shows their progress, cancels them, closes during them,
// and ends up with what the same command run on the window's thread gives.
#include "app/Textos.h"
#include "app/ventana/Conversion.h"
#include "ordering/Interrupcion.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace kiv::prueba {
namespace {

// A chain of `n` functions, each holding its own variable and the one
// before: n blocks of one function, found one after another.
std::string Cadena(int n)
{
    std::string texto;
    for (int i = 0; i < n; ++i) {
        if (i > 0) texto += "\r\n";
        texto += "f" + std::to_string(i) + "\r\n";
        if (i > 0) texto += "1 x" + std::to_string(i - 1) + "\r\n";
        texto += "1 x" + std::to_string(i) + "\r\n";
    }
    return texto;
}

// `n` rings of three functions, each ring using a variable of the one
// before: n blocks of three, each torn with one iteration variable, its
// lower bound one.
std::string Anillos(int n)
{
    std::string texto;
    for (int i = 0; i < n; ++i) {
        const std::string y = "y" + std::to_string(i);
        const std::string anterior = i > 0 ? "1 y" + std::to_string(i - 1) + "a\r\n" : "";
        texto += "r" + std::to_string(i) + "a\r\n" + anterior + "1 " + y + "a\r\n1 " + y + "b\r\n\r\n";
        texto += "r" + std::to_string(i) + "b\r\n1 " + y + "b\r\n1 " + y + "c\r\n\r\n";
        texto += "r" + std::to_string(i) + "c\r\n1 " + y + "c\r\n1 " + y + "a\r\n\r\n";
    }
    return texto;
}

// Counts the turns of a timer running on the window's thread, and the
// longest wait between two of them.
class Latido {
public:
    Latido()
    {
        reloj_.setInterval(10);
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            if (vueltas_ > 0) mayorEspera_ = std::max(mayorEspera_, desde_.restart());
            else desde_.start();
            ++vueltas_;
        });
        reloj_.start();
    }
    int Vueltas() const { return vueltas_; }
    qint64 MayorEspera() const { return mayorEspera_; }

private:
    QTimer reloj_;
    QElapsedTimer desde_;
    int vueltas_ = 0;
    qint64 mayorEspera_ = 0;
};

// Long texts compared by where they first differ, not by a diff of the whole.
::testing::AssertionResult Iguales(const std::string& a, const std::string& b)
{
    if (a == b) return ::testing::AssertionSuccess();
    const auto [pa, pb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto i = static_cast<std::size_t>(pa - a.begin());
    const std::size_t desde = i < 80 ? 0 : i - 80;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i
                                         << ":\n"
                                         << a.substr(desde, 160) << "\n---\n"
                                         << b.substr(desde, 160);
}

class Corrida : public VentanaDePrueba {
protected:
    std::string Sistema(const char* nombre, const std::string& texto) const
    {
        const std::string ruta = Temporal(nombre);
        std::ofstream(ruta, std::ios::binary) << texto;
        return ruta;
    }

    QLabel* Avance() const { return ventana->findChild<QLabel*>(QStringLiteral("Label_Avance")); }
    QProgressBar* Ocupado() const { return ventana->findChild<QProgressBar*>(QStringLiteral("ProgressBar_Ocupado")); }

    // Every search of the runs to come waits `espera` at each poll, and
    // records the thread it runs on.
    void Retardar(std::chrono::milliseconds espera)
    {
        ventana->PrepararCorridas([this, espera](Interrupcion& enlace) {
            enlace.Retardar([this, espera] {
                hiloDeLaBusqueda = std::this_thread::get_id();
                std::this_thread::sleep_for(espera);
            });
        });
    }

    // Starts MD on `sistema` and waits until its progress shows.
    void EmpezarMD(const std::string& sistema, const std::string& digrafo)
    {
        Abrir(sistema);
        dialogos->Responder(digrafo);
        QTest::mouseClick(Boton("ToolButton_OrdenarMD"), Qt::LeftButton);
        ASSERT_TRUE(ventana->Ocupada());
        ASSERT_TRUE(QTest::qWaitFor([this] { return Avance()->text().contains(QStringLiteral("bloque")); }, 10000))
            << Avance()->text().toStdString();
    }

    std::atomic<std::thread::id> hiloDeLaBusqueda{};
};

TEST_F(Corrida, ALongRunKeepsTheWindowTurningShowsItsProgressAndStopsOnCancel)
{
    const std::string sistema = Sistema("larga.txt", Cadena(400));
    const std::string digrafo = Temporal("larga.dmd");
    Retardar(std::chrono::milliseconds(5));
    Latido latido;
    EmpezarMD(sistema, digrafo);

    // While it runs: the window turns, the commands that would touch the
    // system are off, Cancel is on, the progress shows with its indicator.
    const int vueltas = latido.Vueltas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return latido.Vueltas() >= vueltas + 5; }, 5000));
    EXPECT_NE(hiloDeLaBusqueda.load(), std::this_thread::get_id());
    for (const char* nombre :
         {"Abrir1", "OrdenarMD1", "OrdenarSH1", "Iteracion1", "Subsistemas1", "Guardar1", "Recientes1"})
        EXPECT_FALSE(Accion(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"ToolButton_Abrir", "ToolButton_OrdenarMD", "ToolButton_OrdenarSH"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Accion("Salir1")->isEnabled());
    EXPECT_TRUE(Accion("AcercadeKIV1")->isEnabled());
    EXPECT_TRUE(Boton("ToolButton_Cancelar")->isEnabled());
    EXPECT_TRUE(Ocupado()->isVisible());
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_EQ(Estado(), QString::fromStdString("Procesando el archivo: " + sistema));
    const QString avance = Avance()->text();
    EXPECT_TRUE(avance.startsWith(QStringLiteral("Subsistema 0, bloque "))) << avance.toStdString();
    EXPECT_TRUE(avance.endsWith(QStringLiteral(" de 400 funciones ordenadas"))) << avance.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Avance()->text() != avance; }, 5000));

    // Esc cancels: the message comes within a tenth of a second.
    QElapsedTimer cancelada;
    qint64 alMensaje = -1;
    dialogos->AlMostrar([&] { alMensaje = cancelada.elapsed(); });
    cancelada.start();
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    EsperarCorrida();
    dialogos->AlMostrar({});
    EXPECT_GE(alMensaje, 0);
    EXPECT_LT(alMensaje, 100);
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kOrdenacionCancelada});
    EXPECT_TRUE(dialogos->Errores().empty());
    EXPECT_EQ(Estado(), DesdeWindows1252(textos::kEstadoCancelada));

    // Stopped as an error stops it: the report as far as it got, the
    // digraph without its closing line, both orderings off.
    const QString reporte = Memo()->toPlainText();
    EXPECT_TRUE(reporte.contains(QStringLiteral("Matriz subsistema dependiente Sub0_0")));
    EXPECT_FALSE(reporte.contains(QStringLiteral("Matriz subsistema dependiente Sub0_399")));
    EXPECT_FALSE(reporte.contains(QStringLiteral("Archivo de digrafo")));
    const std::string escrito = LeerBytes(digrafo);
    EXPECT_EQ(escrito.rfind("Digraph {\r\n", 0), 0u);
    EXPECT_EQ(escrito.find('}'), std::string::npos);
    EXPECT_FALSE(Accion("OrdenarMD1")->isEnabled());
    EXPECT_FALSE(Accion("OrdenarSH1")->isEnabled());
    EXPECT_FALSE(Boton("ToolButton_OrdenarSH")->isEnabled());
    EXPECT_FALSE(Boton("ToolButton_Cancelar")->isEnabled());
    EXPECT_TRUE(Accion("Abrir1")->isEnabled());
    EXPECT_FALSE(Ocupado()->isVisible());
    EXPECT_FALSE(Memo()->isReadOnly());
    // The loaded system is kept.
    ASSERT_TRUE(ventana->Sistema().Existe());
    EXPECT_EQ(ventana->Sistema()->MatrizIncidencia.NumFilas(), 400);

    // The next command works as ever: a full run after opening again.
    ventana->PrepararCorridas({});
    Abrir(sistema);
    dialogos->Responder(digrafo);
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    Referencia referencia;
    referencia.Abrir(sistema);
    referencia.OrdenarMD(digrafo + ".ref");
    EXPECT_EQ(SinMemoria(LeerBytes(digrafo)), SinMemoria(LeerBytes(digrafo + ".ref")));
    EXPECT_EQ(dialogos->Mensajes().size(), 1u);
    EXPECT_TRUE(Accion("Guardar1")->isEnabled());
}

TEST_F(Corrida, TheCancelButtonStopsTheHeuristicSelection)
{
    const std::string sistema = Sistema("larga.txt", Cadena(400));
    Retardar(std::chrono::milliseconds(5));
    Abrir(sistema);
    dialogos->Responder(Temporal("larga.dsh"));
    Accion("Subsistemas1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Avance()->text().contains(QStringLiteral("asignadas")); }, 10000));
    EXPECT_TRUE(Avance()->text().startsWith(QStringLiteral("Subsistema 0: "))) << Avance()->text().toStdString();
    // Cancel is in the Archivo menu too.
    EXPECT_TRUE(Accion("Cancelar1")->isEnabled());
    QTest::mouseClick(Boton("ToolButton_Cancelar"), Qt::LeftButton);
    EsperarCorrida();
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kOrdenacionCancelada});
    EXPECT_FALSE(Accion("OrdenarMD1")->isEnabled());
    EXPECT_FALSE(Accion("OrdenarSH1")->isEnabled());
    // The names the selection added while it ran stay, as after an error stop.
    EXPECT_TRUE(ventana->Sistema().Existe());
}

TEST_F(Corrida, OrdenarMIShowsTheBlockTornWithTheTotalsSoFarAndStopsOnCancel)
{
    constexpr int kAnillos = 100;
    const std::string sistema = Sistema("anillos.txt", Anillos(kAnillos));
    Retardar(std::chrono::milliseconds(2));
    Abrir(sistema);
    ASSERT_TRUE(Boton("ToolButton_OrdenarMI")->isEnabled());
    QTest::keyClick(ventana.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(ventana->Ocupada());
    for (const char* nombre : {"OrdenarMI1", "OrdenarMD1", "Abrir1"})
        EXPECT_FALSE(Accion(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Boton("ToolButton_OrdenarMI")->isEnabled());
    EXPECT_TRUE(Boton("ToolButton_Cancelar")->isEnabled());

    // Every ring before the one being torn took one iteration variable and
    // proved a bound of one.
    const QRegularExpression linea(
        QStringLiteral("^Bloque (\\d+) de %1: (\\d+) variables de iteración, cota (\\d+)$").arg(kAnillos));
    QRegularExpressionMatch leida;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            leida = linea.match(Avance()->text());
            return leida.hasMatch() && leida.captured(1).toInt() >= 3;
        },
        30000))
        << Avance()->text().toStdString();
    const int bloque = leida.captured(1).toInt();
    EXPECT_EQ(leida.captured(2).toInt(), bloque - 1);
    EXPECT_EQ(leida.captured(3).toInt(), bloque - 1);

    QTest::mouseClick(Boton("ToolButton_Cancelar"), Qt::LeftButton);
    EsperarCorrida();
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kOrdenacionCancelada});
    EXPECT_EQ(Estado(), DesdeWindows1252(textos::kEstadoCancelada));
    const QString cortado = Memo()->toPlainText();
    EXPECT_TRUE(cortado.contains(QStringLiteral("Ordenación por Mínimas variables de Iteración.")));
    EXPECT_TRUE(cortado.contains(QStringLiteral("Bloque Sub0_0: 3 funciones")));
    EXPECT_FALSE(cortado.contains(QStringLiteral("Total de variables de iteración")));
    // A stopped run leaves MI off until the next Open, the rest as it was.
    EXPECT_FALSE(Accion("OrdenarMI1")->isEnabled());
    EXPECT_FALSE(Boton("ToolButton_OrdenarMI")->isEnabled());
    EXPECT_TRUE(Accion("OrdenarMD1")->isEnabled());
    EXPECT_FALSE(Accion("Guardar1")->isEnabled());

    // Run in full, it gives what the command gives on the window's thread.
    ventana->PrepararCorridas({});
    Abrir(sistema);
    QTest::mouseClick(Boton("ToolButton_OrdenarMI"), Qt::LeftButton);
    EsperarCorrida();
    Referencia referencia;
    referencia.Abrir(sistema);
    referencia.OrdenarMI();
    EXPECT_TRUE(Iguales(SinMemoria(Memo()->toPlainText().toStdString()),
                        SinMemoria(Visible(referencia.ventana.TextoDelReporte()).toStdString())));
    EXPECT_TRUE(Memo()->toPlainText().contains(QStringLiteral("Total de variables de iteración: %1").arg(kAnillos)));
    EXPECT_EQ(dialogos->Mensajes().size(), 1u);
    EXPECT_TRUE(Accion("Guardar1")->isEnabled());
    EXPECT_FALSE(Accion("OrdenarMI1")->isEnabled());
}

// A completed run, its report long enough to be shown a part at a time,
// gives the pane and the digraph of the command run on the window's own
// thread; the window keeps turning meanwhile.
TEST_F(Corrida, ACompletedRunGivesExactlyWhatTheSynchronousCommandGives)
{
    const std::string sistema = Sistema("cadena.txt", Cadena(6000));
    // The same digraph files, written by the reference first.
    Referencia referencia;
    referencia.Abrir(sistema);
    referencia.OrdenarMD(Temporal("c.dmd"));
    referencia.OrdenarSH(Control::Iteracion1, Temporal("c.dsh"));
    const std::string md = LeerBytes(Temporal("c.dmd"));
    const std::string sh = LeerBytes(Temporal("c.dsh"));

    Latido latido;
    Abrir(sistema);
    dialogos->Responder(Temporal("c.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    dialogos->Responder(Temporal("c.dsh"));
    Accion("Iteracion1")->trigger();
    EsperarCorrida();

    EXPECT_TRUE(Iguales(SinMemoria(Memo()->toPlainText().toStdString()),
                        SinMemoria(Visible(referencia.ventana.TextoDelReporte()).toStdString())));
    EXPECT_TRUE(Iguales(LeerBytes(Temporal("c.dmd")), md));
    EXPECT_TRUE(Iguales(LeerBytes(Temporal("c.dsh")), sh));
    EXPECT_EQ(dialogos->Mensajes(), referencia.ventana.Mensajes());
    EXPECT_EQ(Estado(), QString::fromStdString("Archivo: " + sistema + " ordenado. Guarde."));
    EXPECT_GT(latido.Vueltas(), 0);
    // How long the window went without a turn while the runs and their
    // 170,000 report lines went by (in the test's output, for a look).
    RecordProperty("mayor_espera_ms", static_cast<int>(latido.MayorEspera()));
    dialogos->Responder(Temporal("v.rep"));
    Accion("Guardar1")->trigger();
    referencia.Guardar(Temporal("r.rep"));
    EXPECT_TRUE(Iguales(SinMemoria(LeerBytes(Temporal("v.rep"))), SinMemoria(LeerBytes(Temporal("r.rep")))));
}

// What the running thread asks of the dialogs is asked on the window's
// thread: the scripted dialogs record it there, and Qt's own file dialog
// comes up there and is answered.
TEST_F(Corrida, TheDialogsAreAskedOnTheWindowsThreadWhileTheRunRunsOnItsOwn)
{
    std::vector<bool> enLaVentana;
    dialogos->AlMostrar([&] { enLaVentana.push_back(QThread::currentThread() == qApp->thread()); });
    Retardar(std::chrono::milliseconds(0));
    // Two subsystems, the second with more functions than variables; as a
    // whole the system has fewer, so the heuristic selection is offered.
    Abrir(Sistema("s.txt", "g0\r\n1 x\r\n1 y\r\n1 z\r\n\r\ng1\r\n1 p\r\n\r\ng2\r\n1 p\r\n"));
    enLaVentana.clear();
    dialogos->Responder(Temporal("s.dsh"));
    Accion("Iteracion1")->trigger();
    EsperarCorrida();
    EXPECT_EQ(enLaVentana, (std::vector<bool>{true, true}));
    EXPECT_EQ(dialogos->Mensajes().back(), textos::kInconsistenteSubsistema);
    EXPECT_NE(hiloDeLaBusqueda.load(), std::thread::id{});
    EXPECT_NE(hiloDeLaBusqueda.load(), std::this_thread::get_id());
}

TEST(CorridaConDialogosQt, QtsFileDialogAnswersTheRunningThread)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::string sistema = Ejemplo("dos_subsistemas.txt");
    const std::string digrafo = carpeta.filePath(QStringLiteral("d.dmd")).toStdString();
    TForm_Principal ventana;
    ventana.show();
    ventana.Iniciar();
    ventana.AbrirArchivo(QString::fromStdString(sistema));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ventana.Ocupada(); }, 10000));
    // Answers the digraph dialog once it is up, from inside its own loop.
    bool respondido = false;
    QTimer responder;
    responder.setInterval(10);
    QObject::connect(&responder, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialogo == nullptr || respondido) return;
        respondido = true;
        EXPECT_EQ(dialogo->objectName(), QStringLiteral("SaveDialog_DigrafoDM"));
        dialogo->selectFile(QString::fromStdString(digrafo));
        QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
    });
    responder.start();
    ventana.findChild<QAction*>(QStringLiteral("OrdenarMD1"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana.Ocupada(); }, 10000));
    EXPECT_TRUE(respondido);

    Referencia referencia;
    referencia.Abrir(sistema);
    referencia.OrdenarMD(digrafo + ".ref");
    EXPECT_EQ(LeerBytes(digrafo), LeerBytes(digrafo + ".ref"));
    EXPECT_TRUE(ventana.findChild<QAction*>(QStringLiteral("Guardar1"))->isEnabled());
}

TEST_F(Corrida, ClosingTheWindowDuringARunCancelsItThenCloses)
{
    const std::string digrafo = Temporal("larga.dmd");
    Retardar(std::chrono::milliseconds(5));
    EmpezarMD(Sistema("larga.txt", Cadena(400)), digrafo);
    QElapsedTimer cierre;
    cierre.start();
    EXPECT_FALSE(ventana->close()); // not yet: the run stops first
    EXPECT_TRUE(ventana->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ventana->isVisible(); }, 5000));
    EXPECT_LT(cierre.elapsed(), 100);
    EXPECT_FALSE(ventana->Ocupada());
    // Closed as ever: the system released, no question or message on the way.
    EXPECT_FALSE(ventana->Sistema().Existe());
    EXPECT_TRUE(dialogos->Mensajes().empty());
    EXPECT_EQ(LeerBytes(digrafo).find('}'), std::string::npos);
}

TEST_F(Corrida, ExitDuringARunCancelsItThenEndsTheEventLoop)
{
    Retardar(std::chrono::milliseconds(5));
    EmpezarMD(Sistema("larga.txt", Cadena(400)), Temporal("larga.dmd"));
    QTimer::singleShot(0, Accion("Salir1"), &QAction::trigger);
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limite.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ventana->Ocupada());
    EXPECT_TRUE(dialogos->Mensajes().empty());
}

// The window goes while a run still goes (the program ends another way):
// the run is stopped and waited for, and nothing is left running.
TEST_F(Corrida, ARunStillGoingWhenTheWindowIsDestroyedIsStopped)
{
    Retardar(std::chrono::milliseconds(5));
    EmpezarMD(Sistema("larga.txt", Cadena(400)), Temporal("larga.dmd"));
    QElapsedTimer fin;
    fin.start();
    ventana.reset();
    EXPECT_LT(fin.elapsed(), 1000);
}

} // namespace
} // namespace kiv::prueba
