// What a click or key in the alarm-time box or the snooze-minutes box does
// to the rest of the panel, and the path box's two looks.

#include "alarm/alarm_panel.h"

#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/sound_picker.h"
#include "platform/timer.h"

namespace tocsinet {

void AlarmPanel::showPathChosen()
{
    auto* path = control<TextBox>("txtPath");
    path->setColours(QColor::fromRgb(kRed), Qt::black);
    path->setBorder(false);
}

void AlarmPanel::showPathForChoosing()
{
    auto* path = control<TextBox>("txtPath");
    path->setColours(Qt::white, QColor::fromRgb(kGreen));
    path->setBorder(false);
    path->show();
}

// The box was emptied for a new time: Set Alarm and Cancel wait for it, and
// the snooze minutes must be there first.
void AlarmPanel::timeBoxClicked()
{
    auto* pick = control<Button>("cmdChange");
    pick->setFaceColour(Qt::black);
    pick->setFlat(true);
    pick->hide();
    control<QWidget>("Command3")->setEnabled(true);
    auto* setButton = control<QWidget>("Command2");
    setButton->setEnabled(true);
    setButton->show();
    control<QWidget>("Snoozecheck")->setEnabled(true);
    if (m_layout.textClickDisablesTest)
        control<QWidget>("Testwav")->setEnabled(false);
    auto* minutes = control<TextBox>("Text1");
    if (minutes->text().isEmpty()) {
        platform().dialogs.show(this, QStringLiteral("Alarm Clock"), QString::fromLatin1(m_layout.snoozeFirstMessage),
                                DialogIcon::Information, DialogButtons::Ok);
        minutes->setFocus();
    }
    m_picker->hideLists();
    showPathChosen();
    if (m_layout.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

void AlarmPanel::timeBoxKeyed()
{
    control<QWidget>("Command3")->setEnabled(true);
    auto* setButton = control<QWidget>("Command2");
    setButton->setEnabled(true);
    setButton->show();
    control<QWidget>("Snoozecheck")->setEnabled(true);
}

// A click emptied the snooze minutes: the alarm-time box waits for a key
// there.
void AlarmPanel::minutesClicked()
{
    control<QWidget>("Command2")->setEnabled(false);
    if (control<TextBox>("txtPath")->text().isEmpty())
        platform().dialogs.show(this, QStringLiteral("Alarm Clock"), QStringLiteral("You must pick a Wav file first"),
                                DialogIcon::Information, DialogButtons::Ok);
    enableControls(*this, {"Text2", "Command3"}, false);
    m_picker->hideLists();
    control<QWidget>("cmdChange")->hide();
    showPathChosen();
    auto* text2 = control<TextArea>("Text2");
    text2->setColours(text2->foreColour(), Qt::black);
    setFontOf(text2, sans(14, true));
    text2->setText(QString());
    setTimers(*this, {"Timer9", "Timer10"}, false);
    if (m_layout.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

// Any key, before its character lands in the minutes box: one keystroke
// enters one character and leaves the keyboard in the alarm-time box.
void AlarmPanel::minutesKeyed()
{
    auto* text2 = control<TextArea>("Text2");
    text2->setEnabled(true);
    text2->setFocus();
    control<QWidget>("Command3")->setEnabled(true);
    auto* setButton = control<QWidget>("Command2");
    setButton->setEnabled(true);
    setButton->show();
    text2->setColours(text2->foreColour(), Qt::black);
    setTimers(*this, {"Timer9", "Timer10", "Timer16", "Timer17"}, false);
    showControls(*this, {"handdown1", "handdown2"}, false);
}

} // namespace tocsinet
