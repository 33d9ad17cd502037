#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

// Whether the machine can be woken from suspend for an alarm.
enum class WakeSupport {
    Available,
    NoPermission, // the helper lacks CAP_WAKE_ALARM
    NoLocalSession, // the helper serves only the user active at the machine's own seat
    NoAlarmClock, // the kernel has no wake-capable alarm clock (no RTC alarm)
    NoHelper,     // the helper program is missing or does not start
};

// Plain words for the user: why the laptop will not wake, and what to do.
QString wakeAdvice(WakeSupport support);

// Wakes the machine from suspend at a time: a small helper program holds
// one kernel wake-alarm timer for us, told how many seconds are left (not a
// wall-clock time, so a faked clock and the kernel agree).
class WakeTimer : public QObject {
    Q_OBJECT
public:
    // Arms (or re-arms) the wake `seconds` from now; 1 at least.
    virtual void wakeIn(qint64 seconds) = 0;
    // No wake wanted any more.
    virtual void cancel() = 0;
    // Asks, once, whether a wake can be had here; may take up to a second.
    virtual WakeSupport check() = 0;

    // True the first time it is asked about a reason in a run: the user is
    // told of each once.
    bool tellOnce(WakeSupport why)
    {
        const unsigned bit = 1u << unsigned(why);
        const bool first = !(m_told & bit);
        m_told |= bit;
        return first;
    }

signals:
    // The wake asked for cannot be had (the helper refused, is missing or died).
    void unavailable(WakeSupport why);

private:
    unsigned m_told = 0;
};

} // namespace tocsinet
