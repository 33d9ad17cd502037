/*
 * Reports whether Qt holds an X connection and, if so, that display's name.
 */
#include "platform/qt_x11.h"

#include "platform/x11_display.h"

namespace tocsinet {

bool qtRunsOnX11()
{
    return x11Display() != nullptr;
}

QByteArray qtX11DisplayName()
{
    Display* display = x11Display();
    return display ? QByteArray(DisplayString(display)) : QByteArray();
}

} // namespace tocsinet
