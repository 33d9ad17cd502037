// The ring and the snooze, as the user sees them.

#include "alarm/alarm_panel.h"

#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/snooze.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

#include <QApplication>

namespace tocsinet {
namespace {

constexpr QRgb kRecycleGreen = 0x00C000;

} // namespace

// Every ring, the first and one at the end of a snooze, brings the alarm
// forward and shows it ringing. Where a ring after a snooze differs, it is
// named below: the first ring gives the alarm player its sound, shows the
// player and words the Snoozebar hint; a ring after a snooze restarts the
// sound only if the player fell silent since an earlier ring, and shows the
// awake face and the small clocks in every layout.
void AlarmPanel::ring(Alarm::Ring ring)
{
    const bool first = ring == Alarm::Ring::First;
    MediaPlayer* alarm = player(1);

    // Where the user is at this program, or no notification can tell of the
    // ring, the alarm comes forward by itself. Elsewhere the window manager
    // would refuse the windows and announce them as "ready" ahead of the
    // ringing notification, which tells of the ring instead; should it
    // turn out unavailable, the alarm comes forward then.
    if (QApplication::activeWindow() || !platform().notifier)
        comeForward();
    // An alarm must be heard: the player speaks up whatever muted it.
    alarm->setMute(false);
    if (first) {
        // An empty or unplayable sound gives the player's built-in tone.
        alarm->setFileName(m_c.path->text());
        alarm->show();
        m_hasRung = true;
        m_c.hint->setText(QStringLiteral("Spacebar is also a Snoozebar"));
    } else if (m_hasRung && !alarm->isPlaying()) {
        // A player that fell silent since the last ring would leave this
        // ring silent: it starts again.
        alarm->setFileName(m_c.path->text());
    }
    m_c.setAlarm->setText(QStringLiteral("WAKE UP!"));
    announce(QStringLiteral("WAKE UP!"));
    m_c.setAlarm->setFaceColour(QColor::fromRgb(kRed));
    m_c.setAlarm->show();
    runAll(m_c.wakeBlink, true);
    runAll(m_c.snoozeBlink, false);
    showAll(m_c.sleepIcons, false);
    showAll(m_c.sleepyFaces, false);
    showAll(m_c.cans, false);
    showAll(m_c.smallCans, false);
    m_c.hint->show();
    const bool wakePictures = !first || m_layout.behaviour.showsWakeFaceAndClocks;
    if (wakePictures)
        m_c.awakeFace->show();
    showAll(m_c.clocks, wakePictures);
    for (QWidget* part : std::initializer_list<QWidget*>{m_autoSnooze->frame(), m_autoSnooze->seconds(), m_autoSnooze->caption()})
        part->hide();
    m_c.recycle->hide();
}

// The "Snoozing" display and the sleeping animation, after the Snooze
// button silenced the alarm.
void AlarmPanel::showSnoozing()
{
    m_c.setAlarm->show();
    m_c.setAlarm->setText(QStringLiteral("Snoozing"));
    announce(QStringLiteral("Snoozing"));
    m_c.setAlarm->setFaceColour(QColor::fromRgb(kCyan));
    m_c.sleepIcons[3]->show();
    m_c.sleepyFaces[0]->show();
    hideQuietly(m_c.hint);
    // The animation's first phase, and in the narrow panels its second.
    m_c.snoozeBlink[0]->start();
    m_c.snoozeBlink[1]->setEnabled(m_layout.behaviour.snoozeStartsTwoPhases);
    m_c.snoozeBlink[2]->stop();
    m_c.snoozeBlink[3]->stop();
    runAll(m_c.wakeBlink, false);
    m_c.awakeFace->hide();
    m_c.awakeFace2->hide();
    showAll(m_c.clocks, false);
    for (int can = 0; can < 4; ++can) {
        m_c.cans[can]->show();
        m_c.smallCans[can]->show();
    }
    if (!m_autoSnooze->isOn()) {
        m_autoSnooze->seconds()->hide();
        m_c.recycle->show();
        // A solid green ground behind the recycle picture.
        m_autoSnooze->frame()->setFillColour(QColor::fromRgb(kRecycleGreen));
    } else {
        m_autoSnooze->seconds()->show();
        m_autoSnooze->caption()->show();
    }
    m_autoSnooze->frame()->show();
    m_autoSnooze->seconds()->setEnabled(false);
}

// The automatic snooze presses Snooze: the button takes the keyboard, as
// after a press of the space bar on it; the alarm snoozes itself, so the
// snooze happens even while another program has the keyboard.
void AlarmPanel::autoSnoozing()
{
    m_snooze->button()->setFocus();
    if (m_layout.behaviour.autoSnoozeHidesRecycle)
        m_c.recycle->hide();
}

} // namespace tocsinet
