#pragma once

class QString;
class QWidget;

namespace tocsinet {

// Asks the window manager to keep a small window as it was made: no minimise
// or maximise button or action, no resizing, no moving unless `movable`, and
// no entry in the task bar or pager. Told again each time the window is
// shown, since a window manager forgets a hidden window's task-bar state. On
// X11 (Motif and EWMH hints); nothing elsewhere. How much of it holds is the
// window manager's choice.
void holdAsFixedBox(QWidget* window, bool movable);

// Makes `window` a transient of `owner` (none: nothing) for the window manager (and the
// compositor, on Wayland): it stays above its owner, also above an owner in
// the full-screen state, and is never left to point at a window the window
// manager does not know. Qt would name an invisible window of its own for a
// tool or dialog window made without a parent.
void keepAbove(QWidget* window, QWidget* owner);

// Asks for a window to come forward now, though no user input came for
// hours (a ringing alarm): on X11 with a fresh server timestamp, so that a
// window manager's focus-stealing prevention lets it through, and with the
// urgency hint, which stays until the window has the focus. Nothing elsewhere.
void demandAttention(QWidget* window);

// Brings a window forward with the activation token the desktop handed out
// for the user's action (a click on a notification), which its window
// manager honours: on X11 as the window's startup id, whose time is that of
// the user's click; on Wayland through xdg-activation.
void activateWith(QWidget* window, const QString& activationToken);

} // namespace tocsinet
