// Set Alarm, the armed look, and Cancel / Change Wav File back to the choice
// of a sound.

#include "alarm/alarm_panel.h"

#include "alarm/alarm_text.h"
#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/ringing.h"
#include "alarm/sound_picker.h"
#include "alarm/time_entry.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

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
    control<QWidget>("Testwav")->hide();
    if (reading.verdict == AlarmTextVerdict::Refused)
        return m_timeEntry->refuse();

    // Pressed again within the very second of the stored alarm time: the
    // sound starts again and the live time stands, so the check rings anew.
    const QString stored = alarmTimeText();
    const QString path = control<TextBox>("txtPath")->text();
    if (!stored.isEmpty() && liveTime() == stored) {
        player(1)->setFileName(path);
        m_liveTimer->stop();
    } else {
        m_liveTimer->start();
    }
    if (path.isEmpty()) {
        // Nothing is armed, so no check will ring anew and restart the live
        // time: it goes on now.
        m_liveTimer->start();
        platform().dialogs.show(this, QStringLiteral("Alarm Clock"), QStringLiteral("You must pick a Wav file first"),
                                DialogIcon::Information, DialogButtons::Ok);
        // "Pick Wav File Path" takes the keyboard when it can; hidden (after
        // a click into the alarm-time box) it cannot, and the focus stays.
        auto* pick = control<QWidget>("cmdChange");
        if (pick->isVisible() && pick->isEnabled())
            pick->setFocus();
        return;
    }
    setAlarmTime(typed);
    showArmed(reading.time);
    m_ringing->start();
}

void AlarmPanel::showArmed(const QTime& time)
{
    auto* status = control<Label>("Label2");
    status->setText(QStringLiteral("Alarm Is Activated"));
    player(1)->hide();
    control<QWidget>("Slider1")->hide();
    setFontOf(status, sans(m_layout.label2ArmedPoints, status->layoutFont().bold()));
    if (m_clock.wantsSoundChecks())
        player(3)->setFileName(QStringLiteral("wavfileset2.wav"));
    status->setForeColour(QColor::fromRgb(kRed));
    auto* cancelButton = control<QWidget>("Command3");
    cancelButton->hide();
    cancelButton->setEnabled(false);
    control<Label>("Label1")->setForeColour(QColor::fromRgb(kGrey));
    control<Shape>("Shape1")->setBorder(QColor::fromRgb(kGrey), 1);
    enableControls(*this, {"Text1", "Text2", "cmdChange"}, false);
    enableControls(*this, {"snoozebtn", "Command1"}, true);
    // Set Alarm, which has the keyboard, goes next; the Snooze button comes
    // after it in the tab order and takes the keyboard, so the space bar
    // snoozes (and the path box, whose focus empties the sound, never gets it).
    control<QWidget>("Command1")->setFocus();
    showControls(*this, {"Command2", "Snoozecheck"}, false);
    setAlarmTime(time);
    m_picker->hideLists();
    control<QWidget>("txtPath")->show();
    showPathChosen();
    showControls(*this, {"Label4", "Shape2", "Label5"}, false);
    setTimers(*this, {"Timer9", "Timer10"}, false);
    auto* box = control<TextArea>("Text2");
    box->setColours(box->foreColour(), Qt::black);
    control<QWidget>("AutoSnoozetime")->setEnabled(false);
    if (m_autoSnooze->isOn())
        control<Label>("Label6")->setText(QString::fromLatin1(m_layout.autoSnoozeNotice));
    emit armed(time);
}

// Back from a chosen sound to the choice: the 1024 panel reopens the file
// lists, the others start the choice over. Both disarm and keep the chosen
// sound in the path box.
void AlarmPanel::cancel()
{
    player(4)->setFileName(QStringLiteral("wavchord.wav"));
    auto* status = control<Label>("Label2");
    status->setText(QStringLiteral("Alarm is NOT Active"));
    status->setForeColour(QColor(0x00C0C0));
    auto* text2 = control<TextArea>("Text2");
    text2->clear();
    text2->setEnabled(false);
    text2->setText(QStringLiteral("Click Here to Enter Alarm Time"));
    m_ringing->stop();

    auto* command2 = control<Button>("Command2");
    command2->setFaceColour(QColor::fromRgb(kGreen));
    command2->setText(QStringLiteral("Set Alarm"));
    command2->show();
    auto* choose = control<Button>("cmdChange");
    choose->setFaceColour(QColor::fromRgb(kGreen));
    if (m_layout.changeVariant) {
        command2->setEnabled(true);
        m_picker->showLists();
        showPathForChoosing();
    } else {
        // Back to "Not set", where Set Alarm waits for a sound.
        command2->setEnabled(false);
        text2->setForeColour(Qt::white);
        setFontOf(text2, sans(8));
        m_picker->hideListsQuietly();
        showControls(*this, {"Righthand3", "Righthand4"}, false);
        setTimers(*this, {"Timer11", "Timer12"}, false);
        m_defaultSounds->unselectFirstOptions();
        showPathForChoosing();
        choose->show();
        setTimers(*this, {"Timer5", "Timer6"}, true);
        showControls(*this, {"Lefthand1", "Lefthand2"}, false);
    }
    m_picker->showSoundNotSet("Wav File is NOT Set");
    setTimers(*this, {"Timer9", "Timer10"}, false);
}

} // namespace tocsinet
