#pragma once

#include <QDateTime>
#include <QObject>

namespace tocsinet {

class AlarmPanel;
class Timer;

// The once-a-second alarm check (`Timer2`): it says when the armed alarm is
// due.
class Ringing : public QObject {
    Q_OBJECT
public:
    explicit Ringing(AlarmPanel& panel);

    // Set Alarm starts the check: an alarm time passed from now on counts.
    void start();
    // The alarm rings or is cancelled: no more checks until Set Alarm.
    void stop();

    // How long after its time an alarm that a check missed still rings (a
    // late tick, a clock set forward, a resume from suspend).
    static constexpr qint64 kLatestRingMs = 60 * 60 * 1000;

signals:
    void alarmDue();

private:
    void check();
    bool passedSinceLastCheck(const QDateTime& now) const;

    AlarmPanel& m_panel;
    Timer* m_check = nullptr;
    QDateTime m_lastCheck;
};

} // namespace tocsinet
