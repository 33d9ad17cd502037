#include "alarm_fixture.h"
#include "test_main.h"

#include <QApplication>
#include <QLineEdit>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

using Times = QList<QTime>;

void clickCheck(AlarmFixture& f)
{
    QWidget* check = f.get("Snoozecheck");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
}

// Chooses a sound, ticks the automatic snooze, sets its seconds and arms
// 7:00 am; whether the panel took the sound and the box the tick.
bool armAutomatic(AlarmFixture& f, const QString& seconds)
{
    if (!f.chooseSound())
        return false;
    f.clickTimeBox();
    clickCheck(f);
    if (!f.get<CheckBox>("Snoozecheck")->isChecked())
        return false;
    f.get<TextBox>("AutoSnoozetime")->setText(seconds);
    f.clickTimeBox();
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("7:00 am"));
    f.setAlarm();
    return true;
}

} // namespace

class TestAlarmAutoSnooze : public QObject {
    Q_OBJECT
private slots:
    void timings_data();
    void timings();
    void emptiedBoxNeverFires();
    void userSnoozeFirst_data();
    void userSnoozeFirst();
    void reachesThePanelWhileAnotherWindowHasTheKeyboard();
    void checkBox_data();
    void checkBox();
    void checkBoxLeavesADisabledTimeBox();
    void secondsBox();
};

void TestAlarmAutoSnooze::timings_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<Times>("snoozes");
    QTest::addColumn<Times>("rings");
    QTest::newRow("10") << "10" << Times{QTime(7, 0, 10), QTime(7, 9, 20)} << Times{QTime(7, 9, 10), QTime(7, 18, 10)};
    QTest::newRow("1") << "1" << Times{QTime(7, 0, 1), QTime(7, 9, 2)} << Times{QTime(7, 9, 1), QTime(7, 18, 1)};
    QTest::newRow("pasted 2.5") << "2.5" << Times{QTime(7, 0, 2), QTime(7, 9, 4)} << Times{QTime(7, 9, 2)};
}

// With nobody there: S seconds of ringing every snooze-minutes minutes.
void TestAlarmAutoSnooze::timings()
{
    QFETCH(QString, seconds);
    QFETCH(Times, snoozes);
    QFETCH(Times, rings);
    AlarmFixture f(1024);
    QVERIFY(armAutomatic(f, seconds));
    f.advanceTo(QTime(7, 0, 0, 500));
    QVERIFY(f.ringing());
    QVERIFY(f.get("AutoSnoozeFrame")->isHidden());
    QSignalSpy snoozed(&f.panel().alarm(), &Alarm::snoozed);

    Times events = snoozes + rings;
    std::sort(events.begin(), events.end());
    for (const QTime& t : events) {
        const bool snooze = snoozes.contains(t);
        f.rig.time.advanceTo(f.at(t).addMSecs(-100));
        QVERIFY2(snooze ? f.ringing() : f.snoozing(), qPrintable(t.toString()));
        f.rig.time.advanceTo(f.at(t).addMSecs(100));
        QVERIFY2(snooze ? f.snoozing() : f.ringing(), qPrintable(t.toString()));
        // One snooze told (the night watch sets the wake time from it) for
        // each press: the count stops at its snooze and presses nothing
        // more until the next ring.
        const auto pressed = std::count_if(snoozes.begin(), snoozes.end(), [&t](const QTime& s) { return s <= t; });
        QCOMPARE(snoozed.size(), pressed);
        if (snooze) {
            QVERIFY(f.get("AutoSnoozetime")->isVisible() && f.get("AutoSnoozeText")->isVisible());
            QVERIFY(f.get("RecycleBig")->isHidden());
        }
    }
}

// The caption empties the seconds box: the alarm rings on without an
// automatic snooze, its count growing.
void TestAlarmAutoSnooze::emptiedBoxNeverFires()
{
    AlarmFixture f(1280);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    clickCheck(f);
    QTest::mouseClick(f.get("AutoSnoozeText"), Qt::LeftButton);
    QCOMPARE(f.get<TextBox>("AutoSnoozetime")->text(), QString());
    f.clickTimeBox();
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("7:00 am"));
    f.setAlarm();
    f.advanceTo(QTime(7, 3));
    QVERIFY(f.ringing());
}

// A Snooze by hand does not stop the countdown: the automatic snooze presses
// again at its time, and the period keeps the hand's rhythm.
void TestAlarmAutoSnooze::userSnoozeFirst_data()
{
    layoutRows();
}

void TestAlarmAutoSnooze::userSnoozeFirst()
{
    QFETCH(int, layout);
    const QStringList icons = {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3"};
    // The animation's first phase (the narrow panels show their second at
    // once after it) 250 ms after a press.
    const QStringList firstFrame{layout <= 800 ? "Sleepicon1" : "Sleepicon0"};
    AlarmFixture f(layout);
    QVERIFY(armAutomatic(f, QStringLiteral("10")));
    QSignalSpy snoozed(&f.panel().alarm(), &Alarm::snoozed);
    f.advanceTo(QTime(7, 0, 3));
    f.pressSnooze();
    QVERIFY(f.snoozing());
    f.advanceTo(QTime(7, 0, 3, 250));
    QCOMPARE(f.shownOf(icons), firstFrame);
    // Left to its rhythm from the press, the animation would show its last
    // phase at 7:00:10.25 (the narrow panels their first).
    f.advanceTo(QTime(7, 0, 9, 900));
    QCOMPARE(snoozed.size(), 1);
    // The automatic snooze presses at its time: the animation starts over.
    f.advanceTo(QTime(7, 0, 10, 250));
    QVERIFY(f.snoozing());
    QCOMPARE(snoozed.size(), 2);
    QCOMPARE(f.shownOf(icons), firstFrame);
    // The period keeps the hand's rhythm, and the count, stopped at its
    // press, presses no more.
    f.advanceTo(QTime(7, 9, 2, 900));
    QVERIFY(f.snoozing());
    QCOMPARE(snoozed.size(), 2);
    f.advanceTo(QTime(7, 9, 3, 100));
    QVERIFY(f.ringing());
}

// No key is synthesised: the snooze reaches the panel even when another
// program has the keyboard, and that program receives nothing.
void TestAlarmAutoSnooze::reachesThePanelWhileAnotherWindowHasTheKeyboard()
{
    AlarmFixture f(1024);
    QVERIFY(armAutomatic(f, QStringLiteral("3")));
    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(f.ringing());
    QLineEdit other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QCOMPARE(QApplication::focusWidget(), &other);
    f.advanceTo(QTime(7, 0, 3, 100));
    QVERIFY(f.snoozing());
    QCOMPARE(other.text(), QString());
    QCOMPARE(f.panel().focusWidget(), f.get("Command1"));
}

void TestAlarmAutoSnooze::checkBox_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("notice");
    QTest::newRow("640") << 640 << "Automatic Snooze is ON";
    QTest::newRow("800") << 800 << "Automatic Snooze is ON";
    QTest::newRow("1024") << 1024 << "Automatic Snooze is on";
    QTest::newRow("1280") << 1280 << "Automatic Snooze is ON";
    QTest::newRow("1400") << 1400 << "Automatic Snooze is ON";
    QTest::newRow("1600") << 1600 << "Automatic Snooze is ON";
}

void TestAlarmAutoSnooze::checkBox()
{
    QFETCH(int, layout);
    QFETCH(QString, notice);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    clickCheck(f);
    QCOMPARE(f.get<Label>("Label6")->text(), notice);
    for (const char* name : {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isVisible(), name);
    QCOMPARE(f.panel().focusWidget(), f.get("Text2"));
    clickCheck(f);
    QVERIFY(!f.get<CheckBox>("Snoozecheck")->isChecked());
    for (const char* name : {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isHidden(), name);
    QCOMPARE(f.get<Label>("Label6")->text(), QStringLiteral(" "));
    QCOMPARE(f.panel().focusWidget(), f.get("Text2"));
    // Armed without it: no countdown at the ring.
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("7:00 am"));
    f.setAlarm();
    QCOMPARE(f.get<Label>("Label6")->text(), QStringLiteral(" "));
    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(f.ringing());
    // Nobody presses Snooze: it rings on past the ten seconds in the box.
    f.advanceTo(QTime(7, 0, 30));
    QVERIFY(f.ringing());
}

void TestAlarmAutoSnooze::checkBoxLeavesADisabledTimeBox()
{
    AlarmFixture f(1024);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    QTest::mouseClick(f.get("Text1"), Qt::LeftButton);
    QVERIFY(!f.get("Text2")->isEnabled());
    clickCheck(f);
    QVERIFY(f.get<CheckBox>("Snoozecheck")->isChecked());
    QVERIFY(f.panel().focusWidget() != f.get("Text2"));
}

// Each visit to the seconds box enters one character; the keyboard goes on
// to the alarm-time box.
void TestAlarmAutoSnooze::secondsBox()
{
    AlarmFixture f(1024);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    clickCheck(f);
    auto* seconds = f.get<TextBox>("AutoSnoozetime");
    QTest::mouseClick(seconds, Qt::LeftButton);
    QCOMPARE(seconds->text(), QString());
    QTest::keyClick(seconds, Qt::Key_5);
    QCOMPARE(seconds->text(), QStringLiteral("5"));
    QCOMPARE(f.panel().focusWidget(), f.get("Text2"));
    QTest::keyClick(f.panel().focusWidget(), Qt::Key_7);
    QCOMPARE(seconds->text(), QStringLiteral("5"));
    QVERIFY(f.get<TextArea>("Text2")->text().contains('7'));
}

TOCSINET_TEST_MAIN(TestAlarmAutoSnooze)
#include "test_alarm_auto_snooze.moc"
