// Set Alarm, the armed look, and Cancel / Change Wav File back to the choice
// of a sound.

#include "alarm/alarm_panel.h"

#include "alarm/alarm_text.h"
#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/snooze.h"
#include "alarm/sound_picker.h"
#include "alarm/texts.h"
#include "alarm/time_entry.h"
#include "alarm/volume.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"
#include "ui/text_formats.h"

namespace tocsinet {
namespace {

constexpr QRgb kGrey = 0xC0C0C0;

} // namespace

void AlarmPanel::setAlarm()
{
    const QString typed = m_timeEntry->typed();
    const AlarmTextReading reading = readAlarmText(typed);
    if (reading.verdict == AlarmTextVerdict::TooShort)
        return m_timeEntry->refuse();
    m_volume->testButton()->hide();
    if (reading.verdict == AlarmTextVerdict::Refused)
        return m_timeEntry->refuse();

    // Pressed again within the very second of the stored alarm time: the
    // sound starts again and the live time stands, so the check rings anew.
    const std::optional<QTime> stored = m_alarm->time();
    const QString path = m_c.path->text();
    if (stored && liveTime() == longTimeText(*stored)) {
        player(1)->setFileName(path);
        m_liveTimer->stop();
        m_alarm->holdLiveTime(m_liveTime->text());
    } else {
        m_alarm->resumeLiveTime();
    }
    if (path.isEmpty()) {
        // Nothing is armed, so no check will ring anew and restart the live
        // time: it goes on now.
        m_alarm->resumeLiveTime();
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(texts::kPickWavFirst),
                                DialogIcon::Information, DialogButtons::Ok);
        // "Pick Wav File Path" takes the keyboard when it can; hidden (after
        // a click into the alarm-time box) it cannot, and the focus stays.
        if (m_picker->pickButton()->isVisible() && m_picker->pickButton()->isEnabled())
            m_picker->pickButton()->setFocus();
        return;
    }
    m_alarm->arm(reading.time);
}

void AlarmPanel::showArmed()
{
    Label* status = m_c.status;
    status->setText(QStringLiteral("Alarm Is Activated"));
    player(1)->hide();
    m_volume->slider()->hide();
    setFontOf(status, sans(m_layout.label2ArmedPoints, status->layoutFont().bold()));
    if (m_clock.wantsSoundChecks()) {
        player(3)->setFileName(QStringLiteral("wavfileset2.wav"));
        m_alarm->setArmingConfirmed(true);
    }
    status->setForeColour(QColor::fromRgb(kRed));
    m_c.cancel->hide();
    m_c.cancel->setEnabled(false);
    m_c.minutesCaption->setForeColour(QColor::fromRgb(kGrey));
    m_c.minutesFrame->setBorder(QColor::fromRgb(kGrey), 1);
    for (QWidget* entry : std::initializer_list<QWidget*>{m_snooze->minutes(), m_timeEntry->box(), m_picker->pickButton()})
        entry->setEnabled(false);
    m_c.snoozeOption->setEnabled(true);
    m_snooze->button()->setEnabled(true);
    // Set Alarm, which has the keyboard, goes next; the Snooze button takes
    // the keyboard before it goes, so the space bar snoozes (and the path
    // box, whose focus empties the sound, never gets it).
    m_snooze->button()->setFocus();
    m_c.setAlarm->hide();
    m_autoSnooze->check()->hide();
    m_picker->hideLists();
    m_c.path->show();
    showPathChosen();
    showAll(m_c.aboutAndVolume, false);
    m_timeEntry->stopBlinking();
    m_timeEntry->box()->setColours(m_timeEntry->box()->foreColour(), Qt::black);
    m_autoSnooze->seconds()->setEnabled(false);
    if (m_autoSnooze->isOn())
        m_c.notice->setText(QString::fromLatin1(m_layout.autoSnoozeNotice));
}

// Back from a chosen sound to the choice: the 1024 panel reopens the file
// lists, the others start the choice over. Both disarm and keep the chosen
// sound in the path box.
void AlarmPanel::cancel()
{
    player(4)->setFileName(QStringLiteral("wavchord.wav"));
    m_c.status->setText(QString::fromLatin1(texts::kNotActive));
    m_c.status->setForeColour(QColor(0x00C0C0));
    TextArea* text2 = m_timeEntry->box();
    text2->clear();
    text2->setEnabled(false);
    text2->setText(QString::fromLatin1(texts::kTimePrompt));

    Button* command2 = m_c.setAlarm;
    command2->setFaceColour(QColor::fromRgb(kGreen));
    command2->setText(QStringLiteral("Set Alarm"));
    command2->show();
    m_picker->pickButton()->setFaceColour(QColor::fromRgb(kGreen));
    if (m_layout.behaviour.cancelReopensFileLists) {
        command2->setEnabled(true);
        m_picker->showLists();
        showPathForChoosing();
    } else {
        // Back to "Not set", where Set Alarm waits for a sound.
        command2->setEnabled(false);
        text2->setForeColour(Qt::white);
        setFontOf(text2, sans(8));
        m_picker->hideListsQuietly();
        m_picker->stopListBlinker();
        m_defaultSounds->unselectFirstOptions();
        showPathForChoosing();
        m_picker->pickButton()->show();
        m_picker->runPickBlinker(true);
        m_timeEntry->hideHands();
    }
    m_picker->showSoundNotSet("Wav File is NOT Set");
    m_timeEntry->stopBlinking();
}

} // namespace tocsinet
