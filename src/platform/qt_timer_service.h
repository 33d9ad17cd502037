#pragma once

#include "platform/timer.h"

namespace tocsinet {

// Timers on Qt's event loop. Free-running timers repeat; phased ones are
// rescheduled from the wall clock after every tick so they never drift.
class QtTimerService final : public TimerService {
public:
    Timer* createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled) override;
};

} // namespace tocsinet
