// kiv: the program's window.
#include "app/ventana/Aplicacion.h"
#include "app/ventana/Inicio.h"
#include "core/PaginasGrandes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    QApplication aplicacion(argc, argv);
    kiv::PrepararAplicacion(aplicacion);
    kiv::TForm_Principal ventana;
    ventana.show();
    ventana.Iniciar();
    return QApplication::exec();
}
