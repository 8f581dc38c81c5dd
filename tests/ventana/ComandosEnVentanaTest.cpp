// The commands driven through the window as a user drives them, checked
// against the same steps run on the in-memory window.
#include "app/Rutas.h"
#include "app/Textos.h"
#include "app/ventana/Conversion.h"
#include "report/TextoReporte.h"
#include "tests/ventana/VentanaDePrueba.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <fstream>
#include <functional>
#include <new>

namespace kiv::prueba {
namespace {

// Where each control's state shows: a menu item, or a tool button.
struct Mostrado {
    Control control;
    const char* nombre;
    bool boton;
};
const Mostrado kControles[] = {
    {Control::Abrir1, "Abrir1", false},
    {Control::ToolButton_Abrir, "ToolButton_Abrir", true},
    {Control::OrdenarMD1, "OrdenarMD1", false},
    {Control::ToolButton_OrdenarMD, "ToolButton_OrdenarMD", true},
    {Control::OrdenarSH1, "OrdenarSH1", false},
    {Control::ToolButton_OrdenarSH, "ToolButton_OrdenarSH", true},
    {Control::Iteracion1, "Iteracion1", false},
    {Control::Subsistemas1, "Subsistemas1", false},
    {Control::OrdenarMI1, "OrdenarMI1", false},
    {Control::ToolButton_OrdenarMI, "ToolButton_OrdenarMI", true},
    {Control::DiagnosticoEstructural1, "DiagnosticoEstructural1", false},
    {Control::Guardar1, "Guardar1", false},
    {Control::ToolButton_Guardar, "ToolButton_Guardar", true},
    {Control::Salir1, "Salir1", false},
    {Control::AcercadeKIV1, "AcercadeKIV1", false},
};

QString PanelSinMemoria(QString texto)
{
    static const QRegularExpression memoria(QStringLiteral("Memoria consumida: [0-9]+"));
    return texto.replace(memoria, QStringLiteral("Memoria consumida: #"));
}

class ComandosEnVentana : public VentanaDePrueba {
protected:
    bool Habilitado(const Mostrado& m) const
    {
        return m.boton ? Boton(m.nombre)->isEnabled() : Accion(m.nombre)->isEnabled();
    }

    // Every menu item and tool button as the commands left the in-memory window.
    void MismaDisponibilidad(const Referencia& referencia) const
    {
        for (const Mostrado& m : kControles)
            EXPECT_EQ(Habilitado(m), referencia.ventana.Habilitado(m.control)) << m.nombre;
    }

    // Clicks the SH tool button and, in the menu it drops down, the variant
    // named (none: the menu is only looked at). Gives each item of that menu
    // with its enabled state.
    std::vector<std::pair<QString, bool>> Desplegar(const char* variante = nullptr)
    {
        std::vector<std::pair<QString, bool>> vistos;
        QTimer enMenu;
        enMenu.setSingleShot(true);
        QObject::connect(&enMenu, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QAction* elegida = nullptr;
            for (QAction* accion : menu->actions()) {
                vistos.emplace_back(accion->objectName(), accion->isEnabled());
                if (variante != nullptr && accion->objectName() == QString::fromLatin1(variante)) elegida = accion;
            }
            if (elegida != nullptr) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(elegida).center());
            else menu->close();
        });
        enMenu.start(0);
        QTest::mouseClick(Boton("ToolButton_OrdenarSH"), Qt::LeftButton);
        // The offscreen platform leaves the closed menu as the focus window,
        // where a desktop hands the focus back to the main window.
        ventana->windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == ventana.get(); }));
        EsperarCorrida();
        return vistos;
    }
};

TEST_F(ComandosEnVentana, OpenClassifiesEachSystemAndShowsItsText)
{
    struct Caso {
        const char* archivo;
        bool md, sh, variantes;
    };
    // One window through all of them: a failed load offers no ordering.
    // clang-format off
    const Caso casos[] = {
        {"separador_flash.txt", true, true, true},
        {"error_de_carga.txt", false, false, false},
        {"inconsistente.txt", false, false, false},
        {"indeterminado.txt", false, true, true},
        {"dos_subsistemas.txt", true, true, true},
    };
    // clang-format on
    Referencia referencia;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const std::string ruta = Ejemplo(c.archivo);
        const std::size_t vistos = dialogos->Mensajes().size();
        const std::size_t vistosReferencia = referencia.ventana.Mensajes().size();
        QString alMostrar;
        dialogos->AlMostrar([&] { alMostrar = Memo()->toPlainText(); });
        Abrir(ruta);
        referencia.Abrir(ruta);
        dialogos->AlMostrar({});

        EXPECT_EQ(Accion("OrdenarMD1")->isEnabled(), c.md);
        EXPECT_EQ(Accion("OrdenarMI1")->isEnabled(), c.md);
        EXPECT_EQ(Boton("ToolButton_OrdenarSH")->isEnabled(), c.sh);
        EXPECT_EQ(Accion("Iteracion1")->isEnabled(), c.variantes);
        EXPECT_FALSE(Boton("ToolButton_Guardar")->isEnabled());
        MismaDisponibilidad(referencia);
        // The origin, and after a failed load the line where reading stopped.
        EXPECT_TRUE(Estado().startsWith(QString::fromStdString("Archivo origen: " + ruta)));
        EXPECT_EQ(Estado(), Visible(referencia.ventana.Estado()));
        EXPECT_EQ(Memo()->toPlainText(), Visible(referencia.ventana.TextoDelReporte()));
        EXPECT_TRUE(Memo()->toPlainText().startsWith(Visible(LeerBytes(ruta))));
        const auto desde = [](const std::vector<std::string>& todos, std::size_t n) {
            return std::vector<std::string>(todos.begin() + static_cast<std::ptrdiff_t>(n), todos.end());
        };
        const std::vector<std::string> mensajes = desde(dialogos->Mensajes(), vistos);
        EXPECT_EQ(mensajes, desde(referencia.ventana.Mensajes(), vistosReferencia));
        // A message comes up over the report as it stands at that moment.
        if (!mensajes.empty()) {
            EXPECT_TRUE(alMostrar.startsWith(Visible(LeerBytes(ruta))));
        }
    }
}

// The steps of a run: a file to open from the examples, or a file to write
// (none for the diagnosis).
enum class Paso { Abrir, OrdenarMD, Iteracion, Subsistemas, OrdenarMI, Diagnostico, Guardar };
struct PasoDado {
    Paso paso;
    const char* archivo;
};
struct Corrida {
    const char* nombre;
    std::vector<PasoDado> pasos;
    const char* guardado; // bytes that the saved report holds
};
void PrintTo(const Corrida& corrida, std::ostream* salida) { *salida << corrida.nombre; }

class Corridas : public ComandosEnVentana, public ::testing::WithParamInterface<Corrida> {
protected:
    std::string Ruta(const PasoDado& p) const
    {
        return p.paso == Paso::Abrir ? Ejemplo(p.archivo) : Temporal(p.archivo);
    }

    // Takes the step as a user would, by keys, tool buttons and the drop-down.
    void Dar(const PasoDado& p)
    {
        if (p.paso != Paso::Diagnostico && p.paso != Paso::OrdenarMI) dialogos->Responder(Ruta(p));
        switch (p.paso) {
        case Paso::Abrir: QTest::keyClick(ventana.get(), Qt::Key_A, Qt::ControlModifier); break;
        case Paso::OrdenarMD: QTest::mouseClick(Boton("ToolButton_OrdenarMD"), Qt::LeftButton); break;
        case Paso::Iteracion: Desplegar("Iteracion1"); break;
        case Paso::Subsistemas: Desplegar("Subsistemas1"); break;
        case Paso::OrdenarMI: QTest::mouseClick(Boton("ToolButton_OrdenarMI"), Qt::LeftButton); break;
        case Paso::Diagnostico: QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ControlModifier); break;
        case Paso::Guardar: QTest::keyClick(ventana.get(), Qt::Key_G, Qt::ControlModifier); break;
        }
        EsperarCorrida();
    }

    void Dar(Referencia& referencia, const PasoDado& p) const
    {
        const std::string ruta = p.paso == Paso::Diagnostico || p.paso == Paso::OrdenarMI ? "" : Ruta(p);
        switch (p.paso) {
        case Paso::Abrir: referencia.Abrir(ruta); break;
        case Paso::OrdenarMD: referencia.OrdenarMD(ruta); break;
        case Paso::Iteracion: referencia.OrdenarSH(Control::Iteracion1, ruta); break;
        case Paso::Subsistemas: referencia.OrdenarSH(Control::Subsistemas1, ruta); break;
        case Paso::OrdenarMI: referencia.OrdenarMI(); break;
        case Paso::Diagnostico:
            referencia.comandos.Ejecutar([&] { referencia.comandos.DiagnosticoEstructural1Click(); });
            break;
        case Paso::Guardar: referencia.Guardar(ruta + ".ref"); break;
        }
    }
};

TEST_P(Corridas, OrderingsAndSaveWriteWhatTheBatchFrontEndWrites)
{
    const std::vector<PasoDado>& pasos = GetParam().pasos;
    Referencia referencia;
    for (const PasoDado& p : pasos) {
        SCOPED_TRACE(p.archivo);
        Dar(p);
        Dar(referencia, p);
        MismaDisponibilidad(referencia);
        EXPECT_EQ(dialogos->Mensajes(), referencia.ventana.Mensajes());
        EXPECT_TRUE(dialogos->Errores().empty());
        EXPECT_EQ(PanelSinMemoria(Memo()->toPlainText()),
                  PanelSinMemoria(Visible(referencia.ventana.TextoDelReporte())));
    }
    const std::string guardado = Ruta(pasos.back());
    const std::string bytes = LeerBytes(guardado);
    EXPECT_EQ(SinMemoria(bytes), SinMemoria(LeerBytes(guardado + ".ref")));
    EXPECT_NE(bytes.find(GetParam().guardado), std::string::npos);
    EXPECT_EQ(Estado(), QString::fromStdString("Reporte en archivo: " + guardado));
    EXPECT_FALSE(Accion("Guardar1")->isEnabled());
    const DialogoGuardar& dialogo = dialogos->Peticiones().back().dialogo;
    EXPECT_EQ(dialogo.titulo, "Guardar resultados");
    EXPECT_EQ(dialogo.nombre, CambiarExtension(referencia.comandos.ArchivoOrigen(), ".rep"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ventana, Corridas,
    ::testing::Values(Corrida{"CuadradoMDySH",
                              {{Paso::Abrir, "separador_flash.txt"},
                               {Paso::OrdenarMD, "s.dmd"},
                               {Paso::Iteracion, "s.dsh"},
                               {Paso::Guardar, "s.rep"}},
                              "\r\nMemoria consumida: "},
                      // MI after MD: both offered, MI writes no digraph and
                      // leaves MD and SH as they were.
                      Corrida{"CuadradoMDyMI",
                              {{Paso::Abrir, "cadena.txt"},
                               {Paso::OrdenarMD, "c.dmd"},
                               {Paso::OrdenarMI, ""},
                               {Paso::Subsistemas, "c.dsh"},
                               {Paso::Guardar, "c.rep"}},
                              "\r\nBloques con \xF3ptimo probado: 3 de 3\r\n"},
                      // A failed load leaves name lists in the report, their
                      // titles ending in a lone CR; the diagnosis still runs
                      // on what was read, the orderings are not offered.
                      Corrida{"TrasUnaCargaFallida",
                              {{Paso::Abrir, "cadena.txt"},
                               {Paso::Abrir, "error_de_carga.txt"},
                               {Paso::Diagnostico, ""},
                               {Paso::Guardar, "e.rep"}},
                              "\r\nLista de variables\r\r\n"}),
    [](const ::testing::TestParamInfo<Corrida>& caso) { return std::string(caso.param.nombre); });
// clang-format on

TEST_F(ComandosEnVentana, TheDropDownOffersBothVariantsAndGreysTheOneThatRan)
{
    Abrir(Ejemplo("dos_subsistemas.txt"));
    using Vistos = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(Desplegar(), (Vistos{{QStringLiteral("Iteracion1"), true}, {QStringLiteral("Subsistemas1"), true}}));

    dialogos->Responder(Temporal("d.dsh"));
    Desplegar("Iteracion1");
    ASSERT_EQ(dialogos->Peticiones().size(), 2u);
    EXPECT_EQ(dialogos->Peticiones()[1].dialogo.extension, ".dsh");
    EXPECT_EQ(Desplegar(), (Vistos{{QStringLiteral("Iteracion1"), false}, {QStringLiteral("Subsistemas1"), true}}));

    dialogos->Responder(Temporal("d.dsh"));
    Desplegar("Subsistemas1");
    EXPECT_EQ(dialogos->Peticiones().size(), 3u);
    EXPECT_FALSE(Boton("ToolButton_OrdenarSH")->isEnabled());
    EXPECT_FALSE(Accion("OrdenarSH1")->isEnabled());
    EXPECT_TRUE(Accion("Guardar1")->isEnabled());
}

TEST_F(ComandosEnVentana, CancelledDialogsChangeNothing)
{
    struct Foto {
        std::vector<bool> habilitados;
        QString estado;
        QString reporte;
        bool operator==(const Foto&) const = default;
    };
    const auto foto = [this] {
        Foto f{{}, Estado(), Memo()->toPlainText()};
        for (const Mostrado& m : kControles) f.habilitados.push_back(Habilitado(m));
        return f;
    };

    const Foto inicio = foto();
    dialogos->Responder(std::nullopt);
    Accion("Abrir1")->trigger();
    EXPECT_EQ(foto(), inicio);

    Abrir(Ejemplo("separador_flash.txt"));
    dialogos->Responder(Temporal("s.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    ASSERT_TRUE(Accion("Guardar1")->isEnabled());
    const Foto ordenado = foto();
    dialogos->Responder(std::nullopt);
    Accion("Iteracion1")->trigger();
    EsperarCorrida();
    EXPECT_EQ(foto(), ordenado);
    dialogos->Responder(std::nullopt);
    QTest::mouseClick(Boton("ToolButton_Abrir"), Qt::LeftButton);
    EXPECT_EQ(foto(), ordenado);

    // Closing the report dialog, even cancelled, releases the loaded system
    // and withdraws the orderings and the diagnosis with it; nothing else
    // changes.
    dialogos->Responder(std::nullopt);
    Accion("Guardar1")->trigger();
    Foto retiradas = ordenado;
    for (std::size_t i = 0; i < std::size(kControles); ++i)
        if (kControles[i].control == Control::OrdenarMD1 || kControles[i].control == Control::ToolButton_OrdenarMD ||
            kControles[i].control == Control::OrdenarSH1 || kControles[i].control == Control::ToolButton_OrdenarSH ||
            kControles[i].control == Control::OrdenarMI1 || kControles[i].control == Control::ToolButton_OrdenarMI ||
            kControles[i].control == Control::DiagnosticoEstructural1)
            retiradas.habilitados[i] = false;
    // The status line says the system went, and how to get it back.
    retiradas.estado = DesdeWindows1252(textos::kEstadoSinGuardarLiberado);
    EXPECT_EQ(foto(), retiradas);
    EXPECT_TRUE(dialogos->Mensajes().empty());
    // Their keys are off with them: nothing asks for a digraph, nor runs.
    QTest::keyClick(Memo(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(ventana->Ocupada());
    EXPECT_EQ(dialogos->Peticiones().size(), 6u);
    EXPECT_TRUE(dialogos->Mensajes().empty());
    EXPECT_EQ(foto(), retiradas);

    Abrir(Ejemplo("separador_flash.txt"));
    EXPECT_TRUE(Accion("OrdenarMD1")->isEnabled());
    EXPECT_TRUE(Boton("ToolButton_OrdenarSH")->isEnabled());
}

TEST_F(ComandosEnVentana, AnErrorThatEscapesACommandIsShownAndTheProgramGoesOn)
{
    const std::string cadena = Ejemplo("cadena.txt");
    const std::string falta = Temporal("no_existe.txt");
    Abrir(cadena);
    const QString antes = Memo()->toPlainText();
    Abrir(falta);

    Referencia referencia;
    referencia.Abrir(cadena);
    referencia.Abrir(falta);
    ASSERT_EQ(dialogos->Errores().size(), 1u);
    EXPECT_EQ(dialogos->Errores(), referencia.ventana.Errores());
    EXPECT_NE(dialogos->Errores()[0].find(falta), std::string::npos);
    EXPECT_TRUE(dialogos->Mensajes().empty());
    // Stopped where it failed: the report and status line as they were.
    EXPECT_EQ(Memo()->toPlainText(), antes);
    EXPECT_EQ(Estado(), QString::fromStdString("Archivo origen: " + cadena));
    MismaDisponibilidad(referencia);

    Abrir(Ejemplo("indeterminado.txt"));
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kIndeterminado});
    EXPECT_FALSE(Accion("OrdenarMD1")->isEnabled());
}

// An error with no text of its own, thrown while a dialog is up, stops in the
// general handler's box and never reaches Qt's event loop.
TEST_F(ComandosEnVentana, ErrorsWithoutATextOfTheirOwnAreShownAndTheWindowGoesOn)
{
    struct Caso {
        std::function<void()> lanzar;
        const char* mostrado;
    };
    // clang-format off
    const Caso casos[] = {
        {[] { throw 42; }, textos::kErrorInesperado},
        {[] { throw std::bad_alloc(); }, textos::kMemoriaInsuficiente},
    };
    // clang-format on
    std::vector<std::string> esperados;
    for (const Caso& c : casos) {
        bool lanzado = false;
        dialogos->AlMostrar([&] {
            if (lanzado) return;
            lanzado = true;
            c.lanzar();
        });
        // Thrown as the open dialog comes up, before it is answered.
        Accion("Abrir1")->trigger();
        esperados.push_back(c.mostrado);
        EXPECT_EQ(dialogos->Errores(), esperados);
    }
    dialogos->AlMostrar({});
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    Abrir(Ejemplo("cadena.txt"));
    EXPECT_EQ(Memo()->toPlainText(), Visible(LeerBytes(Ejemplo("cadena.txt")) + "\r\n"));
    EXPECT_TRUE(Accion("OrdenarMD1")->isEnabled());
}

TEST_F(ComandosEnVentana, SaveDialogsRefuseTheLoadedOrigin)
{
    const std::string origen = Temporal("s.txt");
    const std::string texto = LeerBytes(Ejemplo("cadena.txt"));
    std::ofstream(origen, std::ios::binary) << texto;
    Abrir(origen);
    dialogos->Responder(origen);
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    EXPECT_EQ(dialogos->Mensajes(), std::vector<std::string>{textos::kDigrafoSobreOrigen});
    EXPECT_TRUE(Accion("OrdenarMD1")->isEnabled());
    dialogos->Responder(Temporal("s.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    ASSERT_TRUE(Accion("Guardar1")->isEnabled());
    dialogos->Responder(origen);
    Accion("Guardar1")->trigger();
    EXPECT_EQ(dialogos->Mensajes(),
              (std::vector<std::string>{textos::kDigrafoSobreOrigen, textos::kReporteSobreOrigen}));
    EXPECT_TRUE(Accion("Guardar1")->isEnabled());
    EXPECT_EQ(LeerBytes(origen), texto);
    EXPECT_TRUE(dialogos->Errores().empty());
}

// What the user types in the pane joins the report; the system's next lines
// follow it, and the lines it left alone keep their bytes.
TEST_F(ComandosEnVentana, TextTypedInThePaneIsSavedWithTheLinesThatFollow)
{
    const std::string origen = Ejemplo("separador_flash.txt");
    Referencia referencia;
    referencia.Abrir(origen);
    referencia.OrdenarMD(Temporal("r.dmd"));
    const std::string antes = referencia.ventana.TextoDelReporte();
    referencia.OrdenarSH(Control::Iteracion1, Temporal("r.dsh"));
    const std::string despues = referencia.ventana.TextoDelReporte();
    ASSERT_EQ(despues.compare(0, antes.size(), antes), 0);
    ASSERT_EQ(despues.substr(despues.size() - 2), "\r\n");

    Abrir(origen);
    dialogos->Responder(Temporal("r.dmd"));
    Accion("OrdenarMD1")->trigger();
    EsperarCorrida();
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), QStringLiteral("Nota: revisar Fracci"));
    QTest::sendKeyEvent(QTest::Click, Memo(), Qt::Key_Oacute, QStringLiteral("ó"), Qt::NoModifier);
    QTest::keyClicks(Memo(), QStringLiteral("n"));
    dialogos->Responder(Temporal("r.dsh"));
    Accion("Iteracion1")->trigger();
    EsperarCorrida();
    dialogos->Responder(Temporal("r.rep"));
    Accion("Guardar1")->trigger();

    // The note leaves the last line open; the SH lines are appended after it
    // by the report's own rule.
    TextoReporte esperado;
    esperado.Asignar(antes + "Nota: revisar Fracci\xF3n");
    std::string resto = despues.substr(antes.size());
    for (std::size_t fin = resto.find("\r\n"); fin != std::string::npos; fin = resto.find("\r\n")) {
        esperado.AgregarLinea(resto.substr(0, fin));
        resto.erase(0, fin + 2);
    }
    EXPECT_EQ(SinMemoria(LeerBytes(Temporal("r.rep"))), SinMemoria(esperado.Texto()));
}

TEST_F(ComandosEnVentana, AnEditInsideTheReportKeepsTheInvisibleLineEndsAroundIt)
{
    Referencia referencia;
    referencia.Abrir(Ejemplo("error_de_carga.txt"));
    const std::string abierto = referencia.ventana.TextoDelReporte();
    // After a failed load the diagnosis is what is offered, and it turns
    // Save on.
    referencia.comandos.Ejecutar([&] { referencia.comandos.DiagnosticoEstructural1Click(); });
    const std::string seccion = referencia.ventana.TextoDelReporte().substr(abierto.size());
    std::string esperado = abierto;
    const std::size_t titulo = esperado.find("Lista de funciones\r\r\n");
    ASSERT_NE(titulo, std::string::npos);
    esperado.insert(titulo + std::strlen("Lista de funciones"), " (revisada)");

    Abrir(Ejemplo("cadena.txt"));
    Abrir(Ejemplo("error_de_carga.txt"));
    QTextCursor cursor = Memo()->document()->find(QStringLiteral("Lista de funciones"));
    ASSERT_FALSE(cursor.isNull());
    Memo()->setTextCursor(cursor);
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(Memo(), QStringLiteral(" (revisada)"));
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ControlModifier);
    dialogos->Responder(Temporal("e.rep"));
    QTest::keyClick(ventana.get(), Qt::Key_G, Qt::ControlModifier);

    EXPECT_EQ(LeerBytes(Temporal("e.rep")), esperado + seccion);
}

} // namespace
} // namespace kiv::prueba
