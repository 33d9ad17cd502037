#include "platform/wake_timer.h"

namespace tocsinet {

QString wakeAdvice(WakeSupport support)
{
    const QString stillRings = QStringLiteral(
        " The alarm still rings as long as the laptop stays awake: keep it plugged in, with its lid open, and "
        "do not put it to sleep.");
    switch (support) {
    case WakeSupport::Available:
        break;
    case WakeSupport::NoPermission:
        return QStringLiteral("Tocsinet is not allowed to wake this laptop from sleep for the alarm. Installing "
                              "the Tocsinet package allows it.")
               + stillRings;
    case WakeSupport::NoAlarmClock:
        return QStringLiteral("This computer has no clock that can wake it from sleep for the alarm.") + stillRings;
    case WakeSupport::NoHelper:
        return QStringLiteral("Tocsinet's wake-up helper is missing, so it cannot wake this laptop from sleep for "
                              "the alarm. Installing the Tocsinet package again puts it back.")
               + stillRings;
    }
    return {};
}

} // namespace tocsinet
