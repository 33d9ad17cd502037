#pragma once

#include "media/sndfile_audio_engine.h"
#include "platform/freedesktop_inhibitor.h"
#include "platform/freedesktop_notifier.h"
#include "platform/helper_wake_timer.h"
#include "platform/linux_system_probe.h"
#include "platform/platform.h"
#include "platform/qt_timer_service.h"
#include "platform/window_visibility.h"

namespace tocsinet {

// The real services of a Linux desktop, made once for the whole run after the
// application object exists.
class LinuxPlatform {
public:
    LinuxPlatform();
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    Platform& platform() { return m_platform; }

private:
    SystemClock m_clock;
    WindowVisibility m_visibility;
    QtTimerService m_timers{&m_visibility};
    SndfileAudioEngine m_audio;
    LinuxSystemProbe m_probe{[this] { m_audio.beep(); }};
    QtDialogs m_dialogs;
    Files m_files;
    LogindSleepInhibitor m_sleep;
    FreedesktopInhibitor m_desktop;
    HelperWakeTimer m_wake;
    FreedesktopNotifier m_notifier;
    Platform m_platform{m_clock, m_timers, m_probe,     m_dialogs, m_files,
                        m_audio, &m_sleep, &m_desktop, &m_wake,   &m_notifier};
};

// Before the application object, unless the user chose a platform
// (QT_QPA_PLATFORM): in a Wayland session Qt's Wayland platform, natively
// (the panel is then made inside its clock), else X11; each falls back to
// the other where it cannot start (no Qt Wayland plugin, no X server).
void prepareApplication();
// After it: name, style and fonts.
void configureApplication();

} // namespace tocsinet
