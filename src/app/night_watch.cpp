#include "app/night_watch.h"

#include "alarm/alarm.h"
#include "alarm/alarm_panel.h"
#include "clock/clock_window.h"

#include <QEvent>
#include <QLocale>

#include <algorithm>

namespace tocsinet {
namespace {

// The check that follows the wall clock while an alarm is armed: the lid
// lock comes within this of its time, and a clock set by hand or a resume is
// seen within it (a wall-phased timer is due at once after a resume).
constexpr int kCheckMs = 30000;
// A check that comes this much later or earlier than its rhythm says the
// wall clock jumped (set by hand, or a resume from suspend).
constexpr qint64 kJumpMs = 2000;
// An answer about the wake this soon after Set Alarm still finds the user.
constexpr qint64 kArmingSecs = 5;

QString shownTime(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("hh:mm AP"));
}

} // namespace

NightWatch::NightWatch(Platform& platform) : m_platform(platform)
{
    m_check = platform.timers.createTimer(this, QStringLiteral("NightCheck"), kCheckMs, false);
    m_check->setWallPhase(0);
    connect(m_check, &Timer::tick, this, &NightWatch::check);
}

NightWatch::~NightWatch()
{
    if (m_platform.wake && m_wakeSet)
        m_platform.wake->cancel();
    if (m_platform.notifier && m_notified)
        m_platform.notifier->withdraw();
    if (m_platform.desktop)
        m_platform.desktop->request({});
}

void NightWatch::follow(AlarmPanel& panel, ClockWindow& clock)
{
    Alarm& alarm = panel.alarm();
    Alarm* key = &alarm;
    m_alarms[key] = Followed{&panel, &clock, alarm.isActive()};
    connect(&alarm, &Alarm::armed, this, [this] {
        m_lastArmed = m_platform.clock.now();
        update();
    });
    connect(&alarm, &Alarm::rang, this, [this, key] { ringing(*key); });
    connect(&alarm, &Alarm::snoozed, this, &NightWatch::update);
    connect(&alarm, &Alarm::phaseChanged, this, [this, key] { phaseChanged(key, key->isActive()); });
    connect(&alarm, &QObject::destroyed, this, [this, key] {
        const auto it = m_alarms.find(key);
        const bool wasActive = it != m_alarms.end() && it->second.active;
        m_alarms.erase(key);
        if (wasActive)
            update();
    });
}

void NightWatch::follow(ClockWindow& clock)
{
    m_clocks.emplace_back(&clock);
    clock.installEventFilter(this);
    connect(&clock, &QObject::destroyed, this, [this] {
        std::erase_if(m_clocks, [](const QPointer<QWidget>& c) { return c.isNull(); });
        update();
    });
}

// The services' answers are heard from their first use on: a test may hand
// them in after the program was made.
void NightWatch::listen()
{
    if (m_platform.wake && m_platform.wake != m_heardWake) {
        m_heardWake = m_platform.wake;
        connect(m_heardWake, &WakeTimer::unavailable, this, &NightWatch::wakeFailed);
    }
    if (m_platform.notifier && m_platform.notifier != m_heardNotifier) {
        m_heardNotifier = m_platform.notifier;
        connect(m_heardNotifier, &AlarmNotifier::snoozeChosen, this, &NightWatch::snoozeRinging);
        connect(m_heardNotifier, &AlarmNotifier::stopChosen, this, &NightWatch::stopRinging);
        connect(m_heardNotifier, &AlarmNotifier::openChosen, this, &NightWatch::showRinging);
        connect(m_heardNotifier, &AlarmNotifier::unavailable, this, [this] { showRinging({}); });
    }
}

bool NightWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NightWatch::ringing(const Alarm& alarm)
{
    listen();
    if (AlarmNotifier* notifier = m_platform.notifier) {
        notifier->showRinging(shownTime(alarm.time().value_or(QTime())));
        m_notified = true;
    }
    update();
}

// A cancelled alarm no longer keeps the machine (nor does one gone with its
// panel: STOP / RESET, Restart); one that becomes active says so by arming.
void NightWatch::phaseChanged(Alarm* alarm, bool active)
{
    const auto it = m_alarms.find(alarm);
    if (it == m_alarms.end())
        return;
    const bool wasActive = it->second.active;
    it->second.active = active;
    if (wasActive && !active)
        update();
}

// The next check asks for the wake again, which starts the helper again if
// it died.
void NightWatch::wakeFailed(WakeSupport why)
{
    m_wakeFor = {};
    const QDateTime now = m_platform.clock.now();
    if (m_lastArmed.isValid() && m_lastArmed.secsTo(now) <= kArmingSecs && !ringingAlarm())
        emit wakeUnavailable(why);
    else if (why != m_lastWarned)
        qWarning("tocsinet: %s", qPrintable(wakeAdvice(why)));
    m_lastWarned = why;
}

void NightWatch::check()
{
    const QDateTime now = m_platform.clock.now();
    const qint64 since = m_lastCheck.msecsTo(now);
    m_lastCheck = now;
    // After a jump of the wall clock the kernel's wake, set as time left,
    // no longer falls where it should: it is set again.
    if (since < -kJumpMs || since > kCheckMs + kJumpMs)
        m_wakeFor = {};
    update();
}

// The next time this alarm rings: the armed time's next coming, the end of
// its snooze, or none while it rings or when its snooze never ends.
QDateTime NightWatch::nextRing(const Alarm& alarm, const QDateTime& now) const
{
    switch (alarm.phase()) {
    case Alarm::Phase::Armed: {
        const QTime time = alarm.time().value_or(QTime());
        QDateTime ring(now.date(), time);
        if (ring <= now)
            ring = QDateTime(now.date().addDays(1), time);
        return ring;
    }
    case Alarm::Phase::Snoozed:
        return alarm.snoozeEnd();
    default:
        break;
    }
    return {};
}

std::vector<Alarm*> NightWatch::activeAlarms() const
{
    std::vector<Alarm*> active;
    for (const auto& [alarm, followed] : m_alarms) {
        if (followed.active)
            active.push_back(alarm);
    }
    return active;
}

void NightWatch::update()
{
    const QDateTime now = m_platform.clock.now();
    QDateTime earliest;
    bool lid = false;
    const std::vector<Alarm*> active = activeAlarms();
    for (Alarm* alarm : active) {
        const QDateTime ring = nextRing(*alarm, now);
        if (ring.isValid() && (!earliest.isValid() || ring < earliest))
            earliest = ring;
        const QDateTime firstRing = alarm->firstRing();
        const bool withinTheHour = !firstRing.isValid() || firstRing.secsTo(now) < kLidAfterFirstRingSecs;
        const bool rungOrSoon = firstRing.isValid()
                                || (ring.isValid() && now.secsTo(ring) <= kLidEarlySecs + kCheckMs / 1000);
        lid = lid || (withinTheHour && rungOrSoon);
    }
    // The check's rhythm starts with the first armed alarm; from then on only
    // the check itself moves its last time on, so that a clock window shown,
    // hidden or minimised between two checks cannot hide a jump.
    if (!active.empty() && !m_check->isEnabled())
        m_lastCheck = now;
    m_check->setEnabled(!active.empty());
    holdAwake();
    holdDesktop();
    setWake(now, earliest);
    setLid(lid);
    if (m_notified && !ringingAlarm()) {
        m_platform.notifier->withdraw();
        m_notified = false;
    }
}

// logind's sleep lock, for the desktops that honour it (KDE), with the
// earliest armed time as its reason.
void NightWatch::holdAwake()
{
    SleepInhibitor* sleep = m_platform.sleep;
    QTime first;
    for (Alarm* alarm : activeAlarms()) {
        const QTime time = alarm->time().value_or(QTime());
        if (!first.isValid() || time < first)
            first = time;
    }
    const QString why = first.isValid() ? QStringLiteral("Alarm set for ") + shownTime(first) : QString();
    if (why == m_awakeWhy)
        return;
    m_awakeWhy = why;
    m_awake.reset();
    if (sleep && !why.isEmpty())
        m_awake = sleep->holdAwake(why);
}

void NightWatch::holdDesktop()
{
    DesktopInhibitor* desktop = m_platform.desktop;
    if (!desktop)
        return;
    InhibitRequest request;
    for (const QPointer<QWidget>& clock : m_clocks) {
        if (clock && clock->isVisible() && !clock->isMinimized()) {
            request.screenOn = true;
            request.window = quint32(clock->internalWinId());
            request.surface = clock->windowHandle();
            break;
        }
    }
    request.noSuspend = !activeAlarms().empty();
    if (request.noSuspend)
        request.why = m_awakeWhy;
    else if (request.screenOn)
        request.why = QStringLiteral("Showing the clock");
    // A request replaces the one held, so the same one is not asked again:
    // the screen stays held between checks, and the bus quiet.
    if (m_asked && request == *m_asked)
        return;
    m_asked = request;
    desktop->request(request);
}

void NightWatch::setWake(const QDateTime& now, const QDateTime& ring)
{
    WakeTimer* wake = m_platform.wake;
    if (!wake)
        return;
    listen();
    if (!ring.isValid()) {
        if (m_wakeSet)
            wake->cancel();
        m_wakeSet = false;
        return;
    }
    if (m_wakeSet && ring == m_wakeFor)
        return;
    wake->wakeIn(std::max<qint64>(1, now.secsTo(ring) - kWakeEarlySecs));
    m_wakeFor = ring;
    m_wakeSet = true;
}

void NightWatch::setLid(bool held)
{
    SleepInhibitor* sleep = m_platform.sleep;
    if (!held) {
        m_lid.reset();
        return;
    }
    if (sleep && !m_lid)
        m_lid = sleep->holdLidOpen(QStringLiteral("Alarm ringing soon: a shut lid must not suspend the computer"));
}

Alarm* NightWatch::ringingAlarm() const
{
    for (const auto& [alarm, followed] : m_alarms) {
        if (followed.active && alarm->phase() == Alarm::Phase::Ringing)
            return alarm;
    }
    return nullptr;
}

// The notification's Snooze does what the Snooze button does.
void NightWatch::snoozeRinging()
{
    if (Alarm* alarm = ringingAlarm())
        alarm->snooze();
}

void NightWatch::stopRinging()
{
    if (Alarm* alarm = ringingAlarm()) {
        if (ClockWindow* clock = m_alarms[alarm].clock)
            clock->pressStop();
    }
}

void NightWatch::showRinging(const QString& activationToken)
{
    if (Alarm* alarm = ringingAlarm()) {
        if (AlarmPanel* panel = m_alarms[alarm].panel)
            panel->comeForward(activationToken);
    }
}

} // namespace tocsinet
