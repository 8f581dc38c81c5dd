// kiv: the program's window.
#include "app/ventana/Aplicacion.h"
#include "app/ventana/Inicio.h"
#include "app/ventana/LineaDeOrdenes.h"
#include "core/PaginasGrandes.h"
#include "core/TemporalesEnCurso.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    // A session that ends (logout, kill) while a report or a digraph is
    // being written leaves no new file beside it.
    kiv::BorrarTemporalesAlTerminar();
    QApplication aplicacion(argc, argv);
    kiv::PrepararAplicacion(aplicacion);
    const std::optional<QString> archivo = kiv::ArchivoDeLaLinea(QApplication::arguments());
    kiv::TForm_Principal ventana;
    ventana.show();
    ventana.Iniciar();
    if (archivo) ventana.AbrirArchivo(*archivo);
    return QApplication::exec();
}
