// The widget tests run in one QApplication, on the offscreen platform unless
// told otherwise, with settings of their own in a temporary folder.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no screen.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication aplicacion(argc, argv);
    // The program's settings and Qt's own (the file dialogs keep theirs)
    // never touch the user's.
    QTemporaryDir ajustes;
    if (!ajustes.isValid()) return 1;
    for (const QSettings::Format formato : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(formato, QSettings::UserScope, ajustes.filePath(QStringLiteral("usuario")));
        QSettings::setPath(formato, QSettings::SystemScope, ajustes.filePath(QStringLiteral("sistema")));
    }
    QApplication::setOrganizationName(QStringLiteral("Tesmar"));
    QApplication::setApplicationName(QStringLiteral("KIV"));
    // Tests close windows; only Exit may end an event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
