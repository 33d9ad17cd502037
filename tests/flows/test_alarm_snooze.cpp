#include "alarm/snooze.h"
#include "alarm_fixture.h"
#include "test_main.h"
#include "ui/text_formats.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QColor kRed(0xFF, 0, 0);
const QColor kCyan(0, 0xFF, 0xFF);

using Times = QList<QTime>;

} // namespace

class TestAlarmSnooze : public QObject {
    Q_OBJECT
private slots:
    void typedCounts_data();
    void typedCounts();
    void countStopsAtTheTop();
    void snoozeTimings_data();
    void snoozeTimings();
    void snoozeDisplay_data();
    void snoozeDisplay();
    void snoozingAnimation();
    void ringAgainDisplay();
    void keyOnSnoozeButton_data();
    void keyOnSnoozeButton();
    void snoozeBeforeTheAlarm();
    void soundThatEndedIsHeardAgain();
    void minutesBoxRefusesLetters();
    void minutesBoxClick_data();
    void minutesBoxClick();
};

void TestAlarmSnooze::typedCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("2.51") << "2.51" << 3;
    QTest::newRow("-0.5") << "-0.5" << 0;
    QTest::newRow("leading number") << " 12 seconds" << 12;
    QTest::newRow("no number") << "ten" << 0;
    QTest::newRow("top") << "32767" << 32767;
    QTest::newRow("above the top") << "40000" << 32767;
    QTest::newRow("far above") << "99999999999999999999" << 32767;
    QTest::newRow("below the bottom") << "-40000" << -32768;
}

void TestAlarmSnooze::typedCounts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(int(typedCount(text)), count);
}

void TestAlarmSnooze::countStopsAtTheTop()
{
    QCOMPARE(int(countUp(0)), 1);
    QCOMPARE(int(countUp(32766)), 32767);
    QCOMPARE(int(countUp(32767)), 32767);
    QCOMPARE(int(countUp(-1)), 0);
}

void TestAlarmSnooze::snoozeTimings_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<Times>("presses");
    QTest::addColumn<Times>("rings");
    QTest::newRow("9, pressed at 7:00:20 and 7:09:50")
        << "9" << Times{QTime(7, 0, 20), QTime(7, 9, 50)} << Times{QTime(7, 9, 20), QTime(7, 18, 20)};
    QTest::newRow("two presses in one period")
        << "9" << Times{QTime(7, 0, 20), QTime(7, 5, 0)} << Times{QTime(7, 9, 20)};
    QTest::newRow("1") << "1" << Times{QTime(7, 0, 20), QTime(7, 1, 30)} << Times{QTime(7, 1, 20), QTime(7, 2, 20)};
    QTest::newRow("pasted 2.5") << "2.5" << Times{QTime(7, 0, 20)} << Times{QTime(7, 2, 20)};
    QTest::newRow("pasted 3.5") << "3.5" << Times{QTime(7, 0, 20)} << Times{QTime(7, 4, 20)};
    QTest::newRow("0") << "0" << Times{QTime(7, 0, 20)} << Times{};
    QTest::newRow("pasted 99999") << "99999" << Times{QTime(7, 0, 20)} << Times{};
}

// The minute count starts with the first press and keeps its rhythm: every
// ring comes snooze-minutes after the previous one.
void TestAlarmSnooze::snoozeTimings()
{
    QFETCH(QString, minutes);
    QFETCH(Times, presses);
    QFETCH(Times, rings);
    AlarmFixture f(1024);
    QVERIFY(f.chooseSound());
    f.get<TextBox>("Text1")->setText(minutes);
    f.typeTime(QStringLiteral("7:00 am"));
    f.setAlarm();
    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(f.ringing());

    QList<QDateTime> events;
    for (const QTime& t : presses)
        events << f.at(t);
    for (const QTime& t : rings)
        events << f.at(t);
    std::sort(events.begin(), events.end());
    for (const QDateTime& when : events) {
        if (presses.contains(when.time())) {
            f.rig.time.advanceTo(when);
            f.pressSnooze();
            QVERIFY(f.snoozing());
            continue;
        }
        f.rig.time.advanceTo(when.addMSecs(-100));
        QVERIFY2(f.snoozing(), qPrintable(when.toString()));
        f.rig.time.advanceTo(when.addMSecs(100));
        QVERIFY2(f.ringing(), qPrintable(when.toString()));
    }
    if (rings.isEmpty()) {
        f.advanceTo(QTime(7, 30));
        QVERIFY(f.snoozing());
    }
}

void TestAlarmSnooze::snoozeDisplay_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("automatic");
    for (int layout : kAllLayouts) {
        for (bool automatic : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(layout).arg(automatic ? " automatic" : "")))
                << layout << automatic;
    }
}

void TestAlarmSnooze::snoozeDisplay()
{
    QFETCH(int, layout);
    QFETCH(bool, automatic);
    const AlarmLayout* l = alarmLayout(layout);
    const QString small = QString::fromLatin1(l->smallTrashcanSuffix);
    const QString recycle = QString::fromLatin1(l->recycleName);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    f.get<TextBox>("Text1")->setText(QStringLiteral("1"));
    f.clickTimeBox();
    f.get<CheckBox>("Snoozecheck")->setChecked(automatic);
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("7:00 am"));
    f.setAlarm();
    f.advanceTo(QTime(7, 0, 0, 500));
    f.pressSnooze();

    QCOMPARE(f.caption(), QStringLiteral("Snoozing"));
    QCOMPARE(f.face("Command2"), kCyan);
    QVERIFY(f.get("Command2")->isVisible());
    QVERIFY(f.player(1)->mute() && f.player(1)->isPlaying());
    QVERIFY(f.get("SleepIcon3")->isVisible() && f.get("Sleepy0")->isVisible());
    QVERIFY(f.get("Snoozebar")->isHidden());
    QCOMPARE(f.onClock<LedSegment>("Seg1(3)")->fillColour(), kRed);
    QCOMPARE(f.onClock<LedSegment>("Shape1(2)")->fillColour(), kRed);
    for (const char* name : {"Happyface", "HappyFace2", "Clock2(0)", "Clock2(1)", "Clock2(2)"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isHidden(), name);
    for (int can = 1; can <= 4; ++can) {
        QVERIFY(f.get(QStringLiteral("Trashcan%1").arg(can))->isVisible());
        QVERIFY(f.get(QStringLiteral("Trashcan%1%2").arg(can).arg(small))->isVisible());
    }
    QVERIFY(f.get("AutoSnoozeFrame")->isVisible());
    QVERIFY(!f.get("AutoSnoozetime")->isEnabled());
    QCOMPARE(f.get("AutoSnoozetime")->isVisible(), automatic);
    QCOMPARE(f.get("AutoSnoozeText")->isVisible(), automatic);
    QCOMPARE(f.get(recycle)->isVisible(), !automatic);
    if (!automatic)
        QCOMPARE(f.get<Shape>("AutoSnoozeFrame")->fillColour(), QColor(0, 0xC0, 0));

    // The sleeping animation starts with its first phase, and the narrow
    // panels with their second right after it.
    const QString firstFrame = layout <= 800 ? "Sleepicon1" : "Sleepicon0";
    f.rig.time.advance(250);
    QCOMPARE(f.shownOf(kSleepIcons), QStringList{firstFrame});
    // It goes on; the ring's blinking and the clock's flashing do not.
    const QStringList animation = snoozeAnimation(layout);
    QCOMPARE(f.blinking(animation + kWakeBlink.mid(1)), animation);
    QVERIFY(f.digitsHoldStill());
    QCOMPARE(f.digitColour(), kRed);
    // Snoozing leaves the automatic countdown alone: ten seconds into the
    // ring it presses Snooze again, and the animation starts over.
    f.advanceTo(QTime(7, 0, 10, 250));
    QCOMPARE(f.shownOf(kSleepIcons) == QStringList{firstFrame}, automatic);
    QVERIFY(f.snoozing());
    // The minute counts from the press: the alarm rings again a minute on.
    f.advanceTo(QTime(7, 1, 0, 450));
    QVERIFY(f.snoozing());
    f.advanceTo(QTime(7, 1, 0, 550));
    QVERIFY(f.ringing());
}

// Four phases of 200 ms, in order, one picture of each group shown.
void TestAlarmSnooze::snoozingAnimation()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(7, 0, 5));
    f.pressSnooze();
    const QDateTime pressed = f.rig.time.now();
    const QStringList faces = {"Sleepy0", "Sleepy2", "Sleepy4", "Sleepy6"};
    const QList<QColor> colours = {QColor(0, 0xC0, 0xC0), kCyan, kCyan, kCyan};
    for (int step = 0; step < 6; ++step) {
        const int phase = step % 4;
        f.rig.time.advanceTo(pressed.addMSecs(200 * (step + 1) + 50));
        for (int other = 0; other < 4; ++other) {
            const bool shown = other == phase;
            QCOMPARE(f.get(kSleepIcons[other])->isVisible(), shown);
            QCOMPARE(f.get(faces[other])->isVisible(), shown);
            QCOMPARE(f.get(QStringLiteral("Trashcan%1").arg(other + 1))->isVisible(), shown);
            QCOMPARE(f.get(QStringLiteral("Trashcan%1a").arg(other + 1))->isVisible(), shown);
        }
        QCOMPARE(f.face("Command2"), colours[phase]);
    }
}

// The end of a snooze period brings back the ringing look in every part.
void TestAlarmSnooze::ringAgainDisplay()
{
    AlarmFixture f(800);
    QVERIFY(f.chooseSound());
    f.get<TextBox>("Text1")->setText(QStringLiteral("1"));
    f.typeTime(QStringLiteral("7:00 am"));
    f.setAlarm();
    f.advanceTo(QTime(7, 0, 20));
    f.pressSnooze();
    f.onClock<Button>("Dim1024")->click();
    f.onClock<Button>("Alarmcoverbtn")->click();
    f.window->showMinimized();
    f.advanceTo(QTime(7, 1, 20, 100));

    QVERIFY(f.ringing());
    QCOMPARE(f.face("Command2"), kRed);
    QCOMPARE(f.window->windowState(), Qt::WindowFullScreen);
    QVERIFY(f.onClock("Alarmcover")->isHidden());
    for (const char* name : {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3", "Sleepy0", "Sleepy2", "Sleepy4",
                             "Sleepy6", "Trashcan1", "Trashcan4", "Trashcan1b", "Trashcan4b", "AutoSnoozeFrame",
                             "RecycleSmall"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isHidden(), name);
    for (const char* name : {"Happyface", "Snoozebar", "Clock2(0)", "Clock2(1)", "Clock2(2)"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isVisible(), name);
    QCOMPARE(f.onClock<Button>("Bright1024(0)")->faceColour(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(f.onClock<Button>("Dim1024")->faceColour(), QColor(0x40, 0x40, 0x40));
    QCOMPARE(f.panel().focusWidget(), f.get("Command1"));
    // The ring blinks again, the sleeping animation is still and hidden, and
    // the digits flash.
    const QStringList animation = snoozeAnimation(800);
    QCOMPARE(f.blinking(kWakeBlink + animation.mid(1)), kWakeBlink);
    QVERIFY(f.shownOf(animation.mid(1)).isEmpty());
    QVERIFY(f.flashing());
}

void TestAlarmSnooze::keyOnSnoozeButton_data()
{
    layoutRows();
}

// Any key on the Snooze button silences and starts the count; only the space
// bar presses it.
void TestAlarmSnooze::keyOnSnoozeButton()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(7, 0, 10));
    QWidget* focus = f.panel().focusWidget();
    QCOMPARE(focus, f.get("Command1"));
    QTest::keyClick(focus, Qt::Key_A);
    QVERIFY(f.player(1)->mute());
    QCOMPARE(f.caption(), QStringLiteral("WAKE UP!"));
    // Silenced, it still looks like a ring.
    QCOMPARE(f.blinking(kWakeBlink), kWakeBlink);
    QVERIFY(f.flashing());
    f.advanceTo(QTime(7, 0, 30));
    QTest::keyClick(focus, Qt::Key_Space);
    QVERIFY(f.snoozing());
    // The period counts from the letter.
    f.advanceTo(QTime(7, 9, 9));
    QVERIFY(f.snoozing());
    f.advanceTo(QTime(7, 9, 11));
    QVERIFY(f.ringing());
}

// A press before the alarm time starts the count; the alarm, when its time
// comes, is heard all the same.
void TestAlarmSnooze::snoozeBeforeTheAlarm()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(6, 59, 30));
    QTest::keyClick(f.panel().focusWidget(), Qt::Key_Space);
    QCOMPARE(f.caption(), QStringLiteral("Snoozing"));
    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(f.ringing());
    // The count started at 6:59:30: the ringing look comes back at 7:08:30.
    f.pressSnooze();
    f.advanceTo(QTime(7, 8, 29));
    QVERIFY(f.snoozing());
    f.advanceTo(QTime(7, 8, 31));
    QVERIFY(f.ringing());
}

// A player that fell silent under the snooze would ring silently after it:
// the sound starts again.
void TestAlarmSnooze::soundThatEndedIsHeardAgain()
{
    AlarmFixture f(1400);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(7, 0, 1));
    QCOMPARE(f.voice(1)->plays, 1);
    f.advanceTo(QTime(7, 0, 20));
    f.pressSnooze();
    f.voice(1)->playing = false; // the sound came to its end
    f.advanceTo(QTime(7, 9, 21));
    QCOMPARE(f.voice(1)->plays, 2);
    QVERIFY(f.ringing());
    // Still playing at the next ring: only unmuted.
    f.pressSnooze();
    f.advanceTo(QTime(7, 18, 21));
    QCOMPARE(f.voice(1)->plays, 2);
    QVERIFY(f.ringing());
}

// A letter is refused and the hand points at the box; a digit moves the
// keyboard to the alarm-time box and starts its blinker.
void TestAlarmSnooze::minutesBoxRefusesLetters()
{
    AlarmFixture f(1024);
    QVERIFY(f.chooseSound());
    auto* minutes = f.get<TextBox>("Text1");
    QTest::mouseClick(minutes, Qt::LeftButton);
    QCOMPARE(minutes->text(), QString());
    QTest::keyClick(minutes, Qt::Key_A);
    QCOMPARE(minutes->text(), QString());
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, QStringLiteral("You have to enter Numbers only !"));
    QCOMPARE(f.rig.dialogs.shown[0].title, QStringLiteral("Tocsinet"));
    QCOMPARE(f.rig.dialogs.shown[0].icon, DialogIcon::Critical);
    QCOMPARE(f.panel().focusWidget(), minutes);
    // The hands under the box point at it by turns; the alarm-time box and
    // its hands hold still.
    QCOMPARE(f.blinking(kMinutesHands + kTimeBlink), kMinutesHands);
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    f.get("handdown1")->show();

    QTest::keyClick(minutes, Qt::Key_5);
    QCOMPARE(minutes->text(), QStringLiteral("5"));
    QCOMPARE(f.panel().focusWidget(), f.get("Text2"));
    QVERIFY(f.get("Text2")->isEnabled());
    QVERIFY(f.get("Command2")->isEnabled() && f.get("Command2")->isVisible());
    QVERIFY(f.get("handdown1")->isHidden() && f.get("handdown2")->isHidden());
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    // Now the alarm-time box blinks, and the hands under the minutes are
    // gone for good.
    QCOMPARE(f.blinking(kMinutesHands + kTimeBlink), kTimeBlink);
    QVERIFY(f.shownOf(kMinutesHands).isEmpty());
    // The next digit lands in the alarm-time box.
    QTest::keyClick(f.panel().focusWidget(), Qt::Key_6);
    QCOMPARE(minutes->text(), QStringLiteral("5"));
    QVERIFY(f.get<TextArea>("Text2")->text().contains('6'));
}

void TestAlarmSnooze::minutesBoxClick_data()
{
    layoutRows({1024, 1280});
}

void TestAlarmSnooze::minutesBoxClick()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.chooseNoSound());
    auto* minutes = f.get<TextBox>("Text1");
    // A number in the minutes box starts the alarm-time box's blinker.
    minutes->setText(QStringLiteral("5"));
    QCOMPARE(f.blinking(kTimeBlink), kTimeBlink);
    QTest::mouseClick(minutes, Qt::LeftButton);
    QCOMPARE(minutes->text(), QString());
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, QStringLiteral("You must pick a Wav file first"));
    QVERIFY(!f.get("Command2")->isEnabled());
    QVERIFY(!f.get("Text2")->isEnabled() && !f.get("Command3")->isEnabled());
    QVERIFY(f.get("cmdChange")->isHidden());
    // The click stops it, its hands hidden.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    QCOMPARE(f.shownOf(kTimeBlink), QStringList{"Text2"});
    QCOMPARE(f.get<TextArea>("Text2")->text(), QString());
    QCOMPARE(f.get<TextBox>("txtPath")->foreColour(), kRed);
}

TOCSINET_TEST_MAIN(TestAlarmSnooze)
#include "test_alarm_snooze.moc"
