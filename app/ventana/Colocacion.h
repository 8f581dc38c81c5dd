// Where the window stands when it opens: the place it was left in, or the
// place it was designed for, always inside the part of a screen that panels
// and docks leave free.
#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace kiv {

// The window's outer rectangle (frame included).
//
// `guardado` (the rectangle the window had when it last closed) is taken when
// it overlaps the free area of some screen; otherwise, and when there is
// none, `disenado`. The rectangle taken is then moved, and shrunk only if it
// is larger than the area, into the free area of the screen it overlaps
// most (the first of `disponibles` when it overlaps none). With no screens
// it is given back as taken.
QRect Colocar(const std::optional<QRect>& guardado, const QRect& disenado, const QList<QRect>& disponibles);

} // namespace kiv
