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
    void displayBehindOpaqueSiblingSleeps_data();
    void displayBehindOpaqueSiblingSleeps();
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

// A panel made inside its clock sleeps while the clock's stage, an opaque
// control stacked above it, hides it, and ticks at once when it comes in
// front; a stage that does not cover all of it, or is not opaque, leaves it
// seen. A plain timer of the same interval beside it tells when ticks were due.
void TestPlatformBesideX11::displayBehindOpaqueSiblingSleeps_data()
{
    QTest::addColumn<QRect>("stagePlace");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("hides");
    QTest::newRow("covered by the opaque stage") << QRect(0, 0, 200, 100) << true << true;
    QTest::newRow("the stage covers part of it") << QRect(0, 0, 60, 100) << true << false;
    QTest::newRow("the stage is not opaque") << QRect(0, 0, 200, 100) << false << false;
}

void TestPlatformBesideX11::displayBehindOpaqueSiblingSleeps()
{
    QFETCH(QRect, stagePlace);
    QFETCH(bool, opaque);
    QFETCH(bool, hides);
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    QWidget window;
    window.setGeometry(0, 0, 200, 100);
    QWidget panel(&window);
    panel.setGeometry(20, 20, 100, 50);
    QWidget stage(&window);
    stage.setGeometry(stagePlace);
    stage.setAutoFillBackground(opaque);
    Timer* blink = timers.createTimer(&panel, "blink", 20, true);
    blink->setDisplayOnly(&panel);
    Timer* plain = timers.createTimer(&window, "plain", 20, true);
    int ticks = 0, due = 0;
    connect(blink, &Timer::tick, this, [&ticks] { ++ticks; });
    connect(plain, &Timer::tick, this, [&due] { ++due; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    panel.stackUnder(&stage);
    ticks = 0, due = 0;
    QTRY_VERIFY_WITH_TIMEOUT(due >= 10, 3000);
    if (hides)
        QCOMPARE(ticks, 0);
    else
        QVERIFY(ticks >= 5);

    panel.raise();
    ticks = 0;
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
