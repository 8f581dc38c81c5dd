// The program's one window: the report pane, the status line, and every
// command offered by a menu bar and a tool bar. The window carries out the
// operations that the commands ask of it; each menu item, tool button and
// shortcut only hands its command to the general error handler.
#pragma once

#include "app/Comandos.h"
#include "app/OperacionesVentana.h"
#include "app/ventana/Dialogos.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QToolButton;

namespace kiv {

class ArchivosRecientes;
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
    void DiagnosticoEstructural1Click();
    void FormClose();
    // Ver > Estructura: shows the pictures' window, up to date.
    void Estructura1Click();

    void ColocarConMarco();
    // Where the window stands, for the next start.
    void GuardarExterior();
    // A dragged file is taken wherever it is dropped, the report pane included.
    bool Arrastre(QEvent* evento);
    // Runs a command under the general error handler, then shows the report.
    // False when an error escaped the command.
    bool Ejecutar(const std::function<void()>& comando);
    // The menu item or tool button that carries a control's state.
    QAction* Accion(Control control) const;

    QAction* Abrir1_ = nullptr;
    QAction* OrdenarMD1_ = nullptr;
    QAction* Iteracion1_ = nullptr;
    QAction* Subsistemas1_ = nullptr;
    QAction* DiagnosticoEstructural1_ = nullptr;
    QAction* Guardar1_ = nullptr;
    QAction* Salir1_ = nullptr;
    QAction* AcercadeKIV1_ = nullptr;
    QAction* Estructura1_ = nullptr;
    QMenu* Archivo1_ = nullptr;
    QMenu* Recientes1_ = nullptr;
    QMenu* OrdenarSH1_ = nullptr;
    QMenu* Ver1_ = nullptr;
    QMenu* Ayuda1_ = nullptr;
    QToolButton* ToolButton_OrdenarSH_ = nullptr;
    QPlainTextEdit* Memo_Reporte_ = nullptr;
    QLabel* Estado_ = nullptr;

    std::unique_ptr<Dialogos> dialogos_;
    std::unique_ptr<PanelReporte> reporte_;
    std::unique_ptr<ArchivosRecientes> recientes_;
    // Created when first asked for; it follows every command from then on.
    VentanaEstructura* estructura_ = nullptr;
    std::array<int, kNumControles> tags_{};
    QRect exterior_;        // where the window stands, frame included
    bool colocada_ = false; // placed counting the frame
    // The answer Open takes instead of its dialog's, once.
    std::optional<std::string> rutaElegida_;
    // The file the running Open took, from its dialog or not.
    std::optional<std::string> abierta_;
    Comandos comandos_{*this};
};

} // namespace kiv
