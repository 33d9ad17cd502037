/*
 * Writes X11 window-manager hints for the program's top-level windows. Each holdAs function
 * installs a HintsOnShow filter, owned by the window, that runs a writer on every show event,
 * after Qt has made the native window and before it maps it. The box writer sets Motif function
 * and decoration hints plus the skip states, the panel writer only the skip states, and the dialog
 * writer the window type. standOver and keepAbove name a transient owner through Qt, and standOver
 * also writes WM_TRANSIENT_FOR itself for a shown window.
 */
#include "platform/window_hints.h"

#include "platform/x11_display.h"

#include <QGuiApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tocsinet {
namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr long kMwmHintsFunctions = 1L << 0;
// With the functions field flagged, only the listed functions (close, and move when asked) are
// offered, so minimise, maximise and resize stay out.
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;

// The window is not mapped yet, so its _NET_WM_STATE is ours to write; Qt
// adds its own states to what it finds there.
void addSkipStates(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 64 atoms already set; a property of another type or format is dropped and
    // replaced by the skip states alone.
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (type == XA_ATOM && format == 32)
            states.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        XFree(data);
    }
    // Each skip state is added only if absent, so showing the window again does not repeat it.
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const Atom skip = XInternAtom(display, name, False);
        if (std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    }
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
}

void writeBoxHints(Display* display, Window window, bool movable)
{
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // Five longs in format 32: flags, allowed functions, decorations (border, title, menu, with no
    // minimise or maximise button), and zero for input mode and status.
    long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncClose | (movable ? kMwmFuncMove : 0),
                     kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    addSkipStates(display, window);
    XFlush(display);
}

void writePanelHints(Display* display, Window window)
{
    addSkipStates(display, window);
    XFlush(display);
}

void writeDialogType(Display* display, Window window)
{
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    XFlush(display);
}

// Writes hints whenever the window is about to be shown: Qt sends the show
// event after making the native window and before mapping it.
class HintsOnShow : public QObject {
public:
    HintsOnShow(QWidget* window, std::function<void(Display*, Window)> write)
        : QObject(window), m_write(std::move(write))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false in every case, so Qt still handles the show event after the hints are
        // written.
        if (event->type() == QEvent::Show && watched == parent()) {
            Display* display = x11Display();
            const WId id = static_cast<QWidget*>(watched)->internalWinId();
            // A window that is not native yet has id 0 and gets no hints.
            if (display && id)
                m_write(display, Window(id));
        }
        return false;
    }

private:
    std::function<void(Display*, Window)> m_write;
};

} // namespace

void holdAsFixedBox(QWidget* window, bool movable)
{
    window->installEventFilter(
        new HintsOnShow(window, [movable](Display* display, Window id) { writeBoxHints(display, id, movable); }));
}

void holdAsPanel(QWidget* window)
{
    window->installEventFilter(new HintsOnShow(window, writePanelHints));
}

void holdAsLoneDialog(QWidget* dialog)
{
    // A plain Qt::Window rather than a dialog, so Qt names no owner of its own; only the title and
    // close button are asked for.
    dialog->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->installEventFilter(new HintsOnShow(dialog, writeDialogType));
}

void standOver(QWidget* window, QWidget* owner)
{
    if (!window->isWindow())
        return;
    // winId() makes both windows native, so windowHandle() is not null when the transient parent
    // is set.
    window->winId();
    if (owner)
        owner->winId();
    window->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    Display* display = x11Display();
    // A hidden window gets only Qt's transient parent; the X property waits for a call after it is
    // shown.
    if (!display || !window->isVisible())
        return;
    // With a hidden owner, the hint is removed rather than left naming an unmapped window.
    if (owner && owner->isVisible())
        XSetTransientForHint(display, Window(window->winId()), Window(owner->winId()));
    else
        XDeleteProperty(display, Window(window->winId()), XA_WM_TRANSIENT_FOR);
    XFlush(display);
}

void keepAbove(QWidget* window, QWidget* owner)
{
    if (!owner)
        return;
    // An owner inside another window is replaced by its top-level window.
    owner = owner->window();
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace tocsinet
