/*
 * Moves clocks and timers by hand for tests. Wall time is m_wallAtZero plus the monotonic m_mono,
 * so setWallClock can move the wall clock without moving timer time. Each VirtualTimer arms itself
 * through reschedule, which adds an entry with a due time and an arming sequence number. advance
 * fires due entries one at a time and re-arms each before it fires.
 */
#include "virtual_time.h"

namespace tocsinet::test {

class VirtualTimer final : public Timer {
public:
    VirtualTimer(VirtualTime& time, QObject* parent) : Timer(parent), m_time(time) {}
    // A destroyed timer removes its own entries, so advance never reaches a timer that no longer
    // exists.
    ~VirtualTimer() override { m_time.disarm(this); }

    void reschedule() override
    {
        // Any pending entry is dropped first, so a timer is listed at most once and its next tick
        // counts from now. Only an enabled timer is added again.
        m_time.disarm(this);
        if (isEnabled())
            m_time.arm(this);
    }

    void fireNow() { fire(); }

private:
    VirtualTime& m_time;
};

VirtualTime::VirtualTime(const QDateTime& start)
    : m_wallAtZero(start.toMSecsSinceEpoch()), m_zone(start.timeZone())
{
}

QDateTime VirtualTime::now() const
{
    return QDateTime::fromMSecsSinceEpoch(wallMs(), m_zone);
}

Timer* VirtualTime::createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled)
{
    auto* timer = new VirtualTimer(*this, parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setEnabled(enabled);
    return timer;
}

qint64 VirtualTime::nextDelay(const Timer* timer) const
{
    return nextTickDelay(wallMs(), timer->interval(), timer->wallPhase(), timer->isSecondBound(), m_realRhythm);
}

void VirtualTime::arm(Timer* timer)
{
    m_entries.append({timer, m_mono + nextDelay(timer), m_order++});
}

void VirtualTime::disarm(Timer* timer)
{
    // This also drops entries whose timer has been deleted, because the QPointer then reads null.
    m_entries.removeIf([timer](const Entry& e) { return e.timer == timer || e.timer.isNull(); });
}

void VirtualTime::advance(qint64 ms)
{
    // A negative step counts as zero, which makes advanceTo a time in the past a no-op.
    const qint64 target = m_mono + qMax<qint64>(0, ms);
    for (;;) {
        m_entries.removeIf([](const Entry& e) { return e.timer.isNull(); });
        int next = -1;
        for (int i = 0; i < m_entries.size(); ++i) {
            const Entry& e = m_entries[i];
            if (e.due > target)
                continue;
            // Picks the earliest due entry that is not after the target; entries due at the same
            // time go in arming order.
            if (next < 0 || e.due < m_entries[next].due
                || (e.due == m_entries[next].due && e.order < m_entries[next].order))
                next = i;
        }
        if (next < 0)
            break;
        // The clock is moved to the tick's own time before firing, so now() inside the handler
        // reads that time. For example, entries due at 1000 and 2000 with a target of 2500 fire in
        // that order, and then the clock ends at 2500.
        m_mono = m_entries[next].due;
        auto* timer = static_cast<VirtualTimer*>(m_entries[next].timer.data());
        // The entry is re-armed before the timer fires, so a stop or reschedule made inside the
        // handler replaces it.
        m_entries[next].due = m_mono + nextDelay(timer);
        m_entries[next].order = m_order++;
        timer->fireNow();
    }
    m_mono = target;
}

void VirtualTime::advanceTo(const QDateTime& when)
{
    advance(when.toMSecsSinceEpoch() - wallMs());
}

void VirtualTime::setWallClock(const QDateTime& when)
{
    // Keeps timer time as it is and moves only the wall clock, so that wallMs() returns exactly
    // `when`.
    m_wallAtZero = when.toMSecsSinceEpoch() - m_mono;
    m_zone = when.timeZone();
}

} // namespace tocsinet::test
