#pragma once

#include <QByteArray>

// Xlib's display, without Xlib's macros in every file that includes this.
struct _XDisplay;

namespace tocsinet {

// Qt's own connection to the X server, where Qt runs on X11 (its xcb
// platform); null on every other platform. Everything that works on X11
// alone goes through this: a Wayland session sets DISPLAY for its Xwayland
// too, but a program running natively there has none of its windows on
// that server, and what that server says of them (unknown windows, so
// never viewable) would stop the clock.
_XDisplay* qtX11Display();

// The name of the X display Qt is connected to (for a connection of one's
// own to the same server); empty where Qt does not run on X11.
QByteArray qtX11DisplayName();

// Whether the program's windows are X11 windows.
inline bool qtRunsOnX11()
{
    return qtX11Display() != nullptr;
}

} // namespace tocsinet
