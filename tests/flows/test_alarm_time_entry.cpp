/*
 * Qt Test cases drive the alarm panel through AlarmFixture at a chosen layout width and check what
 * typing a time and pressing Set Alarm does. They cover which typed texts arm which QTime and
 * which are refused with the message and an emptied box. They also cover what a click or a key in
 * the time box changes, every control change that arming makes, and re-arming while the alarm
 * already rings. Each test builds its own fixture, so no state passes from one test to the next.
 * Most tests call chooseSound first, because without a chosen sound Set Alarm only shows the "pick
 * a Wav file" message. Data-driven tests pair a _data slot that adds columns and rows with a body
 * that QFETCHes them by the same names and types.
 */
#include "alarm/time_entry.h"
#include "alarm_fixture.h"
#include "test_main.h"
#include "ui/text_formats.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Pure red: the colour of the typed time, the armed status label and the path box once armed.
const QColor kRed(0xFF, 0, 0);
// Dark red that arming gives the clock window's alarm cover text, its Start shape fill and its
// Start text background.
const QColor kCover(0x40, 0, 0);

// Expected result of a typed text: Armed means the named time is stored and rings; Refused means
// the invalid-time message is shown and nothing is stored.
enum class Outcome { Armed, Refused };

// The font size a control shows for a size in points at its window's scale.
int pixelsOf(const Form& form, const FontSpec& spec)
{
    // The expectation goes through the same makeFont conversion at the window's twips scale that
    // the control uses, so it holds at every layout without a pixel number per row.
    return makeFont(spec, form.twips()).pixelSize();
}

} // namespace
// Lets QTest::addColumn<Outcome> and QFETCH carry the enum in data rows.
Q_DECLARE_METATYPE(Outcome)

class TestAlarmTimeEntry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test; a slot ending in _data runs first and fills the
    // rows for the slot of the same name without the suffix.
    void typedText_data();
    void typedText();
    void invalidTimeMessage_data();
    void invalidTimeMessage();
    void clickInTimeBox_data();
    void clickInTimeBox();
    void snoozeMinutesAskedFirst_data();
    void snoozeMinutesAskedFirst();
    void keyInTimeBox();
    void arming_data();
    void arming();
    void armingWithoutSoundCheck();
    void noSoundChosen();
    void rearmFromWakeUp();
    void rearmInTheAlarmSecond();
    void rearmInTheAlarmSecondWithoutSound();
};

void TestAlarmTimeEntry::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QTime>("time");
    // Whether Testwav, shown before typing, is hidden after Set Alarm; the row "5:15am" is the
    // only one that leaves it shown.
    QTest::addColumn<bool>("testHidden");
    QTest::newRow("5:15 am") << "5:15 am" << Outcome::Armed << QTime(5, 15) << true;
    QTest::newRow("5:15 PM") << "5:15 PM" << Outcome::Armed << QTime(17, 15) << true;
    // 12 am maps to hour 0 and 12 pm stays hour 12; the upper-case rows further down check the
    // same rule.
    QTest::newRow("12:00 am") << "12:00 am" << Outcome::Armed << QTime(0, 0) << true;
    QTest::newRow("12:30 pm") << "12:30 pm" << Outcome::Armed << QTime(12, 30) << true;
    QTest::newRow("leading blank") << " 5:15 am" << Outcome::Armed << QTime(5, 15) << true;
    QTest::newRow("leading zero") << "05:15 PM" << Outcome::Armed << QTime(17, 15) << true;
    // With no blank before the suffix the text is refused.
    QTest::newRow("5:15am") << "5:15am" << Outcome::Refused << QTime() << false;
    // Of the suffixes tried, only am, AM, pm and PM arm; the mixed-case Am is refused.
    QTest::newRow("5:15 Am") << "5:15 Am" << Outcome::Refused << QTime() << true;
    // Minutes 60 and 75 are out of range, and 13 is no 12-hour hour even with pm.
    QTest::newRow("5:60 am") << "5:60 am" << Outcome::Refused << QTime() << true;
    QTest::newRow("10:75 pm") << "10:75 pm" << Outcome::Refused << QTime() << true;
    QTest::newRow("13:00 pm") << "13:00 pm" << Outcome::Refused << QTime() << true;
    QTest::newRow("ab:cd am") << "ab:cd am" << Outcome::Refused << QTime() << true;
    QTest::newRow("10:15 am!") << "10:15 am!" << Outcome::Refused << QTime() << true;
    // The trailing newline reaches the box as a Return key (see typedText), and the whole text is
    // refused.
    QTest::newRow("5:15 am + Enter") << "5:15 am\n" << Outcome::Refused << QTime() << true;
    // Texts whose hour or minutes come where no time has them are refused
    // with the message, never stored as text that no check would match.
    QTest::newRow("x5:15 am") << "x5:15 am" << Outcome::Refused << QTime() << true;
    QTest::newRow("7x15 am") << "7x15 am" << Outcome::Refused << QTime() << true;
    QTest::newRow("no hour") << " :15 am" << Outcome::Refused << QTime() << true;
    QTest::newRow("three minute digits") << "1:155 am" << Outcome::Refused << QTime() << true;
    // Single-digit minutes and blanks in every place the tests allow arm
    // the time they name.
    QTest::newRow("10:5 am") << "10:5 am" << Outcome::Armed << QTime(10, 5) << true;
    QTest::newRow("12:5 pm") << "12:5 pm" << Outcome::Armed << QTime(12, 5) << true;
    QTest::newRow("7:5  am") << "7:5  am" << Outcome::Armed << QTime(7, 5) << true;
    QTest::newRow("7: 5 am") << "7: 5 am" << Outcome::Armed << QTime(7, 5) << true;
    QTest::newRow("10: 5 pm") << "10: 5 pm" << Outcome::Armed << QTime(22, 5) << true;
    QTest::newRow("5 :15 am") << "5 :15 am" << Outcome::Armed << QTime(5, 15) << true;
    QTest::newRow("1 : 5 PM") << "1 : 5 PM" << Outcome::Armed << QTime(13, 5) << true;
    QTest::newRow("12 am is midnight") << "12:00 AM" << Outcome::Armed << QTime(0, 0) << true;
    QTest::newRow("12 pm is noon") << "12:00 PM" << Outcome::Armed << QTime(12, 0) << true;
    // Hour 0 with am is accepted as well and names 00:30.
    QTest::newRow("0 am") << "0:30 am" << Outcome::Armed << QTime(0, 30) << true;
    // 11:59 pm gives 23:59, the last minute of the day.
    QTest::newRow("longest") << "11:59 pm" << Outcome::Armed << QTime(23, 59) << true;
    // Only the blank is a blank; the box itself shows a no-break space as one.
    QTest::newRow("tab in the minutes") << "10:0\tam" << Outcome::Refused << QTime() << true;
    QTest::newRow("Enter in the minutes") << "10:0\nam" << Outcome::Refused << QTime() << true;
    QTest::newRow("no-break space") << QStringLiteral("10:5\u00a0am") << Outcome::Armed << QTime(10, 5) << true;
}

// Every typed text is tested in order; one that passes arms the time it
// names, any other is refused with the message.
void TestAlarmTimeEntry::typedText()
{
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QTime, time);
    QFETCH(bool, testHidden);
    // Layout 1024; chooseSound must succeed, or every Armed row would fail with the no-sound
    // message instead.
    AlarmFixture f(1024);
    QVERIFY(f.chooseSound());
    // Shown first, so the testHidden column can show whether Set Alarm hides it.
    f.get("Testwav")->show();
    // The click comes before the keys, so its own steps (emptying the box, stopping the blinker,
    // as clickInTimeBox checks) cannot undo the typed text.
    f.clickTimeBox();
    // Key by key, Enter and Tab as their keys, any other character as text.
    for (QChar c : typed) {
        const Qt::Key key = c == '\n' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : Qt::Key_unknown;
        // Key_unknown with the character as event text makes each ordinary character arrive as
        // typed input through the box's key handling.
        QTest::sendKeyEvent(QTest::Click, f.get<TextArea>("Text2"), key, QString(c), Qt::NoModifier);
    }
    f.setAlarm();

    QCOMPARE(f.get("Testwav")->isHidden(), testHidden);
    // Empty while nothing is armed; value_or(QTime()) turns that into a null QTime, so the
    // comparison with the row's time still runs.
    const std::optional<QTime> stored = f.panel().alarm().time();
    switch (outcome) {
    case Outcome::Armed:
        QVERIFY(f.rig.dialogs.shown.isEmpty());
        QCOMPARE(stored.value_or(QTime()), time);
        QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm Is Activated"));
        QVERIFY(f.get("Command2")->isHidden());
        // Beyond the stored value, the fixture must also report that this time is the next to
        // ring.
        QVERIFY(f.ringsNextAt(time));
        break;
    case Outcome::Refused:
        QCOMPARE(f.rig.dialogs.shown.size(), 1);
        // The expected message is taken from the 1024 layout's table, the same layout the fixture
        // opened.
        QCOMPARE(f.rig.dialogs.shown[0].text, QString::fromLatin1(alarmLayout(1024)->invalidTimeMessage));
        // A refused text is cleared from the box rather than left for the next press.
        QCOMPARE(f.get<TextArea>("Text2")->text(), QString());
        QVERIFY(!stored);
        // Nothing armed: the status says so, and Set Alarm waits.
        QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm is NOT Active"));
        QVERIFY(f.get("Command2")->isVisible());
        break;
    }
}

void TestAlarmTimeEntry::invalidTimeMessage_data()
{
    // Adds the int column layout that the test fetches; here it is called without a list of
    // layouts, unlike the calls further down.
    layoutRows();
}

void TestAlarmTimeEntry::invalidTimeMessage()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    // 13:00 pm is one of the refused texts in typedText's rows, so Set Alarm must show the
    // message.
    f.typeTime(QStringLiteral("13:00 pm"));
    f.setAlarm();
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    const ScriptedDialogs::Box box = f.rig.dialogs.shown[0];
    QCOMPARE(box.title, QStringLiteral("Alarm Clock"));
    QCOMPARE(box.icon, DialogIcon::Information);
    QCOMPARE(box.text, QString::fromLatin1(alarmLayout(layout)->invalidTimeMessage));
    // Layouts 640 and 800 end the message with one blank after "or pm.", the others with two.
    QVERIFY(box.text.endsWith(layout == 640 || layout == 800 ? "or pm. " : "or pm.  "));
    // Focus returns to the emptied time box so the user can type again.
    QCOMPARE(f.panel().focusWidget(), f.get("Text2"));
    QVERIFY(f.get<TextArea>("Text2")->text().isEmpty());
}

void TestAlarmTimeEntry::clickInTimeBox_data()
{
    QTest::addColumn<int>("layout");
    // Only 1024 disables Testwav when the time box is clicked.
    QTest::addColumn<bool>("disablesTest");
    QTest::addColumn<double>("points");
    // Whether Handlefttop1 is shown before the click and checked hidden after it; only the 1024
    // row leaves it alone.
    QTest::addColumn<bool>("hidesTopHands");
    QTest::newRow("640") << 640 << false << 12.0 << true;
    QTest::newRow("800") << 800 << false << 12.0 << true;
    QTest::newRow("1024") << 1024 << true << 14.0 << false;
    QTest::newRow("1280") << 1280 << false << 14.0 << true;
    QTest::newRow("1400") << 1400 << false << 14.0 << true;
    QTest::newRow("1600") << 1600 << false << 14.0 << true;
}

void TestAlarmTimeEntry::clickInTimeBox()
{
    QFETCH(int, layout);
    QFETCH(bool, disablesTest);
    QFETCH(double, points);
    QFETCH(bool, hidesTopHands);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    // Enabled first, so the disablesTest column shows what the click itself does to it.
    f.get("Testwav")->setEnabled(true);
    // A number in the minutes box starts the alarm-time box's blinker.
    f.get<TextBox>("Text1")->setText(QStringLiteral("5"));
    QCOMPARE(f.blinking(kTimeBlink), kTimeBlink);
    // Shown first, so the click can be seen to hide it.
    f.get("Lefthand2")->show();
    if (hidesTopHands)
        f.get("Handlefttop1")->show();
    f.typeTime(QStringLiteral("7:00"));
    f.clickTimeBox(); // a second click empties it again

    auto* box = f.get<TextArea>("Text2");
    QCOMPARE(box->text(), QString());
    QVERIFY(f.get("cmdChange")->isHidden());
    // The hidden cmdChange button is also given a flat black face.
    QCOMPARE(f.face("cmdChange"), QColor(Qt::black));
    QVERIFY(f.get<Button>("cmdChange")->isFlat());
    QVERIFY(f.get("Command3")->isEnabled());
    QVERIFY(f.get("Command2")->isEnabled() && f.get("Command2")->isVisible());
    QVERIFY(f.get("Snoozecheck")->isEnabled());
    // Testwav is enabled after the click everywhere except 1024.
    QCOMPARE(f.get("Testwav")->isEnabled(), !disablesTest);
    QVERIFY(f.rig.dialogs.shown.isEmpty());
    QCOMPARE(box->backColour(), QColor(Qt::black));
    // The bold font is 12 points in 640 and 800 and 14 points in the other layouts.
    QCOMPARE(box->layoutFont().pixelSize(), pixelsOf(f.panel(), sans(points, true)));
    QVERIFY(box->layoutFont().bold());
    QVERIFY(f.get("Lefthand2")->isHidden());
    if (hidesTopHands)
        QVERIFY(f.get("Handlefttop1")->isHidden());
    // The blinker stopped: the box stays black, its hands hidden.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    QCOMPARE(f.shownOf(kTimeBlink), QStringList{"Text2"});
}

void TestAlarmTimeEntry::snoozeMinutesAskedFirst_data()
{
    // Only 800 and 1024, whose messages differ in the case of "Time".
    layoutRows({800, 1024});
}

void TestAlarmTimeEntry::snoozeMinutesAskedFirst()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    // An empty minutes box makes the click ask for the snooze minutes first.
    f.get<TextBox>("Text1")->clear();
    f.clickTimeBox();
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, layout == 800 ? QStringLiteral("You must enter a snooze time first")
                                                        : QStringLiteral("You must enter a snooze Time first"));
    // Focus moves to the minutes box the message asks about.
    QCOMPARE(f.panel().focusWidget(), f.get("Text1"));
    // The click's other steps still happen.
    QVERIFY(f.get("cmdChange")->isHidden());
}

void TestAlarmTimeEntry::keyInTimeBox()
{
    AlarmFixture f(640);
    QVERIFY(f.chooseSound());
    // A number in the minutes box starts the alarm-time box's blinker.
    f.get<TextBox>("Text1")->setText(QStringLiteral("5"));
    QCOMPARE(f.blinking(kTimeBlink), kTimeBlink);
    auto* box = f.get<TextArea>("Text2");
    // Starting from 6:4 with the cursor at the end, one key must give 6:45, which shows the key is
    // appended to the text.
    box->setText(QStringLiteral("6:4"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("6:45"));
    QVERIFY(f.get("Command2")->isEnabled() && f.get("Command2")->isVisible());
    QVERIFY(f.get("Snoozecheck")->isEnabled());
    // A key turns the text red and sets a bold 14-point font even in the 640 layout, where a click
    // gives 12 points.
    QCOMPARE(box->foreColour(), kRed);
    QCOMPARE(box->layoutFont().pixelSize(), pixelsOf(f.panel(), sans(14, true)));
    // A key stops the blinker.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
}

void TestAlarmTimeEntry::arming_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("label2Points");
    QTest::addColumn<QString>("notice");
    // Label2's size is 12 points up to 800, 14 at 1024 and 18 above; only 1024 writes the notice
    // with "on" in lower case.
    QTest::newRow("640") << 640 << 12.0 << "Automatic Snooze is ON";
    QTest::newRow("800") << 800 << 12.0 << "Automatic Snooze is ON";
    QTest::newRow("1024") << 1024 << 14.0 << "Automatic Snooze is on";
    QTest::newRow("1280") << 1280 << 18.0 << "Automatic Snooze is ON";
    QTest::newRow("1400") << 1400 << 18.0 << "Automatic Snooze is ON";
    QTest::newRow("1600") << 1600 << 18.0 << "Automatic Snooze is ON";
}

void TestAlarmTimeEntry::arming()
{
    QFETCH(int, layout);
    QFETCH(double, label2Points);
    QFETCH(QString, notice);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    // Snooze checked so arming writes the notice; Label6 is emptied first, so its text can only
    // come from arming.
    f.get<CheckBox>("Snoozecheck")->setChecked(true);
    f.get<Label>("Label6")->setText(QString());
    // Greyed first, so the comparison with kCover below shows that arming recolours it.
    f.onClock<TextBox>("Alarmcover")->setForeColour(Qt::gray);
    // Shown first, so arming can be seen to hide it.
    f.player(1)->show();
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("5:15 am"));
    f.setAlarm();

    auto* status = f.get<Label>("Label2");
    QCOMPARE(status->text(), QStringLiteral("Alarm Is Activated"));
    QCOMPARE(status->foreColour(), kRed);
    QCOMPARE(status->layoutFont().pixelSize(), pixelsOf(f.panel(), sans(label2Points)));
    QVERIFY(f.player(1)->isHidden());
    // Silence1 is left as loaded here, and player 3 gets this file; armingWithoutSoundCheck shows
    // it gets none when Silence1 is unchecked.
    QCOMPARE(f.player(3)->fileName(), QStringLiteral("wavfileset2.wav"));
    QVERIFY(f.panel().alarm().armingConfirmed());
    // Every setup control in this list is hidden; Command3 is also checked disabled in the next
    // list.
    for (const char* name : {"Slider1", "Command3", "Command2", "Snoozecheck", "Label4", "Shape2", "Label5"})
        QVERIFY2(f.get(QString::fromLatin1(name))->isHidden(), name);
    for (const char* name : {"Command3", "Text1", "Text2", "cmdChange", "AutoSnoozetime"})
        QVERIFY2(!f.get(QString::fromLatin1(name))->isEnabled(), name);
    // The snooze button is enabled but stays hidden until the alarm needs it.
    QVERIFY(f.get("snoozebtn")->isEnabled() && f.get("snoozebtn")->isHidden());
    QVERIFY(f.get("Command1")->isEnabled());
    QCOMPARE(f.panel().focusWidget(), f.get("Command1"));
    QCOMPARE(f.get<Label>("Label1")->foreColour(), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(f.get<Shape>("Shape1")->borderColour(), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(f.get("txtPath")->isVisible());
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QStringLiteral("Alarm.wav"));
    QCOMPARE(f.get<TextBox>("txtPath")->foreColour(), kRed);
    QCOMPARE(f.get<Label>("Label6")->text(), notice);
    QCOMPARE(f.panel().alarm().time().value_or(QTime()), QTime(5, 15));
    QCOMPARE(f.onClock<TextBox>("Alarmcover")->foreColour(), kCover);
    QCOMPARE(f.onClock<Shape>("Alarmcoverstart")->fillColour(), kCover);
    QCOMPARE(f.onClock<TextArea>("Alarmcoverstarttext")->backColour(), kCover);
    // The fixture records one hold with the armed time written as 05:15 AM, zero-padded with an
    // upper-case suffix.
    QCOMPARE(f.sleep.reasons, QStringList{QStringLiteral("Alarm set for 05:15 AM")});
    QCOMPARE(f.sleep.held, 1);
    // The keyboard is on Snooze: the space bar snoozes.
    QTest::keyClick(f.panel().focusWidget(), Qt::Key_Space);
    QCOMPARE(f.caption(), QStringLiteral("Snoozing"));
    // The snooze before the alarm leaves it armed: 5:15 rings.
    QVERIFY(f.ringsNextAt(QTime(5, 15)));
}

void TestAlarmTimeEntry::armingWithoutSoundCheck()
{
    AlarmFixture f(1024);
    // With Silence1 unchecked, arming still sets the ring time but gives player 3 no file and does
    // not start it.
    f.onClock<CheckBox>("Silence1")->setChecked(false);
    QVERIFY(f.arm(QStringLiteral("5:15 am")));
    QCOMPARE(f.player(3)->fileName(), QString());
    QVERIFY(!f.player(3)->isPlaying());
    QVERIFY(f.ringsNextAt(QTime(5, 15)));
}

void TestAlarmTimeEntry::noSoundChosen()
{
    AlarmFixture f(1024);
    // The flow is the same as a normal arming, but with no sound chosen.
    QVERIFY(f.chooseNoSound());
    f.typeTime(QStringLiteral("5:15 am"));
    f.setAlarm();
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, QStringLiteral("You must pick a Wav file first"));
    QCOMPARE(f.rig.dialogs.shown[0].title, QStringLiteral("Alarm Clock"));
    QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm is NOT Active"));
    QVERIFY(!f.panel().alarm().time());
    // No hold is taken when arming is refused.
    QCOMPARE(f.sleep.held, 0);
    QVERIFY(!f.ringsNextAt(QTime(5, 15)));
}

// "WAKE UP!" is still Set Alarm: it arms the same time for the next day while
// the sound goes on.
void TestAlarmTimeEntry::rearmFromWakeUp()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // Five seconds past the armed 7:00 the alarm is ringing.
    f.advanceTo(QTime(7, 0, 5));
    QVERIFY(f.ringing());
    // Set Alarm while ringing keeps the sound on: plays stays 1 and only one hold is taken.
    f.setAlarm();
    QVERIFY(f.ringing());
    QCOMPARE(f.voice(1)->plays, 1);
    QCOMPARE(f.sleep.held, 1);
    // Silenced overnight, it rings again at 7:00 the next day.
    f.player(1)->setMute(true);
    // Wall clock moved to 6:59:50 of the next day; 9 s later (6:59:59) plays is still 1, and 2 s
    // more (7:00:01) starts the second play.
    f.rig.time.setWallClock(f.at(QTime(6, 59, 50), 1));
    f.rig.time.advance(9000);
    QCOMPARE(f.voice(1)->plays, 1);
    f.rig.time.advance(2000);
    QCOMPARE(f.voice(1)->plays, 2);
    QVERIFY(f.ringing());
}

// Set Alarm pressed again within the alarm's own second gives the sound again
// and the check rings once more on its next tick; the live time goes on.
void TestAlarmTimeEntry::rearmInTheAlarmSecond()
{
    AlarmFixture f(1280);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // 500 ms into 7:00:00 the first play has started.
    f.rig.time.advanceTo(f.at(QTime(7, 0, 0)).addMSecs(500));
    QCOMPARE(f.voice(1)->plays, 1);
    // Set Alarm within that same second plays the sound again, making 2.
    f.setAlarm();
    QCOMPARE(f.voice(1)->plays, 2);
    // At 7:00:01.1 the next tick of the check rings a third time.
    f.advanceTo(QTime(7, 0, 1, 100));
    QCOMPARE(f.voice(1)->plays, 3);
    // The live time stood for that second, and goes on from the ring.
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 0)));
    f.advanceTo(QTime(7, 0, 3, 100));
    // At 7:00:03.1 the label has caught up to 7:00:03.
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 3)));
    // That ring was the alarm's: the next 7:00 starts no ring of its own.
    QVERIFY(!f.ringsNextAt(QTime(7, 0)));
}

// Without a chosen sound nothing is armed, so no check rings anew: the live
// time must not stand still.
void TestAlarmTimeEntry::rearmInTheAlarmSecondWithoutSound()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.rig.time.advanceTo(f.at(QTime(7, 0, 0)).addMSecs(500));
    // 500 ms into 7:00:00 the alarm is already ringing before the sound is removed.
    QVERIFY(f.ringing());
    // A click in the path box empties the chosen sound.
    f.click("txtPath");
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QString());
    // With the path emptied, Set Alarm shows the no-sound message and arms nothing.
    f.setAlarm();
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, QStringLiteral("You must pick a Wav file first"));
    f.advanceTo(QTime(7, 0, 1, 100));
    // The label keeps pace: 7:00:01 and then 7:00:05, with no second held still.
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 1)));
    f.advanceTo(QTime(7, 0, 5, 100));
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 5)));
}

TOCSINET_TEST_MAIN(TestAlarmTimeEntry)
#include "test_alarm_time_entry.moc"
