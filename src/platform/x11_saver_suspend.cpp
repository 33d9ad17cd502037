/*
 * Holds off the X server's screen saver through the MIT-SCREEN-SAVER extension on Qt's Xlib
 * display, enabling itself only when the server reports version 1.1 or later.
 */
#include "platform/x11_saver_suspend.h"

#include "platform/x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tocsinet {

X11SaverSuspend::X11SaverSuspend()
{
    Display* display = x11Display();
    if (!display)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)
        || !XScreenSaverQueryVersion(display, &major, &minor))
        return;
    // Suspending came with version 1.1.
    if (major > 1 || (major == 1 && minor >= 1))
        m_display = display;
}

X11SaverSuspend::~X11SaverSuspend()
{
    // Lifts any suspension still in place.
    setSuspended(false);
}

void X11SaverSuspend::setSuspended(bool suspended)
{
    if (!m_display || suspended == m_suspended)
        return;
    // Not counted: one False lifts it, however many True came before.
    XScreenSaverSuspend(m_display, suspended ? True : False);
    // Flushed so the server acts now rather than at Xlib's next flush.
    XFlush(m_display);
    m_suspended = suspended;
}

} // namespace tocsinet
