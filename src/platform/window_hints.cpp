#include "platform/window_hints.h"

#include <QGuiApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace tocsinet {
namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;

void writeHints(Display* display, Window window, bool movable)
{
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncClose | (movable ? kMwmFuncMove : 0),
                     kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);

    // The window is not mapped yet, so its _NET_WM_STATE is ours to write;
    // Qt adds its own states to what it finds there.
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (type == XA_ATOM && format == 32)
            states.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        XFree(data);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const Atom skip = XInternAtom(display, name, False);
        if (std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    }
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
    XFlush(display);
}

// Writes the hints whenever the window is about to be shown: Qt sends the
// show event after making the native window and before mapping it.
class FixedBoxHints : public QObject {
public:
    FixedBoxHints(QWidget* window, bool movable) : QObject(window), m_movable(movable) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            const WId id = static_cast<QWidget*>(watched)->internalWinId();
            if (x11 && x11->display() && id)
                writeHints(x11->display(), Window(id), m_movable);
        }
        return false;
    }

private:
    bool m_movable;
};

} // namespace

void holdAsFixedBox(QWidget* window, bool movable)
{
    window->installEventFilter(new FixedBoxHints(window, movable));
}

void keepAbove(QWidget* window, QWidget* owner)
{
    if (!owner)
        return;
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace tocsinet
