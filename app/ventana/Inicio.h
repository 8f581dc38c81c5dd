// The program's one window: the report pane, the status line, and every
// command offered by a menu bar and a tool bar. The window carries out the
// operations that the commands ask of it; each menu item, tool button and
// shortcut only hands its command to the general error handler.
//
// The orderings and the load of Open run on a thread of their own
// (PuenteVentana carries what they ask of the window to the window's
// thread), so that the window keeps repainting and answering while they run:
// meanwhile the commands that would touch the loaded system are shown off,
// the status line shows the run's progress with a busy indicator, and Cancel
// (its tool button, the Archivo menu, Esc) stops an ordering as an error
// stops it. Closing the window or Exit during a run cancels it first (a load
// is waited for). The window's title names the file last chosen with Open.
#pragma once

#include "app/Comandos.h"
#include "app/OperacionesVentana.h"
#include "app/ventana/Dialogos.h"
#include "app/ventana/PuenteVentana.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class QTimer;
class QToolButton;

namespace kiv {

class ArchivosRecientes;
class AvanceCorrida;
class HerramientasReporte;
class Interrupcion;
class PanelReporte;
class VentanaEstructura;

class TForm_Principal : public QMainWindow, public OperacionesVentana {
    Q_OBJECT

public:
    // Without `dialogos` the window shows Qt's dialogs and message boxes.
    explicit TForm_Principal(std::unique_ptr<Dialogos> dialogos = nullptr, QWidget* parent = nullptr);
    ~TForm_Principal() override;

    // Program start: every command in its initial state.
    void Iniciar();
    // Open with `ruta` as the file chosen, without the dialog: a file given
    // on the command line, dropped on the window or taken from the recent files.
    void AbrirArchivo(const QString& ruta);

    // An ordering or a load is running, or the pane is still showing its report.
    bool Ocupada() const;
    // The loaded system; not while an ordering runs.
    const SistemaCargado& Sistema() const { return comandos_.Sistema(); }
    // Asks the running ordering to stop (the Cancel command).
    void Cancelar1Click();
    // A test hook: `preparar` gets the link of every run that starts, before
    // the run starts (to slow its search down, say).
    void PrepararCorridas(std::function<void(Interrupcion&)> preparar) { prepararCorrida_ = std::move(preparar); }

    std::optional<std::string> ElegirArchivoAbrir(const std::string& filtro) override;
    std::optional<std::string> ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                    const std::function<void()>& alCerrar) override;
    bool Habilitado(Control control) const override;
    void Habilitar(Control control, bool habilitado) override;
    int Tag(Control control) const override;
    void FijarTag(Control control, int tag) override;
    void FijarEstado(const std::string& texto) override;
    void AgregarLinea(std::string_view linea) override;
    void ReemplazarReporte(std::string_view bytes) override;
    void GuardarReporte(const std::string& ruta) override;
    void Mensaje(const std::string& texto) override;
    void MensajeError(const std::string& texto) override;
    void Terminar() override;

    // The pictures' window, once Ver > Estructura has opened it.
    VentanaEstructura* Estructura() const { return estructura_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createReportPane();
    void createStatusBar();

    void AcercadeKIV1Click();
    void Abrir1Click();
    void Guardar1Click();
    void OrdenarMD1Click();
    void Salir1Click();
    void Iteracion1Click(Control sender);
    void OrdenarMI1Click();
    void DiagnosticoEstructural1Click();
    void FormClose();
    // Ver > Estructura: shows the pictures' window, up to date.
    void Estructura1Click();
    void SeguirEstructura();

    void ColocarConMarco();
    // Where the window stands, for the next start.
    void GuardarExterior();
    // A dragged file is taken wherever it is dropped, the report pane included.
    bool Arrastre(QEvent* evento);
    // Runs a command under the general error handler, then shows the report.
    // False when an error escaped the command.
    bool Ejecutar(const std::function<void()>& comando);
    // Starts a command on a thread of its own; nothing while another runs.
    // Only an ordering polls for Cancel: a load is waited for.
    enum class Corrida { Carga, Ordenacion };
    void Correr(std::function<void()> comando, Corrida corrida);
    // Once Open's load ended: the recent files follow what it found.
    void TerminarCarga(bool completa);
    // Ctrl+S: the SH variants drop down from their tool button.
    void MostrarVariantes();
    // "KIV 1.0", after the name of the file last chosen with Open.
    void Titular();
    // On the window's thread, once the running thread is done.
    void TerminarCorrida();
    // Shows the commands off (or as the commands left them) while a run goes.
    void MostrarCorrida(bool corriendo);
    // A turn of the run's timer: the waiting report lines, the progress, a
    // part of the pane.
    void Avanzar();
    // The state a control shows: as the commands set it, off during a run
    // for those that would touch the loaded system.
    void Aplicar(QObject* objeto);
    // The menu item or tool button whose state a control is.
    QObject* Objeto(Control control) const;
    // The menu item or tool button that carries a control's state.
    QAction* Accion(Control control) const;

    QAction* Abrir1_ = nullptr;
    QAction* OrdenarMD1_ = nullptr;
    QAction* Iteracion1_ = nullptr;
    QAction* Subsistemas1_ = nullptr;
    QAction* OrdenarMI1_ = nullptr;
    QAction* DiagnosticoEstructural1_ = nullptr;
    QAction* Guardar1_ = nullptr;
    QAction* Salir1_ = nullptr;
    QAction* AcercadeKIV1_ = nullptr;
    QAction* Cancelar1_ = nullptr;
    QAction* Estructura1_ = nullptr;
    QMenu* Archivo1_ = nullptr;
    QMenu* Recientes1_ = nullptr;
    QMenu* OrdenarSH1_ = nullptr;
    QMenu* Edicion1_ = nullptr;
    QMenu* Ver1_ = nullptr;
    QMenu* Ayuda1_ = nullptr;
    QToolButton* ToolButton_OrdenarSH_ = nullptr;
    QPlainTextEdit* Memo_Reporte_ = nullptr;
    QLabel* Estado_ = nullptr;
    QLabel* Avance_ = nullptr;
    QProgressBar* Ocupado_ = nullptr;
    QTimer* reloj_ = nullptr;

    std::unique_ptr<Dialogos> dialogos_;
    std::unique_ptr<PanelReporte> reporte_;
    HerramientasReporte* herramientas_ = nullptr;
    std::unique_ptr<ArchivosRecientes> recientes_;
    // Created when first asked for; it follows every command from then on.
    VentanaEstructura* estructura_ = nullptr;
    std::array<int, kNumControles> tags_{};
    QRect exterior_; // where the window stands, frame included
    bool colocada_ = false; // placed counting the frame
    // The answer Open takes instead of its dialog's, once.
    std::optional<std::string> rutaElegida_;
    // The file the running Open took, from its dialog or not.
    std::optional<std::string> abierta_;

    // Each command's state as the commands set it; what shows may be off
    // during a run.
    std::map<QObject*, bool> habilitados_;
    bool recientesHabilitado_ = false;
    // The running command, and whether it completed (written by its
    // thread, read once the thread has finished).
    std::unique_ptr<QThread> hilo_;
    std::unique_ptr<AvanceCorrida> avance_;
    Corrida corrida_ = Corrida::Ordenacion;
    bool completa_ = false;
    bool corriendo_ = false;
    bool cerrarAlTerminar_ = false;
    bool salirAlTerminar_ = false;
    // Closing or exiting during a run: what the run still asks goes unseen.
    bool silenciar_ = false;
    bool destruyendo_ = false;
    std::function<void(Interrupcion&)> prepararCorrida_;

    // The commands reach the window through the bridge, from whichever thread runs them.
    PuenteVentana puente_{*this};
    Comandos comandos_{puente_};
};

} // namespace kiv
