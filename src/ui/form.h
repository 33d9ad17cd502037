#pragma once

#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/twips.h"

#include <QRgb>
#include <QWidget>

#include <span>

namespace tocsinet {

class Timer;

// What kind of control a table row makes.
enum class Kind { Label, TextBox, TextArea, Button, CheckBox, Option, Box, Rectangle, Oval, Circle };

constexpr QRgb kNoColour = 0x01000000; // transparent: no background or no fill

// One control of a window, as a row of a table: its name (the objectName),
// kind, place in twips, colours, font, text and look.
struct ControlSpec {
    const char* name = "";
    Kind kind = Kind::Label;
    TwipsRect rect;
    QRgb fore = 0xFFFFFF;         // text colour; shapes: border colour
    QRgb back = 0x000000;         // background; buttons: face; shapes: fill
    FontSpec font = kDefaultFont;
    const char* text = "";
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;          // a single border; shapes: outline width 1
    bool visible = true;
    const char* picture = nullptr; // resource path of an SVG
    const char* tooltip = nullptr;
};

// The base of every window: it knows the platform and the scale, places
// controls given in twips and builds them from tables.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(Platform& platform, Geometry geometry, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    Platform& platform() const { return m_platform; }
    const Geometry& twips() const { return m_geometry; }
    // What the controls lie on: the window itself, or a stage within it.
    QWidget* stage() const { return m_stage; }

    QWidget* build(const ControlSpec& spec);
    void build(std::span<const ControlSpec> specs);
    void place(QWidget* widget, const TwipsRect& rect) const;
    // The layout's font of a control; a text-bearing one fits its text to it.
    void setFontOf(QWidget* widget, const FontSpec& spec) const;
    Timer* addTimer(const char* name, int intervalMs, bool enabled);

    // The control of that exact name and kind, for a window or feature to
    // hold from its constructor on. Nothing found, or a control of another
    // kind, stops the program with the window's, the control's and the
    // kind's names: a misspelt name fails every start of that layout.
    template <class T = QWidget>
    T* require(const QString& name) const
    {
        T* found = qobject_cast<T*>(findNamed(name));
        if (!found)
            missingControl(name, T::staticMetaObject.className());
        return found;
    }
    template <class T = QWidget>
    T* require(const char* name) const
    {
        return require<T>(QString::fromLatin1(name));
    }

    // The arrow-with-hourglass pointer, or the default one.
    void setBusy(bool busy);

protected:
    // Puts the controls built from now on onto a stage of their own at `rect`
    // of the window; the stage clips them at its edges.
    void putOnStage(const QRect& rect);

private:
    // The object of that exact name below this window, nearest first; other
    // windows (a box with this one as parent) are not searched.
    QObject* findNamed(const QString& name) const;
    [[noreturn]] void missingControl(const QString& name, const char* kind) const;

    Platform& m_platform;
    Geometry m_geometry;
    QWidget* m_stage = this;
};

// Hides a control; a hidden control that held the keyboard focus gives it
// up rather than passing it on to the next one. Nothing happens to null.
void hideQuietly(QWidget* widget);

// Every control of a group shown or hidden; a null entry (a control the
// layout lacks) is passed over.
template <class Widgets>
void showAll(const Widgets& widgets, bool visible)
{
    for (auto* widget : widgets) {
        if (widget)
            widget->setVisible(visible);
    }
}

// Every timer of a group started or stopped.
template <class Timers>
void runAll(const Timers& timers, bool enabled)
{
    for (auto* timer : timers)
        timer->setEnabled(enabled);
}

} // namespace tocsinet
