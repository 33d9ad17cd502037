#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tocsinet {

// The forms' timer control: an interval in milliseconds, an enabled flag and a
// tick. Enabling a running timer keeps its rhythm, disabling stops it, and a
// tick never runs inside another tick of the same timer.
class Timer : public QObject {
    Q_OBJECT
public:
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }

    // Ticks fall `offsetMs` after each multiple of the interval on the wall
    // clock (1000 ms with offset 5 ticks at h:mm:ss.005), re-aligned on every
    // tick so that they never drift. -1 (the default) runs freely from enable.
    void setWallPhase(int offsetMs);
    int wallPhase() const { return m_phase; }

    // The tick only shows what the wall-clock second is: a service may leave
    // out the ticks between the first one of each second and the next second.
    void setSecondBound(bool on);
    bool isSecondBound() const { return m_secondBound; }

    // The tick only changes what `window` shows: a service may leave out the
    // ticks while that window cannot be seen (the window system says it is
    // unmapped, minimised or covered, or, for a display made inside another
    // window, an opaque control in front of it hides it), and tick at once
    // when it is seen again. Null (the default): always tick.
    void setDisplayOnly(QWidget* window);
    QWidget* displayOnly() const { return m_display; }

signals:
    void tick();

protected:
    explicit Timer(QObject* parent) : QObject(parent) {}
    // Runs the tick handlers unless a tick of this timer is already running.
    void fire();
    // Called whenever interval, enabled, phase or second binding changed.
    virtual void reschedule() = 0;

private:
    int m_interval = 0;
    int m_phase = -1;
    bool m_enabled = false;
    bool m_secondBound = false;
    QPointer<QWidget> m_display;
    bool m_inTick = false;
};

// Milliseconds from wall-clock time `wallMs` to the next tick of a timer with
// this interval and phase (always 1 ms or more). A free-running timer waits
// its interval; a second-bound one waits for the next second when `quiet`.
qint64 nextTickDelay(qint64 wallMs, int intervalMs, int phaseMs, bool secondBound, bool quiet);

class TimerService {
public:
    virtual ~TimerService() = default;
    // A new timer owned by `parent`, named `name` (so findChild finds it).
    virtual Timer* createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled) = 0;
};

} // namespace tocsinet
