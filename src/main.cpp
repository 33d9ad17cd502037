#include "media/sndfile_audio_engine.h"
#include "platform/linux_system_probe.h"
#include "platform/qt_timer_service.h"
#include "startup/welcome_window.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QDir>

using namespace tocsinet;

int main(int argc, char* argv[])
{
    // The panel is a window of its own at a fixed place on the screen, which
    // only X11 lets a program choose: use XWayland unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tocsinet"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();

    SystemClock clock;
    QtTimerService timers;
    SndfileAudioEngine audio;
    LinuxSystemProbe probe([&audio] { audio.beep(); });
    QtDialogs dialogs;
    Files files({QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("sounds")),
                 QStringLiteral(TOCSINET_SOUNDS_DIR)});
    Platform platform{clock, timers, probe, dialogs, files, audio};

    (new WelcomeWindow(platform))->show();
    return QApplication::exec();
}
