// Prints where the controls of the program's windows lie on a screen of a
// given size, for scripts/screenshots.sh to click them with xdotool. The
// windows are the real ones, composed as the welcome window composes them on
// "Start Alarm Clock", on the offscreen platform with a screen of that size.
//
//   control_places WIDTHxHEIGHT
//
// First a line "layout W" for the layout chosen; then for each window a line
// "window NAME left top width height" (its place on the screen) and one line
// per named control: its window's name, its name, and its place in the
// window (left top width height, pixels).

#include "about/about_window.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "startup/welcome_window.h"
#include "test_rig.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

using namespace tocsinet;

namespace {

void printPlaces(QWidget* window)
{
    std::printf("window %s %d %d %d %d\n", qPrintable(window->objectName()), window->x(), window->y(), window->width(),
                window->height());
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != window || widget->objectName().isEmpty()
            || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QPoint at = widget->mapTo(window, QPoint(0, 0));
        std::printf("%s %s %d %d %d %d\n", qPrintable(window->objectName()), qPrintable(widget->objectName()), at.x(),
                    at.y(), widget->width(), widget->height());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLatin1(argc > 1 ? argv[1] : ""));
    if (!size.hasMatch()) {
        std::fprintf(stderr, "usage: control_places WIDTHxHEIGHT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::Rig rig;
    rig.probe.screen = QSize(size.captured(1).toInt(), size.captured(2).toInt());

    Program program(rig.platform);
    WelcomeWindow* welcome = program.start();
    QTest::mouseClick(test::find(welcome, "Command1"), Qt::LeftButton);
    for (int width : layoutWidths()) {
        if (ClockWindow* clock = program.clockWindow(width)) {
            std::printf("layout %d\n", width);
            printPlaces(welcome);
            printPlaces(clock);
            printPlaces(&clock->panel());
        }
    }
    AboutWindow about(rig.platform);
    printPlaces(&about);
    std::fflush(stdout);
    std::_Exit(0); // nothing to tidy: the windows only served to be measured
}
