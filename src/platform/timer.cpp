/*
 * Implements the Timer setters, which call reschedule only when a value actually changes, the
 * guard that keeps ticks from nesting, and nextTickDelay's wall-clock alignment.
 */
#include "platform/timer.h"

#include <QScopedValueRollback>

namespace tocsinet {

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    reschedule();
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    reschedule();
}

void Timer::setWallPhase(int offsetMs)
{
    if (offsetMs == m_phase)
        return;
    m_phase = offsetMs;
    reschedule();
}

void Timer::setSecondBound(bool on)
{
    if (on == m_secondBound)
        return;
    m_secondBound = on;
    reschedule();
}

void Timer::setDisplayOnly(QWidget* window)
{
    if (window == m_display)
        return;
    m_display = window;
    reschedule();
}

void Timer::fire()
{
    if (m_inTick || !m_enabled)
        return;
    // The rollback restores m_inTick on every exit, and a fire() made from inside a tick handler
    // returns without emitting.
    QScopedValueRollback guard(m_inTick, true);
    emit tick();
}

qint64 nextTickDelay(qint64 wallMs, int intervalMs, int phaseMs, bool secondBound, bool quiet)
{
    const qint64 interval = qMax(1, intervalMs);
    if (phaseMs < 0 && !(secondBound && quiet))
        return interval;
    const qint64 period = (secondBound && quiet) ? qMax<qint64>(1000, interval) : interval;
    const qint64 phase = qMax(0, phaseMs) % period;
    // Example: interval 1000, phase 5 and wall 12345 give (5 - 12345) % 1000 = -340, plus 1000
    // makes 660 ms, landing at 13005.
    qint64 delay = (phase - wallMs) % period;
    if (delay <= 0)
        delay += period;
    return delay;
}

} // namespace tocsinet
