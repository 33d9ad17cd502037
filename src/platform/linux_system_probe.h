#pragma once

#include "platform/screen_saver.h"
#include "platform/system_probe.h"
#include "platform/wayland_outputs.h"

#include <functional>
#include <optional>

namespace tocsinet {

// The machine as Linux reports it: power from the power-supply class folder,
// sound devices from the PulseAudio server, the screen saver from X11 or D-Bus, the
// screen from Qt, set right by the Wayland compositor's own word where Qt
// runs on one. The beep is handed in, since it is played through the audio
// engine.
class LinuxSystemProbe final : public SystemProbe {
public:
    explicit LinuxSystemProbe(std::function<void()> beeper, QString powerRoot = QStringLiteral("/sys/class/power_supply"));

    PowerStatus powerStatus() override;
    int audioOutputCount() override;
    bool screenSaverActive() override;
    bool screenSaverRunning() override;
    QSize screenSize() override;
    QSize screenPixels() override;
    bool placesOwnWindows() override;
    void beep() override;

private:
    std::function<void()> m_beeper;
    QString m_powerRoot;
    ScreenSaverMonitor m_saver;
    std::optional<QList<WaylandOutput>> m_waylandOutputs;

    ScreenMeasure measure();
};

} // namespace tocsinet
