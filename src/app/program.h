#pragma once

#include "app/night_watch.h"
#include "platform/platform.h"

#include <QPointer>

#include <map>

namespace tocsinet {

class AboutWindow;
class ClockWindow;
class WelcomeWindow;

// The program as it runs: the windows made on one platform and what they
// share for the whole run. The clock windows, their panels and the one About
// window are made here, so nothing a window hands out (the panel maker, the
// About window) dies with the window that asked for it. The program and the
// tests both build exactly this object; only the platform differs.
class Program {
public:
    explicit Program(Platform& platform);
    // Closes every window the program made.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the welcome window, the only window the program opens by itself.
    WelcomeWindow* start();

    // The clock window of a layout, made the first time and shown full-screen
    // every time; none for an unknown layout.
    ClockWindow* openClock(int layoutWidth);

    Platform& platform() const { return m_platform; }
    // The windows while they are open (the welcome window closes at Minimize).
    WelcomeWindow* welcome() const;
    ClockWindow* clockWindow(int layoutWidth) const;
    AboutWindow* aboutWindow() const;

private:
    Platform& m_platform;
    QPointer<WelcomeWindow> m_welcome;
    std::map<int, QPointer<ClockWindow>> m_clocks;
    QPointer<AboutWindow> m_about;
    NightWatch m_night{m_platform};
};

} // namespace tocsinet
