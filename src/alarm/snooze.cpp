#include "alarm/snooze.h"

#include "alarm/alarm.h"
#include "alarm/names.h"
#include "alarm/time_entry.h"
#include "platform/timer.h"
#include "ui/form.h"
#include "ui/text_formats.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace tocsinet {

namespace names = panel_names;

namespace {

// What the snooze-minutes box accepts: a number, nothing else.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

Snooze::Snooze(Form& panel, Alarm& alarm, TimeEntry& timeEntry)
    : QObject(&panel), m_panel(panel), m_timeEntry(timeEntry), m_button(panel.require<Button>(names::kSnooze)),
      m_minutes(panel.require<TextBox>(names::kMinutes)),
      m_minutesBlink{panel.require<Timer>(names::kMinutesBlink[0]), panel.require<Timer>(names::kMinutesBlink[1])},
      m_minutesHands{panel.require(names::kMinutesHands[0]), panel.require(names::kMinutesHands[1])}
{
    Button* button = m_button;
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
        m_timeEntry.hideHands();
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
        m_timeEntry.runBlinker(true);
        return;
    }
    m_minutes->clear();
    m_panel.platform().dialogs.show(&m_panel, QStringLiteral("Tocsinet"),
                                    QStringLiteral("You have to enter Numbers only !"), DialogIcon::Critical,
                                    DialogButtons::Ok);
    m_timeEntry.hideHands();
    m_minutes->setFocus();
    runAll(m_minutesBlink, true);
    m_timeEntry.stopBlinking();
}

void Snooze::minutesFocused()
{
    m_timeEntry.hideHands();
    m_timeEntry.stopBlinking();
}

void Snooze::stopPointing()
{
    runAll(m_minutesBlink, false);
    showAll(m_minutesHands, false);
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
