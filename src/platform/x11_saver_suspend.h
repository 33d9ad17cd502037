#pragma once

// Xlib's display, without Xlib's macros in every file that includes this.
struct _XDisplay;

namespace tocsinet {

// The X server's own screen saver and DPMS held off (the MIT-SCREEN-SAVER
// extension's suspend, version 1.1), on Qt's connection to the X server.
// Nothing where Qt does not run on X11 or the server lacks the extension.
// A suspension lasts until lifted or until this object goes, which must be
// before the application object.
class X11SaverSuspend {
public:
    X11SaverSuspend();
    ~X11SaverSuspend();
    X11SaverSuspend(const X11SaverSuspend&) = delete;
    X11SaverSuspend& operator=(const X11SaverSuspend&) = delete;

    // The server's saver can be suspended from here.
    bool available() const { return m_display != nullptr; }
    void setSuspended(bool suspended);

private:
    _XDisplay* m_display = nullptr;
    bool m_suspended = false;
};

} // namespace tocsinet
