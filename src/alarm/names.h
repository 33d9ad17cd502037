#pragma once

// The object names of the alarm panel's controls, spelled once: the tables
// that build, place, animate and speak the controls use these, and so does
// every lookup. A control is found by its name (`findChild`), so these are
// also the names tools and screen readers see.

#include <array>

namespace tocsinet::panel_names {

// Buttons, boxes and texts.
inline constexpr char kSnooze[] = "Command1";       // Snooze
inline constexpr char kSetAlarm[] = "Command2";     // Set Alarm, WAKE UP!, Snoozing
inline constexpr char kCancel[] = "Command3";       // Cancel / Change Wav File
inline constexpr char kPick[] = "cmdChange";        // Pick Wav File Path
inline constexpr char kTestWav[] = "Testwav";       // Test Wav Sound
inline constexpr char kPath[] = "txtPath";          // the chosen sound
inline constexpr char kHint[] = "Snoozebar";        // "Spacebar is also a Snoozebar"
inline constexpr char kMinutes[] = "Text1";         // minutes of snooze
inline constexpr char kTimeBox[] = "Text2";         // the alarm time
inline constexpr char kAutoCheck[] = "Snoozecheck"; // With Automatic Snooze
inline constexpr char kAutoSeconds[] = "AutoSnoozetime";
inline constexpr char kAutoFrame[] = "AutoSnoozeFrame";
inline constexpr char kAutoCaption[] = "AutoSnoozeText";
inline constexpr char kLiveTime[] = "lblTime";
inline constexpr char kMinutesCaption[] = "Label1";
inline constexpr char kStatus[] = "Label2";         // Alarm is (not) Active / Activated
inline constexpr char kSoundStatus[] = "Label3";    // Wav File is SET / NOT set
inline constexpr char kAbout[] = "Label4";          // About Tocsinet
inline constexpr char kVolumeCaption[] = "Label5";
inline constexpr char kNotice[] = "Label6";         // Automatic Snooze is on
inline constexpr char kDefaultHeading[] = "Label8"; // Default Wav Files (1024)
inline constexpr char kPickOne[] = "Pickone";       // Pick One! (1024)
inline constexpr char kMinutesFrame[] = "Shape1";
inline constexpr char kVolumeFrame[] = "Shape2";
inline constexpr char kSnoozeOption[] = "snoozebtn"; // the hidden "Snooze" option
inline constexpr char kVolume[] = "Slider1";
inline constexpr char kDrives[] = "DriveList";
inline constexpr char kFolders[] = "DirList";
inline constexpr char kFiles[] = "FileList";
inline constexpr char kPattern[] = "PatternCombo";

// Timers: the alarm's own (its check, the snooze's minutes, the automatic
// snooze's seconds), the live time, and the guidance blinkers, two timers each (the
// snoozing animation four).
inline constexpr char kAlarmCheck[] = "Timer2";
inline constexpr char kSnoozeMinute[] = "OneMintmr";
inline constexpr char kAutoSnoozeSecond[] = "Timer15";
inline constexpr char kLiveTimer[] = "Timer1";
inline constexpr std::array<const char*, 2> kWakeBlink = {"Timer3", "Timer4"};
inline constexpr std::array<const char*, 2> kPickBlink = {"Timer5", "Timer6"};
inline constexpr std::array<const char*, 4> kSnoozeBlink = {"Timer7", "Timer8", "Timer13", "Timer14"};
inline constexpr std::array<const char*, 2> kTimeBlink = {"Timer9", "Timer10"};
inline constexpr std::array<const char*, 2> kListBlink = {"Timer11", "Timer12"};
inline constexpr std::array<const char*, 2> kMinutesBlink = {"Timer16", "Timer17"};

// Pictures.
inline constexpr std::array<const char*, 2> kPickHands = {"Righthand", "Righthand2"};
inline constexpr std::array<const char*, 2> kListHands = {"Righthand3", "Righthand4"};
inline constexpr std::array<const char*, 2> kTimeHands = {"Lefthand1", "Lefthand2"};
inline constexpr std::array<const char*, 2> kTopHands = {"Handlefttop1", "Handlefttop2"};
inline constexpr std::array<const char*, 2> kMinutesHands = {"handdown1", "handdown2"};
inline constexpr char kAwakeFace[] = "Happyface";
inline constexpr char kAwakeFace2[] = "HappyFace2";
inline constexpr std::array<const char*, 4> kSleepIcons = {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3"};
inline constexpr std::array<const char*, 4> kSleepyFaces = {"Sleepy0", "Sleepy2", "Sleepy4", "Sleepy6"};
inline constexpr std::array<const char*, 4> kCans = {"Trashcan1", "Trashcan2", "Trashcan3", "Trashcan4"};
// The small cans add the layout's suffix: Trashcan1a or Trashcan1b.
inline constexpr std::array<const char*, 4> kSmallCans = {"Trashcan1%1", "Trashcan2%1", "Trashcan3%1", "Trashcan4%1"};
inline constexpr std::array<const char*, 3> kClocks = {"Clock2(0)", "Clock2(1)", "Clock2(2)"};
inline constexpr char kRecycleBig[] = "RecycleBig";
inline constexpr char kRecycleSmall[] = "RecycleSmall";

} // namespace tocsinet::panel_names
