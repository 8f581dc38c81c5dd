// kiv: the program's window.
#include "Aplicacion.h"
#include "Inicio.h"
#include "LineaDeOrdenes.h"
#include "PaginasGrandes.h"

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
