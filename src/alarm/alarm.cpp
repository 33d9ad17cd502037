#include "alarm/alarm.h"

#include "alarm/names.h"

#include "platform/platform.h"
#include "platform/timer.h"
#include "ui/text_formats.h"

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

Alarm::Alarm(Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform),
      m_check(platform.timers.createTimer(this, QString::fromLatin1(panel_names::kAlarmCheck), 1000, false)),
      m_minute(platform.timers.createTimer(this, QString::fromLatin1(panel_names::kSnoozeMinute), 60000, false)),
      m_second(platform.timers.createTimer(this, QString::fromLatin1(panel_names::kAutoSnoozeSecond), 1000, false))
{
    // The check falls just after the live time's tick, in the same wake, so
    // an alarm rings within a few milliseconds of its second.
    m_check->setWallPhase(1);
    connect(m_check, &Timer::tick, this, &Alarm::check);
    connect(m_minute, &Timer::tick, this, &Alarm::minuteTick);
    connect(m_second, &Timer::tick, this, &Alarm::secondTick);
}

void Alarm::setSound(const QString& sound)
{
    if (sound == m_sound)
        return;
    m_sound = sound;
    emit soundChanged(sound);
    if (!isActive())
        setPhase(sound.isEmpty() ? Phase::NoSound : Phase::SoundChosen);
}

void Alarm::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged(phase);
}

void Alarm::setSilenced(bool silenced)
{
    if (silenced == m_silenced)
        return;
    m_silenced = silenced;
    emit silencedChanged(silenced);
}

void Alarm::arm(const QTime& time)
{
    m_time = QTime(time.hour(), time.minute());
    m_firstRing = {};
    m_snoozeEnd = {};
    setPhase(Phase::Armed);
    emit armed(*m_time);
    m_check->start();
    m_lastCheck = m_platform.clock.now();
}

void Alarm::cancel()
{
    m_check->stop();
    setPhase(m_sound.isEmpty() ? Phase::NoSound : Phase::SoundChosen);
}

void Alarm::silence()
{
    setSilenced(true);
    m_minute->start();
}

void Alarm::snooze()
{
    silence();
    const qint64 left = secondsLeft();
    m_snoozeEnd = left < 0 ? QDateTime() : m_platform.clock.now().addSecs(left);
    if (isActive())
        setPhase(Phase::Snoozed);
    emit snoozed(left);
}

void Alarm::holdLiveTime(const QString& shown)
{
    m_heldLiveTime = shown;
}

void Alarm::resumeLiveTime()
{
    m_heldLiveTime.reset();
    emit liveTimeResumed();
}

// Every ring, the first and one at the end of a snooze, is heard: a sound
// kept quiet by a key pressed before the alarm time, or by the snooze,
// speaks up again. The first ring ends the check (an arming rings once) and
// lets a held live time go on.
void Alarm::ring(Ring ring)
{
    const bool first = ring == Ring::First;
    if (first)
        m_check->stop();
    if (!m_firstRing.isValid())
        m_firstRing = m_platform.clock.now();
    m_snoozeEnd = {};
    setSilenced(false);
    setPhase(Phase::Ringing);
    emit rang(ring);
    if (m_autoSnooze)
        m_second->start();
    if (first)
        resumeLiveTime();
}

// The alarm rings when the live time shows it; in addition an alarm time
// that went by since the previous check (a late tick, a clock set forward, a
// resume, the hour skipped in spring) rings, up to an hour late. Later than
// that it waits for the same time the next day.
void Alarm::check()
{
    const QDateTime now = m_platform.clock.now();
    const bool due = dueAt(now) || passedSinceLastCheck(now);
    m_lastCheck = now;
    if (due)
        ring(Ring::First);
    else
        resumeLiveTime();
}

// The live time shows the current second, so it shows the alarm time exactly
// in the alarm's second; a held live time shows what it showed when held.
bool Alarm::dueAt(const QDateTime& now) const
{
    if (m_heldLiveTime)
        return *m_heldLiveTime == (m_time ? longTimeText(*m_time) : QString());
    if (!m_time)
        return false;
    const QTime shown = now.time();
    return QTime(shown.hour(), shown.minute(), shown.second()) == *m_time;
}

// A clock set back leaves the window empty: the later reading is not after
// the earlier one, so nothing passed.
bool Alarm::passedSinceLastCheck(const QDateTime& now) const
{
    if (!m_time || !m_lastCheck.isValid())
        return false;
    const QDateTime from = faceTime(m_lastCheck.date(), m_lastCheck.time());
    const QDateTime to = faceTime(now.date(), now.time());
    QDateTime alarm = faceTime(to.date(), *m_time);
    if (alarm > to)
        alarm = alarm.addDays(-1);
    return alarm >= from && alarm.msecsTo(to) <= kLatestRingMs;
}

// The next ring comes when the minute count reaches the snooze minutes; the
// minute under way is counted whole.
qint64 Alarm::secondsLeft() const
{
    if (m_snoozeMinutes <= m_minuteCount)
        return -1;
    return qint64(m_snoozeMinutes - m_minuteCount) * 60;
}

void Alarm::minuteTick()
{
    m_minuteCount = countUp(m_minuteCount);
    if (m_minuteCount != m_snoozeMinutes)
        return;
    m_minuteCount = 0;
    ring(Ring::Again);
}

void Alarm::secondTick()
{
    m_secondCount = countUp(m_secondCount);
    if (m_secondCount != m_autoSnoozeSeconds)
        return;
    m_secondCount = 0;
    m_second->stop();
    emit autoSnoozing();
    snooze();
}

} // namespace tocsinet
