// The ring and the snooze, as the user sees them.

#include "alarm/alarm_panel.h"

#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/ringing.h"
#include "alarm/snooze.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

namespace tocsinet {
namespace {

constexpr QRgb kRecycleGreen = 0x00C000;

} // namespace

// Every ring, the first and one at the end of a snooze, brings the alarm
// forward and shows it ringing. Where a ring after a snooze differs, it is
// named below: the first ring gives the alarm player its sound, shows the
// player, stops the alarm check, words the Snoozebar hint and restarts the
// live time; a ring after a snooze restarts the sound only if the player
// fell silent since an earlier ring, and shows the awake face and the small
// clocks in every layout.
void AlarmPanel::ring(Ring ring)
{
    const bool first = ring == Ring::First;
    const QString suffix = QString::fromLatin1(m_layout.smallTrashcanSuffix);
    MediaPlayer* alarm = player(1);
    auto* hint = control<TextBox>("Snoozebar");

    comeForward();
    // An alarm must be heard: a player muted by a key pressed before the
    // alarm time, or by the snooze, speaks up again.
    alarm->setMute(false);
    if (first) {
        // An empty or unplayable sound gives the player's built-in tone.
        alarm->setFileName(control<TextBox>("txtPath")->text());
        alarm->show();
        m_hasRung = true;
        m_ringing->stop();
        hint->setText(QStringLiteral("Spacebar is also a Snoozebar"));
    } else if (m_hasRung && !alarm->isPlaying()) {
        // A player that fell silent since the last ring would leave this
        // ring silent: it starts again.
        alarm->setFileName(control<TextBox>("txtPath")->text());
    }
    auto* command2 = control<Button>("Command2");
    command2->setText(QStringLiteral("WAKE UP!"));
    command2->setFaceColour(QColor::fromRgb(kRed));
    command2->show();
    setTimers(*this, {"Timer3", "Timer4"}, true);
    setTimers(*this, {"Timer7", "Timer8", "Timer13", "Timer14"}, false);
    showControls(*this, {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3", "Sleepy0", "Sleepy2", "Sleepy4",
                         "Sleepy6", "Trashcan1", "Trashcan2", "Trashcan3", "Trashcan4"},
                 false);
    for (int can = 1; can <= 4; ++can)
        control<QWidget>(QStringLiteral("Trashcan%1%2").arg(can).arg(suffix))->hide();
    hint->show();
    m_clock.startFlashing();
    const bool wakePictures = !first || m_layout.showsWakeFaceAndClocks;
    if (wakePictures)
        control<QWidget>("Happyface")->show();
    m_clock.setCoverShown(false);
    showControls(*this, {"Clock2(0)", "Clock2(1)", "Clock2(2)"}, wakePictures);
    showControls(*this, {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"}, false);
    control<QWidget>(QString::fromLatin1(m_layout.recycleName))->hide();
    m_clock.markBrightness(Brightness::Bright);
    m_autoSnooze->ringStarted();
    alarm->setProperty23(false);
    // The live time goes on, also after a Set Alarm in the alarm's own
    // second stopped it.
    if (first)
        m_liveTimer->start();
    emit ringing();
}

// The "Snoozing" display and the sleeping animation, after the Snooze
// button silenced the alarm.
void AlarmPanel::showSnoozing(qint64 secondsLeft)
{
    const QString suffix = QString::fromLatin1(m_layout.smallTrashcanSuffix);
    auto* command2 = control<Button>("Command2");
    command2->show();
    command2->setText(QStringLiteral("Snoozing"));
    command2->setFaceColour(QColor::fromRgb(kCyan));
    showControls(*this, {"SleepIcon3", "Sleepy0"}, true);
    hideQuietly(control<QWidget>("Snoozebar"));
    control<Timer>("Timer7")->start();
    control<Timer>("Timer8")->setEnabled(m_layout.snoozeStartsTwoPhases);
    setTimers(*this, {"Timer13", "Timer14"}, false);
    setTimers(*this, {"Timer3", "Timer4"}, false);
    m_clock.stopFlashing();
    m_clock.setDigitColour(QColor::fromRgb(kRed));
    showControls(*this, {"Happyface", "HappyFace2", "Clock2(0)", "Clock2(1)", "Clock2(2)"}, false);
    for (int can = 1; can <= 4; ++can) {
        control<QWidget>(QStringLiteral("Trashcan%1").arg(can))->show();
        control<QWidget>(QStringLiteral("Trashcan%1%2").arg(can).arg(suffix))->show();
    }
    auto* seconds = control<TextBox>("AutoSnoozetime");
    auto* frame = control<Shape>("AutoSnoozeFrame");
    if (!m_autoSnooze->isOn()) {
        seconds->hide();
        control<QWidget>(QString::fromLatin1(m_layout.recycleName))->show();
        // A solid green ground behind the recycle picture.
        frame->setFillColour(QColor::fromRgb(kRecycleGreen));
    } else {
        seconds->show();
        control<QWidget>("AutoSnoozeText")->show();
    }
    frame->show();
    seconds->setEnabled(false);
    emit snoozed(secondsLeft);
}

// The automatic snooze presses Snooze from here, key first, then the click,
// so the snooze happens even while another program has the keyboard.
void AlarmPanel::autoSnooze()
{
    control<QWidget>("Command1")->setFocus();
    if (m_layout.autoSnoozeHidesRecycle)
        control<QWidget>(QString::fromLatin1(m_layout.recycleName))->hide();
    m_snooze->silence();
    m_snooze->snooze();
}

} // namespace tocsinet
