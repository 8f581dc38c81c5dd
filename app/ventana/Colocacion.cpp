/*
 * Colocar works in three steps: it picks the saved or the designed rectangle, picks the screen
 * area for it, and fits the one into the other.
 */
#include "app/ventana/Colocacion.h"

#include <algorithm>

namespace kiv {

namespace {

// Rectangles that do not meet intersect in an empty one, which counts as 0. The product is taken
// in 64 bits so that large sides cannot overflow an int.
qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

bool EnAlgunaPantalla(const QRect& rectangulo, const QList<QRect>& disponibles)
{
    return std::any_of(disponibles.begin(), disponibles.end(),
                       [&](const QRect& area) { return area.intersects(rectangulo); });
}

QRect Encajar(QRect rectangulo, const QRect& area)
{
    // Shrinking comes first: std::clamp needs its lower limit not above its upper one, which holds
    // only once the rectangle fits.
    rectangulo.setSize(rectangulo.size().boundedTo(area.size()));
    // QRect's right edge is left + width - 1, hence the + 1: in an area from 0 to 1919, a window
    // 800 wide can start at 1120 at most.
    rectangulo.moveLeft(std::clamp(rectangulo.left(), area.left(), area.right() - rectangulo.width() + 1));
    rectangulo.moveTop(std::clamp(rectangulo.top(), area.top(), area.bottom() - rectangulo.height() + 1));
    return rectangulo;
}

} // namespace

QRect Colocar(const std::optional<QRect>& guardado, const QRect& disenado, const QList<QRect>& disponibles)
{
    const QRect elegido =
        guardado && guardado->isValid() && EnAlgunaPantalla(*guardado, disponibles) ? *guardado : disenado;
    if (disponibles.isEmpty()) return elegido;
    const auto mayor = std::max_element(disponibles.begin(), disponibles.end(), [&](const QRect& a, const QRect& b) {
        return Area(a.intersected(elegido)) < Area(b.intersected(elegido));
    });
    // With no overlap anywhere the maximum is 0 and its screen means nothing, so the first one is
    // used.
    const QRect& area = Area(mayor->intersected(elegido)) > 0 ? *mayor : disponibles.front();
    return Encajar(elegido, area);
}

} // namespace kiv
