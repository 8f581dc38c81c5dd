/*
 * Sets the process-wide identity that the rest of the window code relies on, then loads Qt's own
 * translations.
 */
#include "app/ventana/Aplicacion.h"

#include "app/Textos.h"
#include "app/ventana/Conversion.h"
#include "app/ventana/Imagenes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kiv {

void PrepararAplicacion(QApplication& aplicacion)
{
    QApplication::setApplicationName(QStringLiteral("KIV"));
    QApplication::setApplicationVersion(DesdeWindows1252(textos::kVersion));
    // The caption of the window and of every message box.
    QApplication::setApplicationDisplayName(DesdeWindows1252(textos::kTitulo));
    // Together with the application name, this decides where a default QSettings stores its
    // values, so both must be set before the recent files or the dialog folders are read.
    QApplication::setOrganizationName(QStringLiteral("Tesmar"));
    QApplication::setDesktopFileName(QStringLiteral("kiv"));
    QApplication::setWindowIcon(IconoDelPrograma());

    // Installing a translator does not pass ownership, so the application is made its parent. If
    // no catalogue loads for the locale, it is not installed and Qt's texts stay untranslated.
    auto* traductor = new QTranslator(&aplicacion);
    if (traductor->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traductor);
}

} // namespace kiv
