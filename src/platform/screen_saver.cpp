/*
 * Watches the X server's screen saver over a second connection of its own to Qt's display. The
 * constructor subscribes to MIT-SCREEN-SAVER notify events on the root window and reads the
 * starting state. A socket notifier then drives readX11Events, which keeps m_running current and
 * signals changes. isSet reads the server's saver timeout. isRunning drains pending events first,
 * and asks the session bus ScreenSaver service where there is no X connection or no extension.
 */
#include "platform/screen_saver.h"

#include "platform/qt_x11.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tocsinet {

// The destructor drops the notifier before closing the display, so the notifier stops watching the
// socket before it is closed.
struct ScreenSaverMonitor::X11 {
    Display* display = nullptr;
    int eventBase = 0;
    bool hasExtension = false;
    std::unique_ptr<QSocketNotifier> notifier;

    ~X11()
    {
        notifier.reset();
        if (display)
            XCloseDisplay(display);
    }
};

ScreenSaverMonitor::ScreenSaverMonitor(QObject* parent) : QObject(parent)
{
    const QByteArray displayName = qtX11DisplayName();
    // An empty name means Qt is not on X11, so no connection is tried and m_x11 stays null.
    Display* display = displayName.isEmpty() ? nullptr : XOpenDisplay(displayName.constData());
    if (!display)
        return;
    m_x11 = std::make_unique<X11>();
    m_x11->display = display;
    int errorBase = 0;
    // Without the extension the connection is still kept for isSet, but no events are watched and
    // isRunning asks D-Bus instead.
    m_x11->hasExtension = XScreenSaverQueryExtension(display, &m_x11->eventBase, &errorBase);
    if (!m_x11->hasExtension)
        return;
    const Window root = DefaultRootWindow(display);
    XScreenSaverSelectInput(display, root, ScreenSaverNotifyMask);
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        if (XScreenSaverQueryInfo(display, root, info))
            m_running = info->state == ScreenSaverOn;
        XFree(info);
    }
    // Sends the buffered select-input request before the notifier starts waiting on the socket.
    XFlush(display);
    m_x11->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(m_x11->notifier.get(), &QSocketNotifier::activated, this, &ScreenSaverMonitor::readX11Events);
}

ScreenSaverMonitor::~ScreenSaverMonitor() = default;

void ScreenSaverMonitor::readX11Events()
{
    Display* display = m_x11->display;
    const bool before = m_running;
    // Every queued event is taken and only notify events change the state, so one drain emits at
    // most one signal, carrying the final state.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_x11->eventBase + ScreenSaverNotify) {
            const auto* notify = reinterpret_cast<const XScreenSaverNotifyEvent*>(&event);
            m_running = notify->state == ScreenSaverOn;
        }
    }
    if (m_running != before)
        emit runningChanged(m_running);
}

bool ScreenSaverMonitor::isSet()
{
    if (!m_x11)
        return false;
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    XGetScreenSaver(m_x11->display, &timeout, &interval, &preferBlanking, &allowExposures);
    // A timeout of 0 means the server's saver is disabled.
    return timeout > 0;
}

bool ScreenSaverMonitor::isRunning()
{
    if (m_x11 && m_x11->hasExtension) {
        readX11Events();
        return m_running;
    }
    return dbusActive();
}

bool ScreenSaverMonitor::dbusActive() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                             QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                             QStringLiteral("org.freedesktop.ScreenSaver"),
                                                             QStringLiteral("GetActive"));
    // Waits at most 200 ms; an error, a timeout or an unexpected reply counts as not active.
    const QDBusReply<bool> reply = bus.call(call, QDBus::Block, 200);
    return reply.isValid() && reply.value();
}

} // namespace tocsinet
