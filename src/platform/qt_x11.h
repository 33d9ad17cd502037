#pragma once

#include <QByteArray>

namespace tocsinet {

// Everything that works on X11 alone goes through Qt's own X server
// (x11_display.h), never the one DISPLAY names: a Wayland session sets
// DISPLAY for its Xwayland too, but a program running natively there has
// none of its windows on that server, and what that server says of them
// (unknown windows, so never viewable) would stop the clock.

// Whether the program's windows are X11 windows (Qt runs on its xcb
// platform).
bool qtRunsOnX11();

// The name of the X display Qt is connected to (for a connection of one's
// own to the same server); empty where Qt does not run on X11.
QByteArray qtX11DisplayName();

} // namespace tocsinet
