/*
 * Turns the program's arguments into the absolute path of the first positional one, or nothing
 * when there is none.
 */
#include "app/ventana/LineaDeOrdenes.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace kiv {

std::optional<QString> ArchivoDeLaLinea(const QStringList& argumentos)
{
    QCommandLineParser linea;
    linea.setApplicationDescription(QStringLiteral("Ordenamiento estructural de sistemas de ecuaciones."));
    linea.addHelpOption();
    linea.addVersionOption();
    linea.addPositionalArgument(QStringLiteral("archivo"),
                                QStringLiteral("Sistema de ecuaciones que se abre al empezar."),
                                QStringLiteral("[archivo]"));
    // The list must begin with the program's own name, which the parser skips.
    linea.process(argumentos);
    const QStringList archivos = linea.positionalArguments();
    // Further names are ignored: a.txt b.txt gives only a.txt.
    if (archivos.isEmpty()) return std::nullopt;
    // The commands keep the origin as a full path.
    return QFileInfo(archivos.front()).absoluteFilePath();
}

} // namespace kiv
