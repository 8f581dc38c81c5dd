#include "app/ventana/DialogosQt.h"

#include "app/Textos.h"
#include "app/ventana/Conversion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace kiv {

namespace {

// The component names of the dialogs, by the filter list each one offers.
QString NombreDeDialogo(const std::string& filtro, bool guardar)
{
    if (!guardar) return QStringLiteral("OpenDialog_Origen");
    if (filtro == textos::kFiltroReporte) return QStringLiteral("SaveDialog_Destino");
    if (filtro == textos::kFiltroDigrafoMD) return QStringLiteral("SaveDialog_DigrafoDM");
    if (filtro == textos::kFiltroDigrafoSH) return QStringLiteral("SaveDialog_DigrafoSH");
    return QStringLiteral("SaveDialog");
}

// Each dialog starts, in the next session too, in the folder where it last
// took a file; a name preset with a folder of its own still takes it there.
void RecordarCarpeta(QFileDialog& dialogo)
{
    const QString clave = QStringLiteral("Carpetas/") + dialogo.objectName();
    const QString carpeta = QSettings().value(clave).toString();
    if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir()) dialogo.setDirectory(carpeta);
    QObject::connect(&dialogo, &QDialog::accepted, &dialogo, [&dialogo, clave] {
        const QStringList elegidos = dialogo.selectedFiles();
        if (!elegidos.isEmpty()) QSettings().setValue(clave, QFileInfo(elegidos.front()).absolutePath());
    });
}

// Enter on the file-name completion list reaches the name field through the
// completer, which closes the dialog from inside that key press. The
// completer hides its list only when the field loses focus, and while the
// list is up as the program's popup the focus does not move: the list would
// stay on screen over the window, taking its next keys. So the list goes
// with the dialog.
void CerrarListaAlTerminar(QFileDialog& dialogo)
{
    QObject::connect(&dialogo, &QDialog::finished, &dialogo, [&dialogo] {
        for (const QCompleter* completador : dialogo.findChildren<QCompleter*>())
            if (completador->popup() != nullptr) completador->popup()->hide();
    });
}

} // namespace

QFileDialog& DialogosQt::Dialogo(const std::string& filtro, bool guardar)
{
    const std::string clave = (guardar ? "guardar|" : "abrir|") + filtro;
    QFileDialog*& dialogo = dialogos_[clave];
    if (dialogo == nullptr) {
        dialogo = new QFileDialog(&ventana_);
        dialogo->setObjectName(NombreDeDialogo(filtro, guardar));
        // The same dialog on every desktop, and one that tests and scripts can drive.
        dialogo->setOption(QFileDialog::DontUseNativeDialog);
        dialogo->setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Open takes a typed name even when no such file exists: reading it
        // then fails with the file's own error.
        dialogo->setFileMode(QFileDialog::AnyFile);
        dialogo->setNameFilters(FiltrosQt(filtro));
        RecordarCarpeta(*dialogo);
        CerrarListaAlTerminar(*dialogo);
    }
    return *dialogo;
}

QFileDialog& DialogosQt::PrepararAbrir(const std::string& filtro) { return Dialogo(filtro, false); }

QFileDialog& DialogosQt::PrepararGuardar(const DialogoGuardar& dialogo)
{
    QFileDialog& guardar = Dialogo(dialogo.filtro, true);
    // An empty title leaves Qt's own "Save As".
    if (!dialogo.titulo.empty()) guardar.setWindowTitle(DesdeWindows1252(dialogo.titulo));
    guardar.setOption(QFileDialog::DontConfirmOverwrite, false);
    guardar.setDefaultSuffix(SufijoQt(dialogo.extension));
    const QStringList filtros = FiltrosQt(dialogo.filtro);
    if (!filtros.isEmpty()) guardar.selectNameFilter(filtros.front());
    guardar.selectFile(RutaDesdeBytes(dialogo.nombre));
    return guardar;
}

std::optional<std::string> DialogosQt::Ejecutar(QFileDialog& dialogo)
{
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return RutaHaciaBytes(dialogo.selectedFiles().front());
}

std::optional<std::string> DialogosQt::Abrir(const std::string& filtro) { return Ejecutar(PrepararAbrir(filtro)); }

std::optional<std::string> DialogosQt::Guardar(const DialogoGuardar& dialogo)
{
    return Ejecutar(PrepararGuardar(dialogo));
}

std::unique_ptr<QMessageBox> DialogosQt::PrepararMensaje(const std::string& texto, QMessageBox::Icon icono)
{
    auto caja = std::make_unique<QMessageBox>(icono, DesdeWindows1252(textos::kTitulo), TextoDeMensaje(texto),
                                              QMessageBox::Ok, &ventana_);
    caja->setTextFormat(Qt::PlainText);
    return caja;
}

void DialogosQt::Mensaje(const std::string& texto) { PrepararMensaje(texto, QMessageBox::NoIcon)->exec(); }

void DialogosQt::Error(const std::string& texto) { PrepararMensaje(texto, QMessageBox::Critical)->exec(); }

} // namespace kiv
