#pragma once

#include "platform/timer.h"

namespace tocsinet {

class WindowVisibility;

// Timers on Qt's event loop. Free-running timers repeat; phased ones are
// rescheduled from the wall clock after every tick so they never drift.
class QtTimerService final : public TimerService {
public:
    // `visibility`, when given, lets display-only timers sleep while their
    // window is covered.
    explicit QtTimerService(WindowVisibility* visibility = nullptr) : m_visibility(visibility) {}
    Timer* createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled) override;

private:
    WindowVisibility* m_visibility;
};

} // namespace tocsinet
