#pragma once

// What the X server holds of a window (its properties, as a window manager
// and other clients read them), and a user's click through the server, for
// the tests on a private display.

#include "private_display.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace tocsinet::test {

// The 32-bit values of a window's property of that type (none when the
// property is missing or of another type), at most `most` of them.
inline QList<unsigned long> propertyValues(Display* x, Window window, const char* name, Atom type,
                                           long most = 1024)
{
    QList<unsigned long> values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, most, False, type, &actual, &format, &count,
                           &after, &data)
            != Success
        || !data)
        return values;
    if (actual == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values << items[i];
    }
    XFree(data);
    return values;
}

// A single 32-bit value (0 when missing).
inline unsigned long property32(Display* x, Window window, const char* name, Atom type)
{
    const QList<unsigned long> values = propertyValues(x, window, name, type, 1);
    return values.isEmpty() ? 0 : values.first();
}

// The names of the atoms in an ATOM-list property of a window.
inline QStringList atomNames(Display* x, Window window, const char* name)
{
    QStringList names;
    for (unsigned long atom : propertyValues(x, window, name, XA_ATOM)) {
        char* text = XGetAtomName(x, Atom(atom));
        names << QString::fromLatin1(text);
        XFree(text);
    }
    return names;
}

// A round trip on Qt's own connection to the X server: once it is back, the
// server has done every request Qt made before it, and the events it sent
// on the way (exposures, changes of state) have reached Qt and been handled.
// The server is asked to send Qt a marker event of our own; events reach a
// client in order and Qt handles them in order, so once Qt's native event
// filter has seen the marker, every event before it has been handled too
// (Qt reads events on a thread of its own: the reply alone does not say
// they have been handled).
inline void roundTripThroughQt()
{
    struct Marker final : QAbstractNativeEventFilter {
        xcb_atom_t type = XCB_NONE;
        quint32 serial = 0;
        bool seen = false;
        bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override
        {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if (kind != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                return false;
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (client->type != type || client->data.data32[0] != serial)
                return false;
            seen = true;
            return true; // ours: Qt has nothing to do with it
        }
    };
    static quint32 serial = 0;
    // A window of Qt's own, never shown, to send the marker to: an event
    // with no mask goes to the client that made the window.
    static QWindow* target = [] {
        auto* window = new QWindow;
        window->create();
        return window;
    }();
    QCoreApplication::processEvents();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    Marker marker;
    const char name[] = "TOCSINET_TEST_MARKER";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    marker.type = atom ? atom->atom : XCB_NONE;
    std::free(atom);
    marker.serial = ++serial;
    qGuiApp->installNativeEventFilter(&marker);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(target->winId());
    event.type = marker.type;
    event.data.data32[0] = marker.serial;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    const bool seen = QTest::qWaitFor([&] { return marker.seen; }, 5000);
    qGuiApp->removeNativeEventFilter(&marker);
    if (!seen)
        qFatal("the X server's marker event never reached Qt");
    // What the events before it queued for the windows (an exposure's
    // painting) is done now, and its requests go out.
    QCoreApplication::processEvents();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// A round trip through the window manager: it is asked for the frame
// extents of a window of our own that it never saw, and answers with a
// property. It handles its events in order, so by then it has handled
// every event the server sent it before the question (a drag by the user,
// say), and the server has done what it asked for them. False when it
// does not answer.
inline bool roundTripThroughWindowManager(Display* x)
{
    const Window root = DefaultRootWindow(x);
    const Window probe = XCreateSimpleWindow(x, root, 0, 0, 10, 10, 0, 0, 0);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(x, False);
    const bool answered = QTest::qWaitFor(
        [&] { return !propertyValues(x, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4).isEmpty(); }, 5000);
    XDestroyWindow(x, probe);
    XSync(x, False);
    return answered;
}

// A user's click at the middle of a widget (or at a point of it), as real
// pointer events through the X server, so that a window manager sees it as
// the user's; false when xdotool failed.
inline bool userClick(PrivateDisplay& display, const QWidget* widget, QPoint at = {})
{
    const QPoint p = widget->mapToGlobal(at.isNull() ? widget->rect().center() : at);
    return display.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                    QString::number(p.x()), QString::number(p.y()),
                                                    QStringLiteral("click"), QStringLiteral("1")})
           == 0;
}

} // namespace tocsinet::test
