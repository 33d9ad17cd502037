// Where a user clicks on a screen of a given size: the real windows are
// built on the offscreen platform (the same layout tables and window
// placement as on X11 without a window manager) and walked through the steps
// that arm an alarm, and the screen position of each control is printed as
// "step x y": the welcome window's start buttons, its corner that uncovers
// the layout labels and the labels ("layout640" ...), the clock window's
// brightness buttons, and the panel's controls that arm an alarm.
// bench/clock_idle.sh drives the real program with xdotool at these places.

#include "alarm/alarm_panel.h"
#include "clock/clock_window.h"
#include "startup/welcome_window.h"
#include "test_rig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTest>

#include <cstdio>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

void print(const char* step, const QWidget* control)
{
    const QPoint at = control->mapToGlobal(control->rect().center());
    std::printf("%s %d %d\n", step, at.x(), at.y());
}

void click(QWidget* control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        control = area->viewport();
    QTest::mouseClick(control, Qt::LeftButton);
}

template <class T = QWidget>
T* need(const Form* form, const char* name)
{
    auto* found = form ? form->control<T>(QString::fromLatin1(name)) : nullptr;
    if (!found) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"screen", "Screen size, WIDTHxHEIGHT.", "size", "1024x768"});
    options.process(app);
    const QStringList size = options.value("screen").split(QLatin1Char('x'));
    if (size.size() != 2) {
        std::fprintf(stderr, "screen size as WIDTHxHEIGHT\n");
        return 2;
    }

    Rig rig(QDateTime::currentDateTime());
    rig.probe.screen = QSize(size[0].toInt(), size[1].toInt());
    rig.probe.power = {1, 100};
    auto* welcome = new WelcomeWindow(rig.platform);
    welcome->show();

    print("clockonly", need(welcome, "Command33"));
    print("corner", need(welcome, "Picture10"));
    for (const auto& [name, width] : {std::pair{"Label3", 640}, {"Label4", 800}, {"Label5", 1024}, {"Label1", 1280},
                                      {"Label20", 1400}, {"Label21", 1600}})
        print(qPrintable(QStringLiteral("layout%1").arg(width)), need(welcome, name));
    QWidget* start = need(welcome, "Command1");
    print("start", start);
    click(start);
    const Form* clock = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ClockWindow*>(window); found && found->isVisible())
            clock = found;
    }
    const ClockLayout& layout = static_cast<const ClockWindow*>(clock)->layout();
    print("bright", need(clock, layout.brightName));
    print("medium", need(clock, layout.mediumName));
    print("dim", need(clock, layout.dimName));
    QWidget* cover = need(clock, "Alarmcoverstarttext");
    print("cover", cover);
    click(cover);
    const Form* panel = static_cast<const ClockWindow*>(clock)->loadedPanel();
    QWidget* pick = need(panel, "cmdChange");
    print("pick", pick);
    rig.dialogs.answers.enqueue(DialogAnswer::Yes);
    click(pick);
    QWidget* sound = need(panel, "OptionAlarm");
    print("sound", sound);
    click(sound);
    print("time", need(panel, "Text2"));
    print("set", need(panel, "Command2"));
    return 0;
}
