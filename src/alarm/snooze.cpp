#include "alarm/snooze.h"

#include "alarm/alarm.h"
#include "platform/timer.h"
#include "ui/form.h"
#include "ui/text_formats.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace tocsinet {
namespace {

// What the snooze-minutes box accepts: a number, nothing else.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

Snooze::Snooze(Form& panel, Alarm& alarm)
    : QObject(&panel), m_panel(panel), m_minutes(panel.require<TextBox>(QStringLiteral("Text1"))),
      m_timeBlinkA(panel.require<Timer>(QStringLiteral("Timer9"))),
      m_timeBlinkB(panel.require<Timer>(QStringLiteral("Timer10"))),
      m_minutesBlinkA(panel.require<Timer>(QStringLiteral("Timer16"))),
      m_minutesBlinkB(panel.require<Timer>(QStringLiteral("Timer17"))),
      m_timeHandA(panel.require(QStringLiteral("Lefthand1"))), m_timeHandB(panel.require(QStringLiteral("Lefthand2")))
{
    auto* button = panel.require<Button>(QStringLiteral("Command1"));
    connect(button, &Button::clicked, &alarm, &Alarm::snooze);
    // Every layout: any key on the Snooze button silences the alarm; the
    // space bar then presses it.
    connect(button, &Button::keyPressed, &alarm, &Alarm::silence);

    // The alarm reads the minutes as the box holds them, whenever a minute
    // of a snooze ends.
    alarm.setSnoozeMinutes(typedCount(m_minutes->text()));
    connect(m_minutes, &TextBox::textChanged, &alarm,
            [&alarm](const QString& text) { alarm.setSnoozeMinutes(typedCount(text)); });

    connect(m_minutes, &TextBox::clicked, this, [this] {
        m_timeHandA->hide();
        m_timeHandB->hide();
        m_minutes->clear();
        emit minutesClicked();
    });
    connect(m_minutes, &TextBox::textChanged, this, &Snooze::minutesChanged);
    connect(m_minutes, &TextBox::gotFocus, this, &Snooze::minutesFocused);
    m_minutes->installEventFilter(this);
}

void Snooze::minutesChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    if (isNumber(text)) {
        m_timeBlinkA->setEnabled(true);
        m_timeBlinkB->setEnabled(true);
        return;
    }
    m_minutes->clear();
    m_panel.platform().dialogs.show(&m_panel, QStringLiteral("Tocsinet"),
                                    QStringLiteral("You have to enter Numbers only !"), DialogIcon::Critical,
                                    DialogButtons::Ok);
    m_timeHandA->hide();
    m_timeHandB->hide();
    m_minutes->setFocus();
    m_minutesBlinkA->setEnabled(true);
    m_minutesBlinkB->setEnabled(true);
    m_timeBlinkA->setEnabled(false);
    m_timeBlinkB->setEnabled(false);
}

void Snooze::minutesFocused()
{
    m_timeHandA->hide();
    m_timeHandB->hide();
    m_timeBlinkA->setEnabled(false);
    m_timeBlinkB->setEnabled(false);
}

// Any key, before its character lands in the box: one keystroke enters one
// character and leaves the keyboard in the alarm-time box.
bool Snooze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        emit minutesKeyed();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
