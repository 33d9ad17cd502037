#pragma once

#include "platform/timer.h"

#include <memory>

namespace tocsinet {

class WallWake;
class WindowVisibility;

// Timers on Qt's event loop. Free-running timers repeat; phased ones are
// rescheduled from the wall clock after every tick so they never drift, and
// those due at the same wall-clock millisecond share one wake.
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
