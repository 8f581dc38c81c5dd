#include "app/ventana/Inicio.h"

#include "app/Textos.h"
#include "app/ventana/ArchivosRecientes.h"
#include "app/ventana/AvanceCorrida.h"
#include "app/ventana/Colocacion.h"
#include "app/ventana/Conversion.h"
#include "app/ventana/DialogosQt.h"
#include "app/ventana/HerramientasReporte.h"
#include "app/ventana/Imagenes.h"
#include "app/ventana/PanelReporte.h"
#include "app/ventana/VentanaEstructura.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <utility>

namespace kiv {

namespace {

// The system's fixed-width font. Some font setups resolve its generic family
// to a proportional face (seen once fonts with wide coverage were added), so
// a face is then asked for by its fixed pitch, and failing that taken from
// the families that declare it.
QFont FuenteDeAnchoFijo()
{
    QFont fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(fuente).fixedPitch()) return fuente;
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    if (QFontInfo(fuente).fixedPitch()) return fuente;
    for (const QString& familia : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(familia)) continue;
        fuente.setFamily(familia);
        if (QFontInfo(fuente).fixedPitch()) return fuente;
    }
    return fuente;
}

// Where the window was designed to stand, and its outer size.
constexpr QPoint kPosicion{216, 126};
constexpr QSize kTamanoExterior{544, 375};
// The settings key of where the window stood when it last closed.
const QString kClaveExterior = QStringLiteral("Ventana/Exterior");
// A run's timer: the waiting report lines, the progress line and a part of
// the pane at every turn; the part small enough for a turn to stay short.
constexpr std::chrono::milliseconds kVuelta{50};
constexpr std::size_t kBytesPorVuelta = 256 * 1024;

QAction* CrearAccion(QWidget* ventana, const char* nombre, const QString& texto, Imagen imagen,
                     const QString& sugerencia, const QKeySequence& atajo = {})
{
    auto* accion = new QAction(IconoDe(imagen), texto, ventana);
    accion->setObjectName(QString::fromLatin1(nombre));
    accion->setToolTip(sugerencia);
    accion->setShortcut(atajo);
    return accion;
}

// The first local file among what is dragged; a link or a text opens nothing.
std::optional<QString> ArchivoArrastrado(const QMimeData* datos)
{
    if (datos == nullptr || !datos->hasUrls()) return std::nullopt;
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return std::nullopt;
}

std::optional<QRect> ExteriorGuardado()
{
    const QVariant guardado = QSettings().value(kClaveExterior);
    if (!guardado.canConvert<QRect>()) return std::nullopt;
    return guardado.toRect();
}

QList<QRect> AreasDisponibles()
{
    QList<QRect> areas;
    for (const QScreen* pantalla : QGuiApplication::screens()) areas.append(pantalla->availableGeometry());
    return areas;
}

} // namespace

TForm_Principal::TForm_Principal(std::unique_ptr<Dialogos> dialogos, QWidget* parent)
    : QMainWindow(parent), dialogos_(std::move(dialogos))
{
    if (!dialogos_) dialogos_ = std::make_unique<DialogosQt>(*this);
    setObjectName(QStringLiteral("Form_Principal"));
    setWindowTitle(DesdeWindows1252(textos::kTitulo));
    // No tool bar toggles: the bar is part of the window.
    setContextMenuPolicy(Qt::NoContextMenu);
    createActions();
    createReportPane();
    createMenus();
    createToolBar();
    createStatusBar();
    setAcceptDrops(true);
    for (int c = 0; c < kNumControles; ++c) habilitados_[Objeto(static_cast<Control>(c))] = true;
    reloj_ = new QTimer(this);
    reloj_->setInterval(kVuelta);
    connect(reloj_, &QTimer::timeout, this, &TForm_Principal::Avanzar);
    exterior_ = Colocar(ExteriorGuardado(), QRect(kPosicion, kTamanoExterior), AreasDisponibles());
    move(exterior_.topLeft());
    resize(exterior_.size());
}

TForm_Principal::~TForm_Principal()
{
    if (!hilo_) return;
    // A run still going when the window goes (the program ends without the
    // window having closed): stopped, and whatever it still asks of the
    // window answered, unseen, until the thread has finished. Each turn
    // sleeps until an event comes; the thread's end posts one. (Not a nested
    // QEventLoop: once the program was told to quit, one returns at once.)
    destruyendo_ = true;
    silenciar_ = true;
    if (avance_) avance_->Cancelar();
    while (!hilo_->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    hilo_->wait();
    comandos_.SeguirAvance(nullptr);
}

void TForm_Principal::createActions()
{
    Abrir1_ = CrearAccion(this, "Abrir1", QStringLiteral("&Abrir"), Imagen::Abrir,
                          QStringLiteral("Abre archivo de datos"), QKeySequence(Qt::CTRL | Qt::Key_A));
    OrdenarMD1_ = CrearAccion(this, "OrdenarMD1", QStringLiteral("Ordenar &MD"), Imagen::OrdenarMD,
                              QStringLiteral("Ordena con Matriz Diagonalizada"), QKeySequence(Qt::CTRL | Qt::Key_M));
    Iteracion1_ = CrearAccion(this, "Iteracion1", QStringLiteral("&Iteración"), Imagen::Iteracion, {});
    Subsistemas1_ = CrearAccion(this, "Subsistemas1", QStringLiteral("&Subsistemas"), Imagen::Subsistemas, {});
    // M is MD's key in the menu: I, for iteration.
    OrdenarMI1_ =
        CrearAccion(this, "OrdenarMI1", QStringLiteral("Ordenar M&I"), Imagen::OrdenarMI,
                    QStringLiteral("Ordena con mínimas variables de iteración"), QKeySequence(Qt::CTRL | Qt::Key_I));
    DiagnosticoEstructural1_ = new QAction(QStringLiteral("&Diagnóstico estructural"), this);
    DiagnosticoEstructural1_->setObjectName(QStringLiteral("DiagnosticoEstructural1"));
    DiagnosticoEstructural1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Guardar1_ = CrearAccion(this, "Guardar1", QStringLiteral("&Guardar"), Imagen::Guardar,
                            QStringLiteral("Archiva los resultados"), QKeySequence(Qt::CTRL | Qt::Key_G));
    Salir1_ = new QAction(QStringLiteral("&Salir"), this);
    Salir1_->setObjectName(QStringLiteral("Salir1"));
    Salir1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    AcercadeKIV1_ = new QAction(QStringLiteral("A&cerca de KIV"), this);
    AcercadeKIV1_->setObjectName(QStringLiteral("AcercadeKIV1"));
    AcercadeKIV1_->setShortcut(QKeySequence(Qt::Key_F1));
    Cancelar1_ = new QAction(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("&Cancelar"), this);
    Cancelar1_->setObjectName(QStringLiteral("Cancelar1"));
    Cancelar1_->setToolTip(QStringLiteral("Detiene la ordenación en curso"));
    Cancelar1_->setShortcut(QKeySequence(Qt::Key_Escape));
    Cancelar1_->setEnabled(false);
    Estructura1_ = new QAction(QStringLiteral("&Estructura"), this);
    Estructura1_->setObjectName(QStringLiteral("Estructura1"));
    Estructura1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    connect(Abrir1_, &QAction::triggered, this, &TForm_Principal::Abrir1Click);
    connect(OrdenarMD1_, &QAction::triggered, this, &TForm_Principal::OrdenarMD1Click);
    connect(Iteracion1_, &QAction::triggered, this, [this] { Iteracion1Click(Control::Iteracion1); });
    connect(Subsistemas1_, &QAction::triggered, this, [this] { Iteracion1Click(Control::Subsistemas1); });
    connect(OrdenarMI1_, &QAction::triggered, this, &TForm_Principal::OrdenarMI1Click);
    connect(DiagnosticoEstructural1_, &QAction::triggered, this, &TForm_Principal::DiagnosticoEstructural1Click);
    connect(Guardar1_, &QAction::triggered, this, &TForm_Principal::Guardar1Click);
    connect(Salir1_, &QAction::triggered, this, &TForm_Principal::Salir1Click);
    connect(AcercadeKIV1_, &QAction::triggered, this, &TForm_Principal::AcercadeKIV1Click);
    connect(Cancelar1_, &QAction::triggered, this, &TForm_Principal::Cancelar1Click);
    connect(Estructura1_, &QAction::triggered, this, &TForm_Principal::Estructura1Click);
}

void TForm_Principal::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu_Principal"));
    const auto separador = [](QMenu* menu, const char* nombre) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(nombre));
    };

    Archivo1_ = menuBar()->addMenu(QStringLiteral("&Archivo"));
    Archivo1_->setObjectName(QStringLiteral("Archivo1"));
    Archivo1_->menuAction()->setObjectName(QStringLiteral("Archivo1"));
    Archivo1_->addAction(Abrir1_);
    Recientes1_ = Archivo1_->addMenu(QStringLiteral("Abrir &reciente"));
    Recientes1_->setObjectName(QStringLiteral("Recientes1"));
    Recientes1_->menuAction()->setObjectName(QStringLiteral("Recientes1"));
    recientes_ = std::make_unique<ArchivosRecientes>(*Recientes1_, [this](const QString& ruta) { AbrirArchivo(ruta); });
    separador(Archivo1_, "N2");
    Archivo1_->addAction(OrdenarMD1_);
    // A submenu with no command of its own: its key drops the variants down.
    OrdenarSH1_ = Archivo1_->addMenu(IconoDe(Imagen::OrdenarSH), QStringLiteral("Ordenar &SH"));
    OrdenarSH1_->setObjectName(QStringLiteral("OrdenarSH1"));
    OrdenarSH1_->menuAction()->setObjectName(QStringLiteral("OrdenarSH1"));
    OrdenarSH1_->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    OrdenarSH1_->menuAction()->setToolTip(QStringLiteral("Ordena por Selección Heurística"));
    OrdenarSH1_->addAction(Iteracion1_);
    OrdenarSH1_->addAction(Subsistemas1_);
    connect(OrdenarSH1_->menuAction(), &QAction::triggered, this, &TForm_Principal::MostrarVariantes);
    Archivo1_->addAction(OrdenarMI1_);
    Archivo1_->addAction(DiagnosticoEstructural1_);
    Archivo1_->addAction(Cancelar1_);
    separador(Archivo1_, "N3");
    Archivo1_->addAction(Guardar1_);
    separador(Archivo1_, "N1");
    Archivo1_->addAction(Salir1_);

    Edicion1_ = menuBar()->addMenu(QStringLiteral("&Edición"));
    Edicion1_->setObjectName(QStringLiteral("Edicion1"));
    Edicion1_->menuAction()->setObjectName(QStringLiteral("Edicion1"));
    Edicion1_->addAction(herramientas_->Buscar1);
    Edicion1_->addAction(herramientas_->BuscarSiguiente1);
    Edicion1_->addAction(herramientas_->BuscarAnterior1);
    separador(Edicion1_, "N4");
    Edicion1_->addAction(herramientas_->SeleccionarTodo1);

    Ver1_ = menuBar()->addMenu(QStringLiteral("&Ver"));
    Ver1_->setObjectName(QStringLiteral("Ver1"));
    Ver1_->menuAction()->setObjectName(QStringLiteral("Ver1"));
    Ver1_->addAction(Estructura1_);
    separador(Ver1_, "N5");
    Ver1_->addAction(herramientas_->Acercar1);
    Ver1_->addAction(herramientas_->Alejar1);
    Ver1_->addAction(herramientas_->TamanoNormal1);

    Ayuda1_ = menuBar()->addMenu(QStringLiteral("A&yuda"));
    Ayuda1_->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda1_->menuAction()->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda1_->addAction(AcercadeKIV1_);
}

void TForm_Principal::createToolBar()
{
    QToolBar* barra = addToolBar(QStringLiteral("ToolBar1"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto boton = [barra](QAction* accion, const char* nombre) {
        barra->addAction(accion);
        barra->widgetForAction(accion)->setObjectName(QString::fromLatin1(nombre));
    };

    boton(Abrir1_, "ToolButton_Abrir");
    barra->addSeparator()->setObjectName(QStringLiteral("ToolButton2"));
    boton(OrdenarMD1_, "ToolButton_OrdenarMD");

    // The SH button has no command of its own and a state of its own: it only
    // drops down the two variants of the SH menu item.
    auto* variantes = new QMenu(this);
    variantes->setObjectName(QStringLiteral("PopupMenu_OrdenarSH"));
    variantes->addAction(Iteracion1_);
    variantes->addAction(Subsistemas1_);
    ToolButton_OrdenarSH_ = new QToolButton(barra);
    ToolButton_OrdenarSH_->setObjectName(QStringLiteral("ToolButton_OrdenarSH"));
    ToolButton_OrdenarSH_->setIcon(IconoDe(Imagen::OrdenarSH));
    ToolButton_OrdenarSH_->setText(QStringLiteral("Ordenar &SH"));
    ToolButton_OrdenarSH_->setToolTip(QStringLiteral("Ordena por Selección Heurística"));
    ToolButton_OrdenarSH_->setAutoRaise(true);
    ToolButton_OrdenarSH_->setMenu(variantes);
    ToolButton_OrdenarSH_->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(ToolButton_OrdenarSH_);
    boton(OrdenarMI1_, "ToolButton_OrdenarMI");

    barra->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    boton(Guardar1_, "ToolButton_Guardar");
    barra->addSeparator()->setObjectName(QStringLiteral("ToolButton4"));
    boton(Cancelar1_, "ToolButton_Cancelar");
}

void TForm_Principal::createReportPane()
{
    Memo_Reporte_ = new QPlainTextEdit(this);
    Memo_Reporte_->setObjectName(QStringLiteral("Memo_Reporte"));
    Memo_Reporte_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo_Reporte_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo_Reporte_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo_Reporte_->setToolTip(QStringLiteral("Muestra el reporte"));
    // Listings line up in columns only in a font of fixed width.
    Memo_Reporte_->setFont(FuenteDeAnchoFijo());
    Memo_Reporte_->installEventFilter(this);
    // The pane would take a dropped file as text to insert.
    Memo_Reporte_->viewport()->installEventFilter(this);
    reporte_ = std::make_unique<PanelReporte>(*Memo_Reporte_);
    herramientas_ = new HerramientasReporte(*Memo_Reporte_, *this);
    // The pane takes every change of size; the find bar, when shown, stands
    // under it.
    auto* centro = new QWidget(this);
    auto* columna = new QVBoxLayout(centro);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(Memo_Reporte_, 1);
    columna->addWidget(&herramientas_->Barra());
    setCentralWidget(centro);
}

void TForm_Principal::createStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar_Principal"));
    statusBar()->setToolTip(QStringLiteral("Reporta estado del proceso"));
    // One text across the whole line. A widget of the bar, not a passing
    // message, so that hints shown in the bar never hide it.
    Estado_ = new QLabel(statusBar());
    Estado_->setObjectName(QStringLiteral("Label_Estado"));
    // A long path must not widen the window.
    Estado_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(Estado_, 1);
    // While a run goes: its progress and a busy indicator, at the right.
    Avance_ = new QLabel(statusBar());
    Avance_->setObjectName(QStringLiteral("Label_Avance"));
    Avance_->hide();
    statusBar()->addPermanentWidget(Avance_);
    Ocupado_ = new QProgressBar(statusBar());
    Ocupado_->setObjectName(QStringLiteral("ProgressBar_Ocupado"));
    Ocupado_->setRange(0, 0); // no end known: the bar only shows activity
    Ocupado_->setTextVisible(false);
    Ocupado_->setMaximumSize(64, 12);
    Ocupado_->hide();
    statusBar()->addPermanentWidget(Ocupado_);
}

// --- Handlers ----------------------------------------------------------------

bool TForm_Principal::Ejecutar(const std::function<void()>& comando)
{
    // Nothing may reach Qt's event loop, which cannot carry an exception:
    // bringing the pane up to date runs under the general handler too, and
    // should showing an error fail as well, stderr is all that is left.
    try {
        const bool completo = comandos_.Ejecutar(comando);
        comandos_.Ejecutar([this] { reporte_->Mostrar(); });
        Titular();
        SeguirEstructura();
        return completo;
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", textos::kTitulo, textos::kErrorInesperado);
        return false;
    }
}

void TForm_Principal::Iniciar()
{
    Ejecutar([this] { comandos_.Iniciar(); });
}

void TForm_Principal::AcercadeKIV1Click()
{
    Ejecutar([this] { comandos_.AcercadeKIV1Click(); });
}

void TForm_Principal::Abrir1Click()
{
    if (corriendo_) return;
    // The file is asked for here, on the window's thread; the command, which
    // reads and loads it, runs on a thread of its own and takes this answer
    // as its dialog's. Cancelled, nothing changes.
    if (!rutaElegida_) {
        std::optional<std::string> ruta;
        Ejecutar([this, &ruta] {
            reporte_->Mostrar();
            ruta = dialogos_->Abrir(textos::kFiltroOrigen);
        });
        if (!ruta) return;
        rutaElegida_ = std::move(ruta);
    }
    abierta_.reset();
    Correr([this] { comandos_.Abrir1Click(); }, Corrida::Carga);
}

void TForm_Principal::TerminarCarga(bool completa)
{
    rutaElegida_.reset();
    if (!abierta_) return;
    // A file that could not be read is not offered again.
    const QString ruta = QFileInfo(RutaDesdeBytes(*std::exchange(abierta_, std::nullopt))).absoluteFilePath();
    if (completa) recientes_->Anotar(ruta);
    else recientes_->Quitar(ruta);
}

void TForm_Principal::AbrirArchivo(const QString& ruta)
{
    if (corriendo_) return;
    rutaElegida_ = RutaHaciaBytes(QFileInfo(ruta).absoluteFilePath());
    Abrir1Click();
}

void TForm_Principal::Guardar1Click()
{
    Ejecutar([this] { comandos_.Guardar1Click(); });
}

void TForm_Principal::OrdenarMD1Click()
{
    Correr([this] { comandos_.OrdenarMD1Click(); }, Corrida::Ordenacion);
}

void TForm_Principal::Salir1Click()
{
    if (corriendo_) {
        salirAlTerminar_ = true;
        silenciar_ = true;
        Cancelar1Click();
        return;
    }
    Ejecutar([this] { comandos_.Salir1Click(); });
}

void TForm_Principal::Iteracion1Click(Control sender)
{
    Correr([this, sender] { comandos_.Iteracion1Click(sender); }, Corrida::Ordenacion);
}

void TForm_Principal::OrdenarMI1Click()
{
    Correr([this] { comandos_.OrdenarMI1Click(); }, Corrida::Ordenacion);
}

void TForm_Principal::MostrarVariantes()
{
    // Only while the SH ordering is offered, as its tool button.
    if (!OrdenarSH1_->menuAction()->isEnabled()) return;
    const QPoint debajo = ToolButton_OrdenarSH_->isVisible()
                              ? ToolButton_OrdenarSH_->mapToGlobal(ToolButton_OrdenarSH_->rect().bottomLeft())
                              : mapToGlobal(QPoint(0, 0));
    OrdenarSH1_->popup(debajo);
}

void TForm_Principal::Titular()
{
    const std::string& origen = comandos_.ArchivoOrigen();
    const QString titulo = DesdeWindows1252(textos::kTitulo);
    setWindowTitle(origen.empty() ? titulo
                                  : QFileInfo(RutaDesdeBytes(origen)).fileName() + QStringLiteral(" - ") + titulo);
}

// --- The run of an ordering ----------------------------------------------------

void TForm_Principal::Correr(std::function<void()> comando, Corrida corrida)
{
    if (corriendo_) return;
    corrida_ = corrida;
    avance_ = std::make_unique<AvanceCorrida>();
    if (corrida == Corrida::Ordenacion) {
        if (prepararCorrida_) prepararCorrida_(avance_->Enlace());
        comandos_.SeguirAvance(avance_.get());
    }
    MostrarCorrida(true);
    completa_ = false;
    hilo_.reset(QThread::create([this, comando = std::move(comando)] {
        // The general handler shows what escapes the command, through the
        // bridge; should that fail as well, stderr is all that is left.
        try {
            completa_ = comandos_.Ejecutar(comando);
        } catch (...) {
            std::fprintf(stderr, "%s: %s\n", textos::kTitulo, textos::kErrorInesperado);
        }
    }));
    hilo_->setObjectName(QStringLiteral("Corrida"));
    // Delivered on the window's thread, once the thread has finished.
    connect(hilo_.get(), &QThread::finished, this, &TForm_Principal::TerminarCorrida, Qt::QueuedConnection);
    hilo_->start();
}

void TForm_Principal::TerminarCorrida()
{
    if (destruyendo_ || !hilo_) return;
    hilo_->wait();
    hilo_.reset();
    puente_.Entregar();
    comandos_.SeguirAvance(nullptr);
    avance_.reset();
    MostrarCorrida(false);
    if (corrida_ == Corrida::Carga) TerminarCarga(completa_);
    Titular();
    SeguirEstructura();
    // The pane goes on showing the report a part at a time, if it must.
    Avanzar();
    if (salirAlTerminar_) {
        salirAlTerminar_ = false;
        Ejecutar([this] { comandos_.Salir1Click(); });
    }
    if (cerrarAlTerminar_) {
        cerrarAlTerminar_ = false;
        close();
    }
    silenciar_ = false;
}

void TForm_Principal::Cancelar1Click()
{
    if (!corriendo_ || !avance_ || corrida_ != Corrida::Ordenacion) return;
    avance_->Cancelar();
    Avance_->setText(avance_->Texto());
}

bool TForm_Principal::Ocupada() const { return corriendo_ || !reporte_->AlDia(); }

void TForm_Principal::MostrarCorrida(bool corriendo)
{
    corriendo_ = corriendo;
    for (const auto& [objeto, habilitado] : habilitados_) Aplicar(objeto);
    if (corriendo) recientesHabilitado_ = Recientes1_->menuAction()->isEnabled();
    Recientes1_->menuAction()->setEnabled(corriendo ? false : recientesHabilitado_);
    Cancelar1_->setEnabled(corriendo && corrida_ == Corrida::Ordenacion);
    Avance_->clear();
    Avance_->setVisible(corriendo);
    Ocupado_->setVisible(corriendo);
    // Lines stream into the pane while the run goes: no typing among them.
    Memo_Reporte_->setReadOnly(true);
    reloj_->start();
}

void TForm_Principal::Avanzar()
{
    puente_.Entregar();
    if (corriendo_) {
        Avance_->setText(corrida_ == Corrida::Carga ? QStringLiteral("Cargando…") : avance_->Texto());
        if (!reporte_->AlDia()) comandos_.Ejecutar([this] { reporte_->MostrarParte(kBytesPorVuelta); });
        return;
    }
    // The run is over: the rest of its report, a part per turn.
    bool queda = false;
    comandos_.Ejecutar([this, &queda] { queda = reporte_->MostrarParte(kBytesPorVuelta); });
    if (queda) return;
    reloj_->stop();
    Memo_Reporte_->setReadOnly(false);
}

void TForm_Principal::DiagnosticoEstructural1Click()
{
    Ejecutar([this] { comandos_.DiagnosticoEstructural1Click(); });
}

void TForm_Principal::Estructura1Click()
{
    if (estructura_ == nullptr) estructura_ = new VentanaEstructura(this);
    SeguirEstructura();
    estructura_->show();
    estructura_->raise();
    estructura_->activateWindow();
}

// Where a command or a run ends, the pictures follow what it changed; while a
// run holds the loaded system on its thread they wait for its end.
void TForm_Principal::SeguirEstructura()
{
    if (estructura_ == nullptr || corriendo_) return;
    comandos_.Ejecutar([this] { estructura_->Seguir(comandos_); });
}

void TForm_Principal::FormClose()
{
    Ejecutar([this] { comandos_.FormClose(); });
}

void TForm_Principal::GuardarExterior() { QSettings().setValue(kClaveExterior, frameGeometry()); }

void TForm_Principal::closeEvent(QCloseEvent* evento)
{
    // The run stops first; the window closes once it has.
    if (corriendo_) {
        cerrarAlTerminar_ = true;
        silenciar_ = true;
        Cancelar1Click();
        evento->ignore();
        return;
    }
    GuardarExterior();
    FormClose();
    evento->accept();
}

void TForm_Principal::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    ColocarConMarco();
}

void TForm_Principal::moveEvent(QMoveEvent* evento)
{
    QMainWindow::moveEvent(evento);
    ColocarConMarco();
}

// The designed place and size count the frame, which a window manager adds
// only after the window is shown. Without a frame the window already stands
// where it should.
void TForm_Principal::ColocarConMarco()
{
    if (colocada_ || windowHandle() == nullptr) return;
    const QMargins marco = windowHandle()->frameMargins();
    if (marco.isNull()) return;
    colocada_ = true;
    resize(exterior_.size().shrunkBy(marco));
    move(exterior_.topLeft());
}

bool TForm_Principal::Arrastre(QEvent* evento)
{
    auto* arrastre = static_cast<QDropEvent*>(evento);
    const std::optional<QString> archivo = ArchivoArrastrado(arrastre->mimeData());
    if (!archivo) return false;
    // Nothing is opened while an ordering runs.
    if (corriendo_) {
        arrastre->ignore();
        return true;
    }
    arrastre->acceptProposedAction();
    // Opened once the drag is over, so that Open's messages do not hold the
    // source of the drag waiting.
    if (evento->type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, ruta = *archivo] { AbrirArchivo(ruta); }, Qt::QueuedConnection);
    return true;
}

void TForm_Principal::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!Arrastre(evento)) QMainWindow::dragEnterEvent(evento);
}

void TForm_Principal::dropEvent(QDropEvent* evento)
{
    if (!Arrastre(evento)) QMainWindow::dropEvent(evento);
}

bool TForm_Principal::eventFilter(QObject* objeto, QEvent* evento)
{
    // The pane would keep Ctrl+A (select all) and the like for itself; the
    // window's shortcuts come first.
    if (objeto == Memo_Reporte_->viewport()) {
        switch (evento->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (Arrastre(evento)) return true;
            break;
        default: break;
        }
    }
    if (objeto == Memo_Reporte_ && evento->type() == QEvent::ShortcutOverride) {
        const QKeySequence teclas(static_cast<QKeyEvent*>(evento)->keyCombination());
        for (const QAction* accion : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
            if (accion->shortcuts().contains(teclas)) {
                evento->ignore();
                return true;
            }
        if (OrdenarSH1_->menuAction()->shortcut() == teclas) {
            evento->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// --- Window operations ---------------------------------------------------------

QObject* TForm_Principal::Objeto(Control control) const
{
    if (control == Control::ToolButton_OrdenarSH) return ToolButton_OrdenarSH_;
    return Accion(control);
}

void TForm_Principal::Aplicar(QObject* objeto)
{
    // Exit (which then waits for the run to stop) and About stay on.
    const bool apagado = corriendo_ && objeto != Salir1_ && objeto != AcercadeKIV1_;
    const bool habilitado = habilitados_.at(objeto) && !apagado;
    if (auto* accion = qobject_cast<QAction*>(objeto)) accion->setEnabled(habilitado);
    else static_cast<QWidget*>(objeto)->setEnabled(habilitado);
}

QAction* TForm_Principal::Accion(Control control) const
{
    switch (control) {
    case Control::Abrir1:
    case Control::ToolButton_Abrir: return Abrir1_;
    case Control::OrdenarMD1:
    case Control::ToolButton_OrdenarMD: return OrdenarMD1_;
    case Control::OrdenarSH1: return OrdenarSH1_->menuAction();
    case Control::ToolButton_OrdenarSH: return nullptr;
    case Control::Iteracion1: return Iteracion1_;
    case Control::Subsistemas1: return Subsistemas1_;
    case Control::OrdenarMI1:
    case Control::ToolButton_OrdenarMI: return OrdenarMI1_;
    case Control::DiagnosticoEstructural1: return DiagnosticoEstructural1_;
    case Control::Guardar1:
    case Control::ToolButton_Guardar: return Guardar1_;
    case Control::Salir1: return Salir1_;
    case Control::AcercadeKIV1: return AcercadeKIV1_;
    }
    return nullptr;
}

bool TForm_Principal::Habilitado(Control control) const { return habilitados_.at(Objeto(control)); }

void TForm_Principal::Habilitar(Control control, bool habilitado)
{
    QObject* objeto = Objeto(control);
    habilitados_.at(objeto) = habilitado;
    Aplicar(objeto);
}

int TForm_Principal::Tag(Control control) const { return tags_[static_cast<std::size_t>(control)]; }

void TForm_Principal::FijarTag(Control control, int tag) { tags_[static_cast<std::size_t>(control)] = tag; }

void TForm_Principal::FijarEstado(const std::string& texto) { Estado_->setText(DesdeWindows1252(texto)); }

void TForm_Principal::AgregarLinea(std::string_view linea) { reporte_->AgregarLinea(linea); }

void TForm_Principal::ReemplazarReporte(std::string_view bytes) { reporte_->Reemplazar(bytes); }

void TForm_Principal::GuardarReporte(const std::string& ruta) { reporte_->Guardar(ruta); }

std::optional<std::string> TForm_Principal::ElegirArchivoAbrir(const std::string& filtro)
{
    if (silenciar_) return std::nullopt;
    reporte_->Mostrar();
    abierta_ = rutaElegida_ ? std::exchange(rutaElegida_, std::nullopt) : dialogos_->Abrir(filtro);
    return abierta_;
}

std::optional<std::string> TForm_Principal::ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                                 const std::function<void()>& alCerrar)
{
    std::optional<std::string> ruta;
    if (silenciar_) {
        if (alCerrar) alCerrar();
        return ruta;
    }
    reporte_->Mostrar();
    ruta = dialogos_->Guardar(dialogo);
    if (alCerrar) alCerrar();
    return ruta;
}

void TForm_Principal::Mensaje(const std::string& texto)
{
    if (silenciar_) return;
    reporte_->Mostrar();
    dialogos_->Mensaje(texto);
}

void TForm_Principal::MensajeError(const std::string& texto)
{
    if (silenciar_) return;
    reporte_->Mostrar();
    dialogos_->Error(texto);
}

void TForm_Principal::Terminar()
{
    // Exit ends the program without closing the window.
    GuardarExterior();
    QCoreApplication::exit(0);
}

} // namespace kiv
