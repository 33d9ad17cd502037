#pragma once

// A clock window with its alarm panel on virtual time, what the user sees
// and hears of them, and the steps a user takes to arm, snooze and stop the
// alarm.

#include "alarm/alarm_panel.h"
#include "alarm/default_sounds.h"
#include "alarm/layouts.h"
#include "alarm/sound_picker.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "clock/led_face.h"
#include "controls.h"
#include "fake_night_services.h"
#include "layout_rows.h"
#include "looks.h"
#include "media/media_player.h"
#include "test_rig.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace tocsinet::test {

// What the panel's blinkers move, each group as the user sees it blink:
// "Pick Wav File Path" in two greens with a hand at it by turns;
const QStringList kPickBlink = {"cmdChange", "Righthand", "Righthand2"};
// the file list in two greens, a hand beside it by turns;
const QStringList kListBlink = {"FileList", "Righthand3", "Righthand4"};
// the alarm-time box black and dark grey, a hand at it by turns;
const QStringList kTimeBlink = {"Text2", "Lefthand1", "Lefthand2"};
// two hands under the snooze minutes, by turns;
const QStringList kMinutesHands = {"handdown1", "handdown2"};
// "WAKE UP!" in two reds, the awake faces and the small clocks by turns;
const QStringList kWakeBlink = {"Command2", "Happyface", "HappyFace2", "Clock2(0)", "Clock2(1)", "Clock2(2)"};
// and the sleeping animation: four phases of an icon, a face and two trash
// cans (the small ones' names end in the layout's suffix), "Snoozing" in
// two cyans.
const QStringList kSleepIcons = {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3"};
inline QStringList snoozeAnimation(int layout)
{
    const QString suffix = QString::fromLatin1(alarmLayout(layout)->smallTrashcanSuffix);
    QStringList names = QStringList{"Command2"} + kSleepIcons + QStringList{"Sleepy0", "Sleepy2", "Sleepy4", "Sleepy6"};
    for (int can = 1; can <= 4; ++can)
        names << QStringLiteral("Trashcan%1").arg(can) << QStringLiteral("Trashcan%1%2").arg(can).arg(suffix);
    return names;
}

// The Big Ben option, spelled per layout.
inline QString bigBenOption(int layout)
{
    return QString::fromLatin1(alarmLayout(layout)->bigBenOptionName);
}

// The program on its fakes, started, with the clock window of one layout
// opened on its design screen (as its layout label opens it), and its panel.
struct PanelFixture {
    Rig rig;
    Program program{rig.platform};
    QPointer<ClockWindow> window;

    explicit PanelFixture(int layout, const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(7, 0, 0)))
        : rig(start)
    {
        rig.probe.screen = clockLayout(layout)->designScreen;
        rig.probe.power = {1, 85};
        program.start();
        window = program.openClock(layout);
    }
    PanelFixture(const PanelFixture&) = delete;
    PanelFixture& operator=(const PanelFixture&) = delete;

    AlarmPanel& panel() const { return static_cast<AlarmPanel&>(window->panel()); }

    template <class T = QWidget>
    T* get(const QString& name) const
    {
        return find<T>(&panel(), name);
    }
    template <class T = QWidget>
    T* onClock(const QString& name) const
    {
        return find<T>(window.data(), name);
    }
    void click(const QString& name) const { QTest::mouseClick(get(name), Qt::LeftButton); }
    // The user clicks "Pick Wav File Path" and answers the question.
    void pick(DialogAnswer answer)
    {
        rig.dialogs.answers.enqueue(answer);
        click("cmdChange");
    }

    QDateTime at(const QTime& time, int days = 0) const
    {
        return QDateTime(rig.time.now().date().addDays(days), time);
    }
    void advanceTo(const QTime& time) { rig.time.advanceTo(at(time)); }

    // What the user sees and hears.
    MediaPlayer* player(int n) const { return panel().player(n); }
    // The voice of the panel's player n (the panel's four are the newest).
    RecordingAudio::Voice* voice(int n) const
    {
        return rig.audio.voices.at(rig.audio.voices.size() - 4 + n - 1);
    }
    QString caption() const { return get<Button>("Command2")->text(); }
    QColor face(const QString& name) const { return get<Button>(name)->faceColour(); }
    // Ringing and heard.
    bool heard() const { return player(1)->isPlaying() && !player(1)->mute(); }
    bool ringing() const { return caption() == QLatin1String("WAKE UP!") && heard(); }
    bool snoozing() const { return caption() == QLatin1String("Snoozing") && player(1)->mute(); }
    // Those of the panel's controls that show, in the order named.
    QStringList shownOf(const QStringList& names) const
    {
        QStringList shown;
        for (const QString& name : names) {
            if (get(name)->isVisibleTo(&panel()))
                shown << name;
        }
        return shown;
    }
    // The names of all the panel's controls, in alphabetical order.
    QStringList controlNames() const
    {
        QStringList names;
        for (const QWidget* widget : panel().findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                names << name;
        }
        names.sort();
        return names;
    }
    // The colour of the clock's digits (a flash darkens and lights them all).
    QColor digitColour() const { return onClock<LedSegment>("Seg1(0)")->fillColour(); }

    // Those of the panel's controls that blink while a little virtual time
    // goes by, and those whose look changes at all.
    QStringList blinking(const QStringList& names) { return changingAtLeast(names, kBlinkChanges); }
    QStringList changing(const QStringList& names) { return changingAtLeast(names, 1); }
    // The clock's digits flash, or they hold their colour.
    bool flashing() { return blinks(rig.time, [this] { return digitColour(); }); }
    bool digitsHoldStill() { return holdsStill(rig.time, [this] { return digitColour(); }); }

    // Whether the alarm rings when `time` next comes round: the wall clock is
    // set to two seconds before it (as a night suspended or a clock set by
    // hand moves it, without the hours of ticks between) and three seconds
    // go by. A ring gives the alarm player its sound anew, and it is heard.
    bool ringsNextAt(const QTime& time)
    {
        QDateTime when = at(time);
        if (when <= rig.time.now().addSecs(2))
            when = when.addDays(1);
        const int plays = voice(1)->plays;
        rig.time.setWallClock(when.addSecs(-2));
        rig.time.advance(3000);
        return voice(1)->plays > plays && ringing();
    }

private:
    QStringList changingAtLeast(const QStringList& names, int changes)
    {
        QList<const QObject*> controls;
        for (const QString& name : names)
            controls << get(name);
        const QList<int> counted = lookChanges(rig.time, controls);
        QStringList found;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (counted[i] >= changes)
                found << names[i];
        }
        return found;
    }
};

// A clock window with its panel that holds the computer awake through a
// fake, from a minute before seven, with the default sounds in the program's
// sounds folder (empty files: the panel only opens them); the steps to a
// ring, each as the user takes it.
struct AlarmFixture : PanelFixture {
    FakeSleepInhibitor sleep;
    QTemporaryDir sounds;

    explicit AlarmFixture(int layout, const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(6, 59, 0)))
        : PanelFixture(layout, start)
    {
        rig.platform.sleep = &sleep;
        for (const DefaultSound& row : kDefaultSounds) {
            QFile file(sounds.filePath(QString::fromLatin1(row.file)));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", row.file);
        }
        rig.files = Files({sounds.path()});
    }
    // The panel's holds go back to `sleep`, so the windows go first.
    ~AlarmFixture() { delete window; }

    // "Pick Wav File Path", Yes to the default sounds, and a click on the
    // round button of the sound's option: the sound in the path box and the
    // boxes ready for the time. The question, asked once and answered, is
    // the fixture's own step: the record of boxes shown is left as it was.
    // False where the sound is not a default one, the question was not
    // asked or the panel did not take the sound.
    [[nodiscard]] bool chooseSound(const QString& sound = QStringLiteral("Alarm.wav"))
    {
        const auto row = std::find_if(kDefaultSounds.begin(), kDefaultSounds.end(), [&](const DefaultSound& s) {
            return QLatin1String(s.file) == sound;
        });
        if (row == kDefaultSounds.end())
            return false;
        const qsizetype boxes = rig.dialogs.shown.size();
        pick(DialogAnswer::Yes);
        if (rig.dialogs.shown.size() != boxes + 1 || rig.dialogs.shown.last().text != defaultSoundsQuestion())
            return false;
        rig.dialogs.shown.removeLast();
        QWidget* option = get(defaultSoundOption(panel().layout(), int(row - kDefaultSounds.begin())));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        return get<TextBox>("txtPath")->text() == sound && get("Text2")->isEnabled();
    }
    // A sound chosen, then the path box clicked, which empties it: the boxes
    // are ready for the time, with no sound.
    [[nodiscard]] bool chooseNoSound()
    {
        if (!chooseSound())
            return false;
        click("txtPath");
        return get<TextBox>("txtPath")->text().isEmpty();
    }
    void clickTimeBox() { QTest::mouseClick(get<TextArea>("Text2")->viewport(), Qt::LeftButton); }
    void typeTime(const QString& text)
    {
        clickTimeBox();
        QTest::keyClicks(get<TextArea>("Text2"), text);
    }
    void setAlarm() { QTest::mouseClick(get("Command2"), Qt::LeftButton); }
    // A default sound chosen, `text` typed as the alarm time, Set Alarm;
    // false where the panel did not take the sound.
    [[nodiscard]] bool arm(const QString& text = QStringLiteral("7:00 am"))
    {
        if (!chooseSound())
            return false;
        typeTime(text);
        setAlarm();
        return true;
    }
    void pressSnooze() { QTest::mouseClick(get("Command1"), Qt::LeftButton); }
    void stop() { QTest::mouseClick(onClock("StopAlarm"), Qt::LeftButton); }
};

// A user arming a panel by hand in the tests on real services: `sound` put
// in the path box as a chosen one, `time` typed into the alarm-time box,
// then Set Alarm.
inline void armByHand(Form& panel, const QString& sound, const QString& time)
{
    find<TextBox>(&panel, "txtPath")->setText(sound);
    auto* text2 = find<TextArea>(&panel, "Text2");
    text2->setEnabled(true);
    QTest::mouseClick(text2->viewport(), Qt::LeftButton);
    QTest::keyClicks(text2, time);
    QTest::mouseClick(find<QWidget>(&panel, "Command2"), Qt::LeftButton);
}

// Runs the test in a fresh temporary working directory.
struct WorkDir {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    WorkDir() { QDir::setCurrent(dir.path()); }
    ~WorkDir() { QDir::setCurrent(previous); }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // An empty file: the sound test only opens it.
    void touch(const QString& name) const
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(name));
    }
};

} // namespace tocsinet::test
