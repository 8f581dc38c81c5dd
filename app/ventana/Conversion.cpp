/*
 * Texts cross between Windows-1252 and Qt through UTF-8, while paths go through QFile's file-name
 * encoding and never through Windows-1252, which could not hold every name.
 */
#include "app/ventana/Conversion.h"

#include "core/Codificacion.h"

#include <QFile>

namespace kiv {

QString DesdeWindows1252(std::string_view bytes) { return QString::fromStdString(Utf8DesdeWindows1252(bytes)); }

std::string HaciaWindows1252(const QString& texto) { return Windows1252DesdeUtf8(texto.toStdString()); }

QString TextoDeMensaje(std::string_view bytes)
{
    QString texto = DesdeWindows1252(bytes);
    // The pairs go first; otherwise the CR of each CR LF would become a second line break.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QString RutaDesdeBytes(const std::string& ruta) { return QFile::decodeName(QByteArray::fromStdString(ruta)); }

std::string RutaHaciaBytes(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

QStringList FiltrosQt(std::string_view filtro)
{
    const QStringList partes = DesdeWindows1252(filtro).split(QLatin1Char('|'));
    QStringList filtros;
    // Names and patterns are taken two at a time. A last name without a pattern is dropped:
    // "A|*.a|B" gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes[i + 1];
        patrones.replace(QLatin1Char(';'), QLatin1Char(' '));
        filtros.append(partes[i] + QStringLiteral(" (") + patrones + QLatin1Char(')'));
    }
    return filtros;
}

QString SufijoQt(std::string_view extension)
{
    // Only one leading dot is dropped, and an extension given without a dot passes unchanged.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    return DesdeWindows1252(extension);
}

} // namespace kiv
