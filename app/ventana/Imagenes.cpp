#include "app/ventana/Imagenes.h"

#include <QString>

// The resources are linked from a static library: nothing would pull them in
// unless something refers to them.
static void CargarRecursos() { Q_INIT_RESOURCE(imagenes); }

namespace kiv {

namespace {

// Each picture at its own size and drawn again at twice that, for screens
// at scale factor 2: the icon picks the one that fills the pixels it is
// shown on, instead of enlarging the small one into a blur.
QIcon DesdeRecursos(const QString& base, int lado)
{
    static const bool cargados = (CargarRecursos(), true);
    (void)cargados;
    QIcon icono;
    icono.addFile(base + QStringLiteral(".png"), QSize(lado, lado));
    icono.addFile(base + QStringLiteral("@2x.png"), QSize(2 * lado, 2 * lado));
    return icono;
}

} // namespace

QIcon IconoDe(Imagen imagen)
{
    return DesdeRecursos(QStringLiteral(":/ImageList_Botones/%1").arg(static_cast<int>(imagen)), 16);
}

QIcon IconoDelPrograma() { return DesdeRecursos(QStringLiteral(":/kiv"), 32); }

} // namespace kiv
