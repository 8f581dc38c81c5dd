// The matrix picture on screen: drawn by density at the widget's size on
// every paint (the same drawing as the exported picture), zoomed with the
// wheel about the cursor and moved by dragging; once a cell is a few pixels
// wide, a tooltip names the function and the variable under the cursor, and
// once it is a line of text high, the names stand along both axes.
#pragma once

#include "imagen/DibujoMatriz.h"

#include <QPointF>
#include <QWidget>

class QPainter;

#include <optional>

namespace kiv {

class VistaMatriz : public QWidget {
    Q_OBJECT

public:
    explicit VistaMatriz(QWidget* parent = nullptr);

    // Shows `dibujo`, the whole of it.
    void Mostrar(DibujoMatriz dibujo);
    const DibujoMatriz& Dibujo() const { return dibujo_; }

    // Pixels per cell, and the cell at the widget's top left corner.
    double Escala() const { return escala_; }
    QPointF Origen() const { return origen_; }
    // Zooms by `factor` keeping the cell under `punto` where it is.
    void Acercar(double factor, QPointF punto);
    // Back to the whole picture, following the widget's size again.
    void Restablecer();
    // The row and column under a widget point, when inside the matrix.
    std::optional<std::pair<std::int32_t, std::int32_t>> CeldaEn(QPointF punto) const;
    // The tooltip text at a point: function and variable, or nothing while
    // cells are too small to point at.
    QString Sugerencia(QPointF punto) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void Encajar();
    void DibujarNombres(QPainter& pintor) const;

    DibujoMatriz dibujo_;
    double escala_ = 1; // pixels per cell, the same both ways
    QPointF origen_{0, 0}; // (column, row) at the top left corner
    bool encajada_ = true; // follows the widget's size until zoomed or moved
    std::optional<QPointF> arrastre_;
};

} // namespace kiv
