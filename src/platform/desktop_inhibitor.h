#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>

namespace tocsinet {

// What the night asks of the desktop's power and screen management.
struct InhibitRequest {
    bool screenOn = false;  // no blanking, no screen saver, no lock while the clock is shown
    bool noSuspend = false; // no suspend on idle while an alarm is armed
    quint32 window = 0;     // the clock window's native id (X11), 0 when none
    QString why;            // shown by the desktop, e.g. "Alarm set for 05:15 AM"
    // The clock window itself, on whose surface a Wayland compositor is
    // asked to stay awake; none while no clock is shown.
    QPointer<QWindow> surface;
    bool operator==(const InhibitRequest&) const = default;
};

// Keeps the screen on and the machine awake through the desktop's own
// services, the first that answers: the desktop portal, else GNOME's session
// manager, else the freedesktop screen saver; on X11 the X server's own saver
// and DPMS are suspended too while the screen is to stay on, on Wayland the
// compositor is held awake on the clock's surface (its idle-inhibit
// protocol, the one sway hears). A desktop with none of them gets nothing,
// silently.
class DesktopInhibitor : public QObject {
    Q_OBJECT
public:
    // Replaces what was asked before; a request with nothing set releases all.
    virtual void request(const InhibitRequest& what) = 0;
    // The program can keep the screen on by itself here: one of the services
    // is on the bus, or the X server's saver can be suspended.
    virtual bool canKeepScreenOn() = 0;
    // The service that holds the current request ("portal", "gnome-session",
    // "screensaver", "idle-inhibit"; empty while none does), for the notes
    // and the tests.
    virtual QString holder() const = 0;

signals:
    // The latest request has had its answer: `holder` took it, or no service
    // did (empty). A request that asks for nothing is answered at once.
    void settled(const QString& holder);
};

} // namespace tocsinet
