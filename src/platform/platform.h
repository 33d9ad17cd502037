#pragma once

#include "platform/alarm_notifier.h"
#include "platform/clock.h"
#include "platform/desktop_inhibitor.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sleep_inhibitor.h"
#include "platform/system_probe.h"
#include "platform/timer.h"
#include "platform/wake_timer.h"

namespace tocsinet {

class AudioEngine;

// Everything the operating system provides, handed down to every window.
// The audio engine is implemented in the media folder.
struct Platform {
    Clock& clock;
    TimerService& timers;
    SystemProbe& probe;
    Dialogs& dialogs;
    Files& files;
    AudioEngine& audio;
    // Keeps the computer awake while an alarm waits; none in most tests.
    SleepInhibitor* sleep = nullptr;
    // The desktop's screen and suspend inhibitors; none in most tests.
    DesktopInhibitor* desktop = nullptr;
    // Wakes the machine from suspend for the alarm; none in most tests.
    WakeTimer* wake = nullptr;
    // Notifies the user of a ringing alarm; none in most tests.
    AlarmNotifier* notifier = nullptr;
};

} // namespace tocsinet
