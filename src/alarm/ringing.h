#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <functional>

namespace tocsinet {

class Form;
class Timer;

// The once-a-second alarm check (`Timer2`): it says when the armed alarm is
// due.
class Ringing : public QObject {
    Q_OBJECT
public:
    // What the check asks of the panel each second.
    struct Panel {
        // Whether the live time shows the alarm time at that moment.
        std::function<bool(const QDateTime&)> liveTimeShowsAlarm;
        // The alarm time: a QTime once one is set.
        std::function<QVariant()> alarmTime;
    };
    Ringing(Form& form, Panel panel);

    // Set Alarm starts the check: an alarm time passed from now on counts.
    void start();
    // The alarm rings or is cancelled: no more checks until Set Alarm.
    void stop();

    // How long after its time an alarm that a check missed still rings (a
    // late tick, a clock set forward, a resume from suspend).
    static constexpr qint64 kLatestRingMs = 60 * 60 * 1000;

signals:
    void alarmDue();
    // A check found the alarm not due: the live time ticks on.
    void notDue();

private:
    void check();
    bool passedSinceLastCheck(const QDateTime& now) const;

    Form& m_form;
    Panel m_panel;
    Timer* m_check = nullptr;
    QDateTime m_lastCheck;
};

} // namespace tocsinet
