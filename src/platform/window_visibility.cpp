#include "platform/window_visibility.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace tocsinet {

struct WindowVisibility::X11 {
    Display* display = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;

    ~X11()
    {
        notifier.reset();
        if (display)
            XCloseDisplay(display);
    }
};

WindowVisibility::WindowVisibility(QObject* parent) : QObject(parent)
{
    Display* display = qEnvironmentVariableIsEmpty("DISPLAY") ? nullptr : XOpenDisplay(nullptr);
    if (!display)
        return;
    m_x11 = std::make_unique<X11>();
    m_x11->display = display;
    m_x11->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(m_x11->notifier.get(), &QSocketNotifier::activated, this, &WindowVisibility::readEvents);
}

WindowVisibility::~WindowVisibility() = default;

void WindowVisibility::watch(QWidget* window)
{
    const quint64 id = window ? window->internalWinId() : 0;
    if (!m_x11 || !id || m_covered.contains(id))
        return;
    m_covered.insert(id, false);
    XSelectInput(m_x11->display, Window(id), VisibilityChangeMask);
    XFlush(m_x11->display);
}

bool WindowVisibility::isCovered(const QWidget* window) const
{
    return window && m_covered.value(window->internalWinId(), false);
}

void WindowVisibility::readEvents()
{
    bool anyChange = false;
    while (XPending(m_x11->display)) {
        XEvent event;
        XNextEvent(m_x11->display, &event);
        if (event.type != VisibilityNotify)
            continue;
        const auto& visibility = event.xvisibility;
        const bool covered = visibility.state == VisibilityFullyObscured;
        auto it = m_covered.find(quint64(visibility.window));
        if (it != m_covered.end() && it.value() != covered) {
            it.value() = covered;
            anyChange = true;
        }
    }
    if (anyChange)
        emit changed();
}

} // namespace tocsinet
