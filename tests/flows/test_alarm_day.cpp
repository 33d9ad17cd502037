// A whole alarm morning, from the welcome window to the stop, by clicks and
// keys on the real windows, in virtual time.

#include "alarm/alarm_panel.h"
#include "alarm_fixture.h"
#include "app/program.h"
#include "startup/welcome_window.h"
#include "test_main.h"

#include <QDir>
#include <QTemporaryDir>

using namespace tocsinet;
using namespace tocsinet::test;

// A single slot walks the whole morning, so each step depends on the state the one before it left:
// the panel shown by the cover, the sound picked, the alarm armed, then rings and snoozes in
// order. Moving a step breaks every later check.
class TestAlarmDay : public QObject {
    Q_OBJECT
private slots:
    void fromWelcomeToStop();
};

void TestAlarmDay::fromWelcomeToStop()
{
    // The default sounds are looked up in the working folder.
    QTemporaryDir dir;
    // Restored at the end, because changing the working folder affects the whole process and not
    // only this test.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // An empty file is enough here: the checks below only look at the path and name the panel
    // takes, never at the sound's content.
    QFile sound(dir.filePath(QStringLiteral("Alarm.wav")));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.close();

    Rig rig(QDateTime(QDate(2011, 1, 3), QTime(6, 58)));
    // The fake inhibitor counts holds: one while the alarm is armed, none after the stop.
    FakeSleepInhibitor sleep;
    rig.platform.sleep = &sleep;
    // A 1024×768 screen matches the 1024 layout that is asked of the clock window below.
    rig.probe.screen = QSize(1024, 768);
    rig.probe.power = {1, 100};
    Program program(rig.platform);
    QPointer<WelcomeWindow> welcome = program.start();
    QTest::mouseClick(find<QWidget>(welcome, "Command1"), Qt::LeftButton);
    QPointer<ClockWindow> clock = program.clockWindow(1024);
    QVERIFY(clock && clock->isVisible());
    // The lambdas read clock->panel() again on every call, because the stop destroys the ringing
    // panel; each call sees whatever panel the clock holds at that moment.
    const auto panel = [&] { return static_cast<AlarmPanel*>(&clock->panel()); };
    const auto get = [&](const char* name) { return find<QWidget>(panel(), QString::fromLatin1(name)); };
    const auto click = [&](const char* name) { QTest::mouseClick(get(name), Qt::LeftButton); };
    const auto caption = [&] { return find<Button>(panel(), "Command2")->text(); };
    // Heard means player 1 is playing and is not muted; a player that is playing but muted does
    // not count.
    const auto heard = [&] { return panel()->player(1)->isPlaying() && !panel()->player(1)->mute(); };
    const auto at = [&](QTime t) { rig.time.advanceTo(QDateTime(QDate(2011, 1, 3), t)); };

    // The cover's Start brings the panel forward.
    QTest::mouseClick(find<TextArea>(clock, "Alarmcoverstarttext")->viewport(), Qt::LeftButton);
    QVERIFY(panel()->isVisible());
    QVERIFY(find<QWidget>(clock, "Alarmcover")->isHidden());

    // A default sound.
    rig.dialogs.answers.enqueue(DialogAnswer::Yes);
    click("cmdChange");
    QVERIFY(get("OptionAlarm")->isVisible());
    click("OptionAlarm");
    QCOMPARE(find<TextBox>(panel(), "txtPath")->text(), QStringLiteral("Alarm.wav"));
    QCOMPARE(find<Label>(panel(), "Label3")->text(), QStringLiteral("Wav File is SET"));

    // The time, with the automatic snooze.
    QTest::mouseClick(find<TextArea>(panel(), "Text2")->viewport(), Qt::LeftButton);
    // Clicked 5 pixels in from the left at mid-height, where the box sits, rather than at the
    // widget's centre; the focus must stay in the time box afterwards so the typing lands there.
    QTest::mouseClick(get("Snoozecheck"), Qt::LeftButton, {}, QPoint(5, get("Snoozecheck")->height() / 2));
    QCOMPARE(panel()->focusWidget(), get("Text2"));
    QTest::keyClicks(panel()->focusWidget(), QStringLiteral("7:00 am"));
    click("Command2");
    QCOMPARE(find<Label>(panel(), "Label2")->text(), QStringLiteral("Alarm Is Activated"));
    QCOMPARE(panel()->player(3)->fileName(), QStringLiteral("wavfileset2.wav"));
    QCOMPARE(sleep.held, 1);

    // The ring.
    at(QTime(6, 59, 59, 900));
    QVERIFY(!heard());
    at(QTime(7, 0, 0, 100));
    QCOMPARE(caption(), QStringLiteral("WAKE UP!"));
    QVERIFY(heard());
    QCOMPARE(panel()->player(1)->fileName(), QStringLiteral("Alarm.wav"));
    // The digits flash.
    QVERIFY(blinks(rig.time, [&] { return find<LedSegment>(clock, "Seg1(0)")->fillColour(); }));
    QVERIFY(clock->windowState() & Qt::WindowFullScreen);

    // The space bar snoozes.
    at(QTime(7, 0, 4));
    QTest::keyClick(panel()->focusWidget(), Qt::Key_Space);
    QCOMPARE(caption(), QStringLiteral("Snoozing"));
    QVERIFY(!heard());
    // Ringing again nine minutes after the snooze.
    at(QTime(7, 9, 3, 900));
    QVERIFY(!heard());
    at(QTime(7, 9, 4, 100));
    QCOMPARE(caption(), QStringLiteral("WAKE UP!"));
    QVERIFY(heard());
    // Nobody there: the automatic snooze, ten seconds into the ring.
    at(QTime(7, 9, 14, 100));
    QCOMPARE(caption(), QStringLiteral("Snoozing"));
    QVERIFY(!heard());
    at(QTime(7, 18, 4, 100));
    QVERIFY(heard());

    // Stop.
    at(QTime(7, 18, 6));
    // A QPointer goes null when its object is deleted, so it shows that the stop destroyed the
    // ringing panel.
    QPointer<AlarmPanel> rung = panel();
    QTest::mouseClick(find<QWidget>(clock, "StopAlarm"), Qt::LeftButton);
    QVERIFY(rung.isNull());
    QVERIFY(clock->loadedPanel() && clock->loadedPanel()->isHidden());
    for (RecordingAudio::Voice* voice : rig.audio.voices)
        QVERIFY(!voice->playing);
    QCOMPARE(sleep.held, 0);
    QVERIFY(find<QWidget>(clock, "Alarmcover")->isVisible());
    // Twenty minutes past the stop, nothing plays, so a stopped alarm stays silent.
    at(QTime(7, 40));
    QVERIFY(!panel()->player(1)->isPlaying());

    QDir::setCurrent(previous);
}

TOCSINET_TEST_MAIN(TestAlarmDay)
#include "test_alarm_day.moc"
