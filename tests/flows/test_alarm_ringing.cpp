/*
 * Qt Test cases drive an AlarmFixture through the moment an armed alarm rings and through what
 * follows it. They cover the ringing look, the digit flash, silencing by key, an empty sound path,
 * quiet outputs, minimised windows, STOP and reset, restart, restore, the sound check, the cover
 * and the sleep hold. Each case builds a fresh fixture for one layout width and usually arms it
 * for 7:00 am. It then moves simulated time with advanceTo or rig.time.advanceTo and checks
 * widgets found by name on the panel (get) or on the clock window (onClock). The helpers in the
 * anonymous namespace read LED colours, cover visibility and layout-dependent button names, so
 * data-driven rows can each compare against one expected value.
 */
#include "alarm_fixture.h"
#include "test_main.h"
#include "ui/text_formats.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// kRed is the lit digit and ringing button colour and kBlack the dark flash phase. kChosen and
// kFace are the button faces expected on the bright and medium brightness buttons after a ring.
// kCover is the background expected behind the cover's Start text.
const QColor kRed(0xFF, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kChosen(0x80, 0x80, 0x80);
const QColor kFace(0x40, 0x40, 0x40);
const QColor kCover(0x40, 0, 0);

// Looks up bar `bar` of LED digit `seg` on the clock window by the name Seg<seg>(<bar>) and
// returns its fill colour; digit(f, 1, 3) reads Seg1(3).
QColor digit(const AlarmFixture& f, int seg, int bar)
{
    return f.onClock<LedSegment>(QStringLiteral("Seg%1(%2)").arg(seg).arg(bar))->fillColour();
}

// Every bar and dot in one colour.
bool digitsAre(const AlarmFixture& f, const QColor& colour)
{
    // Digits 1 to 5 are checked on all seven bars, then the four Shape1 dots, and digit 6 only on
    // bars 1 and 2. The first mismatch returns false.
    for (int seg = 1; seg <= 5; ++seg) {
        for (int bar = 0; bar < 7; ++bar) {
            if (digit(f, seg, bar) != colour)
                return false;
        }
    }
    for (int dot = 0; dot < 4; ++dot) {
        if (f.onClock<LedSegment>(QStringLiteral("Shape1(%1)").arg(dot))->fillColour() != colour)
            return false;
    }
    return digit(f, 6, 1) == colour && digit(f, 6, 2) == colour;
}

// True only when all four cover widgets report isVisible; a single hidden part makes it false.
bool coverShown(const AlarmFixture& f)
{
    for (const char* name : {"Alarmcover", "Alarmcovershape", "Alarmcoverstart", "Alarmcoverstarttext"}) {
        if (!f.onClock(QString::fromLatin1(name))->isVisible())
            return false;
    }
    return true;
}

// Not the negation of coverShown: all four parts must be hidden, so a cover that is only partly
// shown fails both helpers.
bool coverHidden(const AlarmFixture& f)
{
    for (const char* name : {"Alarmcover", "Alarmcovershape", "Alarmcoverstart", "Alarmcoverstarttext"}) {
        if (!f.onClock(QString::fromLatin1(name))->isHidden())
            return false;
    }
    return true;
}

// Widths of 1280 and up use the 1280 button names, and narrower ones the 1024 names: 1600 gives
// Bright1280(0) and 800 gives Bright1024(0).
QString brightName(int layout)
{
    return layout >= 1280 ? QStringLiteral("Bright1280(0)") : QStringLiteral("Bright1024(0)");
}

QString mediumName(int layout)
{
    return layout >= 1280 ? QStringLiteral("Medium1280") : QStringLiteral("Medium1024");
}

} // namespace

// Each private slot is one Qt Test case, and a slot named X_data supplies the rows that X reads
// with QFETCH. Several cases reuse layoutRows for one row per layout.
class TestAlarmRinging : public QObject {
    Q_OBJECT
private slots:
    void ringStarts_data();
    void ringStarts();
    void flashPair();
    void keyOnAlarmPlayer_data() { layoutRows(); }
    void keyOnAlarmPlayer();
    void emptySoundRingsTheTone();
    void quietOutputTurnedUp_data();
    void quietOutputTurnedUp();
    void minimisedWindowsComeBack();
    void stopAndReset_data();
    void stopAndReset();
    void restartAlarm_data() { layoutRows(); }
    void restartAlarm();
    void restoreAlarm_data();
    void restoreAlarm();
    void soundCheckShowsThePanel_data() { layoutRows(); }
    void soundCheckShowsThePanel();
    void coverStates_data() { layoutRows(); }
    void coverStates();
    void sleepHeldWhileArmed();
};

// Widths 640 and 800 expect the happy face and Clock2 images hidden, with the "b" small trashcans
// and RecycleSmall. Widths 1024 and up expect them shown, with the "a" trashcans and RecycleBig.
void TestAlarmRinging::ringStarts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("faceAndClocks");
    QTest::addColumn<QString>("smallCans");
    QTest::addColumn<QString>("recycle");
    QTest::newRow("640") << 640 << false << "b" << "RecycleSmall";
    QTest::newRow("800") << 800 << false << "b" << "RecycleSmall";
    QTest::newRow("1024") << 1024 << true << "a" << "RecycleBig";
    QTest::newRow("1280") << 1280 << true << "a" << "RecycleBig";
    QTest::newRow("1400") << 1400 << true << "a" << "RecycleBig";
    QTest::newRow("1600") << 1600 << true << "a" << "RecycleBig";
}

void TestAlarmRinging::ringStarts()
{
    QFETCH(int, layout);
    QFETCH(bool, faceAndClocks);
    QFETCH(QString, smallCans);
    QFETCH(QString, recycle);
    AlarmFixture f(layout);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // What an earlier snooze left behind, for the ring to clear.
    for (const QString& name : {QStringLiteral("Sleepy4"), QStringLiteral("Trashcan3"), QStringLiteral("Trashcan3") + smallCans,
                                recycle, QStringLiteral("AutoSnoozeFrame"), QStringLiteral("AutoSnoozetime")})
        f.get(name)->show();
    // Picks the medium brightness before the ring, so the checks afterwards show that the ring
    // selects the bright button again.
    f.onClock<Button>(mediumName(layout))->click();
    // Clears the window state, so the full-screen state seen after the ring can only come from the
    // ring.
    f.window->setWindowState(Qt::WindowNoState);
    f.get("Command1")->clearFocus(); // the ring gives it back

    // At 10 ms before the alarm minute the caption is still Set Alarm and player 1 is silent. At
    // 50 ms past 7:00 the ring must already have begun.
    f.advanceTo(QTime(6, 59, 59, 990));
    QCOMPARE(f.caption(), QStringLiteral("Set Alarm"));
    QVERIFY(!f.player(1)->isPlaying());
    f.advanceTo(QTime(7, 0, 0, 50));

    QVERIFY(f.window->windowState() & Qt::WindowFullScreen);
    QVERIFY(f.panel().isVisible());
    QCOMPARE(f.panel().windowState(), Qt::WindowNoState);
    // After the ring the panel is shown in its normal state with keyboard focus on Command1.
    QCOMPARE(f.panel().focusWidget(), f.get("Command1"));
    QVERIFY(f.ringing());
    QVERIFY(f.player(1)->isVisible());
    QCOMPARE(f.player(1)->fileName(), QStringLiteral("Alarm.wav"));
    // Every layout repeats the sound until it is snoozed or stopped.
    QVERIFY(f.voice(1)->loop);
    QCOMPARE(f.face("Command2"), kRed);
    QVERIFY(f.get("Command2")->isVisible());
    // The leftovers shown before the ring, plus AutoSnoozeText, must all be hidden.
    // qPrintable(name) names whichever widget fails.
    for (const QString& name : {QStringLiteral("Sleepy4"), QStringLiteral("Trashcan3"), QStringLiteral("Trashcan3") + smallCans,
                                recycle, QStringLiteral("AutoSnoozeFrame"), QStringLiteral("AutoSnoozetime"),
                                QStringLiteral("AutoSnoozeText")})
        QVERIFY2(f.get(name)->isHidden(), qPrintable(name));
    QCOMPARE(f.get<TextBox>("Snoozebar")->text(), QStringLiteral("Spacebar is also a Snoozebar"));
    QVERIFY(f.get("Snoozebar")->isVisible());
    QVERIFY(coverHidden(f));
    QCOMPARE(f.get("Happyface")->isVisible(), faceAndClocks);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.get(QStringLiteral("Clock2(%1)").arg(i))->isVisible(), faceAndClocks);
    QCOMPARE(f.onClock<Button>(brightName(layout))->faceColour(), kChosen);
    QCOMPARE(f.onClock<Button>(mediumName(layout))->faceColour(), kFace);
    // The ring blinks and the digits flash; nothing sleeps.
    QCOMPARE(f.blinking(kWakeBlink + snoozeAnimation(layout).mid(1)), kWakeBlink);
    QVERIFY(f.flashing());
    // The live time goes on.
    f.advanceTo(QTime(7, 0, 4, 50));
    // Four seconds into the ring, lblTime shows 7:00:04 in the longTimeText form.
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 4)));
    // Without the automatic snooze it rings on past its ten seconds.
    f.advanceTo(QTime(7, 0, 30));
    QVERIFY(f.ringing());
    // The ring was the alarm's: the next 7:00 starts no ring of its own.
    QVERIFY(!f.ringsNextAt(QTime(7, 0)));
}

// 200 ms dark, 200 ms red, whatever the brightness.
void TestAlarmRinging::flashPair()
{
    AlarmFixture f(1024);
    // Dim1024 is clicked before arming, so the red checked at 500 ms is seen under the dim
    // setting.
    f.onClock<Button>("Dim1024")->click();
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // The phases are timed from 8 ms past 7:00. The checks fall mid-phase: not all black at 100
    // ms, black at 300, red at 500 and black again at 700.
    const QDateTime ring = f.at(QTime(7, 0, 0)).addMSecs(8);
    f.rig.time.advanceTo(ring.addMSecs(100));
    QVERIFY(!digitsAre(f, kBlack));
    f.rig.time.advanceTo(ring.addMSecs(300));
    QVERIFY(digitsAre(f, kBlack));
    f.rig.time.advanceTo(ring.addMSecs(500));
    QVERIFY(digitsAre(f, kRed));
    f.rig.time.advanceTo(ring.addMSecs(700));
    QVERIFY(digitsAre(f, kBlack));
    // The AM/PM marker is not touched.
    QCOMPARE(f.onClock<TimeLabel>("Label1")->foreColour(), QColor(0x80, 0, 0));
}

// A key on the alarm player silences it in every layout; the ringing look
// stays and the alarm rings again after the snooze minutes.
void TestAlarmRinging::keyOnAlarmPlayer()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(7, 0, 10));
    // Key A on player 1 mutes it while it keeps playing; caption, blink and flash stay as for a
    // ring.
    QTest::keyClick(f.player(1), Qt::Key_A);
    QVERIFY(f.player(1)->mute());
    QVERIFY(f.player(1)->isPlaying());
    QCOMPARE(f.caption(), QStringLiteral("WAKE UP!"));
    QCOMPARE(f.blinking(kWakeBlink), kWakeBlink);
    QVERIFY(f.flashing());
    // The key came at 7:00:10, so nine minutes on is 7:09:10. The player is still muted at 7:09:09
    // and ringing again at 7:09:11, which shows the key started the snooze count.
    f.advanceTo(QTime(7, 9, 9));
    QVERIFY(f.player(1)->mute());
    f.advanceTo(QTime(7, 9, 11));
    QVERIFY(f.ringing());
}

// The chosen sound emptied after arming: the alarm player's own tone rings.
void TestAlarmRinging::emptySoundRingsTheTone()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // Clearing txtPath after arming leaves player 1 with an empty file name. It must fall back to
    // its own tone, playing, unmuted and still looping.
    f.get<TextBox>("txtPath")->clear();
    f.advanceTo(QTime(7, 0, 1));
    QCOMPARE(f.player(1)->fileName(), QString());
    QVERIFY(f.player(1)->isPlayingFallback());
    QVERIFY(f.voice(1)->fallback && f.voice(1)->playing && !f.voice(1)->muted);
    QVERIFY(f.voice(1)->loop);
}

void TestAlarmRinging::quietOutputTurnedUp_data()
{
    QTest::addColumn<bool>("quiet");
    QTest::newRow("muted at bedtime") << true;
    QTest::newRow("loud enough") << false;
}

// Arming reads the alarm's sound ahead and looks at the output: a muted or
// quiet one is told of in the hint box and to screen readers, with no box
// to answer. The ring turns the outputs up; STOP puts them back.
void TestAlarmRinging::quietOutputTurnedUp()
{
    QFETCH(bool, quiet);
    AlarmFixture f(1024);
    // The quiet flag makes the recording audio report a quiet output when arming looks at it.
    f.rig.audio.quietAtArming = quiet;
    // The dialog count is taken before arming, so equality afterwards proves arming opened no box
    // in either row.
    const qsizetype boxes = f.rig.dialogs.shown.size();
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    QCOMPARE(f.rig.dialogs.shown.size(), boxes);
    QCOMPARE(f.rig.audio.armings, 1);
    // Arming prepares voice 1 with the resolved txtPath, and the ring later plays exactly that
    // prepared path.
    QCOMPARE(f.voice(1)->prepared, f.rig.files.resolve(f.get<TextBox>("txtPath")->text()));
    const QString told = QStringLiteral("Sound is low: the alarm will turn it up");
    auto* hint = f.get<TextBox>("Snoozebar");
    // Each check is compared against quiet. The loud row therefore expects the hint hidden, other
    // text, and an accessible name that does not start with the warning.
    QCOMPARE(hint->isVisible(), quiet);
    QCOMPARE(hint->text() == told, quiet);
    QCOMPARE(f.panel().accessibleName().startsWith(told), quiet);
    // The outputs stay as they are until the ring turns them up.
    QVERIFY(!f.rig.audio.raised);

    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(f.ringing());
    QVERIFY(f.rig.audio.raised);
    QCOMPARE(f.voice(1)->path, f.voice(1)->prepared);
    QCOMPARE(hint->text(), QStringLiteral("Spacebar is also a Snoozebar"));
    // Snooze keeps the raised outputs; only stop puts them back.
    f.pressSnooze();
    QVERIFY(f.rig.audio.raised);
    f.stop();
    QVERIFY(!f.rig.audio.raised);
}

void TestAlarmRinging::minimisedWindowsComeBack()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // Minimize minimises both the clock window and the panel. The ring must restore the window to
    // exactly full screen and the panel to its normal state.
    f.onClock<Button>("Minimize")->click();
    QVERIFY(f.window->windowState() & Qt::WindowMinimized);
    QVERIFY(f.panel().windowState() & Qt::WindowMinimized);
    f.advanceTo(QTime(7, 0, 1));
    QCOMPARE(f.window->windowState(), Qt::WindowFullScreen);
    QCOMPARE(f.panel().windowState(), Qt::WindowNoState);
}

void TestAlarmRinging::stopAndReset_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("rung");
    QTest::addColumn<double>("startPoints");
    // Start-text point sizes, indexed in step with kAllLayouts: the first layout expects 22, the
    // next two 28 and the last three 36.
    const QList<double> points = {22, 28, 28, 36, 36, 36};
    for (int i = 0; i < kAllLayouts.size(); ++i) {
        // Every layout yields a ringing row and an armed row, named for example "1024 ringing".
        for (bool rung : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kAllLayouts[i]).arg(rung ? "ringing" : "armed")))
                << kAllLayouts[i] << rung << points[i];
    }
}

void TestAlarmRinging::stopAndReset()
{
    QFETCH(int, layout);
    QFETCH(bool, rung);
    QFETCH(double, startPoints);
    AlarmFixture f(layout);
    // Disables Silence1 and Setalarm, opens the armed reminder on the cover and darkens Label1, so
    // the checks after stop show each of these put back.
    f.onClock<CheckBox>("Silence1")->setEnabled(false);
    f.onClock<Button>("Setalarm")->setEnabled(false);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.onClock<Button>("Alarmcoverbtn")->click(); // the armed reminder
    f.onClock<TimeLabel>("Label1")->setForeColour(Qt::darkRed);
    // A ringing row stops at 300 ms past 7:00; an armed row stops 30 s before it.
    f.advanceTo(rung ? QTime(7, 0, 0, 300) : QTime(6, 59, 30));
    QCOMPARE(f.ringing(), rung);
    // QPointer goes null when its object is deleted, so old.isNull() after stop proves the panel
    // was destroyed, not merely hidden.
    QPointer<AlarmPanel> old = &f.panel();

    f.stop();

    QVERIFY(old.isNull());
    // Every voice the recording audio ever created must have stopped.
    for (RecordingAudio::Voice* voice : f.rig.audio.voices)
        QVERIFY(!voice->playing);
    QCOMPARE(f.sleep.held, 0);
    QVERIFY(digitsAre(f, kRed));
    QVERIFY(f.onClock("Setalarm")->isEnabled());
    QVERIFY(f.onClock("Silence1")->isEnabled());
    QVERIFY(coverShown(f));
    auto* start = f.onClock<TextArea>("Alarmcoverstarttext");
    QCOMPARE(start->text(), QStringLiteral("Start"));
    // The Start font is compared by pixel size after conversion through the window's twips, using
    // this row's point size.
    QCOMPARE(start->layoutFont().pixelSize(), makeFont(serif(startPoints, true), f.window->twips()).pixelSize());
    QCOMPARE(start->backColour(), kCover);
    QCOMPARE(f.onClock<Button>(brightName(layout))->faceColour(), kChosen);
    QCOMPARE(f.onClock<TimeLabel>("Label1")->foreColour(), kRed);
    // A fresh panel waits hidden, in Not set.
    AlarmPanel* fresh = static_cast<AlarmPanel*>(f.window->loadedPanel());
    QVERIFY(fresh && fresh != old);
    QVERIFY(fresh->isHidden());
    QVERIFY(f.get("Happyface")->isHidden());
    QVERIFY(!fresh->alarm().time());
    // The digits stop flashing, red.
    QVERIFY(f.digitsHoldStill());
    QVERIFY(digitsAre(f, kRed));
    // The alarm never rings again.
    f.advanceTo(QTime(7, 5));
    QVERIFY(!fresh->player(1)->isPlaying());
    QCOMPARE(f.caption(), QStringLiteral("Set Alarm"));
    QVERIFY(!f.ringsNextAt(QTime(7, 0)));
    QCOMPARE(f.caption(), QStringLiteral("Set Alarm"));
    // "Start" on the cover shows the fresh panel asking for a sound.
    QTest::mouseClick(start->viewport(), Qt::LeftButton);
    QVERIFY(fresh->isVisible());
    QVERIFY(coverHidden(f));
}

void TestAlarmRinging::restartAlarm()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(QTime(7, 0, 1));
    QPointer<AlarmPanel> old = &f.panel();
    // Clicking Setalarm during the ring deletes the ringing panel and shows a new one whose Label2
    // holds the layout's start text.
    QTest::mouseClick(f.onClock("Setalarm"), Qt::LeftButton);
    QVERIFY(old.isNull());
    QVERIFY(f.panel().isVisible());
    QCOMPARE(f.get<Label>("Label2")->text(), QString::fromLatin1(alarmLayout(layout)->label2Start));
    QVERIFY(!f.onClock("Silence1")->isEnabled());
    // Setalarm stays enabled only at width 1600. Silence1 is disabled and sleep is no longer held.
    QCOMPARE(f.onClock("Setalarm")->isEnabled(), layout == 1600);
    QCOMPARE(f.sleep.held, 0);
    // The flashing is left alone.
    QVERIFY(f.flashing());
}

void TestAlarmRinging::restoreAlarm_data()
{
    // Only the 1024 and 1600 layouts are run.
    layoutRows({1024, 1600});
}

void TestAlarmRinging::restoreAlarm()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    // ShowAlarm brings a minimised panel back to its normal state. After stop, the same click
    // leaves the hidden panel hidden.
    f.panel().setWindowState(Qt::WindowMinimized);
    QTest::mouseClick(f.onClock("ShowAlarm"), Qt::LeftButton);
    QCOMPARE(f.panel().windowState(), Qt::WindowNoState);
    QVERIFY(f.panel().isVisible());
    // A hidden panel stays hidden.
    f.stop();
    QTest::mouseClick(f.onClock("ShowAlarm"), Qt::LeftButton);
    QVERIFY(f.panel().isHidden());
}

void TestAlarmRinging::soundCheckShowsThePanel()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    // Stop hides the panel first, so its visibility after the click can only come from Silence1.
    // The click at the box centre leaves it unchecked.
    f.stop();
    QVERIFY(f.panel().isHidden());
    auto* check = f.onClock<CheckBox>("Silence1");
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    QVERIFY(!check->isChecked());
    QVERIFY(f.panel().isVisible());
}

void TestAlarmRinging::coverStates()
{
    QFETCH(int, layout);
    // The clock layout supplies the reminder text and point size that the cover shows once the
    // alarm is armed.
    const ClockLayout* l = clockLayout(layout);
    AlarmFixture f(layout);
    auto* start = f.onClock<TextArea>("Alarmcoverstarttext");
    // Saves the Start text as first shown, so the unarmed case can expect it back unchanged.
    const QString startText = start->text();
    QVERIFY(coverShown(f));
    // The large name does nothing.
    f.panel().hide();
    QTest::mouseClick(f.onClock("Alarmcover"), Qt::LeftButton);
    QVERIFY(coverShown(f));
    QVERIFY(f.panel().isHidden());
    // Start: the cover goes and the panel shows.
    QTest::mouseClick(start->viewport(), Qt::LeftButton);
    QVERIFY(coverHidden(f));
    QVERIFY(f.panel().isVisible());
    // Not armed: the cover comes back with its Start text.
    QTest::mouseClick(f.onClock("Alarmcoverbtn"), Qt::LeftButton);
    QVERIFY(coverShown(f));
    QCOMPARE(start->text(), startText);
    // Armed: the reminder.
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    QTest::mouseClick(f.onClock("Alarmcoverbtn"), Qt::LeftButton);
    QCOMPARE(start->text(), QString::fromLatin1(l->coverReminderText));
    QCOMPARE(start->layoutFont().pixelSize(), makeFont(serif(l->coverReminderPoints, true), f.window->twips()).pixelSize());
    QTest::mouseClick(start->viewport(), Qt::LeftButton);
    QVERIFY(coverHidden(f));
    QTest::mouseClick(f.onClock("Alarmcoverbtn"), Qt::LeftButton);
    QVERIFY(coverShown(f));
    // The ring hides it, the reminder stays until the stop.
    f.advanceTo(QTime(7, 0, 1));
    QVERIFY(coverHidden(f));
    QCOMPARE(start->text(), QString::fromLatin1(l->coverReminderText));
    f.stop();
    QVERIFY(coverShown(f));
    QCOMPARE(start->text(), QStringLiteral("Start"));
}

// Armed or ringing, the computer stays awake; every way out lets it sleep.
void TestAlarmRinging::sleepHeldWhileArmed()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    // Arming takes one hold on sleep. Snooze keeps it and stop releases it.
    QCOMPARE(f.sleep.held, 1);
    f.advanceTo(QTime(7, 0, 20));
    f.pressSnooze();
    QCOMPARE(f.sleep.held, 1);
    f.stop();
    QCOMPARE(f.sleep.held, 0);

    // "Cancel" / "Change Wav File" stops the check.
    f.panel().show();
    QVERIFY(f.arm(QStringLiteral("8:00 am")));
    QCOMPARE(f.sleep.held, 1);
    auto* cancel = f.get<Button>("Command3");
    // Command3 is enabled and shown by hand before the click. The click then releases the hold and
    // leaves no 8:00 ring.
    cancel->setEnabled(true);
    cancel->show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(f.sleep.held, 0);
    QVERIFY(!f.ringsNextAt(QTime(8, 0)));

    // Closing the clock window closes the panel (armed anew after STOP /
    // RESET ALARM, as a user does).
    f.stop();
    QVERIFY(f.arm(QStringLiteral("8:00 am")));
    QCOMPARE(f.sleep.held, 1);
    // Closing the clock window also releases the hold taken by the third arm.
    f.window->close();
    QCOMPARE(f.sleep.held, 0);
    // Each arm records one reason in order: 7:00 first, then 8:00 twice.
    QCOMPARE(f.sleep.reasons, QStringList({"Alarm set for 07:00 AM", "Alarm set for 08:00 AM", "Alarm set for 08:00 AM"}));
}

TOCSINET_TEST_MAIN(TestAlarmRinging)
#include "test_alarm_ringing.moc"
