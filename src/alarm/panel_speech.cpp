/*
 * Tells screen readers about the alarm panel. A table gives each box, label or guiding picture a
 * spoken kind and either a text or a caption control, and speakPanel applies it once. announceRing
 * renames the window for each ring state.
 */
#include "alarm/panel_speech.h"

#include "alarm/alarm_panel.h"
#include "alarm/layouts.h"
#include "alarm/names.h"
#include "media/media_player.h"
#include "ui/accessible.h"

namespace tocsinet {

namespace names = panel_names;

namespace {

// An entry with no text names the box's caption label in its fourth field. The About label is
// marked to be pressed. Each hand, face, icon and clock picture gets its own text, and the
// pictures of each pair share one text.
const SpokenControl kSpoken[] = {
    {names::kTimeBox, Spoken::Name, "Alarm Time"},
    {names::kMinutes, Spoken::Name, nullptr, names::kMinutesCaption},
    {names::kAutoSeconds, Spoken::Name, nullptr, names::kAutoCaption},
    {names::kPath, Spoken::Name, "Wav File Path"},
    {names::kHint, Spoken::Name, "Snooze Hint"},
    {names::kVolume, Spoken::Name, nullptr, names::kVolumeCaption},
    {names::kAbout, Spoken::Press},
    {names::kPickHands[0], Spoken::Picture, "Hand pointing at Pick Wav File Path"},
    {names::kPickHands[1], Spoken::Picture, "Hand pointing at Pick Wav File Path"},
    {names::kListHands[0], Spoken::Picture, "Hand pointing at the sounds"},
    {names::kListHands[1], Spoken::Picture, "Hand pointing at the sounds"},
    {names::kTimeHands[0], Spoken::Picture, "Hand pointing at the alarm time"},
    {names::kTimeHands[1], Spoken::Picture, "Hand pointing at the alarm time"},
    {names::kMinutesHands[0], Spoken::Picture, "Hand pointing at the minutes of snooze time"},
    {names::kMinutesHands[1], Spoken::Picture, "Hand pointing at the minutes of snooze time"},
    {names::kAwakeFace, Spoken::Picture, "Awake face"},
    {names::kAwakeFace2, Spoken::Picture, "Awake face"},
    {names::kSleepyFaces[0], Spoken::Picture, "Sleeping face"},
    {names::kSleepyFaces[1], Spoken::Picture, "Sleeping face"},
    {names::kSleepyFaces[2], Spoken::Picture, "Sleeping face"},
    {names::kSleepyFaces[3], Spoken::Picture, "Sleeping face"},
    {names::kSleepIcons[0], Spoken::Picture, "Asleep"},
    {names::kSleepIcons[1], Spoken::Picture, "Asleep"},
    {names::kSleepIcons[2], Spoken::Picture, "Asleep"},
    {names::kSleepIcons[3], Spoken::Picture, "Asleep"},
    {names::kClocks[0], Spoken::Picture, "Ringing clock"},
    {names::kClocks[1], Spoken::Picture, "Ringing clock"},
    {names::kClocks[2], Spoken::Picture, "Ringing clock"},
};

const SpokenControl kTopHands[] = {
    {names::kTopHands[0], Spoken::Picture, "Hand pointing at the alarm time"},
    {names::kTopHands[1], Spoken::Picture, "Hand pointing at the alarm time"},
};

} // namespace

void speakPanel(AlarmPanel& panel)
{
    speak(panel, kSpoken);
    // Only layouts with a hand at the top left get these two extra pictures named.
    if (panel.layout().behaviour.hasHandLeftTop)
        speak(panel, kTopHands);
    // A key on the ringing alarm's player silences it, as on Snooze.
    MediaPlayer* alarm = panel.player(1);
    // The alarm player gets a static-text role and a fixed name. Players 2, 3 and 4 are hidden
    // from screen readers.
    speakAs(alarm, QAccessible::StaticText);
    alarm->setAccessibleName(QStringLiteral("Alarm Sound"));
    for (int number = 2; number <= 4; ++number)
        hideFromScreenReaders(panel.player(number));
}

void announceRing(QWidget& panel, const QString& state)
{
    // The name is rebuilt from the window title on every call, so each state replaces the last
    // instead of piling up.
    panel.setAccessibleName(state + QStringLiteral(" - ") + panel.windowTitle());
}

} // namespace tocsinet
