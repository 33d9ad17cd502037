#pragma once

#include "platform/platform.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tocsinet {

class Alarm;
class AlarmPanel;
class ClockWindow;

// Keeps the machine ready for the alarms: what the night needs of the
// desktop, asked for through the platform's services as the alarms change.
// - While a clock window is shown (not minimised, not closed) the screen
//   stays on and unlocked.
// - While an alarm is armed, ringing or snoozed the machine does not suspend
//   on idle, and the wake timer brings a suspended machine up 2 minutes
//   before each ring (the armed time, the end of each snooze).
// - From about 3 minutes before each ring until the alarm is stopped, but
//   never longer than an hour after its first ring, a shut lid does not
//   suspend the machine (a laptop woken in its bag must not overheat).
// - While an alarm rings, a notification offers Snooze and STOP / RESET
//   ALARM; choosing one does what the button does.
// Every service is optional: whatever the platform lacks is left out.
//
// It follows each panel's alarm model (its phase, time and snooze end; an
// alarm gone with its panel is dropped) and the clock windows through their
// show, hide and state events, and keeps one request with each service,
// replaced when what is wanted changes. The notification's Snooze snoozes
// the alarm, its STOP / RESET ALARM is the clock window's button, and a
// click on it (or a notifier that turns out unavailable) brings the ringing
// panel forward.
//
// While an alarm is armed a wall-phased check runs every 30 s (at once after
// a resume). Only the check moves on the time a jump of the wall clock is
// measured from, never a window's show, hide or state change, so a clock set
// by hand just before one of those is still seen. After a jump, or a failure
// the helper reports, the wake is set again from the time left; it is
// cancelled while the alarm rings and at the stop.
class NightWatch : public QObject {
    Q_OBJECT
public:
    explicit NightWatch(Platform& platform);
    ~NightWatch() override;

    // The alarm of a panel, followed until the panel goes.
    void follow(AlarmPanel& panel, ClockWindow& clock);
    // A clock window, followed until it goes: shown, it keeps the screen on.
    void follow(ClockWindow& clock);

    // How early the machine wakes before a ring, and how early before a
    // ring a shut lid is kept from suspending it.
    static constexpr qint64 kWakeEarlySecs = 120;
    static constexpr qint64 kLidEarlySecs = 180;
    static constexpr qint64 kLidAfterFirstRingSecs = 3600;

signals:
    // The wake timer cannot be had (the helper refused, is missing or
    // died), found while the user arms an alarm: the moment to tell them.
    // Found later, at night, it is only logged: a box then would stand in
    // front of the ringing alarm.
    void wakeUnavailable(WakeSupport why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A panel's alarm and the windows that show it.
    struct Followed {
        QPointer<AlarmPanel> panel;
        QPointer<ClockWindow> clock;
        bool active = false; // armed, ringing or snoozed, as last told
    };

    void ringing(const Alarm& alarm);
    void phaseChanged(Alarm* alarm, bool active);
    void listen();
    void wakeFailed(WakeSupport why);
    void check();
    void update();
    QDateTime nextRing(const Alarm& alarm, const QDateTime& now) const;
    // The alarms that are armed, ringing or snoozed.
    std::vector<Alarm*> activeAlarms() const;
    void holdAwake();
    void holdDesktop();
    void setWake(const QDateTime& now, const QDateTime& ring);
    void setLid(bool held);
    void snoozeRinging();
    void stopRinging();
    // The ringing alarm comes forward: the user clicked its notification,
    // or no notification could tell of it.
    void showRinging(const QString& activationToken);
    Alarm* ringingAlarm() const;

    Platform& m_platform;
    std::map<Alarm*, Followed> m_alarms;
    // Held as widgets: a clock window still tells of its hiding while its
    // QWidget part is destroyed.
    std::vector<QPointer<QWidget>> m_clocks;
    Timer* m_check = nullptr;
    QDateTime m_lastCheck;
    QDateTime m_lastArmed;
    WakeSupport m_lastWarned = WakeSupport::Available;
    std::unique_ptr<SleepHold> m_awake;
    QString m_awakeWhy;
    std::unique_ptr<SleepHold> m_lid;
    std::optional<InhibitRequest> m_asked; // what the desktop inhibitor was last asked
    QDateTime m_wakeFor;    // the ring the wake timer was set for; none: set it again
    bool m_wakeSet = false; // the wake timer may hold a time: cancel it when none is wanted
    bool m_notified = false;
    QPointer<WakeTimer> m_heardWake;
    QPointer<AlarmNotifier> m_heardNotifier;
};

} // namespace tocsinet
