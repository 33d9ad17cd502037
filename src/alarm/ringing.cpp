#include "alarm/ringing.h"

#include "alarm/alarm_panel.h"
#include "alarm/colours.h"
#include "alarm/snooze.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

namespace tocsinet {
namespace {

// A wall-clock reading as the clock face shows it, without its zone: the
// alarm is a time on the face, so an hour the clock skips in spring still
// lies between the readings before and after it. (UTC as a time spec, not
// as a QTimeZone: the check runs every second, and a zone object costs five
// times the rest of the comparison.)
QDateTime faceTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

Ringing::Ringing(AlarmPanel& panel) : QObject(&panel), m_panel(panel)
{
    connect(panel.control<Timer>("Timer2"), &Timer::tick, this, &Ringing::check);
    // Every layout's alarm player takes a key like the Snooze button does.
    connect(panel.player(1), &MediaPlayer::keyDown, this, [&panel] {
        panel.player(1)->setMute(true);
        panel.control<Timer>("OneMintmr")->start();
    });
    // "Cancel" / "Change Wav File" stops the alarm check: nothing to wake for.
    connect(panel.control<Button>("Command3"), &Button::clicked, &panel, &AlarmPanel::disarmed);
}

void Ringing::checkFromNow()
{
    m_lastCheck = m_panel.platform().clock.now();
}

// The alarm rings when the live time shows it; in addition an alarm time
// that went by since the previous check (a late tick, a clock set forward, a
// resume, the hour skipped in spring) rings, up to an hour late. Later than
// that it waits for the same time the next day.
void Ringing::check()
{
    const QDateTime now = m_panel.platform().clock.now();
    bool due = m_panel.liveTimeShowsAlarm(now);
    if (!due)
        due = passedSinceLastCheck(now);
    m_lastCheck = now;
    if (!due) {
        m_panel.liveTimer()->start();
        return;
    }
    ring();
}

// A clock set back leaves the window empty: the later reading is not after
// the earlier one, so nothing passed.
bool Ringing::passedSinceLastCheck(const QDateTime& now) const
{
    const QVariant stored = m_panel.alarmTime();
    if (stored.typeId() != QMetaType::QTime || !m_lastCheck.isValid())
        return false;
    const QDateTime from = faceTime(m_lastCheck.date(), m_lastCheck.time());
    const QDateTime to = faceTime(now.date(), now.time());
    QDateTime alarm = faceTime(to.date(), stored.toTime());
    if (alarm > to)
        alarm = alarm.addDays(-1);
    return alarm >= from && alarm.msecsTo(to) <= kLatestRingMs;
}

void Ringing::ring()
{
    AlarmPanel& p = m_panel;
    const AlarmLayout& layout = p.layout();
    const QString suffix = QString::fromLatin1(layout.smallTrashcanSuffix);

    bringAlarmForward(p);
    // An alarm must be heard: a player muted by a key pressed before the
    // alarm time speaks up again. An empty or unplayable sound gives the
    // player's built-in tone.
    MediaPlayer* alarm = p.player(1);
    alarm->setMute(false);
    alarm->setFileName(p.control<TextBox>("txtPath")->text());
    alarm->show();
    m_hasRung = true;
    p.control<Timer>("Timer2")->stop();
    auto* command2 = p.control<Button>("Command2");
    command2->setFaceColour(QColor::fromRgb(kRed));
    command2->show();
    setTimers(p, {"Timer3", "Timer4"}, true);
    setTimers(p, {"Timer7", "Timer8", "Timer13", "Timer14"}, false);
    showControls(p, {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3", "Sleepy0", "Sleepy2", "Sleepy4",
                     "Sleepy6", "Trashcan1", "Trashcan2", "Trashcan3", "Trashcan4"},
                 false);
    for (int can = 1; can <= 4; ++can)
        p.control<QWidget>(QStringLiteral("Trashcan%1%2").arg(can).arg(suffix))->hide();
    command2->setText(QStringLiteral("WAKE UP!"));
    command2->setFaceColour(QColor::fromRgb(kRed));
    auto* hint = p.control<TextBox>("Snoozebar");
    hint->setText(QStringLiteral("Spacebar is also a Snoozebar"));
    hint->show();
    p.clock().startFlashing();
    if (layout.showsWakeFaceAndClocks)
        p.control<QWidget>("Happyface")->show();
    p.clock().setCoverShown(false);
    showControls(p, {"Clock2(0)", "Clock2(1)", "Clock2(2)"}, layout.showsWakeFaceAndClocks);
    showControls(p, {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"}, false);
    p.control<QWidget>(QString::fromLatin1(layout.recycleName))->hide();
    p.clock().markBrightness(Brightness::Bright);
    if (p.control<CheckBox>("Snoozecheck")->isChecked())
        p.control<Timer>("Timer15")->start();
    alarm->setProperty23(false);
    // The live time goes on, also after a Set Alarm in the alarm's own
    // second stopped it.
    p.control<Timer>("Timer1")->start();
    emit p.ringing();
}

void bringAlarmForward(AlarmPanel& panel)
{
    ClockWindow& clock = panel.clock();
    clock.showMaximisedOnScreen();
    panel.setWindowState(Qt::WindowNoState);
    panel.show();
    panel.raise();
    panel.activateWindow();
    // "Spacebar is also a Snoozebar": the keyboard goes to Snooze.
    panel.control<QWidget>("Command1")->setFocus();
}

} // namespace tocsinet
