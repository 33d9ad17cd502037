#include "ui/accessible.h"

#include "ui/controls.h"
#include "ui/form.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace tocsinet {
namespace {

const char kPressable[] = "tocsinetPressable";
const char kHidden[] = "tocsinetHidden";
const char kRole[] = "tocsinetRole";

// Decoration takes no part in what screen readers read: shapes, pictures
// without a name, and what a window hid from them.
bool isDecoration(const QWidget* widget)
{
    if (widget->property(kHidden).toBool() || qobject_cast<const Shape*>(widget))
        return true;
    return qobject_cast<const Box*>(widget) && widget->accessibleName().isEmpty() && !isPressable(widget);
}

// What a click does: a button's click, another control's clicked(); a
// disabled control does nothing.
void click(QWidget* control)
{
    if (auto* button = qobject_cast<Button*>(control))
        button->click();
    else if (control->isEnabled())
        QMetaObject::invokeMethod(control, "clicked");
}

// A window or its stage: its children less the decoration. A window made
// inside another (the alarm panel within its clock on Wayland) is a pane
// named, as a window is, by its title.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !widget()->isWindow() && qobject_cast<const Form*>(widget())
            && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shown() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !isDecoration(child))
                children.append(child);
        }
        return children;
    }
};

// A button, or a control that acts on a click like one: named by its whole
// caption with its blanks and line breaks made single, pressed by clicking
// it as the user does.
class PressAccessible : public QAccessibleWidget {
public:
    explicit PressAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* fitted = dynamic_cast<const FitsText*>(widget()))
                return fitted->fullText().simplified();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // The click comes once the screen reader has its answer: a click that
    // opens a message box runs until the box is answered, and the screen
    // reader would wait for it and give up.
    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QWidget* control = widget();
        QMetaObject::invokeMethod(control, [control] { click(control); }, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// A check box or an option: its text, whether it is checked, and a toggle
// that clicks it as the user does (Qt's own only flips its state, which the
// forms' Click handlers never hear of).
class ChoiceAccessible : public QAccessibleWidget {
public:
    ChoiceAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().simplified();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QAbstractButton* control = button();
        QMetaObject::invokeMethod(control, [control] { control->click(); }, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* controlInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<Form*>(widget))
        return new ContainerAccessible(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
    if (const auto* form = qobject_cast<const Form*>(widget->parentWidget()); form && form->stage() == widget)
        return new ContainerAccessible(widget, QAccessible::Pane);
    if (qobject_cast<Button*>(widget) || isPressable(widget))
        return new PressAccessible(widget);
    if (auto* check = qobject_cast<CheckBox*>(widget))
        return new ChoiceAccessible(check, QAccessible::CheckBox);
    if (auto* option = qobject_cast<Option*>(widget))
        return new ChoiceAccessible(option, QAccessible::RadioButton);
    if (qobject_cast<Box*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (const QVariant role = widget->property(kRole); role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

// Space and Enter click a pressable control that has the focus; its ring
// follows the focus.
class PressKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
                               || key->key() == Qt::Key_Enter;
            if (!press || key->modifiers() & ~Qt::KeypadModifier)
                return false;
            if (!key->isAutoRepeat())
                click(widget);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            widget->update();
            return false;
        default:
            return false;
        }
    }
};

// A caption's text as a name: "Screen Resolution :" names "Screen Resolution".
QString captionText(const QWidget* caption)
{
    const auto* fitted = dynamic_cast<const FitsText*>(caption);
    QString text = fitted ? fitted->fullText().simplified() : QString();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('=')))
        text = text.chopped(1).trimmed();
    return text;
}

// An interface made before the control took its part (a text set while it
// was built already told a screen reader of it) is made again when next
// asked.
void forgetInterface(QWidget* control)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void speak(const Form& form, std::span<const SpokenControl> controls)
{
    for (const SpokenControl& spoken : controls) {
        auto* control = form.require<QWidget>(QString::fromLatin1(spoken.control));
        if (spoken.name)
            control->setAccessibleName(QString::fromUtf8(spoken.name));
        if (spoken.caption)
            control->setAccessibleName(captionText(form.require<QWidget>(QString::fromLatin1(spoken.caption))));
        if (spoken.as == Spoken::Press)
            makePressable(control);
        else if (spoken.as == Spoken::Hidden)
            hideFromScreenReaders(control);
    }
}

void makePressable(QWidget* control)
{
    if (isPressable(control))
        return;
    control->setProperty(kPressable, true);
    control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
    control->installEventFilter(new PressKeys(control));
    forgetInterface(control);
}

bool isPressable(const QWidget* control)
{
    return control->property(kPressable).toBool();
}

// What screen readers cannot see takes no keyboard focus either.
void hideFromScreenReaders(QWidget* control)
{
    control->setProperty(kHidden, true);
    control->setFocusPolicy(Qt::NoFocus);
}

void setSeenByScreenReaders(QWidget* part, bool seen)
{
    part->setProperty(kHidden, !seen);
}

void speakAs(QWidget* control, QAccessible::Role role)
{
    control->setProperty(kRole, int(role));
    forgetInterface(control);
}

bool showsKeyboardFocus(const QWidget* control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusRing(QPainter& painter, const QRect& area)
{
    const QRect ring = area.adjusted(1, 1, -2, -2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(ring);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(ring);
    painter.restore();
}

} // namespace tocsinet
