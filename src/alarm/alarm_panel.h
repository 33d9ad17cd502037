#pragma once

#include "alarm/layouts.h"
#include "ui/form.h"

#include <QPointer>
#include <QVariant>

namespace tocsinet {

class AboutWindow;
class ClockWindow;
class MediaPlayer;
class Timer;

// The alarm panel of one layout: the window in which the user chooses a
// sound, types the alarm time, arms the alarm, snoozes it and watches it
// ring. It works with the clock window of the same layout and reads and sets
// that window's controls directly, as the clock window does with it.
//
// Its handlers are grouped by feature, each feature a small object of its
// own (blinkers.h, sound_picker.h, ...) created with the panel and working on
// its controls; the controls hold the state, apart from the stored alarm
// time and the snooze counters of the snooze features.
class AlarmPanel : public Form {
    Q_OBJECT
public:
    // `about` is the program's one About window, kept by whoever outlives the
    // panel: a fresh panel brings the same window forward.
    AlarmPanel(Platform& platform, const AlarmLayout& layout, ClockWindow& clock, QPointer<AboutWindow>& about);
    ~AlarmPanel() override;

    const AlarmLayout& layout() const { return m_layout; }
    ClockWindow& clock() const { return m_clock; }

    // The stored alarm time: empty text, the typed text, or a time of day
    // with zero seconds.
    QVariant alarmTime() const { return m_alarmTime; }
    void setAlarmTime(const QVariant& value);
    // The alarm time as the live time label would show it.
    QString alarmTimeText() const { return m_alarmText; }
    // The live time as its label shows it while the panel is seen: the
    // current second while the live-time timer runs (it sleeps while the
    // panel cannot be seen), the label's standing text while it is stopped.
    QString liveTime() const;
    // Whether the live time shows the alarm time at `now`, asked by the
    // alarm check every second without formatting the time as text.
    bool liveTimeShowsAlarm(const QDateTime& now) const;
    Timer* liveTimer() const { return m_liveTimer; } // Timer1

    MediaPlayer* player(int number) const; // MediaPlayer1 .. MediaPlayer4

    // What the Snooze button does, pressed from elsewhere (a notification).
    void pressSnooze();
    // The ringing alarm comes forward, as it does when it rings.
    void comeForward();

signals:
    // What the alarm does, for whoever keeps the machine ready for it.
    void armed(const QTime& time);     // Set Alarm armed this time of day
    void ringing();                    // it rings: the first time, or again after a snooze
    void snoozed(qint64 secondsLeft);  // snoozed; rings again in about this long (-1: never)
    void disarmed();                   // cancelled, or the panel closed (STOP / RESET, Restart)

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // alarm_panel.cpp: the window, start-up, caption, live time, About.
    void buildControls();
    void buildPictures();
    void buildPlayers();
    void load();
    void updateCaption();
    void showLiveTime();
    void openAbout();

    const AlarmLayout& m_layout;
    ClockWindow& m_clock;
    QVariant m_alarmTime;
    QPointer<AboutWindow>& m_about;
    QString m_alarmText; // the alarm time as the live time shows it
    Timer* m_liveTimer = nullptr; // Timer1
    Label* m_liveTime = nullptr;  // lblTime
};

// Helpers for the handlers of every feature file.
void showControls(const Form& form, std::initializer_list<const char*> names, bool visible);
void enableControls(const Form& form, std::initializer_list<const char*> names, bool enabled);
void setTimers(const Form& form, std::initializer_list<const char*> names, bool enabled);

} // namespace tocsinet
