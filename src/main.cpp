#include "command_line.h"
#include "media/sndfile_audio_engine.h"
#include "platform/linux_system_probe.h"
#include "platform/qt_timer_service.h"
#include "platform/window_visibility.h"
#include "startup/welcome_window.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QDir>

using namespace tocsinet;

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    // The panel is a window of its own at a fixed place on the screen, which
    // only X11 lets a program choose: use XWayland unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tocsinet"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();

    SystemClock clock;
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    SndfileAudioEngine audio;
    LinuxSystemProbe probe([&audio] { audio.beep(); });
    QtDialogs dialogs;
    // The sounds lie next to the program in the build tree, and in
    // share/tocsinet/sounds beside bin/ once installed, wherever the prefix.
    const QDir programDir(QApplication::applicationDirPath());
    Files files({programDir.filePath(QStringLiteral("sounds")),
                 programDir.filePath(QStringLiteral("../share/tocsinet/sounds"))});
    LogindSleepInhibitor sleep;
    Platform platform{clock, timers, probe, dialogs, files, audio, &sleep};

    (new WelcomeWindow(platform))->show();
    return QApplication::exec();
}
