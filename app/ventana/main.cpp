// kiv: the program's window.
#include "app/ventana/Aplicacion.h"
#include "app/ventana/Inicio.h"
#include "app/ventana/LineaDeOrdenes.h"
#include "core/PaginasGrandes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    QApplication aplicacion(argc, argv);
    kiv::PrepararAplicacion(aplicacion);
    const std::optional<QString> archivo = kiv::ArchivoDeLaLinea(QApplication::arguments());
    kiv::TForm_Principal ventana;
    ventana.show();
    ventana.Iniciar();
    if (archivo) ventana.AbrirArchivo(*archivo);
    return QApplication::exec();
}
