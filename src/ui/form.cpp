/*
 * Builds a window's controls from table rows and finds them again by name. Each row becomes one
 * control on the current stage: the kind-specific colours and look go on first, then name,
 * twips-based geometry, font, tooltip and visibility. putOnStage swaps the parent for every later
 * build, so it must come before the rows meant for that stage. require looks controls up through
 * findBelow, and a missing or wrongly typed control ends the program.
 */
#include "ui/form.h"

#include "platform/timer.h"
#include "ui/accessible.h"

#include <QApplication>

namespace tocsinet {
namespace {

QColor colourOf(QRgb value)
{
    // The alpha byte sets kNoColour apart from black: 0x000000 gives opaque black, while kNoColour
    // gives an invalid QColor.
    return value == kNoColour ? QColor() : QColor::fromRgb(value);
}

} // namespace

Form::Form(Platform& platform, Geometry geometry, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_platform(platform), m_geometry(geometry)
{
    installAccessibleControls();
    // A black window background, painted by the widget itself because auto-fill is on.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(makeFont(kDefaultFont, m_geometry));
}

void Form::putOnStage(const QRect& rect)
{
    // Each call makes a fresh stage; controls already built keep their old parent.
    m_stage = new QWidget(this);
    m_stage->setObjectName(QStringLiteral("stage"));
    m_stage->setGeometry(rect);
}

void Form::place(QWidget* widget, const TwipsRect& rect) const
{
    widget->setGeometry(m_geometry.rect(rect));
}

void Form::setFontOf(QWidget* widget, const FontSpec& spec) const
{
    // Fitted controls take the font as their layout font and refit their text, which may end in a
    // smaller drawn font. Other widgets take it as is.
    const QFont font = makeFont(spec, m_geometry);
    if (auto* fitted = dynamic_cast<FitsText*>(widget))
        fitted->setLayoutFont(font);
    else
        widget->setFont(font);
}

QWidget* Form::build(const ControlSpec& spec)
{
    QWidget* widget = nullptr;
    const QString text = QString::fromUtf8(spec.text);
    const QColor fore = colourOf(spec.fore), back = colourOf(spec.back);
    switch (spec.kind) {
    case Kind::Label: {
        auto* label = new Label(m_stage);
        label->setText(text);
        label->setColours(fore, back);
        label->setAlignment(spec.align);
        label->setWordWrap(true);
        if (spec.border)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        widget = label;
        break;
    }
    case Kind::TextBox: {
        auto* box = new TextBox(m_stage);
        box->setText(text);
        box->setColours(fore, back);
        box->setAlignment(spec.align);
        box->setBorder(spec.border);
        widget = box;
        break;
    }
    case Kind::TextArea: {
        auto* area = new TextArea(m_stage);
        area->setColours(fore, back);
        area->setTextAlignment(spec.align);
        area->setText(text);
        area->setBorder(spec.border);
        widget = area;
        break;
    }
    case Kind::Button: {
        auto* button = new Button(m_stage);
        button->setText(text);
        // Only an explicit kNoColour gives the silver face: the default back, 0x000000, is a valid
        // black.
        button->setFaceColour(back.isValid() ? back : QColor(0xC0, 0xC0, 0xC0));
        widget = button;
        break;
    }
    case Kind::CheckBox: {
        auto* check = new CheckBox(m_stage);
        check->setText(text);
        check->setColours(fore, back);
        widget = check;
        break;
    }
    case Kind::Option: {
        auto* option = new Option(m_stage);
        option->setText(text);
        option->setColours(fore, back);
        widget = option;
        break;
    }
    case Kind::Box: {
        auto* box = new Box(m_stage);
        box->setBackColour(back);
        if (spec.picture)
            box->setPicture(QString::fromLatin1(spec.picture));
        widget = box;
        break;
    }
    case Kind::Rectangle:
    case Kind::Oval:
    case Kind::Circle: {
        // Circle is whatever is left once Rectangle and Oval are ruled out.
        auto* shape = new Shape(m_stage, spec.kind == Kind::Rectangle ? Shape::Outline::Rectangle
                                      : spec.kind == Kind::Oval    ? Shape::Outline::Oval
                                                                   : Shape::Outline::Circle);
        shape->setFillColour(back);
        // No border means an invalid colour and width 0; with a border, the fore colour at width
        // 1.
        shape->setBorder(spec.border ? fore : QColor(), spec.border ? 1 : 0);
        widget = shape;
        break;
    }
    }
    // Every Kind has a case above, so widget is set by this point.
    widget->setObjectName(QString::fromLatin1(spec.name));
    place(widget, spec.rect);
    // Placing comes before the font, so the fit made by setLayoutFont already sees the control's
    // final size.
    setFontOf(widget, spec.font);
    if (spec.tooltip)
        widget->setToolTip(QString::fromUtf8(spec.tooltip));
    widget->setVisible(spec.visible);
    return widget;
}

void Form::build(std::span<const ControlSpec> specs)
{
    // Rows are built in table order, and Qt draws later siblings above earlier ones.
    for (const ControlSpec& spec : specs)
        build(spec);
}

Timer* Form::addTimer(const char* name, int intervalMs, bool enabled)
{
    return m_platform.timers.createTimer(this, QString::fromLatin1(name), intervalMs, enabled);
}

void Form::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Form::missingControl(const QString& name, const char* kind) const
{
    // Aborts with a message such as: MainForm has no QLabel named "status".
    qFatal("%s has no %s named \"%s\"", qPrintable(objectName()), kind, qPrintable(name));
}

namespace {

QObject* findBelow(const QObject* root, const QString& name)
{
    // Direct children are checked first, so a name at this level wins over one deeper down. Only
    // after that does the search go into each child in turn, depth first.
    for (QObject* child : root->children()) {
        if (child->objectName() == name)
            return child;
    }
    for (QObject* child : root->children()) {
        // A child window can still match by name in the loop above, but its own children are not
        // searched.
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            continue;
        if (QObject* found = findBelow(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QObject* Form::findNamed(const QString& name) const
{
    return findBelow(this, name);
}

void hideQuietly(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* focus = QApplication::focusWidget();
    // Focus is cleared before hiding, so Qt does not pass it on to the next control.
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
    widget->hide();
}

} // namespace tocsinet
