/*
 * Paints the matrix through a movable frame: origen_ is the cell position, fractions included, at
 * the widget's top left corner, and escala_ the pixels per cell. Painting, pointing, zooming and
 * dragging share these two values through cell = origen_ + point / escala_. While encajada_ is
 * true a resize fits the whole matrix again; zooming or dragging clears it, and Mostrar and
 * Restablecer set it. A repaint rasterizes the stretch in view and then writes the names over it
 * if the cells are tall enough.
 */
#include "app/ventana/VistaMatriz.h"

#include "app/ventana/Conversion.h"
#include "imagen/Raster.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

// Below this many pixels a cell is not something one can point at.
constexpr double kCeldaConNombre = 6;
constexpr double kEscalaMaxima = 64;

} // namespace

VistaMatriz::VistaMatriz(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VistaMatriz"));
    setMinimumSize(200, 200);
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
}

void VistaMatriz::Mostrar(DibujoMatriz dibujo)
{
    dibujo_ = std::move(dibujo);
    encajada_ = true;
    Encajar();
    update();
}

void VistaMatriz::Encajar()
{
    // Counted as at least 1, so that an empty matrix does not divide by zero.
    const double filas = std::max(dibujo_.filas, 1), columnas = std::max(dibujo_.columnas, 1);
    // The smaller ratio lets both directions fit: 50 rows by 100 columns in 400 by 300 pixels
    // gives min(4, 6) = 4.
    escala_ = std::min(width() / columnas, height() / filas);
    // A widget without width or height would give 0, and the other methods divide by the scale.
    if (escala_ <= 0) escala_ = 1;
    origen_ = {0, 0};
}

void VistaMatriz::Acercar(double factor, QPointF punto)
{
    const double filas = std::max(dibujo_.filas, 1), columnas = std::max(dibujo_.columnas, 1);
    const double minima = std::min(width() / columnas, height() / filas) / 2;
    const double nueva = std::clamp(escala_ * factor, std::max(minima, 1e-6), kEscalaMaxima);
    // The cell under `punto` must stay there. From origin 0 and scale 4, point 100 is cell 25; at
    // scale 5 the origin becomes 5, and 5 + 100 / 5 is 25 again.
    const QPointF celda = origen_ + punto / escala_;
    origen_ = celda - punto / nueva;
    escala_ = nueva;
    encajada_ = false;
    update();
}

void VistaMatriz::Restablecer()
{
    encajada_ = true;
    Encajar();
    update();
}

std::optional<std::pair<std::int32_t, std::int32_t>> VistaMatriz::CeldaEn(QPointF punto) const
{
    const QPointF celda = origen_ + punto / escala_;
    // floor and not a bare cast, which rounds towards zero: -0.5 would become cell 0, while floor
    // gives -1 and is rejected below.
    const auto columna = static_cast<std::int32_t>(std::floor(celda.x()));
    const auto fila = static_cast<std::int32_t>(std::floor(celda.y()));
    if (fila < 0 || columna < 0 || fila >= dibujo_.filas || columna >= dibujo_.columnas) return std::nullopt;
    return std::pair{fila, columna};
}

QString VistaMatriz::Sugerencia(QPointF punto) const
{
    if (escala_ < kCeldaConNombre) return {};
    const auto celda = CeldaEn(punto);
    if (!celda) return {};
    return QStringLiteral("Función: %1\nVariable: %2")
        .arg(DesdeWindows1252(dibujo_.nombresFilas[celda->first]).trimmed(),
             DesdeWindows1252(dibujo_.nombresColumnas[celda->second]).trimmed());
}

void VistaMatriz::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The raster is made in physical pixels: at ratio 2 a widget 300 wide gets 600, and
    // setDevicePixelRatio has them drawn over 300 again, sharp.
    const auto ancho = static_cast<std::int32_t>(std::lround(width() * ratio));
    const auto alto = static_cast<std::int32_t>(std::lround(height() * ratio));
    const Encuadre encuadre{origen_.y(), origen_.x(), origen_.y() + height() / escala_,
                            origen_.x() + width() / escala_};
    const Raster raster = Rasterizar(dibujo_, encuadre, ancho, alto);
    // The row length is passed because these rows are packed at 3 bytes a pixel, where QImage
    // would otherwise expect padding to 4. The image only borrows the buffer, so `raster` must
    // outlive it.
    QImage imagen(raster.rgb.data(), raster.ancho, raster.alto, raster.ancho * 3, QImage::Format_RGB888);
    imagen.setDevicePixelRatio(ratio);
    QPainter pintor(this);
    pintor.drawImage(QPointF(0, 0), imagen);
    DibujarNombres(pintor);
}

void VistaMatriz::DibujarNombres(QPainter& pintor) const
{
    const QFontMetrics medidas(font());
    // A row's name needs a cell as tall as a line of text.
    if (escala_ < medidas.height()) return;
    const auto visibles = [this](double origen, double largo, std::int32_t total) {
        // Cells partly in view count, and the end is exclusive: origin 2.5 with 100 pixels at
        // scale 20 ends at 7.5, giving cells 2 to 7, within the matrix's limits.
        const auto desde = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(origen)));
        const auto hasta =
            std::min<std::int32_t>(total, static_cast<std::int32_t>(std::ceil(origen + largo / escala_)));
        return std::pair{desde, hasta};
    };
    const auto nombre = [](const std::string& bytes) { return DesdeWindows1252(bytes).trimmed(); };
    const QColor fondo(255, 255, 255, 215);
    pintor.setPen(Qt::black);

    // Function names down the left edge, variable names up the top edge; a
    // band wider than a third of the view is cut, with an ellipsis.
    const auto [fila0, filaN] = visibles(origen_.y(), height(), dibujo_.filas);
    int ancho = 0;
    for (std::int32_t f = fila0; f < filaN; ++f)
        ancho = std::max(ancho, medidas.horizontalAdvance(nombre(dibujo_.nombresFilas[f])));
    // The 6 is a margin of 3 pixels on each side of the text.
    ancho = std::min(ancho + 6, width() / 3);
    pintor.fillRect(QRect(0, 0, ancho, height()), fondo);
    for (std::int32_t f = fila0; f < filaN; ++f) {
        const QRectF celda(3, (f - origen_.y()) * escala_, ancho - 6, escala_);
        pintor.drawText(celda, Qt::AlignLeft | Qt::AlignVCenter,
                        medidas.elidedText(nombre(dibujo_.nombresFilas[f]), Qt::ElideRight, ancho - 6));
    }

    const auto [columna0, columnaN] = visibles(origen_.x(), width(), dibujo_.columnas);
    int alto = 0;
    for (std::int32_t c = columna0; c < columnaN; ++c)
        alto = std::max(alto, medidas.horizontalAdvance(nombre(dibujo_.nombresColumnas[c])));
    // Names as narrow as a cell are written across, the others upwards.
    if (alto + 2 <= escala_) {
        const int linea = medidas.height() + 2;
        pintor.fillRect(QRect(0, 0, width(), linea), fondo);
        for (std::int32_t c = columna0; c < columnaN; ++c)
            pintor.drawText(QRectF((c - origen_.x()) * escala_, 0, escala_, linea), Qt::AlignCenter,
                            nombre(dibujo_.nombresColumnas[c]));
        return;
    }
    alto = std::min(alto + 6, height() / 3);
    pintor.fillRect(QRect(0, 0, width(), alto), fondo);
    for (std::int32_t c = columna0; c < columnaN; ++c) {
        // Saved and restored for each column, since translations and rotations add up.
        pintor.save();
        // Written upwards, its foot at the band's bottom.
        pintor.translate((c - origen_.x()) * escala_, alto - 3);
        // After the turn x runs up the screen and y to the right, so the rectangle's width lies
        // along the band's height and its height spans the column.
        pintor.rotate(-90);
        pintor.drawText(QRectF(0, 0, alto - 6, escala_), Qt::AlignLeft | Qt::AlignVCenter,
                        medidas.elidedText(nombre(dibujo_.nombresColumnas[c]), Qt::ElideRight, alto - 6));
        pintor.restore();
    }
}

void VistaMatriz::resizeEvent(QResizeEvent*)
{
    if (encajada_) Encajar();
}

void VistaMatriz::wheelEvent(QWheelEvent* evento)
{
    const double pasos = evento->angleDelta().y() / 120.0;
    // A negative step, the wheel turned back, gives a factor below 1.
    if (pasos != 0) Acercar(std::pow(1.25, pasos), evento->position());
    evento->accept();
}

void VistaMatriz::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton) return;
    arrastre_ = evento->position();
    setCursor(Qt::ClosedHandCursor);
}

void VistaMatriz::mouseMoveEvent(QMouseEvent* evento)
{
    if (!arrastre_) return;
    // Subtracted so that the cell taken hold of follows the cursor: 20 pixels to the right at
    // scale 10 moves the origin 2 cells left. The stored position then advances, as each move
    // counts from the last.
    origen_ -= (evento->position() - *arrastre_) / escala_;
    arrastre_ = evento->position();
    encajada_ = false;
    update();
}

void VistaMatriz::mouseReleaseEvent(QMouseEvent*)
{
    arrastre_.reset();
    setCursor(Qt::OpenHandCursor);
}

// The tooltip depends on the cell under the cursor, so its text is made when Qt asks for it; where
// there is none, a tip still showing is hidden.
bool VistaMatriz::event(QEvent* evento)
{
    if (evento->type() != QEvent::ToolTip) return QWidget::event(evento);
    auto* ayuda = static_cast<QHelpEvent*>(evento);
    const QString texto = Sugerencia(ayuda->pos());
    if (texto.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(ayuda->globalPos(), texto, this);
    return true;
}

} // namespace kiv
