#include "app/ventana/Imagenes.h"

#include <QString>

// The resources are linked from a static library: nothing would pull them in
// unless something refers to them.
static void CargarRecursos() { Q_INIT_RESOURCE(imagenes); }

namespace kiv {

namespace {

QIcon DesdeRecursos(const QString& ruta)
{
    static const bool cargados = (CargarRecursos(), true);
    (void)cargados;
    return QIcon(ruta);
}

} // namespace

QIcon IconoDe(Imagen imagen)
{
    return DesdeRecursos(QStringLiteral(":/ImageList_Botones/%1.png").arg(static_cast<int>(imagen)));
}

QIcon IconoDelPrograma() { return DesdeRecursos(QStringLiteral(":/kiv.png")); }

} // namespace kiv
