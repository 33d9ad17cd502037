#pragma once

#include "platform/clock.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimeZone>

namespace tocsinet::test {

// A clock and timer service driven by hand. advance() moves time forward and
// fires every due timer in time order (ties in the order they were armed),
// re-arming periodic ones and running each tick to completion. Phased timers
// keep their wall-clock phase; second-bound ones still tick every interval,
// so tests see every tick the real service could deliver.
class VirtualTime final : public Clock, public TimerService {
public:
    explicit VirtualTime(const QDateTime& start);

    QDateTime now() const override;
    Timer* createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled) override;

    // Move forward by `ms`, firing due timers.
    void advance(qint64 ms);
    // Move forward to a wall-clock time (no-op when it lies in the past).
    void advanceTo(const QDateTime& when);
    // Set the wall clock without any time passing for the timers (a clock set
    // by hand, a resume from suspend, a time-zone change).
    void setWallClock(const QDateTime& when);
    // Second-bound timers tick once a second, as the real service delivers
    // them, instead of on every interval (long runs such as the soak).
    void setRealRhythm(bool on) { m_realRhythm = on; }
    // Elapsed timer time since creation.
    qint64 elapsedMs() const { return m_mono; }

    qint64 wallMs() const { return m_wallAtZero + m_mono; }

private:
    friend class VirtualTimer;
    struct Entry {
        QPointer<Timer> timer;
        qint64 due = 0;
        quint64 order = 0;
    };
    void arm(Timer* timer);
    void disarm(Timer* timer);
    qint64 nextDelay(const Timer* timer) const;

    qint64 m_mono = 0;
    qint64 m_wallAtZero = 0;
    QTimeZone m_zone;
    bool m_realRhythm = false;
    quint64 m_order = 0;
    QList<Entry> m_entries;
};

} // namespace tocsinet::test
