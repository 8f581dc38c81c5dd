/*
 * Shows a system's matrix, the graph of its run and a table of figures in three tabs, and exports
 * the pictures. Seguir drives it: when the commands' change count has moved and a system exists,
 * it redraws the matrix, legend and table, rebuilds the tooltip texts, copies the run and marks
 * the graph as stale. The graph is laid out from that copy only when its tab is in front. Its SVG
 * text is kept and read a second time, to lay a tooltip zone over the nodes.
 */
#include "app/ventana/VentanaEstructura.h"

#include "app/Resumen.h"
#include "app/ventana/Conversion.h"
#include "app/ventana/VistaMatriz.h"
#include "imagen/Exportar.h"
#include "imagen/GrafoBloques.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/TextosImagen.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <exception>

namespace kiv {

namespace {

const QString kClaveGeometria = QStringLiteral("Estructura/Geometria");
const QString kClaveCarpeta = QStringLiteral("Carpetas/ExportarImagen");

// The graph zooms with the wheel about the cursor and moves by dragging.
class VistaGrafo : public QGraphicsView {
public:
    explicit VistaGrafo(QGraphicsScene* escena, QWidget* parent) : QGraphicsView(escena, parent)
    {
        setObjectName(QStringLiteral("VistaGrafo"));
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHint(QPainter::Antialiasing);
        setBackgroundBrush(Qt::white);
    }

protected:
    void wheelEvent(QWheelEvent* evento) override
    {
        // A wheel notch is 120 units, so one notch scales by 1.25 and two by 1.5625, while a finer
        // device gives fractions of a step. The base class is not called, since it would scroll
        // the view as well.
        const double pasos = evento->angleDelta().y() / 120.0;
        if (pasos != 0) scale(std::pow(1.25, pasos), std::pow(1.25, pasos));
        evento->accept();
    }
};

// A list of names as a tooltip shows it: the first few, then how many more.
QString Lista(const std::vector<std::string>& nombres)
{
    constexpr std::size_t kMostrados = 12;
    QStringList partes;
    for (std::size_t i = 0; i < std::min(nombres.size(), kMostrados); ++i)
        partes << DesdeWindows1252(nombres[i]).trimmed();
    QString texto = partes.join(QStringLiteral(", "));
    // With 15 names, 12 are joined and the text ends in " y 3 más".
    if (nombres.size() > kMostrados) texto += QStringLiteral(" y %1 más").arg(nombres.size() - kMostrados);
    return texto;
}

// The legend's label is rich text, so a sample is a span in the entry's colour: a background
// behind three hard spaces, an outlined square or a dash.
QString Muestra(Color color, EntradaLeyenda::Muestra muestra)
{
    const QString rgb = QStringLiteral("rgb(%1,%2,%3)").arg(color.r).arg(color.g).arg(color.b);
    switch (muestra) {
    case EntradaLeyenda::Muestra::Relleno:
        return QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;</span>").arg(rgb);
    case EntradaLeyenda::Muestra::Contorno: return QStringLiteral("<span style=\"color:%1\">&#9633;</span>").arg(rgb);
    case EntradaLeyenda::Muestra::Linea: return QStringLiteral("<span style=\"color:%1\">&#8212;</span>").arg(rgb);
    }
    return {};
}

} // namespace

VentanaEstructura::VentanaEstructura(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("VentanaEstructura"));
    setWindowTitle(QStringLiteral("Estructura"));
    resize(720, 640);

    // The pages are made without a parent; addTab hands them to the tab widget, which owns them
    // from then on.
    auto* paginaMatriz = new QWidget;
    rotulo_ = new QLabel(paginaMatriz);
    rotulo_->setObjectName(QStringLiteral("RotuloMatriz"));
    matriz_ = new VistaMatriz(paginaMatriz);
    leyenda_ = new QLabel(paginaMatriz);
    leyenda_->setObjectName(QStringLiteral("LeyendaMatriz"));
    leyenda_->setTextFormat(Qt::RichText);
    auto* capasMatriz = new QVBoxLayout(paginaMatriz);
    capasMatriz->addWidget(rotulo_);
    capasMatriz->addWidget(matriz_, 1);
    capasMatriz->addWidget(leyenda_);

    auto* paginaGrafo = new QWidget;
    escenaGrafo_ = new QGraphicsScene(this);
    vistaGrafo_ = new VistaGrafo(escenaGrafo_, paginaGrafo);
    notaGrafo_ = new QLabel(paginaGrafo);
    notaGrafo_->setObjectName(QStringLiteral("NotaGrafo"));
    notaGrafo_->setWordWrap(true);
    auto* capasGrafo = new QVBoxLayout(paginaGrafo);
    capasGrafo->addWidget(notaGrafo_);
    capasGrafo->addWidget(vistaGrafo_, 1);

    pestanas_ = new QTabWidget(this);
    pestanas_->setObjectName(QStringLiteral("PestanasEstructura"));
    // The order of the tabs is a rule for the rest of the class, which goes by index: 0 is the
    // matrix and 1 the graph.
    pestanas_->addTab(paginaMatriz, QStringLiteral("Matriz"));
    pestanas_->addTab(paginaGrafo, QStringLiteral("Digrafo"));

    resumen_ = new QTableWidget(0, 2, this);
    resumen_->setObjectName(QStringLiteral("TablaResumen"));
    resumen_->setHorizontalHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Valor")});
    resumen_->verticalHeader()->hide();
    resumen_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    resumen_->horizontalHeader()->setStretchLastSection(true);
    resumen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resumen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    pestanas_->addTab(resumen_, QStringLiteral("Resumen"));
    // Connected after the tabs are added: the first addTab already changes the current index, and
    // exportar_ is not created until further down.
    connect(pestanas_, &QTabWidget::currentChanged, this, [this] {
        // The figures are no picture to export.
        exportar_->setEnabled(pestanas_->currentWidget() != resumen_);
        DibujarGrafoSiHaceFalta();
    });

    exportar_ = new QPushButton(QStringLiteral("Exportar imagen…"), this);
    exportar_->setObjectName(QStringLiteral("ExportarImagen"));
    connect(exportar_, &QPushButton::clicked, this, &VentanaEstructura::ExportarImagen);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(exportar_);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(pestanas_, 1);
    capas->addLayout(botones);

    preguntar_ = [this](const QString& propuesto) -> std::optional<std::string> {
        const QString png = QStringLiteral("Imagen PNG (*.png)"), svg = QStringLiteral("Imagen SVG (*.svg)");
        QString filtro = propuesto.endsWith(QStringLiteral(".svg")) ? svg : png;
        // The dialog opens on the filter that fits the proposed name and writes the user's choice
        // back into `filtro`, which decides the extension added below. A cancelled dialog returns
        // an empty name.
        QString ruta =
            QFileDialog::getSaveFileName(this, QStringLiteral("Exportar imagen"), propuesto, png + ";;" + svg, &filtro);
        if (ruta.isEmpty()) return std::nullopt;
        // A name typed without its extension takes the filter's.
        if (!FormatoDeArchivo(RutaHaciaBytes(ruta)))
            ruta += filtro == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        return RutaHaciaBytes(ruta);
    };
    // grafoAlDia_ starts as true, so opening the graph's tab before any system is followed draws
    // nothing; this text is what it shows until then.
    notaGrafo_->setText(DesdeWindows1252(textos_imagen::kSinDigrafo));
    // With nothing stored the byte array is empty, restoreGeometry refuses it and the size set
    // above stands.
    restoreGeometry(QSettings().value(kClaveGeometria).toByteArray());

    const auto atajo = [this](const QList<QKeySequence>& teclas, const std::function<void()>& hacer) {
        auto* accion = new QAction(this);
        accion->setShortcuts(teclas);
        connect(accion, &QAction::triggered, this, hacer);
        addAction(accion);
    };
    // Ctrl+= is bound as well because on many keyboards the plus sign is the shifted equals key.
    // The factors 1.25 and 0.8 are inverses, so one step in and one step out return to the same
    // scale.
    atajo({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { Acercar(1.25); });
    atajo({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { Acercar(0.8); });
    atajo({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Restablecer(); });
}

void VentanaEstructura::Acercar(double factor)
{
    if (pestanas_->currentIndex() == 0) {
        matriz_->Acercar(factor, QPointF(matriz_->width() / 2.0, matriz_->height() / 2.0));
    } else if (pestanas_->currentIndex() == 1) {
        // The view is normally anchored at the cursor, which has no part in a key press. The
        // anchor moves to the centre for this one scaling and is then put back for the wheel.
        vistaGrafo_->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
        vistaGrafo_->scale(factor, factor);
        vistaGrafo_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
}

void VentanaEstructura::Restablecer()
{
    if (pestanas_->currentIndex() == 0) matriz_->Restablecer();
    else if (pestanas_->currentIndex() == 1) EncajarGrafo();
}

void VentanaEstructura::EncajarGrafo()
{
    // Done before the test for an empty scene, so that even with no graph the view drops its
    // earlier zoom.
    vistaGrafo_->resetTransform();
    if (escenaGrafo_->items().isEmpty()) return;
    // The aspect ratio is kept, so the horizontal scale m11 read next speaks for both directions:
    // a graph fitted at 0.5 stays so, one fitted at 2.5 goes back to 1.
    vistaGrafo_->fitInView(escenaGrafo_->sceneRect(), Qt::KeepAspectRatio);
    // A small graph is shown at its own size, not blown up.
    if (vistaGrafo_->transform().m11() > 1) vistaGrafo_->resetTransform();
}

VentanaEstructura::~VentanaEstructura() = default;

void VentanaEstructura::hideEvent(QHideEvent* evento)
{
    // Where it stood and its size, for the next time it opens.
    QSettings().setValue(kClaveGeometria, saveGeometry());
    QWidget::hideEvent(evento);
}

QString VentanaEstructura::NombrePropuesto() const
{
    const QFileInfo origen(origen_);
    QString carpeta = QSettings().value(kClaveCarpeta).toString();
    // A remembered folder that no longer exists is passed over for the origin's own.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) carpeta = origen.absolutePath();
    // Only the last extension is dropped: "planta.v2.txt" gives "planta.v2", and so
    // "planta.v2_matriz.png" on the matrix tab.
    const QString base = origen_.isEmpty() ? QStringLiteral("estructura") : origen.completeBaseName();
    // The matrix as a raster, as it is drawn by density; the graph as SVG,
    // which stays sharp at any zoom.
    const QString nombre =
        pestanas_->currentIndex() == 1 ? base + QStringLiteral("_digrafo.svg") : base + QStringLiteral("_matriz.png");
    return origen_.isEmpty() && carpeta.isEmpty() ? nombre : QDir(carpeta).filePath(nombre);
}

void VentanaEstructura::Seguir(const Comandos& comandos)
{
    // Taken before the early returns, so that the proposed export name follows the origin even
    // when the change count has not moved.
    origen_ = comandos.ArchivoOrigen().empty() ? QString() : RutaDesdeBytes(comandos.ArchivoOrigen());
    // visto_ starts empty, and an empty optional equals no count, so the first call goes on.
    if (visto_ == comandos.Cambios()) return;
    visto_ = comandos.Cambios();
    // A released system leaves the last pictures up: they stay true of the
    // file they were drawn from.
    if (!comandos.Sistema().Existe()) return;
    const ResultadoCorrida* corrida = comandos.UltimaCorrida();
    matriz_->Mostrar(DibujarMatriz(*comandos.Sistema(), corrida));
    MostrarLeyenda();
    MostrarResumen(comandos);
    PrepararSugerencias(comandos);
    // Cleared first, so that a system without a run does not keep the graph of an earlier one. The
    // run is copied because its graph may be drawn long after this call, when the tab is first
    // shown.
    corrida_.reset();
    if (corrida != nullptr) corrida_ = *corrida;
    // Has to be set before the call, which returns at once while the graph counts as current. If
    // another tab is in front, the change of tab draws it later.
    grafoAlDia_ = false;
    DibujarGrafoSiHaceFalta();
}

// Reads the drawing back from the matrix view, so Mostrar must have given it the new one first.
void VentanaEstructura::MostrarLeyenda()
{
    rotulo_->setText(DesdeWindows1252(Rotulo(matriz_->Dibujo())));
    QStringList partes;
    // The legend's texts are escaped because the label reads HTML: a "<" in one would otherwise
    // start a tag.
    for (const EntradaLeyenda& e : Leyenda(matriz_->Dibujo()))
        partes << Muestra(e.color, e.muestra) + QStringLiteral(" ") + DesdeWindows1252(e.texto).toHtmlEscaped();
    leyenda_->setText(partes.join(QStringLiteral("&nbsp;&nbsp;&nbsp;")));
}

void VentanaEstructura::MostrarResumen(const Comandos& comandos)
{
    const auto filas = FilasResumen(Resumir(*comandos.Sistema(), comandos.UltimaCorrida()));
    // Shrinking the table deletes the surplus rows' items, and setItem deletes the item it
    // replaces, so refilling it after each change piles nothing up.
    resumen_->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < resumen_->rowCount(); ++i) {
        const auto& [nombre, valor] = filas[static_cast<std::size_t>(i)];
        resumen_->setItem(i, 0, new QTableWidgetItem(DesdeWindows1252(nombre)));
        resumen_->setItem(i, 1, new QTableWidgetItem(DesdeWindows1252(valor)));
    }
}

// Fills the map from node name to tooltip text. SugerirNodos finds the entries by exact name, so
// the keys must be spelled as the run's graph spells its nodes.
void VentanaEstructura::PrepararSugerencias(const Comandos& comandos)
{
    // Emptied before the test for a run, so that without one no old tips remain.
    sugerencias_.clear();
    const ResultadoCorrida* corrida = comandos.UltimaCorrida();
    if (corrida == nullptr) return;
    const SistemaEcuaciones& sistema = *comandos.Sistema();
    for (std::size_t s = 0; s < corrida->subsistemas.size(); ++s) {
        const SubsistemaCorrida& subsistema = corrida->subsistemas[s];
        // The digraph names MD's blocks "Sub<subsystem>_<block>".
        for (std::size_t b = 0; b < subsistema.bloques.size(); ++b) {
            const BloqueCorrida& bloque = subsistema.bloques[b];
            std::vector<std::string> funciones, variables;
            for (const std::int32_t f : bloque.funciones)
                funciones.push_back(NombreFuncion(*corrida, sistema.Funciones, f));
            for (const std::int32_t v : bloque.variables)
                variables.push_back(NombreVariable(*corrida, sistema.Variables, v));
            // Both numbers count from 0: the third block of the first subsystem is "Sub0_2".
            const QString nombre = QStringLiteral("Sub%1_%2").arg(s).arg(b);
            sugerencias_[nombre] =
                QStringLiteral("Bloque %1: %2 %3\nFunciones: %4\nVariables: %5")
                    .arg(nombre)
                    .arg(funciones.size())
                    .arg(funciones.size() == 1 ? QStringLiteral("función") : QStringLiteral("funciones"))
                    .arg(Lista(funciones), Lista(variables));
            // A torn block also names its border.
            if (b < subsistema.desgarros.size() && !subsistema.desgarros[b].iteracion.empty()) {
                // Reached only when the block has its own entry in `desgarros` with iteration
                // variables; that list may be shorter than `bloques`.
                const DesgarroCorrida& desgarro = subsistema.desgarros[b];
                std::vector<std::string> iteracion, verificacion;
                for (const std::int32_t v : desgarro.iteracion)
                    iteracion.push_back(NombreVariable(*corrida, sistema.Variables, v));
                for (const std::int32_t f : desgarro.verificacion)
                    verificacion.push_back(NombreFuncion(*corrida, sistema.Funciones, f));
                sugerencias_[nombre] += QStringLiteral("\nVariables de iteración: %1\nFunciones de verificación: %2")
                                            .arg(Lista(iteracion), Lista(verificacion));
            }
        }
        // SH's nodes are its functions, each with the variable it computes.
        for (const AsignacionCorrida& a : subsistema.asignaciones) {
            // The key is decoded but not trimmed, as SugerirNodos does with the node names it
            // looks up; Lista trims only what is displayed.
            const QString funcion = DesdeWindows1252(NombreFuncion(*corrida, sistema.Funciones, a.funcion));
            sugerencias_[funcion] =
                QStringLiteral("Función %1: calcula %2")
                    .arg(funcion, DesdeWindows1252(NombreVariable(*corrida, sistema.Variables, a.variable)));
        }
    }
}

// Reads the SVG text for each node's id and title, and asks the renderer where the element with
// that id was drawn. The title leads to the node's name and the name to its tip; a node missing
// from either map gets no tooltip.
void VentanaEstructura::SugerirNodos(QGraphicsSvgItem& item)
{
    QSvgRenderer& dibujo = *item.renderer();
    const QRectF caja = dibujo.viewBoxF();
    // An empty view box would make the scales below divide by zero.
    if (caja.isEmpty()) return;
    // From view box units to the item's: a box 400 wide in an item 200 wide gives sx = 0.5, so a
    // node 100 units from the box's left edge lands at 50.
    const double sx = item.boundingRect().width() / caja.width(), sy = item.boundingRect().height() / caja.height();
    // Each node is a group of class "node" whose title is the node's
    // identifier; the tips are kept by the node's name.
    std::map<QString, QString> nombreDe;
    if (corrida_)
        for (std::size_t s = 0; s < corrida_->subsistemas.size(); ++s) {
            const std::vector<std::string>& nodos = corrida_->subsistemas[s].grafo.nodos;
            for (std::size_t n = 0; n < nodos.size(); ++n)
                nombreDe[QString::fromStdString(IdentificadorDeNodo(s, n))] = DesdeWindows1252(nodos[n]);
        }
    QXmlStreamReader svg(QByteArray::fromStdString(svgGrafo_));
    QString nodo;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (svg.name() == QStringLiteral("g")) {
            const bool esNodo = svg.attributes().value(QStringLiteral("class")) == QStringLiteral("node");
            // Any other group clears the id, so that the title of an edge or of the whole graph is
            // not taken for a node's.
            nodo = esNodo ? svg.attributes().value(QStringLiteral("id")).toString() : QString();
        } else if (svg.name() == QStringLiteral("title") && !nodo.isEmpty()) {
            const auto nombre = nombreDe.find(svg.readElementText());
            const auto sugerencia = nombre == nombreDe.end() ? sugerencias_.end() : sugerencias_.find(nombre->second);
            if (sugerencia != sugerencias_.end()) {
                // boundsOnElement leaves out the transforms of the enclosing groups, and
                // transformForElement supplies them; without it the zones would sit away from
                // their nodes.
                const QRectF donde = dibujo.transformForElement(nodo).mapRect(dibujo.boundsOnElement(nodo));
                // A child of the picture's item, so it moves with the picture and is deleted with
                // it.
                auto* zona = new QGraphicsRectItem(QRectF((donde.x() - caja.x()) * sx, (donde.y() - caja.y()) * sy,
                                                          donde.width() * sx, donde.height() * sy),
                                                   &item);
                // With neither pen nor brush the rectangle cannot be seen, but it still answers
                // the cursor with its tooltip.
                zona->setPen(Qt::NoPen);
                zona->setToolTip(sugerencia->second);
            }
            // Only the first title after the group's start is used.
            nodo.clear();
        }
    }
}

void VentanaEstructura::DibujarGrafoSiHaceFalta()
{
    if (grafoAlDia_ || pestanas_->currentIndex() != 1) return;
    // Set before drawing, so that a graph that fails is not tried again at each visit to the tab;
    // its error stays in the note until the next change.
    grafoAlDia_ = true;
    // Deletes the old item together with its tooltip zones and renderer. The SVG text is emptied
    // too, so it stays empty if there is no run or the drawing throws.
    escenaGrafo_->clear();
    svgGrafo_.clear();
    if (!corrida_) {
        notaGrafo_->setText(DesdeWindows1252(textos_imagen::kSinDigrafo));
        notaGrafo_->show();
        return;
    }
    try {
        svgGrafo_ = DibujarGrafo(*corrida_, FormatoImagen::SVG);
    } catch (const std::exception& error) {
        notaGrafo_->setText(DesdeWindows1252(error.what()));
        notaGrafo_->show();
        return;
    }
    // A graph shown only by its subsystems says so above the picture, where
    // it shows at any zoom.
    const QString nota = DesdeWindows1252(NotaGrafo(*corrida_)).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    // The note marks its line breaks with two characters, a backslash and an n, which were turned
    // above into real breaks for the label.
    notaGrafo_->setText(nota);
    notaGrafo_->setVisible(!nota.isEmpty());
    auto* item = new QGraphicsSvgItem;
    // setSharedRenderer does not take ownership, so the renderer is made a child of the item and
    // lives exactly as long as it.
    auto* renderer = new QSvgRenderer(QByteArray::fromStdString(svgGrafo_), item);
    item->setSharedRenderer(renderer);
    escenaGrafo_->addItem(item);
    // Left to itself the scene's rectangle only grows and would keep the size of a larger earlier
    // graph. EncajarGrafo fits the view to it, so it must be set first.
    escenaGrafo_->setSceneRect(item->boundingRect());
    SugerirNodos(*item);
    EncajarGrafo();
}

// Failures come back as text instead of leaving as exceptions. The graph's export is given the
// run, not the SVG on show, so it does not depend on the tab having drawn it; without a run it
// gets a null pointer.
std::optional<std::string> VentanaEstructura::Exportar(const std::string& ruta)
{
    try {
        if (pestanas_->currentIndex() == 0) GuardarImagenMatriz(matriz_->Dibujo(), ruta);
        else GuardarImagenGrafo(corrida_ ? &*corrida_ : nullptr, ruta);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

void VentanaEstructura::ExportarImagen()
{
    const std::optional<std::string> ruta = preguntar_(NombrePropuesto());
    if (!ruta) return;
    // The folder is remembered before the writing is tried, so a failed export also changes the
    // next proposal.
    QSettings().setValue(kClaveCarpeta, QFileInfo(RutaDesdeBytes(*ruta)).absolutePath());
    if (const std::optional<std::string> error = Exportar(*ruta))
        QMessageBox::warning(this, QStringLiteral("Estructura"), TextoDeMensaje(*error));
}

} // namespace kiv
