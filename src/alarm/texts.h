#pragma once

// The panel's texts that more than one handler or layout writes, each
// spelled once.

namespace tocsinet::texts {

// The title of the panel's message boxes and its caption while not
// minimised.
inline constexpr char kAlarmClock[] = "Alarm Clock";
// The alarm-time box's prompt as the panel starts (and after a choice in the
// narrow panels), and as a choice of a sound or Cancel leaves it elsewhere.
inline constexpr char kTimePromptAtStart[] = "Click Here To Enter Alarm Time";
inline constexpr char kTimePrompt[] = "Click Here to Enter Alarm Time";
// Set Alarm, or a click in the snooze minutes, with no sound chosen.
inline constexpr char kPickWavFirst[] = "You must pick a Wav file first";
// The status line with nothing armed, after Cancel and in the 1024 and wide
// panels from the start.
inline constexpr char kNotActive[] = "Alarm is NOT Active";
// In the hint box at arming, when the sound output is muted or turned far
// down: the ring turns it up by itself.
inline constexpr char kWillTurnUp[] = "Sound is low: the alarm will turn it up";

} // namespace tocsinet::texts
