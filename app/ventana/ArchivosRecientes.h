// The recent-files submenu of Archivo: the files Open took last, newest
// first, kept between sessions in the program's settings.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace kiv {

class ArchivosRecientes {
public:
    static constexpr int kMaximo = 8;

    // Fills `menu` with one entry per file (choosing one runs `abrir` with
    // its path) and an entry that empties the list. The menu is disabled
    // while the list is empty.
    ArchivosRecientes(QMenu& menu, std::function<void(const QString&)> abrir);

    // Puts `ruta` first; the oldest beyond kMaximo drop out.
    void Anotar(const QString& ruta);
    // A file that could not be opened leaves the list.
    void Quitar(const QString& ruta);
    void Limpiar();
    QStringList Lista() const;

private:
    void Fijar(const QStringList& lista);
    void Rehacer(const QStringList& lista);

    QMenu& menu_;
    std::function<void(const QString&)> abrir_;
};

} // namespace kiv
