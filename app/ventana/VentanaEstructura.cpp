#include "app/ventana/VentanaEstructura.h"

#include "app/ventana/Conversion.h"
#include "app/ventana/VistaMatriz.h"
#include "imagen/Exportar.h"
#include "imagen/GrafoBloques.h"
#include "imagen/ImagenMatriz.h"
#include "imagen/TextosImagen.h"

#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <exception>

namespace kiv {

namespace {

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
        const double pasos = evento->angleDelta().y() / 120.0;
        if (pasos != 0) scale(std::pow(1.25, pasos), std::pow(1.25, pasos));
        evento->accept();
    }
};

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
    pestanas_->addTab(paginaMatriz, QStringLiteral("Matriz"));
    pestanas_->addTab(paginaGrafo, QStringLiteral("Digrafo"));
    connect(pestanas_, &QTabWidget::currentChanged, this, [this] { DibujarGrafoSiHaceFalta(); });

    exportar_ = new QPushButton(QStringLiteral("Exportar imagen…"), this);
    exportar_->setObjectName(QStringLiteral("ExportarImagen"));
    connect(exportar_, &QPushButton::clicked, this, &VentanaEstructura::ExportarImagen);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(exportar_);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(pestanas_, 1);
    capas->addLayout(botones);

    preguntar_ = [this]() -> std::optional<std::string> {
        const QString png = QStringLiteral("Imagen PNG (*.png)"), svg = QStringLiteral("Imagen SVG (*.svg)");
        QString filtro = png;
        QString ruta =
            QFileDialog::getSaveFileName(this, QStringLiteral("Exportar imagen"), {}, png + ";;" + svg, &filtro);
        if (ruta.isEmpty()) return std::nullopt;
        // A name typed without its extension takes the filter's.
        if (!FormatoDeArchivo(RutaHaciaBytes(ruta)))
            ruta += filtro == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        return RutaHaciaBytes(ruta);
    };
    notaGrafo_->setText(DesdeWindows1252(textos_imagen::kSinDigrafo));
}

VentanaEstructura::~VentanaEstructura() = default;

void VentanaEstructura::Seguir(const Comandos& comandos)
{
    if (visto_ == comandos.Cambios()) return;
    visto_ = comandos.Cambios();
    // A released system leaves the last pictures up: they stay true of the
    // file they were drawn from.
    if (!comandos.Sistema().Existe()) return;
    const ResultadoCorrida* corrida = comandos.UltimaCorrida();
    matriz_->Mostrar(DibujarMatriz(*comandos.Sistema(), corrida));
    MostrarLeyenda();
    corrida_.reset();
    if (corrida != nullptr) corrida_ = *corrida;
    grafoAlDia_ = false;
    DibujarGrafoSiHaceFalta();
}

void VentanaEstructura::MostrarLeyenda()
{
    rotulo_->setText(DesdeWindows1252(Rotulo(matriz_->Dibujo())));
    QStringList partes;
    for (const EntradaLeyenda& e : Leyenda(matriz_->Dibujo()))
        partes << Muestra(e.color, e.muestra) + QStringLiteral(" ") + DesdeWindows1252(e.texto).toHtmlEscaped();
    leyenda_->setText(partes.join(QStringLiteral("&nbsp;&nbsp;&nbsp;")));
}

void VentanaEstructura::DibujarGrafoSiHaceFalta()
{
    if (grafoAlDia_ || pestanas_->currentIndex() != 1) return;
    grafoAlDia_ = true;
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
    notaGrafo_->hide();
    auto* item = new QGraphicsSvgItem;
    auto* renderer = new QSvgRenderer(QByteArray::fromStdString(svgGrafo_), item);
    item->setSharedRenderer(renderer);
    escenaGrafo_->addItem(item);
    escenaGrafo_->setSceneRect(item->boundingRect());
    vistaGrafo_->resetTransform();
    vistaGrafo_->fitInView(item, Qt::KeepAspectRatio);
    if (vistaGrafo_->transform().m11() > 1) vistaGrafo_->resetTransform();
}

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
    const std::optional<std::string> ruta = preguntar_();
    if (!ruta) return;
    if (const std::optional<std::string> error = Exportar(*ruta))
        QMessageBox::warning(this, QStringLiteral("Estructura"), TextoDeMensaje(*error));
}

} // namespace kiv
