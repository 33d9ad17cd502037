#include "alarm/auto_snooze.h"

#include "alarm/alarm_panel.h"
#include "alarm/snooze.h"
#include "platform/timer.h"
#include "ui/text_formats.h"

#include <QKeyEvent>

namespace tocsinet {

AutoSnooze::AutoSnooze(AlarmPanel& panel, Snooze& snooze) : QObject(&panel), m_panel(panel), m_snooze(snooze)
{
    connect(panel.control<CheckBox>("Snoozecheck"), &CheckBox::clicked, this, &AutoSnooze::checkClicked);
    auto* seconds = panel.control<TextBox>("AutoSnoozetime");
    connect(seconds, &TextBox::clicked, seconds, &TextBox::clear);
    connect(panel.control<Label>("AutoSnoozeText"), &Label::clicked, seconds, &TextBox::clear);
    seconds->installEventFilter(this);
    connect(panel.control<Timer>("Timer15"), &Timer::tick, this, &AutoSnooze::secondTick);
}

void AutoSnooze::checkClicked()
{
    AlarmPanel& p = m_panel;
    const bool on = p.control<CheckBox>("Snoozecheck")->isChecked();
    if (on)
        p.control<Label>("Label6")->setText(QString::fromLatin1(p.layout().autoSnoozeNotice));
    else if (p.layout().uncheckClearsNotice)
        p.control<Label>("Label6")->setText(QStringLiteral(" "));
    showControls(p, {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"}, on);
    focusTimeEntry();
}

// The alarm-time box takes the keyboard when it can: a click in the snooze
// minutes box disables it until a key is typed there.
void AutoSnooze::focusTimeEntry()
{
    auto* text2 = m_panel.control<QWidget>("Text2");
    if (text2->isEnabled() && text2->isVisible())
        text2->setFocus();
}

// The seconds are read on every tick. When they are reached the Snooze
// button is pressed from here, key first, then the click, so the snooze
// happens even while another program has the keyboard.
void AutoSnooze::secondTick()
{
    AlarmPanel& p = m_panel;
    const qint16 seconds = typedCount(p.control<TextBox>("AutoSnoozetime")->text());
    m_secondCount = countUp(m_secondCount);
    if (m_secondCount != seconds)
        return;
    p.control<QWidget>("Command1")->setFocus();
    m_secondCount = 0;
    p.control<Timer>("Timer15")->stop();
    if (p.layout().autoSnoozeHidesRecycle)
        p.control<QWidget>(QString::fromLatin1(p.layout().recycleName))->hide();
    m_snooze.silence();
    m_snooze.snooze();
}

// Any key, before its character lands in the seconds box.
bool AutoSnooze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        focusTimeEntry();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
