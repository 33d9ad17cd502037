#include "app/night_watch.h"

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
    AlarmPanel* key = &panel;
    connect(&panel, &AlarmPanel::armed, this, [this, key, &clock](const QTime& time) {
        m_alarms[key] = Alarm{&clock, Phase::Armed, time, {}, {}};
        m_lastArmed = m_platform.clock.now();
        update();
    });
    connect(&panel, &AlarmPanel::ringing, this, [this, key] { ringing(key); });
    connect(&panel, &AlarmPanel::snoozed, this, [this, key](qint64 secondsLeft) { snoozed(key, secondsLeft); });
    connect(&panel, &AlarmPanel::disarmed, this, [this, key] { disarmed(key); });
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

void NightWatch::ringing(AlarmPanel* panel)
{
    const auto it = m_alarms.find(panel);
    if (it == m_alarms.end())
        return;
    Alarm& alarm = it->second;
    alarm.phase = Phase::Ringing;
    if (!alarm.firstRing.isValid())
        alarm.firstRing = m_platform.clock.now();
    listen();
    if (AlarmNotifier* notifier = m_platform.notifier) {
        notifier->showRinging(shownTime(alarm.time));
        m_notified = true;
    }
    update();
}

void NightWatch::snoozed(AlarmPanel* panel, qint64 secondsLeft)
{
    const auto it = m_alarms.find(panel);
    if (it == m_alarms.end())
        return;
    it->second.phase = Phase::Snoozed;
    it->second.snoozeEnd = secondsLeft < 0 ? QDateTime() : m_platform.clock.now().addSecs(secondsLeft);
    update();
}

void NightWatch::disarmed(AlarmPanel* panel)
{
    if (m_alarms.erase(panel))
        update();
}

// The next check asks for the wake again, which starts the helper again if
// it died.
void NightWatch::wakeFailed(WakeSupport why)
{
    m_wakeFor = {};
    const QDateTime now = m_platform.clock.now();
    if (m_lastArmed.isValid() && m_lastArmed.secsTo(now) <= kArmingSecs && !ringingPanel())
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
    switch (alarm.phase) {
    case Phase::Armed: {
        QDateTime ring(now.date(), alarm.time);
        if (ring <= now)
            ring = QDateTime(now.date().addDays(1), alarm.time);
        return ring;
    }
    case Phase::Snoozed:
        return alarm.snoozeEnd;
    case Phase::Ringing:
        break;
    }
    return {};
}

void NightWatch::update()
{
    const QDateTime now = m_platform.clock.now();
    QDateTime earliest;
    bool lid = false;
    for (const auto& [panel, alarm] : m_alarms) {
        const QDateTime ring = nextRing(alarm, now);
        if (ring.isValid() && (!earliest.isValid() || ring < earliest))
            earliest = ring;
        const bool withinTheHour = !alarm.firstRing.isValid()
                                   || alarm.firstRing.secsTo(now) < kLidAfterFirstRingSecs;
        const bool rungOrSoon = alarm.firstRing.isValid()
                                || (ring.isValid() && now.secsTo(ring) <= kLidEarlySecs + kCheckMs / 1000);
        lid = lid || (withinTheHour && rungOrSoon);
    }
    // The check's rhythm starts with the first armed alarm; from then on only
    // the check itself moves its last time on, so that a clock window shown,
    // hidden or minimised between two checks cannot hide a jump.
    if (!m_alarms.empty() && !m_check->isEnabled())
        m_lastCheck = now;
    m_check->setEnabled(!m_alarms.empty());
    holdAwake();
    holdDesktop();
    setWake(now, earliest);
    setLid(lid);
    if (m_notified && !ringingPanel()) {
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
    for (const auto& [panel, alarm] : m_alarms) {
        if (!first.isValid() || alarm.time < first)
            first = alarm.time;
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
            break;
        }
    }
    request.noSuspend = !m_alarms.empty();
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

AlarmPanel* NightWatch::ringingPanel() const
{
    for (const auto& [panel, alarm] : m_alarms) {
        if (alarm.phase == Phase::Ringing)
            return panel;
    }
    return nullptr;
}

void NightWatch::snoozeRinging()
{
    if (AlarmPanel* panel = ringingPanel())
        panel->pressSnooze();
}

void NightWatch::stopRinging()
{
    AlarmPanel* panel = ringingPanel();
    if (!panel)
        return;
    if (ClockWindow* clock = m_alarms[panel].clock)
        clock->pressStop();
}

void NightWatch::showRinging(const QString& activationToken)
{
    if (AlarmPanel* panel = ringingPanel())
        panel->comeForward(activationToken);
}

} // namespace tocsinet
