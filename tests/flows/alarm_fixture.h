#pragma once

// A clock window with its alarm panel on virtual time, and the steps a user
// takes to arm, snooze and stop the alarm.

#include "alarm/alarm_panel.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/sleep_inhibitor.h"
#include "platform/timer.h"
#include "panel_fixture.h"

#include <QPointer>
#include <QtTest>

namespace tocsinet::test {

inline const QList<int> kAlarmLayouts = {640, 800, 1024, 1280, 1400, 1600};

// Records the holds taken and how many are still held.
class FakeSleepInhibitor final : public SleepInhibitor {
public:
    QStringList reasons;
    int held = 0;
    int lidHeld = 0;

    std::unique_ptr<SleepHold> holdAwake(const QString& why) override
    {
        reasons << why;
        return std::make_unique<Hold>(held);
    }
    std::unique_ptr<SleepHold> holdLidOpen(const QString&) override { return std::make_unique<Hold>(lidHeld); }

private:
    struct Hold final : SleepHold {
        explicit Hold(int& count) : count(count) { ++count; }
        ~Hold() override { --count; }
        int& count;
    };
};

struct AlarmFixture : PanelFixture {
    FakeSleepInhibitor sleep;

    explicit AlarmFixture(int layout, const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(6, 59, 0)))
        : PanelFixture(layout, start)
    {
        rig.platform.sleep = &sleep;
    }
    // The panel's holds go back to `sleep`, so the windows go first.
    ~AlarmFixture() { delete window; }

    template <class T = QWidget>
    T* onClock(const QString& name) const
    {
        auto* found = window->control<T>(name);
        if (!found)
            qFatal("no clock control %s", qPrintable(name));
        return found;
    }
    Timer* timer(const QString& name) const { return get<Timer>(name); }
    MediaPlayer* player(int n) const { return panel().player(n); }
    // The voice of the panel's player n (the panel's four are the newest).
    RecordingAudio::Voice* voice(int n) const
    {
        return rig.audio.voices.at(rig.audio.voices.size() - 4 + n - 1);
    }
    QString caption() const { return get<Button>("Command2")->text(); }
    QColor face(const QString& name) const { return get<Button>(name)->faceColour(); }

    QDateTime at(const QTime& time, int days = 0) const
    {
        return QDateTime(rig.time.now().date().addDays(days), time);
    }
    void advanceTo(const QTime& time) { rig.time.advanceTo(at(time)); }

    // What a good sound choice leaves: the sound in the path box and the
    // boxes ready for the time.
    void chooseSound(const QString& sound = QStringLiteral("Alarm.wav"))
    {
        auto* path = get<TextBox>("txtPath");
        path->setText(sound);
        path->show();
        for (const char* name : {"Text1", "Text2", "Command3"})
            get(QString::fromLatin1(name))->setEnabled(true);
    }
    void clickTimeBox() { QTest::mouseClick(get<TextArea>("Text2")->viewport(), Qt::LeftButton); }
    void typeTime(const QString& text)
    {
        clickTimeBox();
        QTest::keyClicks(get<TextArea>("Text2"), text);
    }
    void setAlarm() { QTest::mouseClick(get("Command2"), Qt::LeftButton); }
    void arm(const QString& text = QStringLiteral("7:00 am"))
    {
        chooseSound();
        typeTime(text);
        setAlarm();
    }
    void pressSnooze() { QTest::mouseClick(get("Command1"), Qt::LeftButton); }
    void stop() { QTest::mouseClick(onClock("StopAlarm"), Qt::LeftButton); }

    // Ringing and heard.
    bool heard() const { return player(1)->isPlaying() && !player(1)->mute(); }
    bool ringing() const { return caption() == QLatin1String("WAKE UP!") && heard(); }
    bool snoozing() const { return caption() == QLatin1String("Snoozing") && player(1)->mute(); }
};

} // namespace tocsinet::test
