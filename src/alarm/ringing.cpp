#include "alarm/ringing.h"

#include "platform/timer.h"
#include "ui/form.h"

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

Ringing::Ringing(Form& form, Panel panel)
    : QObject(&form), m_form(form), m_panel(std::move(panel)), m_check(form.require<Timer>(QStringLiteral("Timer2")))
{
    connect(m_check, &Timer::tick, this, &Ringing::check);
}

void Ringing::start()
{
    m_check->start();
    m_lastCheck = m_form.platform().clock.now();
}

void Ringing::stop()
{
    m_check->stop();
}

// The alarm rings when the live time shows it; in addition an alarm time
// that went by since the previous check (a late tick, a clock set forward, a
// resume, the hour skipped in spring) rings, up to an hour late. Later than
// that it waits for the same time the next day.
void Ringing::check()
{
    const QDateTime now = m_form.platform().clock.now();
    bool due = m_panel.liveTimeShowsAlarm(now);
    if (!due)
        due = passedSinceLastCheck(now);
    m_lastCheck = now;
    if (!due) {
        emit notDue();
        return;
    }
    emit alarmDue();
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

} // namespace tocsinet
