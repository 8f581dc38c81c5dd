#include "app/ventana/VistaMatriz.h"

#include "app/ventana/Conversion.h"
#include "imagen/Raster.h"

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
    const double filas = std::max(dibujo_.filas, 1), columnas = std::max(dibujo_.columnas, 1);
    escala_ = std::min(width() / columnas, height() / filas);
    if (escala_ <= 0) escala_ = 1;
    origen_ = {0, 0};
}

void VistaMatriz::Acercar(double factor, QPointF punto)
{
    const double filas = std::max(dibujo_.filas, 1), columnas = std::max(dibujo_.columnas, 1);
    const double minima = std::min(width() / columnas, height() / filas) / 2;
    const double nueva = std::clamp(escala_ * factor, std::max(minima, 1e-6), kEscalaMaxima);
    const QPointF celda = origen_ + punto / escala_;
    origen_ = celda - punto / nueva;
    escala_ = nueva;
    encajada_ = false;
    update();
}

std::optional<std::pair<std::int32_t, std::int32_t>> VistaMatriz::CeldaEn(QPointF punto) const
{
    const QPointF celda = origen_ + punto / escala_;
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
    const auto ancho = static_cast<std::int32_t>(std::lround(width() * ratio));
    const auto alto = static_cast<std::int32_t>(std::lround(height() * ratio));
    const Encuadre encuadre{origen_.y(), origen_.x(), origen_.y() + height() / escala_,
                            origen_.x() + width() / escala_};
    const Raster raster = Rasterizar(dibujo_, encuadre, ancho, alto);
    QImage imagen(raster.rgb.data(), raster.ancho, raster.alto, raster.ancho * 3, QImage::Format_RGB888);
    imagen.setDevicePixelRatio(ratio);
    QPainter pintor(this);
    pintor.drawImage(QPointF(0, 0), imagen);
}

void VistaMatriz::resizeEvent(QResizeEvent*)
{
    if (encajada_) Encajar();
}

void VistaMatriz::wheelEvent(QWheelEvent* evento)
{
    const double pasos = evento->angleDelta().y() / 120.0;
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
