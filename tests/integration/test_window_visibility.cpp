#include "platform/qt_timer_service.h"
#include "platform/window_visibility.h"
#include "test_main.h"

#include <QApplication>
#include <QtTest>

using namespace tocsinet;

// Covering a window on a real X server (Xvfb without a window manager, where
// a newly shown window lies on top): the visibility watcher reports it, and a
// timer that only changes that window's look sleeps until it is seen again.
class TestWindowVisibility : public QObject {
    Q_OBJECT
private slots:
    void coveredWindowSleeps();
};

void TestWindowVisibility::coveredWindowSleeps()
{
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    QWidget below;
    below.setGeometry(100, 100, 200, 100);
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    int ticks = 0;
    Timer* blink = timers.createTimer(&below, "blink", 20, true);
    blink->setDisplayOnly(&below);
    QObject::connect(blink, &Timer::tick, [&] { ++ticks; });
    QTRY_VERIFY(ticks > 3);

    QWidget cover;
    cover.setGeometry(50, 50, 400, 300);
    cover.show();
    QTRY_VERIFY_WITH_TIMEOUT(visibility.isCovered(&below), 3000);
    QTest::qWait(50);
    const int whileCovered = ticks;
    QTest::qWait(300);
    QCOMPARE(ticks, whileCovered);

    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!visibility.isCovered(&below), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(ticks > whileCovered + 3, 3000);
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QByteArray display = qgetenv("TOCSINET_TEST_DISPLAY");
    if (display.isEmpty()) {
        if (qEnvironmentVariableIsSet("TOCSINET_REQUIRE_X11")) {
            qCritical("scripts/test.sh could not start its X server");
            return 1;
        }
        qInfo("no test X server (run through scripts/test.sh): skipped");
        return 0;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestWindowVisibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_visibility.moc"
