#pragma once

class QString;
class QWidget;

namespace tocsinet {

class TimerService;

// Asks the window manager to keep a small window as it was made: no minimise
// or maximise button or action, no resizing, no moving unless `movable`, and
// no entry in the task bar or pager. Told again each time the window is
// shown, since a window manager forgets a hidden window's task-bar state. On
// X11 (Motif and EWMH hints); nothing elsewhere. How much of it holds is the
// window manager's choice.
void holdAsFixedBox(QWidget* window, bool movable);

// Holds a window without a frame that lies over another of the program's
// windows (the alarm panel over its clock) as an ordinary window with no
// entry in the task bar or pager: not as a utility window, which window
// managers keep over every window of its program when it names no owner.
// Its owner is named only while standOver() says so. On X11; nothing
// elsewhere.
void holdAsPanel(QWidget* window);

// A dialog with none of the program's windows shown to stand over (the
// welcome window hides before its boxes): a window the window manager
// treats as a dialog that names no owner. Qt would name one for any dialog,
// an invisible window of its own if need be, which a window manager cannot
// find. On X11 (the window type); elsewhere an ordinary window.
void holdAsLoneDialog(QWidget* dialog);

// Names `owner` as the window `window` stands over from now on (none: it
// stands alone, and goes under a window raised over it): a window manager
// keeps a window over its owner, also over an owner in the full-screen
// state. On X11 the name is written at once for a shown window; call it
// again after showing it. Elsewhere Qt's transient parent. A window made
// inside its owner stands over it already: nothing is done.
void standOver(QWidget* window, QWidget* owner);

// Makes `window` a transient of `owner` (none: nothing) for the window manager (and the
// compositor, on Wayland): it stays above its owner, also above an owner in
// the full-screen state, and is never left to point at a window the window
// manager does not know. Qt would name an invisible window of its own for a
// tool or dialog window made without a parent. An owner inside another
// window names that window.
void keepAbove(QWidget* window, QWidget* owner);

// Asks for a window to come forward now, though no user input came for
// hours (a ringing alarm): on X11 with a fresh server timestamp, so that a
// window manager's focus-stealing prevention lets it through. Windows asked
// for within a second are one request: should none of them have the keyboard
// a second later (the window manager refused), each takes the urgency hint,
// which stays until it has the focus. (Set at once, the hint would have
// GNOME announce a window as "ready" while the request is on its way.)
// Nothing elsewhere.
void demandAttention(QWidget* window, TimerService& timers);

// demandAttention() can ask: the program's windows are on an X server.
bool canDemandAttention();

// Brings a window forward with the activation token the desktop handed out
// for the user's action (a click on a notification), which its window
// manager honours: on X11 as the window's startup id, whose time is that of
// the user's click; on Wayland through xdg-activation.
void activateWith(QWidget* window, const QString& activationToken);

} // namespace tocsinet
