// Set Alarm, the armed look, and Cancel / Change Wav File back to the choice
// of a sound.

#include "alarm/alarm_panel.h"

#include "alarm/alarm_text.h"
#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/sound_picker.h"
#include "alarm/texts.h"
#include "alarm/time_entry.h"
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
    m_c.testWav->hide();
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
        if (m_c.pick->isVisible() && m_c.pick->isEnabled())
            m_c.pick->setFocus();
        return;
    }
    m_alarm->arm(reading.time);
}

void AlarmPanel::showArmed()
{
    Label* status = m_c.status;
    status->setText(QStringLiteral("Alarm Is Activated"));
    player(1)->hide();
    m_c.volume->hide();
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
    for (QWidget* entry : std::initializer_list<QWidget*>{m_c.minutes, m_c.timeBox, m_c.pick})
        entry->setEnabled(false);
    m_c.snoozeOption->setEnabled(true);
    m_c.snooze->setEnabled(true);
    // Set Alarm, which has the keyboard, goes next; the Snooze button takes
    // the keyboard before it goes, so the space bar snoozes (and the path
    // box, whose focus empties the sound, never gets it).
    m_c.snooze->setFocus();
    m_c.setAlarm->hide();
    m_c.autoCheck->hide();
    m_picker->hideLists();
    m_c.path->show();
    showPathChosen();
    showAll(m_c.aboutAndVolume, false);
    runAll(m_c.timeBlink, false);
    m_c.timeBox->setColours(m_c.timeBox->foreColour(), Qt::black);
    m_c.autoSeconds->setEnabled(false);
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
    TextArea* text2 = m_c.timeBox;
    text2->clear();
    text2->setEnabled(false);
    text2->setText(QString::fromLatin1(texts::kTimePrompt));

    Button* command2 = m_c.setAlarm;
    command2->setFaceColour(QColor::fromRgb(kGreen));
    command2->setText(QStringLiteral("Set Alarm"));
    command2->show();
    m_c.pick->setFaceColour(QColor::fromRgb(kGreen));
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
        showAll(m_c.listHands, false);
        runAll(m_c.listBlink, false);
        m_defaultSounds->unselectFirstOptions();
        showPathForChoosing();
        m_c.pick->show();
        runAll(m_c.pickBlink, true);
        showAll(m_c.timeHands, false);
    }
    m_picker->showSoundNotSet("Wav File is NOT Set");
    runAll(m_c.timeBlink, false);
}

} // namespace tocsinet
