#include "platform/linux_system_probe.h"

#include "platform/power_supply.h"
#include "platform/sound_devices.h"

#include <QGuiApplication>
#include <QScreen>

namespace tocsinet {

LinuxSystemProbe::LinuxSystemProbe(std::function<void()> beeper, QString powerRoot)
    : m_beeper(std::move(beeper)), m_powerRoot(std::move(powerRoot))
{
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

qreal LinuxSystemProbe::screenPixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// Qt's Wayland platforms ("wayland", "wayland-egl", ...) are the ones whose
// windows the compositor places.
bool LinuxSystemProbe::placesOwnWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void LinuxSystemProbe::beep()
{
    if (m_beeper)
        m_beeper();
}

} // namespace tocsinet
