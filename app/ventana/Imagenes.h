// The pictures of the menu items and tool buttons (the image list, by its
// indexes) and the program's icon, from the program's resources.
#pragma once

#include <QIcon>

namespace kiv {

enum class Imagen {
    Abrir = 0,
    OrdenarMD = 1,
    Guardar = 2,
    Iteracion = 3,
    Subsistemas = 4,
    OrdenarSH = 5,
    Foco = 6, // in the list, on no control
    OrdenarMI = 7,
};
inline constexpr int kNumImagenes = 8;

QIcon IconoDe(Imagen imagen);
QIcon IconoDelPrograma();

} // namespace kiv
