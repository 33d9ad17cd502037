#include "alarm/auto_snooze.h"

#include "alarm/layouts.h"
#include "platform/timer.h"
#include "ui/form.h"
#include "ui/text_formats.h"

#include <QKeyEvent>

namespace tocsinet {

AutoSnooze::AutoSnooze(Form& panel, const AlarmLayout& layout)
    : QObject(&panel), m_layout(layout),
      m_check(panel.require<CheckBox>(QStringLiteral("Snoozecheck"))),
      m_seconds(panel.require<TextBox>(QStringLiteral("AutoSnoozetime"))),
      m_frame(panel.require(QStringLiteral("AutoSnoozeFrame"))),
      m_caption(panel.require<Label>(QStringLiteral("AutoSnoozeText"))),
      m_notice(panel.require<Label>(QStringLiteral("Label6"))), m_count(panel.require<Timer>(QStringLiteral("Timer15"))),
      m_timeBox(panel.require(QStringLiteral("Text2")))
{
    connect(m_check, &CheckBox::clicked, this, &AutoSnooze::checkClicked);
    connect(m_seconds, &TextBox::clicked, m_seconds, &TextBox::clear);
    connect(m_caption, &Label::clicked, m_seconds, &TextBox::clear);
    m_seconds->installEventFilter(this);
    connect(m_count, &Timer::tick, this, &AutoSnooze::secondTick);
}

bool AutoSnooze::isOn() const
{
    return m_check->isChecked();
}

void AutoSnooze::ringStarted()
{
    if (isOn())
        m_count->start();
}

void AutoSnooze::checkClicked()
{
    const bool on = isOn();
    m_notice->setText(on ? QString::fromLatin1(m_layout.autoSnoozeNotice) : QStringLiteral(" "));
    for (QWidget* part : {m_frame, static_cast<QWidget*>(m_seconds), static_cast<QWidget*>(m_caption)})
        part->setVisible(on);
    focusTimeEntry();
}

// The alarm-time box takes the keyboard when it can: a click in the snooze
// minutes box disables it until a key is typed there.
void AutoSnooze::focusTimeEntry()
{
    if (m_timeBox->isEnabled() && m_timeBox->isVisible())
        m_timeBox->setFocus();
}

// The seconds are read on every tick. When they are reached the alarm is
// snoozed from here, so the snooze happens even while another program has
// the keyboard.
void AutoSnooze::secondTick()
{
    const qint16 seconds = typedCount(m_seconds->text());
    m_secondCount = countUp(m_secondCount);
    if (m_secondCount != seconds)
        return;
    m_secondCount = 0;
    m_count->stop();
    emit due();
}

// Any key, before its character lands in the seconds box.
bool AutoSnooze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        focusTimeEntry();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
