// The windows as a screen reader and a keyboard user meet them: the ring
// told on the panel's name, the clock read to the minute, the Snooze button
// first in the panel's tab order, and an alarm armed, snoozed and stopped
// from the keyboard alone.

#include "alarm_fixture.h"
#include "program_driver.h"
#include "test_main.h"

#include <QAccessible>
#include <QApplication>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

QString spokenName(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// Tab (Shift+Tab backwards) from the focused control of `window` until
// `name` has the focus: whatever a user reaches that way, the keyboard
// reaches.
QWidget* tabTo(QWidget* window, const QString& name, bool backwards = false)
{
    QApplication::setActiveWindow(window);
    QWidget* target = find(window, name);
    for (int step = 0; step < 200 && QApplication::focusWidget() != target; ++step) {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(at, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    if (QApplication::focusWidget() != target)
        qFatal("Tab does not reach %s", qPrintable(name));
    return target;
}

void pressWithKeyboard(QWidget* window, const QString& name, Qt::Key key = Qt::Key_Space)
{
    QTest::keyClick(tabTo(window, name), key);
}

} // namespace

class TestAccessibleWindows : public QObject {
    Q_OBJECT

private slots:
    // The ringing panel, which has the focus, is named for the ring; a
    // snooze names it for the snooze.
    void ringTold_data()
    {
        layoutRows();
    }
    void ringTold()
    {
        QFETCH(int, layout);
        AlarmFixture f(layout);
        QVERIFY(f.arm());
        QCOMPARE(spokenName(&f.panel()), QStringLiteral("Alarm Clock"));
        QVERIFY(f.ringsNextAt(QTime(7, 0)));
        QCOMPARE(spokenName(&f.panel()), QStringLiteral("WAKE UP! - Alarm Clock"));
        f.pressSnooze();
        QVERIFY(f.snoozing());
        QCOMPARE(spokenName(&f.panel()), QStringLiteral("Snoozing - Alarm Clock"));
    }

    // The clock's digits are read as the time they show, to the minute.
    void clockReadByTheMinute()
    {
        PanelFixture f(1024, QDateTime(QDate(2011, 1, 3), QTime(6, 58, 30)));
        QObject* face = f.onClock("LedFace");
        f.rig.time.advance(1000);
        QCOMPARE(spokenName(face), QStringLiteral("6:58 AM"));
        f.advanceTo(QTime(6, 58, 59));
        QCOMPARE(spokenName(face), QStringLiteral("6:58 AM"));
        f.advanceTo(QTime(6, 59, 1));
        QCOMPARE(spokenName(face), QStringLiteral("6:59 AM"));
        f.advanceTo(QTime(13, 0, 1));
        QCOMPARE(spokenName(face), QStringLiteral("1:00 PM"));
    }

    // The hidden option first, which never takes the focus: the first Tab
    // into an armed panel reaches Snooze.
    void snoozeFirstInTabOrder_data() { ringTold_data(); }
    void snoozeFirstInTabOrder()
    {
        QFETCH(int, layout);
        AlarmFixture f(layout);
        QVERIFY(f.arm());
        QApplication::setActiveWindow(&f.panel());
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QTest::keyClick(&f.panel(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.get("Command1"));
    }

    // From the welcome window to the stop, by keys alone: Tab to each
    // control, Space to press it, the time typed (what is in the box is
    // selected as Tab reaches it, so the typing replaces it), Shift+Tab out
    // of the box (where Tab is typed), Space on Snooze.
    void alarmByKeyboard_data() { ringTold_data(); }
    void alarmByKeyboard()
    {
        QFETCH(int, layout);
        ProgramDriver d(layout);
        d.start();
        pressWithKeyboard(d.program.welcome(), QStringLiteral("Command1"));
        QVERIFY(d.clock());
        pressWithKeyboard(d.clock(), QStringLiteral("Alarmcoverstarttext"), Qt::Key_Return);
        d.rig.dialogs.answers.enqueue(DialogAnswer::Yes);
        pressWithKeyboard(d.panel(), QStringLiteral("cmdChange"));
        pressWithKeyboard(d.panel(), QStringLiteral("OptionAlarm"));
        QCOMPARE(find<TextBox>(d.panel(), QStringLiteral("txtPath"))->text(), QStringLiteral("Alarm.wav"));
        QTest::keyClicks(tabTo(d.panel(), QStringLiteral("Text2")), QStringLiteral("7:00 am"));
        QVERIFY(!tabTo(d.panel(), QStringLiteral("Command2"), true)->isHidden());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(d.armed());

        d.advanceTo(QTime(7, 0, 1));
        QVERIFY(d.ringing());
        QCOMPARE(QApplication::focusWidget(), find(d.panel(), QStringLiteral("Command1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(d.snoozing());
        pressWithKeyboard(d.clock(), QStringLiteral("StopAlarm"));
        QVERIFY(!d.heard());
        QCOMPARE(d.caption(), QStringLiteral("Set Alarm"));
    }
};

TOCSINET_TEST_MAIN(TestAccessibleWindows)
#include "test_accessible_windows.moc"
