// What screen readers are told of the clock window: the time the digits
// show, once a minute, and the names of its texts that act as buttons.

#include "clock/clock_window.h"

#include "ui/accessible.h"

#include <QLocale>

namespace tocsinet {

void ClockWindow::speakControls()
{
    const ClockLayout& l = m_layout;
    const SpokenControl spoken[] = {
        {l.exitTopName, Spoken::Press},
        {l.exitBottomName, Spoken::Press},
        {"Alarmcoverstarttext", Spoken::Press},
        {"nowtime", Spoken::Name, nullptr, "Label2"},
    };
    speak(*this, spoken);
    if (l.inertText1)
        hideFromScreenReaders(require(QStringLiteral("Text1")));
    if (l.powerReadout) {
        const SpokenControl readout[] = {
            {"BatteryChecker", Spoken::Name, "Power Status"},
            {"Text111", Spoken::Name, nullptr, "Text666"},
            {"Text444", Spoken::Name, nullptr, "Text999"},
        };
        speak(*this, readout);
    }
    // The digits are read as one text, the time; the time text behind the
    // AM/PM marker would only say it again, with seconds.
    speakAs(m_face, QAccessible::StaticText);
    hideFromScreenReaders(m_timeText);
}

// A screen reader hears the time change with the minute, not every second.
void ClockWindow::speakTime(const QTime& time)
{
    const int minute = time.hour() * 60 + time.minute();
    if (minute == m_spokenMinute)
        return;
    m_spokenMinute = minute;
    m_face->setAccessibleName(QLocale::c().toString(time, QStringLiteral("h:mm AP")));
}

} // namespace tocsinet
