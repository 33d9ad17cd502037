#pragma once

#include <X11/Xlib.h>

namespace tocsinet {

// The X display the program's windows are on, or none where Qt runs on
// another platform (Wayland, offscreen).
Display* x11Display();

} // namespace tocsinet
