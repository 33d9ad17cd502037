#include "platform/qt_x11.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace tocsinet {

_XDisplay* qtX11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

QByteArray qtX11DisplayName()
{
    _XDisplay* display = qtX11Display();
    return display ? QByteArray(DisplayString(display)) : QByteArray();
}

} // namespace tocsinet
