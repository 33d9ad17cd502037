// A program that Qt runs on another platform than X11 while DISPLAY names a
// live X server, as a native Wayland client finds its session's Xwayland:
// that server holds none of its windows, and its word must change nothing.
// Qt runs offscreen here beside the X server scripts/test.sh starts.

#include "platform/qt_timer_service.h"
#include "platform/qt_x11.h"
#include "platform/screen_saver.h"
#include "platform/window_visibility.h"
#include "test_main.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QtTest>

using namespace tocsinet;

class TestPlatformBesideX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void displayOnlyTimerTicks_data();
    void displayOnlyTimerTicks();
    void thatServersSaverIsNotOurs();
};

void TestPlatformBesideX11::initTestCase()
{
    QVERIFY(!qtRunsOnX11());
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
}

// The clock's digits and blinkers tick on a window that is shown and
// exposed, and so do the panel's where it is made inside its clock (as on
// Wayland).
void TestPlatformBesideX11::displayOnlyTimerTicks_data()
{
    QTest::addColumn<bool>("inside");
    QTest::newRow("a window") << false;
    QTest::newRow("a display inside a window") << true;
}

void TestPlatformBesideX11::displayOnlyTimerTicks()
{
    QFETCH(bool, inside);
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    QWidget window;
    window.setGeometry(0, 0, 200, 100);
    QWidget panel(&window);
    panel.setGeometry(20, 20, 100, 50);
    QWidget* display = inside ? &panel : &window;
    Timer* blink = timers.createTimer(display, "blink", 20, true);
    blink->setDisplayOnly(display);
    int ticks = 0;
    connect(blink, &Timer::tick, this, [&ticks] { ++ticks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 10, 3000);
}

void TestPlatformBesideX11::thatServersSaverIsNotOurs()
{
    QCOMPARE(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("600")}), 0);
    const bool set = ScreenSaverMonitor().isSet();
    QCOMPARE(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("off")}), 0);
    QVERIFY(!set);
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    if (const int status = ::tocsinet::test::useTestDisplay(); status >= 0)
        return status;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestPlatformBesideX11 tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_platform_beside_x11.moc"
