/*
 * Turns each WakeSupport case into advice for the user. The messages are built from two shared
 * paragraphs: a warning that some computers ignore the wake-up, and the fallback of keeping the
 * laptop awake and plugged in.
 */
#include "platform/wake_timer.h"

#include "platform/helper_wake_timer.h"

namespace tocsinet {

QString wakeAdvice(WakeSupport support)
{
    const QString stillRings = QStringLiteral("The alarm still rings as long as the laptop stays awake: keep it "
                                              "plugged in with the lid open for the night.");
    const QString firmware = QStringLiteral("Even then, some computers ignore the wake-up, so try it once "
                                            "before you rely on it.");
    // Available leaves out the stay-awake paragraph and NoAlarmClock leaves out the firmware
    // warning; each other case ends with both.
    switch (support) {
    case WakeSupport::Available:
        return QStringLiteral("The laptop wakes from sleep two minutes before the alarm. ") + firmware;
    case WakeSupport::NoPermission:
        return QStringLiteral("The laptop will not wake from sleep for the alarm: Tocsinet's wake helper is not "
                              "allowed to set the wake-up timer. Installing the Tocsinet package sets that up, "
                              "or run this as root:\n\n    setcap cap_wake_alarm=ep %1\n\n%2\n\n%3")
            .arg(HelperWakeTimer::defaultProgram(), firmware, stillRings);
    case WakeSupport::NoLocalSession:
        return QStringLiteral("The laptop will not wake from sleep for the alarm: Tocsinet's wake helper sets the "
                              "wake-up timer only for the person using the computer at its own screen and "
                              "keyboard, and this account has no active session there (a remote login, or "
                              "another user's session in front). Start Tocsinet from the desktop at the laptop "
                              "itself.\n\n%1\n\n%2")
            .arg(firmware, stillRings);
    case WakeSupport::NoAlarmClock:
        return QStringLiteral("The laptop will not wake from sleep for the alarm: this computer has no wake-up "
                              "clock that Tocsinet can set (many virtual machines have none). ")
               + stillRings;
    case WakeSupport::NoHelper:
        return QStringLiteral("The laptop will not wake from sleep for the alarm: Tocsinet's wake helper "
                              "(tocsinet-wake) is missing or does not start. Installing the Tocsinet package "
                              "again brings it back. %1\n\n%2")
            .arg(firmware, stillRings);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return stillRings;
}

} // namespace tocsinet
