// The whole program as main() composes it, in every layout: the user's main
// paths from the welcome window through rings, snoozes, stops and re-armings,
// with the welcome window gone after Minimize, and the one About window.

#include "program_driver.h"
#include "test_main.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Each path is run for every layout in userPath_data.
enum class Path { ArmRingSnoozeStopArm, MinimizeBeforeRing, RestartAfterMinimize, AboutAcrossStopAndRestart };

} // namespace
// Declared at global scope so Path can be a QTest data column.
Q_DECLARE_METATYPE(Path)

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void userPath_data();
    void userPath();
    void programClosesItsWindows();
};

void TestProgram::userPath_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Path>("path");
    const std::pair<const char*, Path> paths[] = {
        {"arm, ring, snooze, ring, stop, arm, ring", Path::ArmRingSnoozeStopArm},
        {"Minimize before the ring", Path::MinimizeBeforeRing},
        {"Restart Alarm after Minimize", Path::RestartAfterMinimize},
        {"About across STOP and Restart", Path::AboutAcrossStopAndRestart},
    };
    for (int layout : kAllLayouts) {
        for (const auto& [name, path] : paths)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(layout).arg(QLatin1String(name)))) << layout << path;
    }
}

void TestProgram::userPath()
{
    QFETCH(int, layout);
    QFETCH(Path, path);
    ProgramDriver d(layout);
    d.start();
    d.startAlarmClock();
    QVERIFY(d.clock() && d.clock()->isVisible());
    QVERIFY(d.panel());

    switch (path) {
    case Path::ArmRingSnoozeStopArm:
        d.arm(QStringLiteral("7:00 am"));
        QVERIFY(d.armed());
        // 100 ms before 7:00 nothing is heard, and 100 ms after it the alarm is ringing.
        d.advanceTo(QTime(6, 59, 59, 900));
        QVERIFY(!d.heard());
        d.advanceTo(QTime(7, 0, 0, 100));
        QVERIFY(d.ringing());
        d.advanceTo(QTime(7, 0, 5));
        d.snooze();
        QVERIFY(d.snoozing());
        // Snoozed at 7:00:05 and ringing again by 7:09:05.100, so the snooze runs nine minutes
        // from the press.
        d.advanceTo(QTime(7, 9, 4, 900));
        QVERIFY(d.snoozing());
        d.advanceTo(QTime(7, 9, 5, 100));
        QVERIFY(d.ringing());
        d.stopReset();
        QVERIFY(!d.heard());
        QVERIFY(d.panel() && d.panel()->isHidden());
        d.arm(QStringLiteral("7:30 am"));
        QVERIFY(d.armed());
        d.advanceTo(QTime(7, 30, 0, 100));
        QVERIFY(d.ringing());
        break;
    case Path::MinimizeBeforeRing:
        d.arm(QStringLiteral("7:00 am"));
        d.minimize();
        // Minimize closes the welcome window, so the program no longer holds one.
        QVERIFY(!d.program.welcome());
        QVERIFY(d.clock()->windowState() & Qt::WindowMinimized);
        d.advanceTo(QTime(7, 0, 0, 100));
        QVERIFY(d.ringing());
        // The ring brings the minimized clock back to full screen.
        QVERIFY(d.clock()->windowState() & Qt::WindowFullScreen);
        // The fresh panel is made by the program, not by the closed welcome
        // window.
        d.stopReset();
        QVERIFY(!d.heard());
        d.arm(QStringLiteral("7:15 am"));
        d.advanceTo(QTime(7, 15, 0, 100));
        QVERIFY(d.ringing());
        break;
    case Path::RestartAfterMinimize:
        d.arm(QStringLiteral("7:00 am"));
        d.minimize();
        d.restartAlarm();
        QVERIFY(d.panel() && d.panel()->isVisible());
        QVERIFY(!d.armed());
        d.pickDefaultSound();
        d.typeTime(QStringLiteral("7:05 am"));
        d.setAlarm();
        QVERIFY(d.armed());
        d.advanceTo(QTime(7, 0, 0, 100));
        QVERIFY(!d.heard());
        d.advanceTo(QTime(7, 5, 0, 100));
        QVERIFY(d.ringing());
        break;
    case Path::AboutAcrossStopAndRestart: {
        d.coverStart();
        d.openAbout();
        const QList<AboutWindow*> first = ProgramDriver::aboutWindows();
        QCOMPARE(first.size(), 1);
        d.stopReset();
        d.coverStart();
        d.openAbout();
        // Comparing pointer lists shows that the same About window is reused, not a second one
        // made.
        QCOMPARE(ProgramDriver::aboutWindows(), first);
        d.restartAlarm();
        d.openAbout();
        QCOMPARE(ProgramDriver::aboutWindows(), first);
        // QTRY_COMPARE retries until activation, which happens asynchronously.
        QTRY_COMPARE(QApplication::activeWindow(), first.first());
        break;
    }
    }
}

// Ending the program leaves no window of it behind, whichever it closed
// itself before.
void TestProgram::programClosesItsWindows()
{
    // QPointer reads null once its widget is deleted, so the loop below sees only survivors.
    QList<QPointer<QWidget>> made;
    {
        ProgramDriver d(1024);
        d.start();
        d.startAlarmClock();
        d.coverStart();
        d.openAbout();
        d.minimize();
        for (QWidget* widget : QApplication::topLevelWidgets())
            made << widget;
        QVERIFY(made.size() >= 3);
    }
    // Widgets closed with deleteLater are only freed when DeferredDelete events are dispatched;
    // this runs them before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& widget : made) {
        if (widget)
            QVERIFY2(!qobject_cast<Form*>(widget.data()), qPrintable(widget->objectName()));
    }
}

TOCSINET_TEST_MAIN(TestProgram)
#include "test_program.moc"
