#include "alarm/auto_snooze.h"

#include "alarm/alarm.h"
#include "alarm/layouts.h"
#include "alarm/names.h"
#include "ui/form.h"
#include "ui/text_formats.h"

#include <QKeyEvent>

namespace tocsinet {

namespace names = panel_names;

AutoSnooze::AutoSnooze(Form& panel, const AlarmLayout& layout, Alarm& alarm, Label& notice, QWidget& timeBox)
    : QObject(&panel), m_layout(layout), m_check(panel.require<CheckBox>(names::kAutoCheck)),
      m_seconds(panel.require<TextBox>(names::kAutoSeconds)), m_frame(panel.require<Shape>(names::kAutoFrame)),
      m_caption(panel.require<Label>(names::kAutoCaption)), m_notice(notice), m_timeBox(timeBox)
{
    connect(m_check, &CheckBox::clicked, this, &AutoSnooze::checkClicked);
    connect(m_seconds, &TextBox::clicked, m_seconds, &TextBox::clear);
    connect(m_caption, &Label::clicked, m_seconds, &TextBox::clear);
    m_seconds->installEventFilter(this);

    // The alarm reads the box and the seconds as they stand, whenever a
    // ring starts and on every second of its count.
    alarm.setAutoSnooze(m_check->isChecked());
    alarm.setAutoSnoozeSeconds(typedCount(m_seconds->text()));
    connect(m_check, &QCheckBox::toggled, &alarm, &Alarm::setAutoSnooze);
    connect(m_seconds, &TextBox::textChanged, &alarm,
            [&alarm](const QString& text) { alarm.setAutoSnoozeSeconds(typedCount(text)); });
}

bool AutoSnooze::isOn() const
{
    return m_check->isChecked();
}

void AutoSnooze::checkClicked()
{
    const bool on = isOn();
    m_notice.setText(on ? QString::fromLatin1(m_layout.autoSnoozeNotice) : QStringLiteral(" "));
    for (QWidget* part : std::initializer_list<QWidget*>{m_frame, m_seconds, m_caption})
        part->setVisible(on);
    focusTimeEntry();
}

// The alarm-time box takes the keyboard when it can: a click in the snooze
// minutes box disables it until a key is typed there.
void AutoSnooze::focusTimeEntry()
{
    if (m_timeBox.isEnabled() && m_timeBox.isVisible())
        m_timeBox.setFocus();
}

// Any key, before its character lands in the seconds box.
bool AutoSnooze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        focusTimeEntry();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
