#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sleep_inhibitor.h"
#include "platform/system_probe.h"
#include "platform/timer.h"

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
};

} // namespace tocsinet
