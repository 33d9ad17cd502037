#pragma once

class QWidget;

namespace tocsinet {

// Asks the window manager to keep a small window as it was made: no minimise
// or maximise button or action, no resizing, no moving unless `movable`, and
// no entry in the task bar or pager. Told again each time the window is
// shown, since a window manager forgets a hidden window's task-bar state. On
// X11 (Motif and EWMH hints); nothing elsewhere. How much of it holds is the
// window manager's choice.
void holdAsFixedBox(QWidget* window, bool movable);

// Asks for a window to come forward now, though no user input came for
// hours (a ringing alarm): on X11 with a fresh server timestamp, so that a
// window manager's focus-stealing prevention lets it through, and with the
// urgency hint, which stays until the window has the focus. Nothing elsewhere.
void demandAttention(QWidget* window);

} // namespace tocsinet
