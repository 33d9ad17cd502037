// demandAttention and activateWith (declared in window_hints.h): bringing a
// window forward long after the last user input.
//
// A window manager with focus-stealing prevention (mutter, KWin) weighs an
// activation request by its timestamp against the user's last input. Qt asks
// with the time of the last event it saw, which for an alarm is hours old, so
// the window would only be announced as "ready". Here the request carries the
// X server's time of now, read from a property change of our own; should the
// window manager refuse it all the same, the window says it wants the user
// (the urgency hint) until it is active.

#include "platform/window_hints.h"

#include "platform/timer.h"
#include "platform/x11_display.h"
#include "platform/xcb_reply.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWindow>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace tocsinet {
namespace {

// How long to wait for the server's time before asking without one.
constexpr std::chrono::milliseconds kServerTimeWait{200};

// How long a window manager may take to grant an activation request before
// the window is marked urgent.
constexpr int kUrgencyGraceMs = 1000;

// The X server's time now. Changing a property makes the server send a
// PropertyNotify that carries its time; the change is made on a connection of
// our own, since Qt takes every event that arrives on its connection, to an
// unmapped input-only window that nobody else sees.
class ServerClock {
public:
    explicit ServerClock(const char* displayName)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(displayName, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return;
        const char name[] = "_TOCSINET_SERVER_TIME";
        XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, sizeof name - 1, name), nullptr));
        if (!atom)
            return;
        m_property = atom->atom;
        m_window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, 0, m_window, screens.data->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~ServerClock() { xcb_disconnect(m_connection); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    // The server's time, or XCB_CURRENT_TIME when it does not answer soon.
    xcb_timestamp_t now()
    {
        if (!m_window || xcb_connection_has_error(m_connection))
            return XCB_CURRENT_TIME;
        // An answer that came after an earlier call gave up is out of date.
        while (XcbReply<xcb_generic_event_t> late{xcb_poll_for_event(m_connection)}) {
        }
        // Appending nothing changes nothing, yet it is a change the server reports.
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_property, XCB_ATOM_INTEGER, 32, 0,
                            nullptr);
        xcb_flush(m_connection);
        const auto deadline = std::chrono::steady_clock::now() + kServerTimeWait;
        for (;;) {
            while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
                if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY)
                    return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection))
                return XCB_CURRENT_TIME;
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&socket, 1, int(left.count()));
        }
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_property = 0;
};

// A property of type WINDOW, or None.
Window windowProperty(Display* display, Window window, const char* name)
{
    Window value = None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data)
            == Success
        && data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            value = *reinterpret_cast<const Window*>(data);
        XFree(data);
    }
    return value;
}

// Sets or clears the urgency flag of WM_HINTS, keeping the other hints.
void setUrgency(Display* display, Window window, bool urgent)
{
    XWMHints none{};
    XWMHints* hints = XGetWMHints(display, window);
    XWMHints* edited = hints ? hints : &none;
    const long flags = urgent ? edited->flags | XUrgencyHint : edited->flags & ~XUrgencyHint;
    if (!hints || flags != edited->flags) {
        edited->flags = flags;
        XSetWMHints(display, window, edited);
    }
    if (hints)
        XFree(hints);
}

// Takes a window's urgency hint down whenever the window becomes active: the
// user has it in front of them.
class UrgencyEndsOnActivation : public QObject {
public:
    static constexpr const char* kName = "tocsinet-urgency-ends-on-activation";

    explicit UrgencyEndsOnActivation(QWidget* window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == parent()) {
            if (Display* display = x11Display()) {
                setUrgency(display, Window(static_cast<QWidget*>(watched)->internalWinId()), false);
                XFlush(display);
            }
        }
        return false;
    }
};

// The windows asked for within one grace come forward together (the clock,
// then its panel over it), and one of them ends up with the keyboard. Should
// none have it when the grace ends, the window manager refused them, and each
// takes the urgency hint until it is active.
class AttentionGroup : public QObject {
public:
    static void join(QWidget* window, TimerService& timers)
    {
        if (!s_waiting)
            s_waiting = new AttentionGroup(timers);
        s_waiting->m_windows.push_back(window);
    }

private:
    explicit AttentionGroup(TimerService& timers)
        : QObject(QCoreApplication::instance()),
          m_grace(timers.createTimer(this, QStringLiteral("attentionGrace"), kUrgencyGraceMs, true))
    {
        connect(m_grace, &Timer::tick, this, &AttentionGroup::end);
    }

    void end()
    {
        m_grace->stop();
        s_waiting = nullptr;
        deleteLater();
        const auto active = [](const QPointer<QWidget>& window) { return window && window->isActiveWindow(); };
        Display* display = x11Display();
        if (!display || std::any_of(m_windows.begin(), m_windows.end(), active))
            return;
        for (const QPointer<QWidget>& window : m_windows) {
            if (!window)
                continue;
            setUrgency(display, Window(window->winId()), true);
            if (!window->findChild<QObject*>(QLatin1String(UrgencyEndsOnActivation::kName),
                                             Qt::FindDirectChildrenOnly))
                new UrgencyEndsOnActivation(window);
        }
        XFlush(display);
    }

    static inline QPointer<AttentionGroup> s_waiting;
    Timer* m_grace;
    std::vector<QPointer<QWidget>> m_windows;
};

// A window manager holds the screen's manager selection.
bool windowManagerRuns(Display* display)
{
    const QByteArray selection = "WM_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
}

// The EWMH activation request: from an application (1), at `time`.
void sendActivation(Display* display, Window window, long time)
{
    const Window root = DefaultRootWindow(display);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;
    request.xclient.data.l[1] = time;
    request.xclient.data.l[2] = long(windowProperty(display, root, "_NET_ACTIVE_WINDOW"));
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

// Ends the startup sequence of `id` ("remove: ID=..."), so that the desktop
// stops showing it as starting: the message goes out in pieces of 20 bytes.
void endStartup(Display* display, Window window, const QByteArray& id)
{
    QByteArray message = "remove: ID=\"";
    for (const char c : id) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += '"';
    message += '\0';
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    for (qsizetype at = 0; at < message.size(); at += 20) {
        XEvent piece{};
        piece.xclient.type = ClientMessage;
        piece.xclient.window = window;
        piece.xclient.message_type = at == 0 ? begin : more;
        piece.xclient.format = 8;
        const QByteArray part = message.mid(at, 20);
        std::copy(part.begin(), part.end(), piece.xclient.data.b);
        XSendEvent(display, DefaultRootWindow(display), False, PropertyChangeMask, &piece);
    }
}

} // namespace

void demandAttention(QWidget* widget, TimerService& timers)
{
    Display* display = widget ? x11Display() : nullptr;
    if (!display)
        return;
    QWidget* top = widget->window();
    const Window window = Window(top->winId());
    static ServerClock serverClock(DisplayString(display));
    const xcb_timestamp_t now = serverClock.now();

    // The time of the user's last input to the window, as far as the window
    // manager is concerned (Qt keeps it on a window of its own). A zero
    // would say "never activate", so without a time it is left as it is.
    if (now != XCB_CURRENT_TIME) {
        const Window userTimeWindow = windowProperty(display, window, "_NET_WM_USER_TIME_WINDOW");
        const long time = long(now);
        XChangeProperty(display, userTimeWindow != None ? userTimeWindow : window,
                        XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
    }

    // With no window manager to ask, the window is raised over the others
    // by itself; the keyboard stays where it is.
    if (windowManagerRuns(display))
        sendActivation(display, window, long(now));
    else
        XRaiseWindow(display, window);
    XFlush(display);
    AttentionGroup::join(top, timers);
}

bool canDemandAttention()
{
    return x11Display() != nullptr;
}

void activateWith(QWidget* widget, const QString& activationToken)
{
    QWidget* top = widget->window();
    Display* display = x11Display();
    if (!display) {
        // Qt's Wayland platform hands the token to xdg-activation as the
        // window asks to be activated.
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
        if (QWindow* window = top->windowHandle())
            window->requestActivate();
        return;
    }
    const Window window = Window(top->winId());
    const QByteArray id = activationToken.toUtf8();
    // A startup id that comes to a shown window asks the window manager to
    // activate it at the time the id names (mutter, KWin).
    XChangeProperty(display, window, XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.constData()), int(id.size()));
    const QRegularExpressionMatch time = QRegularExpression(QStringLiteral("_TIME(\\d+)$")).match(activationToken);
    if (time.hasMatch())
        sendActivation(display, window, long(time.captured(1).toULong()));
    endStartup(display, window, id);
    XFlush(display);
}

} // namespace tocsinet
