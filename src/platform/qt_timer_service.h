#pragma once

#include "platform/timer.h"

#include <memory>

namespace tocsinet {

class WallWake;
class WindowVisibility;

// Timers on Qt's event loop. Free-running timers repeat; phased ones are
// rescheduled from the wall clock after every tick so they never drift, and
// those due at the same wall-clock millisecond share one wake: the display,
// the date line, the power readout and the alarm check, all just after the
// second, tick in one wake of the process, in the order they were scheduled.
// A timer is due at its wall-clock time or once its delay has passed on the
// steady clock, whichever comes first, so a clock set back never holds a tick
// up. Second-bound timers wake the process once a second (VirtualTime still
// delivers every tick, so the tests see every tick this service could).
// Display-only timers sleep while their window cannot be seen: as the X
// server tells it where Qt runs on X11 (window_visibility.h), elsewhere while
// Qt does not show it exposed; and while opaque controls in front of their
// display inside its window hide it (a panel made inside its clock, behind
// the clock's stage). The timers that carry the alarm (its check,
// the snooze counts) never take that hint.
class QtTimerService final : public TimerService {
public:
    // `visibility`, when given, lets display-only timers sleep while their
    // window cannot be seen.
    explicit QtTimerService(WindowVisibility* visibility = nullptr);
    ~QtTimerService() override;
    Timer* createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled) override;

private:
    WindowVisibility* m_visibility;
    std::unique_ptr<WallWake> m_wake;
};

} // namespace tocsinet
