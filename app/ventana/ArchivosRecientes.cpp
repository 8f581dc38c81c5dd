/*
 * The settings hold the only copy of the list. Each change reads it, edits it, writes it back and
 * rebuilds the whole menu from the result, so menu and settings stay in step.
 */
#include "app/ventana/ArchivosRecientes.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

namespace kiv {

namespace {

const QString kClave = QStringLiteral("ArchivosRecientes");

} // namespace

ArchivosRecientes::ArchivosRecientes(QMenu& menu, std::function<void(const QString&)> abrir)
    : menu_(menu), abrir_(std::move(abrir))
{
    Rehacer(Lista());
}

QStringList ArchivosRecientes::Lista() const
{
    // The stored value may have been edited outside the program, so it is cleaned on every read.
    // Of duplicates the first stays, which is the newest.
    QStringList lista = QSettings().value(kClave).toStringList();
    lista.removeAll(QString());
    lista.removeDuplicates();
    if (lista.size() > kMaximo) lista.resize(kMaximo);
    return lista;
}

void ArchivosRecientes::Anotar(const QString& ruta)
{
    QStringList lista = Lista();
    // Removing before prepending moves a known file to the front: with a, b, c stored, noting c
    // gives c, a, b.
    lista.removeAll(ruta);
    lista.prepend(ruta);
    if (lista.size() > kMaximo) lista.resize(kMaximo);
    Fijar(lista);
}

void ArchivosRecientes::Quitar(const QString& ruta)
{
    QStringList lista = Lista();
    // A path that is not listed causes neither a write nor a rebuild.
    if (lista.removeAll(ruta) > 0) Fijar(lista);
}

void ArchivosRecientes::Limpiar() { Fijar({}); }

void ArchivosRecientes::Fijar(const QStringList& lista)
{
    QSettings ajustes;
    if (lista.isEmpty()) ajustes.remove(kClave);
    else ajustes.setValue(kClave, lista);
    Rehacer(lista);
}

void ArchivosRecientes::Rehacer(const QStringList& lista)
{
    // The entry being chosen may be the one that brings us here: it goes
    // once its signal is over.
    for (QAction* vieja : menu_.actions()) {
        // Removing only detaches the action, which still belongs to the menu; without the deferred
        // delete, old entries would pile up at each rebuild. The loop walks a copy of the action
        // list, so removal does not disturb it.
        menu_.removeAction(vieja);
        vieja->deleteLater();
    }
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString& ruta = lista[i];
        // The number is the access key; an "&" of the path is shown as such.
        QString texto = QDir::toNativeSeparators(ruta);
        texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is substituted last, so a "%1" inside it is left as it is.
        QAction* entrada = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(texto));
        // The lambda holds its own copy of the path, since the list is gone by the time the entry
        // is chosen. It also holds this object, which must outlive the menu's entries.
        QObject::connect(entrada, &QAction::triggered, &menu_, [this, ruta] { abrir_(ruta); });
    }
    menu_.addSeparator();
    QAction* borrar = menu_.addAction(QStringLiteral("&Borrar lista"));
    borrar->setObjectName(QStringLiteral("BorrarRecientes"));
    QObject::connect(borrar, &QAction::triggered, &menu_, [this] { Limpiar(); });
    menu_.menuAction()->setEnabled(!lista.isEmpty());
}

} // namespace kiv
