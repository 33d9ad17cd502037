// What screen readers are told of the panel: the names of its boxes and of
// the pictures that guide the user, and the ring.

#include "alarm/alarm_panel.h"

#include "alarm/layouts.h"
#include "media/media_player.h"
#include "ui/accessible.h"

namespace tocsinet {
namespace {

const SpokenControl kSpoken[] = {
    {"Text2", Spoken::Name, "Alarm Time"},
    {"Text1", Spoken::Name, nullptr, "Label1"},
    {"AutoSnoozetime", Spoken::Name, nullptr, "AutoSnoozeText"},
    {"txtPath", Spoken::Name, "Wav File Path"},
    {"Snoozebar", Spoken::Name, "Snooze Hint"},
    {"Slider1", Spoken::Name, nullptr, "Label5"},
    {"Label4", Spoken::Press},
    {"Righthand", Spoken::Picture, "Hand pointing at Pick Wav File Path"},
    {"Righthand2", Spoken::Picture, "Hand pointing at Pick Wav File Path"},
    {"Righthand3", Spoken::Picture, "Hand pointing at the sounds"},
    {"Righthand4", Spoken::Picture, "Hand pointing at the sounds"},
    {"Lefthand1", Spoken::Picture, "Hand pointing at the alarm time"},
    {"Lefthand2", Spoken::Picture, "Hand pointing at the alarm time"},
    {"handdown1", Spoken::Picture, "Hand pointing at the minutes of snooze time"},
    {"handdown2", Spoken::Picture, "Hand pointing at the minutes of snooze time"},
    {"Happyface", Spoken::Picture, "Awake face"},
    {"HappyFace2", Spoken::Picture, "Awake face"},
    {"Sleepy0", Spoken::Picture, "Sleeping face"},
    {"Sleepy2", Spoken::Picture, "Sleeping face"},
    {"Sleepy4", Spoken::Picture, "Sleeping face"},
    {"Sleepy6", Spoken::Picture, "Sleeping face"},
    {"Sleepicon0", Spoken::Picture, "Asleep"},
    {"Sleepicon1", Spoken::Picture, "Asleep"},
    {"Sleepicon2", Spoken::Picture, "Asleep"},
    {"SleepIcon3", Spoken::Picture, "Asleep"},
    {"Clock2(0)", Spoken::Picture, "Ringing clock"},
    {"Clock2(1)", Spoken::Picture, "Ringing clock"},
    {"Clock2(2)", Spoken::Picture, "Ringing clock"},
};

const SpokenControl kTopHands[] = {
    {"Handlefttop1", Spoken::Picture, "Hand pointing at the alarm time"},
    {"Handlefttop2", Spoken::Picture, "Hand pointing at the alarm time"},
};

} // namespace

void AlarmPanel::speakControls()
{
    speak(*this, kSpoken);
    if (m_layout.behaviour.hasHandLeftTop)
        speak(*this, kTopHands);
    // A key on the ringing alarm's player silences it, as on Snooze.
    speakAs(player(1), QAccessible::StaticText);
    player(1)->setAccessibleName(QStringLiteral("Alarm Sound"));
    for (int number = 2; number <= 4; ++number)
        hideFromScreenReaders(player(number));
}

// The ring and the snooze name the window, which has the focus while the
// alarm rings: "WAKE UP! - Alarm Clock".
void AlarmPanel::announce(const QString& state)
{
    setAccessibleName(state.isEmpty() ? QString() : state + QStringLiteral(" - ") + windowTitle());
}

} // namespace tocsinet
