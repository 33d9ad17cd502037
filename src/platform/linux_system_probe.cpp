/*
 * LinuxSystemProbe answers each SystemProbe question by handing it on: power to readPowerSupply
 * under the root it was given, sound outputs to countSoundOutputs, the screen saver to its
 * ScreenSaverMonitor, and the screen to measure(). measure() keeps the compositor's outputs after
 * the first read. The beep is only the function passed in.
 */
#include "platform/linux_system_probe.h"

#include "platform/power_supply.h"
#include "platform/sound_devices.h"

#include <QGuiApplication>
#include <QScreen>

namespace tocsinet {
namespace {

// Qt's Wayland platforms: "wayland", "wayland-egl", ...
bool qtRunsOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

LinuxSystemProbe::LinuxSystemProbe(std::function<void()> beeper, QString powerRoot)
    : m_beeper(std::move(beeper)), m_powerRoot(std::move(powerRoot))
{
    // Each change the monitor reports goes out again as the probe's own signal.
    connect(&m_saver, &ScreenSaverMonitor::runningChanged, this, &SystemProbe::screenSaverRunningChanged);
}

PowerStatus LinuxSystemProbe::powerStatus()
{
    return readPowerSupply(m_powerRoot);
}

int LinuxSystemProbe::audioOutputCount()
{
    return countSoundOutputs();
}

bool LinuxSystemProbe::screenSaverActive()
{
    return m_saver.isSet();
}

bool LinuxSystemProbe::screenSaverRunning()
{
    return m_saver.isRunning();
}

QSize LinuxSystemProbe::screenSize()
{
    return measure().size;
}

QSize LinuxSystemProbe::screenPixels()
{
    return measure().pixels;
}

// The compositor's outputs are read once, the first time the screen is
// measured.
ScreenMeasure LinuxSystemProbe::measure()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, both the size and the pixels read 1024 by 768.
    if (!screen)
        return {QSize(1024, 768), QSize(1024, 768)};
    // An empty list off Wayland still fills the optional, so the outputs are never read twice.
    if (!m_waylandOutputs)
        m_waylandOutputs = qtRunsOnWayland() ? readWaylandOutputs() : QList<WaylandOutput>();
    return measureScreen(screen->size(), screen->devicePixelRatio(), outputNamed(*m_waylandOutputs, screen->name()));
}

// On Wayland the compositor places every window.
bool LinuxSystemProbe::placesOwnWindows()
{
    return !qtRunsOnWayland();
}

void LinuxSystemProbe::beep()
{
    // An empty beeper makes beep() do nothing.
    if (m_beeper)
        m_beeper();
}

} // namespace tocsinet
