#pragma once

#include <QObject>
#include <QSize>

namespace tocsinet {

// The platform's power status record: ACLineStatus 0 battery, 1 AC, 255
// unknown; BatteryLifePercent 0..100 or 255 unknown.
struct PowerStatus {
    quint8 acLineStatus = 255;
    quint8 batteryLifePercent = 255;
    bool operator==(const PowerStatus&) const = default;
};

// What the start-up checks and the clock ask of the machine.
class SystemProbe : public QObject {
    Q_OBJECT
public:
    virtual PowerStatus powerStatus() = 0;
    virtual int audioOutputCount() = 0;
    // A screen saver is set to start on idle.
    virtual bool screenSaverActive() = 0;
    // A screen saver is showing right now.
    virtual bool screenSaverRunning() = 0;
    // The screen size in device-independent pixels, the unit every window
    // is laid out in.
    virtual QSize screenSize() = 0;
    // The screen's resolution in device pixels, as its owner knows it (twice
    // the size on many high-density screens).
    virtual QSize screenPixels() = 0;
    // The program may place its own top-level windows on the screen (X11).
    // Where it may not (a Wayland compositor places every top-level window
    // itself), a window that must lie at a drawn place over another, the
    // alarm panel over its clock, is made inside that window.
    virtual bool placesOwnWindows() = 0;
    virtual void beep() = 0;

signals:
    // Sent when the probe learns without being asked that the saver started
    // or stopped, so a poller may slow down while it is off.
    void screenSaverRunningChanged(bool running);
};

} // namespace tocsinet
