#include "app/program.h"
#include "clock/clock_window.h"
#include "clock/led_face.h"
#include "controls.h"
#include "paint_count.h"
#include "test_main.h"
#include "test_rig.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "x11_probe.h" // X11 last: its macros clash with Qt names

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// The program's 1024 clock window on the real X server (Xvfb, which
// scripts/test.sh starts), its time driven by virtual time.
struct X11Clock {
    Rig rig;
    Program program{rig.platform};
    QPointer<ClockWindow> window;

    explicit X11Clock(const QTime& at) : rig(QDateTime(QDate(2011, 1, 3), at))
    {
        rig.probe.screen = QGuiApplication::primaryScreen()->size();
        rig.probe.power = {1, 100};
        program.start();
        window = program.openClock(1024);
    }

    // The digits' place in the window.
    QRect face() const
    {
        const QWidget* face = find<LedSegment>(window, "Seg1(0)")->face();
        return QRect(face->mapTo(window, QPoint(0, 0)), face->size());
    }
    // Lets the changes reach the X server and the server do them: the
    // repaints asked for run, then a round trip on Qt's connection, which
    // also brings in the exposures the server sent, and Qt paints them.
    static void settle() { roundTripThroughQt(); }
    // What the X server shows of the digits, and what Qt renders of them now.
    QImage onServer() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().copy(face()).convertToFormat(
            QImage::Format_RGB32);
    }
    QImage rendered() const { return window->grab(face()).toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

// The seconds' changes reach the X server as fill requests of their own, past
// Qt's backing store; what the server shows must always be what Qt would
// paint, also after a covered part of the window is exposed again.
class TestClockOnX11 : public QObject {
    Q_OBJECT
private slots:
    void serverShowsEverySecond();
    void exposureShowsTheCurrentTime();
};

void TestClockOnX11::serverShowsEverySecond()
{
    X11Clock clock(QTime(12, 59, 30, 500));
    QVERIFY(QTest::qWaitForWindowExposed(clock.window));
    X11Clock::settle();
    // Every digit of the seconds and minutes turns over, and the hours go
    // from 12 to 1 (the tens of hours are masked).
    for (int second = 0; second < 40; ++second) {
        clock.rig.time.advance(1000);
        X11Clock::settle();
        QCOMPARE(clock.onServer(), clock.rendered());
    }
    // The bars went to the server past Qt's painting: between renderings
    // the face paints nothing.
    PaintCount count;
    find<LedSegment>(clock.window, "Seg1(0)")->face()->installEventFilter(&count);
    for (int second = 0; second < 5; ++second) {
        clock.rig.time.advance(1000);
        X11Clock::settle();
    }
    QCOMPARE(count.paints, 0);
    QCOMPARE(clock.onServer(), clock.rendered());
}

void TestClockOnX11::exposureShowsTheCurrentTime()
{
    X11Clock clock(QTime(10, 8, 40, 500));
    QVERIFY(QTest::qWaitForWindowExposed(clock.window));
    X11Clock::settle();
    // A window of another kind over the seconds while they change.
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QRect seconds = find<LedSegment>(clock.window, "Seg2(0)")->geometry().united(
        find<LedSegment>(clock.window, "Seg1(3)")->geometry());
    cover.setGeometry(seconds.translated(clock.window->stage()->pos()).adjusted(-20, -20, 20, 20));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    for (int second = 0; second < 5; ++second) {
        clock.rig.time.advance(1000);
        X11Clock::settle();
    }
    cover.hide();
    X11Clock::settle();
    QCOMPARE(clock.onServer(), clock.rendered());
}

TOCSINET_X11_TEST_MAIN(TestClockOnX11)

#include "test_clock_on_x11.moc"
