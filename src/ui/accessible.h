#pragma once

#include <QAccessible>
#include <QRect>

#include <span>

class QPainter;
class QWidget;

namespace tocsinet {

class Form;

// What screen readers and accessibility-based automation (AT-SPI on Linux)
// see of the form controls, through Qt's accessibility:
// - a Button is a push button named by its caption (tooltip: description),
//   whose press action clicks it;
// - a label, text box or picture that acts on a click (made pressable
//   below) is a push button too, named by its text, and the keyboard reaches
//   and presses it;
// - a CheckBox or an Option is a check box or radio button with its text
//   and checked state, whose toggle action clicks it;
// - labels, text boxes, lists and sliders are Qt's own, named by the
//   captions the windows give them;
// - shapes, unnamed pictures and what a window hides from them are left out
//   of their window's children;
// - a window is a frame named by its title.
// Every Form installs this once.
void installAccessibleControls();

// What a window tells screen readers of one of its controls.
enum class Spoken {
    Name,    // a box or a control named by the caption beside it (or by what it is)
    Press,   // a label, text or picture that acts on a click (name: its own text when none is given)
    Picture, // a picture that shows something: an image of that name
    Hidden,  // decoration that takes no part
};
struct SpokenControl {
    const char* control;
    Spoken as;
    const char* name = nullptr;
    const char* caption = nullptr; // the control whose text names it (its ":" or "=" left off)
};
void speak(const Form& form, std::span<const SpokenControl> controls);

// A control that acts on a click and is no button (it has a `clicked()`
// signal): Tab reaches it, Space or Enter clicks it, and screen readers see a
// push button whose press action clicks it.
void makePressable(QWidget* control);
bool isPressable(const QWidget* control);
// Decoration: left out of the accessibility tree.
void hideFromScreenReaders(QWidget* control);
// A part of a window that lies hidden behind another part (the panel under
// its clock's stage) is left out of the tree until it is seen again.
void setSeenByScreenReaders(QWidget* part, bool seen);
// A control of a role no control class gives (the clock's face), named by
// its accessible name.
void speakAs(QWidget* control, QAccessible::Role role);

// Whether a control shows the keyboard focus: it has it and the user moved
// it there with the keyboard (a click gives no ring, so nothing changes for
// the mouse).
bool showsKeyboardFocus(const QWidget* control);
// The focus ring: dotted white over black, seen on every colour.
void drawFocusRing(QPainter& painter, const QRect& area);

} // namespace tocsinet
