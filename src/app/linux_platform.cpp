#include "app/linux_platform.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QDir>

namespace tocsinet {
namespace {

// The sounds lie next to the program in the build tree, and in
// share/tocsinet/sounds beside bin/ once installed, wherever the prefix.
QStringList soundFolders()
{
    const QDir programDir(QApplication::applicationDirPath());
    return {programDir.filePath(QStringLiteral("sounds")),
            programDir.filePath(QStringLiteral("../share/tocsinet/sounds"))};
}

} // namespace

LinuxPlatform::LinuxPlatform() : m_files(soundFolders()) {}

void prepareApplication()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    qputenv("QT_QPA_PLATFORM", waylandSession ? "wayland;xcb" : "xcb;wayland");
}

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tocsinet"));
    // The desktop entry that the desktop finds the program's windows by.
    QApplication::setDesktopFileName(QStringLiteral("net.tocsinet.Tocsinet"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();
}

} // namespace tocsinet
