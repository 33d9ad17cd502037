// What a click or key in the alarm-time box or the snooze-minutes box does
// to the rest of the panel, and the path box's two looks.

#include "alarm/alarm_panel.h"

#include "alarm/auto_snooze.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/snooze.h"
#include "alarm/sound_picker.h"
#include "alarm/texts.h"
#include "alarm/time_entry.h"
#include "alarm/volume.h"
#include "platform/timer.h"

namespace tocsinet {

void AlarmPanel::showPathChosen()
{
    m_c.path->setColours(QColor::fromRgb(kRed), Qt::black);
    m_c.path->setBorder(false);
}

void AlarmPanel::showPathForChoosing()
{
    m_c.path->setColours(Qt::white, QColor::fromRgb(kGreen));
    m_c.path->setBorder(false);
    m_c.path->show();
}

// The box was emptied for a new time: Set Alarm and Cancel wait for it, and
// the snooze minutes must be there first.
void AlarmPanel::timeBoxClicked()
{
    m_picker->pickButton()->setFaceColour(Qt::black);
    m_picker->pickButton()->setFlat(true);
    m_picker->pickButton()->hide();
    m_c.cancel->setEnabled(true);
    m_c.setAlarm->setEnabled(true);
    m_c.setAlarm->show();
    m_autoSnooze->check()->setEnabled(true);
    if (m_layout.behaviour.textClickDisablesTest)
        m_volume->testButton()->setEnabled(false);
    if (m_snooze->minutes()->text().isEmpty()) {
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(m_layout.snoozeFirstMessage),
                                DialogIcon::Information, DialogButtons::Ok);
        m_snooze->minutes()->setFocus();
    }
    m_picker->hideLists();
    showPathChosen();
    if (m_layout.behaviour.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

void AlarmPanel::timeBoxKeyed()
{
    m_c.cancel->setEnabled(true);
    m_c.setAlarm->setEnabled(true);
    m_c.setAlarm->show();
    m_autoSnooze->check()->setEnabled(true);
}

// A click emptied the snooze minutes: the alarm-time box waits for a key
// there.
void AlarmPanel::minutesClicked()
{
    m_c.setAlarm->setEnabled(false);
    if (m_c.path->text().isEmpty())
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(texts::kPickWavFirst),
                                DialogIcon::Information, DialogButtons::Ok);
    m_timeEntry->box()->setEnabled(false);
    m_c.cancel->setEnabled(false);
    m_picker->hideLists();
    m_picker->pickButton()->hide();
    showPathChosen();
    m_timeEntry->box()->setColours(m_timeEntry->box()->foreColour(), Qt::black);
    setFontOf(m_timeEntry->box(), sans(14, true));
    m_timeEntry->box()->setText(QString());
    m_timeEntry->stopBlinking();
    if (m_layout.behaviour.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

// Any key, before its character lands in the minutes box: one keystroke
// enters one character and leaves the keyboard in the alarm-time box.
void AlarmPanel::minutesKeyed()
{
    m_timeEntry->box()->setEnabled(true);
    m_timeEntry->box()->setFocus();
    m_c.cancel->setEnabled(true);
    m_c.setAlarm->setEnabled(true);
    m_c.setAlarm->show();
    m_timeEntry->box()->setColours(m_timeEntry->box()->foreColour(), Qt::black);
    m_timeEntry->stopBlinking();
    m_snooze->stopPointing();
}

} // namespace tocsinet
