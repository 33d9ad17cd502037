/*
 * Looks up the Xlib display behind Qt's X11 connection, or null elsewhere.
 */
#include "platform/x11_display.h"

#include <QGuiApplication>

namespace tocsinet {

Display* x11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace tocsinet
