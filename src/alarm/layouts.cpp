/*
 * Holds the six fixed panel layouts, one per screen width, and the picture placements that go with
 * them. Each layout gives control rectangles in twips, captions, fonts and sizes, and points at
 * one of three behaviour sets; the 800, 1400 and 1600 layouts are copies of a narrower panel with
 * some fields replaced. alarmLayout finds a layout by exact width, and panelPictures turns the
 * shared picture table into placed rectangles for a given layout, adding the recycle picture and,
 * where the behaviour asks, the top hands. Names holding "%1" get the layout's trashcan suffix
 * through withCanSuffix.
 */
#include "alarm/layouts.h"

#include "alarm/names.h"
#include "alarm/texts.h"

#include <QList>

namespace tocsinet {

namespace names = panel_names;

namespace {

// Three spellings of the invalid-time message that differ only in inner and trailing spaces; each
// layout points at one, so a change of wording must be made in all three.
const char kInvalidTimeWide[] = "The time you entered was not valid.     A valid Time would be 5:15 am .    "
                                "Don't forget to leave a space before am or pm. ";
// The 1024 panel's spelling: single spaces between sentences, two at the end.
const char kInvalidTime1024[] = "The time you entered was not valid. A valid Time would be 5:15 am . Don't forget "
                                "to leave a space before am or pm.  ";
// As kInvalidTimeWide with one more trailing space; the 1280 panel and its copies use it.
const char kInvalidTimeWide2[] = "The time you entered was not valid.     A valid Time would be 5:15 am .    "
                                 "Don't forget to leave a space before am or pm.  ";

} // namespace

// Behaviour of the 640 panel and of the 800 panel copied from it.
const AlarmBehaviour kNarrowPanels = {
    .cancelReopensFileLists = false,
    .hasDefaultHeading = false,
    .hasHandLeftTop = true,
    .keepsPickHandsAtStart = true,
    .textClickDisablesTest = false,
    .hidesFirstOptions = true,
    .sliderDrivesAllPlayers = false,
    .wakeFacesReversed = true,
    .snoozeStartsTwoPhases = true,
    .showsWakeFaceAndClocks = false,
    .autoSnoozeHidesRecycle = false,
    .fileBlinkerBeforeQuestion = false,
};

// Behaviour of the 1024 panel alone: every one of its twelve fields is the opposite of the narrow
// set's.
const AlarmBehaviour kPanel1024 = {
    .cancelReopensFileLists = true,
    .hasDefaultHeading = true,
    .hasHandLeftTop = false,
    .keepsPickHandsAtStart = false,
    .textClickDisablesTest = true,
    .hidesFirstOptions = false,
    .sliderDrivesAllPlayers = true,
    .wakeFacesReversed = false,
    .snoozeStartsTwoPhases = false,
    .showsWakeFaceAndClocks = true,
    .autoSnoozeHidesRecycle = true,
    .fileBlinkerBeforeQuestion = true,
};

// Behaviour of the 1280, 1400 and 1600 panels: like the 1024 set in the pick hands, wake faces,
// snooze start, wake face display and recycle hiding, and like the narrow set in the other seven
// fields.
const AlarmBehaviour kWidePanels = {
    .cancelReopensFileLists = false,
    .hasDefaultHeading = false,
    .hasHandLeftTop = true,
    .keepsPickHandsAtStart = false,
    .textClickDisablesTest = false,
    .hidesFirstOptions = true,
    .sliderDrivesAllPlayers = false,
    .wakeFacesReversed = false,
    .snoozeStartsTwoPhases = false,
    .showsWakeFaceAndClocks = true,
    .autoSnoozeHidesRecycle = true,
    .fileBlinkerBeforeQuestion = false,
};

namespace {

// Six panels, one per screen width. The window's place is on the screen,
// the controls' places in the panel; left, top, width, height in twips.
// Where a panel differs little from a narrower one, it is written as that
// panel with its differences.
const AlarmLayout kLayout640 = {
    .width = 640,
    .window = {150, 3795, 8985, 2490},
    .cmdChange = {1800, 150, 2055, 525},
    .command3 = {5190, 150, 2535, 390},
    .command2 = {5190, 540, 2535, 600},
    .command1 = {6690, 1140, 1065, 525},
    .text2 = {5190, 1140, 1470, 495},
    .text1 = {4410, 2010, 405, 255},
    .label1 = {4140, 1590, 945, 435},
    .shape1 = {4110, 1590, 975, 720},
    .lblTime = {5460, -435, 2535, 165},
    .label2 = {5475, 2085, 2235, 270},
    .label6 = {5445, 1680, 2160, 255},
    .label3 = {1695, 1905, 2430, 390},
    .label4 = {4170, 630, 915, 465},
    .shape2 = {4095, 600, 1050, 540},
    .label5 = {2070, 450, 1305, 225},
    .slider1 = {2250, 780, 705, 225},
    .testwav = {1800, 1560, 2010, 300},
    .txtPath = {1800, 1140, 2055, 390},
    .driveList = {15, 30, 1485, 315},
    .dirList = {15, 390, 1485, 765},
    .fileList = {-15, 1140, 1530, 675},
    .patternCombo = {15, 1860, 1500, 315},
    .firstOption = {30, 30, 1545, 240},
    .firstTest = {1155, 30, 415, 255},
    .snoozecheck = {5220, 960, 2415, 135},
    .snoozebar = {825, 210, 3585, 420},
    .autoSnoozetime = {7920, 1590, 405, 285},
    .autoSnoozeText = {7830, 1920, 1065, 375},
    .autoSnoozeFrame = {7800, 1890, 1125, 435},
    .smallTrashcanSuffix = "b",
    .recycleName = names::kRecycleSmall,
    .startCaption = "",
    .label2Start = "Alarm is not Active",
    .command3Text = "Cancel",
    .text2Tooltip = "Enter  AlarmTime  Here.  Example   5:15 am ",
    .text2AfterChoice = texts::kTimePromptAtStart,
    .autoSnoozeCaption = "Sec until Auto Snooze is on",
    .txtPathTooltip = "     ",
    .snoozeFirstMessage = "You must enter a snooze time first",
    .invalidTimeMessage = kInvalidTimeWide,
    .autoSnoozeNotice = "Automatic Snooze is ON",
    .cmdChangeFont = sans(8.25, true),
    .command2Font = sans(13.5, true),
    .command1Font = sans(12, true),
    .testwavFont = sans(9.75, true),
    .txtPathFont = kDefaultFont,
    .label2Font = kDefaultFont,
    .label3Font = kDefaultFont,
    .label5Font = kDefaultFont,
    .label6Font = kDefaultFont,
    .snoozecheckFont = kDefaultFont,
    .snoozebarFont = sans(12),
    .snoozebtnFont = sans(9.75, true),
    .optionFont = smallFonts(6.75),
    .text2EntryPoints = 12,
    .label2ArmedPoints = 12,
    .label3ChosenPoints = 14,
    .alarmStartVolume = -200,
    .autoSnoozeFrameBack = 0xC0C0C0,
    .behaviour = kNarrowPanels,
    .bigBenOptionName = "OptionBigben",
    .aoogahLeftExtension = 0,
    .label8 = {},
    .pickone = {},
};

// The 640 panel in its own place, three controls moved, a softer start.
const AlarmLayout kLayout800 = [] {
    // A full copy, so every field not set below, including behaviour, texts and fonts, is the 640
    // panel's.
    AlarmLayout l = kLayout640;
    // Must be reset, since the copy still says 640 and alarmLayout looks panels up by width.
    l.width = 800;
    // Only the window's place on the screen changes; its size of 8985 by 2490 stays the 640's.
    l.window = {1665, 4590, 8985, 2490};
    // label3 is 45 twips narrower, 15 lower and 15 shorter than in the 640 panel.
    l.label3 = {1695, 1920, 2385, 375};
    // The slider grows from 705 to 915 twips wide and shrinks from 225 to 180 high.
    l.slider1 = {2325, 735, 915, 180};
    l.txtPath = {1800, 1140, 2010, 435};
    // Same value as the 1024, 1400 and 1600 panels; the 640 and 1280 panels keep -200.
    l.alarmStartVolume = -600;
    return l;
}();

// Written out in full, as its behaviour set is its own; it is the only layout of the six with real
// label8 and pickone rectangles and a non-zero aoogahLeftExtension, and its command3 reads "Change
// Wav File" where the others read "Cancel".
const AlarmLayout kLayout1024 = {
    .width = 1024,
    .window = {1830, 5895, 11745, 3615},
    .cmdChange = {2370, 120, 3300, 1035},
    .command3 = {6960, 150, 3075, 540},
    .command2 = {6960, 675, 3075, 930},
    .command1 = {8490, 1650, 1545, 540},
    .text2 = {7020, 1650, 1440, 510},
    .text1 = {6105, 2490, 495, 315},
    .label1 = {5850, 2070, 945, 435},
    .shape1 = {5790, 2040, 1035, 840},
    .lblTime = {7395, -915, 2805, 390},
    .label2 = {7650, 2700, 2370, 345},
    .label6 = {7860, 2220, 1905, 255},
    .label3 = {2340, 2400, 2805, 360},
    .label4 = {5805, 1020, 1005, 465},
    .shape2 = {5760, 945, 1095, 630},
    .label5 = {3240, 960, 1395, 225},
    .slider1 = {3360, 1200, 1335, 255},
    .testwav = {2430, 3120, 2370, 405},
    .txtPath = {2400, 1650, 3270, 765},
    .driveList = {105, 240, 2175, 315},
    .dirList = {90, 720, 2175, 765},
    .fileList = {75, 1680, 2205, 1260},
    .patternCombo = {75, 3240, 2175, 315},
    .firstOption = {90, 690, 2145, 240},
    .firstTest = {1650, 690, 615, 255},
    .snoozecheck = {6990, 1410, 2835, 165},
    .snoozebar = {1260, 630, 5685, 495},
    .autoSnoozetime = {10710, 2550, 405, 285},
    .autoSnoozeText = {10230, 1920, 1275, 615},
    .autoSnoozeFrame = {10200, 1860, 1335, 1005},
    .smallTrashcanSuffix = "a",
    .recycleName = names::kRecycleBig,
    .startCaption = "Alarm NOT Set",
    .label2Start = texts::kNotActive,
    .command3Text = "Change Wav File",
    .text2Tooltip = "Click Here To Enter  AlarmTime.  Example   5:15 am ",
    .text2AfterChoice = texts::kTimePrompt,
    .autoSnoozeCaption = "Seconds until Automatic Snooze comes on",
    .txtPathTooltip = "Use the Mouse to select a wav file.     ",
    .snoozeFirstMessage = "You must enter a snooze Time first",
    .invalidTimeMessage = kInvalidTime1024,
    .autoSnoozeNotice = "Automatic Snooze is on",
    .cmdChangeFont = sans(13.5, true),
    .command2Font = sans(24, true),
    .command1Font = sans(13.5),
    .testwavFont = sans(13.5),
    .txtPathFont = sans(9.75),
    .label2Font = sans(9.75),
    .label3Font = sans(9.75),
    .label5Font = kDefaultFont,
    .label6Font = kDefaultFont,
    .snoozecheckFont = sans(9.75),
    .snoozebarFont = sans(18),
    .snoozebtnFont = sans(13.5, true),
    .optionFont = kDefaultFont,
    .text2EntryPoints = 14,
    .label2ArmedPoints = 14,
    .label3ChosenPoints = 14,
    .alarmStartVolume = -600,
    .autoSnoozeFrameBack = 0x000000,
    .behaviour = kPanel1024,
    .bigBenOptionName = "OptionBigben",
    .aoogahLeftExtension = 15,
    .label8 = {120, 225, 2145, 330},
    .pickone = {3960, 1680, 1695, 285},
};

// The base of the wide panels, copied by 1400 and 1600; its Big Ben option is spelled
// "OptionBigBen" where the narrower panels spell it "OptionBigben", so that row's option name has
// to come from the layout.
const AlarmLayout kLayout1280 = {
    .width = 1280,
    .window = {3090, 7500, 12285, 4545},
    .cmdChange = {2760, 570, 3300, 1080},
    .command3 = {7425, 630, 3540, 675},
    .command2 = {7425, 1335, 3540, 1290},
    .command1 = {9180, 2670, 1800, 570},
    .text2 = {7500, 2655, 1650, 555},
    .text1 = {6585, 3975, 495, 315},
    .label1 = {6330, 3555, 945, 435},
    .shape1 = {6270, 3525, 1035, 840},
    .lblTime = {7875, 90, 2805, 390},
    .label2 = {7770, 4005, 2925, 450},
    .label6 = {7365, 3240, 3480, 375},
    .label3 = {3165, 4020, 2805, 360},
    .label4 = {6300, 2085, 1005, 465},
    .shape2 = {6240, 1950, 1095, 630},
    .label5 = {3735, 1815, 1395, 315},
    .slider1 = {3855, 2175, 1095, 240},
    .testwav = {2835, 3510, 3270, 405},
    .txtPath = {2835, 3105, 3270, 390},
    .driveList = {165, 600, 2160, 315},
    .dirList = {180, 1020, 2100, 1215},
    .fileList = {165, 2325, 2100, 870},
    .patternCombo = {210, 3555, 2130, 315},
    .firstOption = {180, 1005, 2145, 240},
    .firstTest = {1740, 1005, 615, 255},
    .snoozecheck = {7485, 2340, 3240, 285},
    .snoozebar = {1800, 1560, 5685, 495},
    .autoSnoozetime = {11400, 4050, 405, 285},
    .autoSnoozeText = {10920, 3390, 1275, 615},
    .autoSnoozeFrame = {10890, 3360, 1335, 1005},
    .smallTrashcanSuffix = "a",
    .recycleName = names::kRecycleBig,
    .startCaption = "",
    .label2Start = texts::kNotActive,
    .command3Text = "Cancel",
    .text2Tooltip = "Click Here To Enter  AlarmTime.  Example   5:15 am ",
    .text2AfterChoice = texts::kTimePrompt,
    .autoSnoozeCaption = "Seconds until Automatic Snooze comes on",
    .txtPathTooltip = "Use the Mouse to select a wav file.     ",
    .snoozeFirstMessage = "You must enter a snooze Time first",
    .invalidTimeMessage = kInvalidTimeWide2,
    .autoSnoozeNotice = "Automatic Snooze is ON",
    .cmdChangeFont = sans(13.5, true),
    .command2Font = sans(24, true),
    .command1Font = sans(13.5),
    .testwavFont = sans(13.5),
    .txtPathFont = sans(12, true),
    .label2Font = sans(12),
    .label3Font = sans(12),
    .label5Font = sans(9.75),
    .label6Font = sans(12, true),
    .snoozecheckFont = sans(9.75),
    .snoozebarFont = sans(18),
    .snoozebtnFont = sans(13.5, true),
    .optionFont = kDefaultFont,
    .text2EntryPoints = 14,
    .label2ArmedPoints = 18,
    .label3ChosenPoints = 18,
    .alarmStartVolume = -200,
    .autoSnoozeFrameBack = 0x000000,
    .behaviour = kWidePanels,
    .bigBenOptionName = "OptionBigBen",
    .aoogahLeftExtension = 0,
    .label8 = {},
    .pickone = {},
};

// The 1280 panel with its sound-choice column and snooze bar laid out anew.
const AlarmLayout kLayout1400 = [] {
    // A copy of the 1280 panel; behaviour, texts, fonts and the Big Ben spelling carry over
    // unchanged.
    AlarmLayout l = kLayout1280;
    // Reset for the lookup in alarmLayout, as in every copied layout.
    l.width = 1400;
    l.window = {4515, 7500, 12285, 4530};
    l.cmdChange = {2760, 570, 3360, 1080};
    l.label4 = {6300, 2115, 1005, 435};
    l.label5 = {4455, 1680, 1350, 315};
    l.slider1 = {4485, 2070, 1080, 270};
    l.testwav = {2790, 3495, 3270, 405};
    l.txtPath = {2820, 3030, 3270, 450};
    // The drive, folder and file lists, the pattern box and the default-sound rows shift as one
    // column; firstTest stays 1560 twips right of firstOption, as in the 1280 panel.
    l.driveList = {105, 600, 2205, 315};
    l.dirList = {120, 1020, 2130, 1215};
    l.fileList = {135, 2325, 2115, 870};
    l.patternCombo = {90, 3540, 2205, 315};
    l.firstOption = {105, 1005, 2145, 240};
    l.firstTest = {1665, 1005, 615, 255};
    // The snooze bar moves and changes shape: 4470 by 840 against 5685 by 495 in the 1280 panel.
    l.snoozebar = {1785, 885, 4470, 840};
    l.alarmStartVolume = -600;
    return l;
}();

// The 1280 panel with its sound-choice column laid out anew.
const AlarmLayout kLayout1600 = [] {
    // Also a copy of the 1280 panel, but unlike the 1400 one it keeps the 1280 snooze bar,
    // cmdChange, label4 and label5.
    AlarmLayout l = kLayout1280;
    l.width = 1600;
    l.window = {4995, 7500, 12285, 4515};
    // command2 moves 15 twips up (1320 against 1335) with its size kept; command1 is not moved.
    l.command2 = {7425, 1320, 3540, 1290};
    l.slider1 = {3930, 2085, 1245, 225};
    l.testwav = {2850, 3600, 3270, 405};
    l.txtPath = {2835, 3105, 3270, 510};
    l.driveList = {120, 600, 2325, 315};
    l.dirList = {180, 1155, 2070, 540};
    l.fileList = {210, 2310, 2055, 1065};
    l.patternCombo = {75, 3570, 2235, 315};
    // Here firstTest sits 1575 twips right of firstOption and 15 lower (1065 against 1050).
    l.firstOption = {120, 1050, 2145, 240};
    l.firstTest = {1695, 1065, 615, 255};
    l.alarmStartVolume = -600;
    return l;
}();

// Each width appears once, so alarmLayout finds at most one match.
const AlarmLayout* const kLayouts[] = {&kLayout640, &kLayout800, &kLayout1024, &kLayout1280, &kLayout1400, &kLayout1600};

// Where the 1024 panel draws its pictures, relative to the control each one
// points at; the other panels keep the same arrangement around their own
// controls.
const PanelPicture kPictures[] = {
    {names::kPickHands[0], ":/pictures/hand_left.svg", 960, 360, &AlarmLayout::cmdChange, -270, 135, true},
    {names::kPickHands[1], ":/pictures/hand_left.svg", 960, 360, &AlarmLayout::cmdChange, 345, 120, true},
    {names::kListHands[0], ":/pictures/hand_left.svg", 960, 360, &AlarmLayout::fileList, -270, 15, true},
    {names::kListHands[1], ":/pictures/hand_left.svg", 960, 360, &AlarmLayout::fileList, 450, 0, true},
    {names::kTimeHands[0], ":/pictures/hand_right.svg", 960, 360, &AlarmLayout::text2, -1260, -30, false},
    {names::kTimeHands[1], ":/pictures/hand_right.svg", 960, 360, &AlarmLayout::text2, -780, -30, false},
    {names::kMinutesHands[0], ":/pictures/hand_down.svg", 360, 960, &AlarmLayout::text1, -15, -750, false},
    {names::kMinutesHands[1], ":/pictures/hand_down.svg", 360, 960, &AlarmLayout::text1, -15, -1230, false},
    {names::kAwakeFace, ":/pictures/face_awake1.svg", 480, 480, &AlarmLayout::command2, -900, 615, false},
    {names::kAwakeFace2, ":/pictures/face_awake2.svg", 480, 480, &AlarmLayout::command2, -900, 615, false},
    {names::kSleepyFaces[0], ":/pictures/sleepy0.svg", 480, 480, &AlarmLayout::command2, 0, -495, false},
    {names::kSleepyFaces[1], ":/pictures/sleepy2.svg", 480, 480, &AlarmLayout::command2, 0, -495, false},
    {names::kSleepyFaces[2], ":/pictures/sleepy4.svg", 480, 480, &AlarmLayout::command2, 0, -495, false},
    {names::kSleepyFaces[3], ":/pictures/sleepy6.svg", 480, 480, &AlarmLayout::command2, 0, -495, false},
    {names::kSleepIcons[0], ":/pictures/sleep_icon0.svg", 480, 480, &AlarmLayout::command2, 2580, -465, false},
    {names::kSleepIcons[1], ":/pictures/sleep_icon1.svg", 480, 480, &AlarmLayout::command2, 2580, -465, false},
    {names::kSleepIcons[2], ":/pictures/sleep_icon2.svg", 480, 480, &AlarmLayout::command2, 2580, -465, false},
    {names::kSleepIcons[3], ":/pictures/sleep_icon3.svg", 480, 480, &AlarmLayout::command2, 2580, -465, false},
    {names::kClocks[0], ":/pictures/clock_ring0.svg", 390, 480, &AlarmLayout::command2, 630, -495, false},
    {names::kClocks[1], ":/pictures/clock_ring1.svg", 390, 480, &AlarmLayout::command2, 630, -525, false},
    {names::kClocks[2], ":/pictures/clock_ring2.svg", 390, 480, &AlarmLayout::command2, 690, -495, false},
    {names::kCans[0], ":/pictures/trashcan1.svg", 855, 1935, &AlarmLayout::autoSnoozeFrame, 0, -1920, false},
    {names::kCans[1], ":/pictures/trashcan2.svg", 855, 1935, &AlarmLayout::autoSnoozeFrame, 0, -1920, false},
    {names::kCans[2], ":/pictures/trashcan3.svg", 855, 1935, &AlarmLayout::autoSnoozeFrame, 0, -1920, false},
    {names::kCans[3], ":/pictures/trashcan4.svg", 855, 1935, &AlarmLayout::autoSnoozeFrame, 0, -1920, false},
    {names::kSmallCans[0], ":/pictures/trashcan1a.svg", 1095, 1935, &AlarmLayout::shape1, -30, -1950, false},
    {names::kSmallCans[1], ":/pictures/trashcan2a.svg", 1095, 1935, &AlarmLayout::shape1, -30, -1950, false},
    {names::kSmallCans[2], ":/pictures/trashcan3a.svg", 1095, 1935, &AlarmLayout::shape1, -30, -1950, false},
    {names::kSmallCans[3], ":/pictures/trashcan4a.svg", 1095, 1935, &AlarmLayout::shape1, -30, -1950, false},
};

} // namespace

// Exact width only: any other width, such as 1366, gives nullptr, which the caller has to handle.
const AlarmLayout* alarmLayout(int width)
{
    for (const AlarmLayout* layout : kLayouts) {
        if (layout->width == width)
            return layout;
    }
    return nullptr;
}

// Every "%1" is replaced by the suffix: with suffix "a", "Image%1" becomes "Imagea"; a name
// without "%1" comes back unchanged.
QString withCanSuffix(const AlarmLayout& layout, const char* name)
{
    return QString::fromLatin1(name).replace(QLatin1String("%1"), QLatin1String(layout.smallTrashcanSuffix));
}

QList<PlacedPicture> panelPictures(const AlarmLayout& layout)
{
    QList<PlacedPicture> placed;
    // Every table picture is placed for every layout, whatever its behaviour; which ones are shown
    // is not decided here.
    for (const PanelPicture& picture : kPictures) {
        // anchor is a pointer to a TwipsRect member, so each picture follows its control in
        // whatever layout is passed.
        const TwipsRect& anchor = layout.*picture.anchor;
        // Pictures marked fromRight are measured from the anchor's right edge: in the 1024 panel
        // the second pick hand gets left 2370 + 3300 + 345 = 6015 and top 120 + 120 = 240.
        const int left = (picture.fromRight ? anchor.left + anchor.width : anchor.left) + picture.dx;
        // Names holding "%1" get the layout's trashcan suffix here.
        placed.append({withCanSuffix(layout, picture.name),
                       QString::fromLatin1(picture.resource),
                       {left, anchor.top + picture.dy, picture.width, picture.height}});
    }
    // The recycle picture sits in the automatic-snooze frame; the small one
    // fills the small frame of the narrow panels.
    const TwipsRect& frame = layout.autoSnoozeFrame;
    // The 1024 and wide panels set recycleName to kRecycleBig; for the 1024 frame at 10200, 1860
    // the big picture goes at 10290, 1890, 1200 by 960, while the 640 frame at 7800, 1890 puts the
    // small one at 7950, 1890.
    if (layout.recycleName == names::kRecycleBig)
        placed.append({QString::fromLatin1(names::kRecycleBig), QStringLiteral(":/pictures/recycle_big.svg"),
                       {frame.left + 90, frame.top + 30, 1200, 960}});
    else
        placed.append({QString::fromLatin1(names::kRecycleSmall), QStringLiteral(":/pictures/recycle_small.svg"),
                       {frame.left + 150, frame.top + 0, 810, 435}});
    // Hands of the narrow and wide panels, above the alarm-time box.
    if (layout.behaviour.hasHandLeftTop) {
        // Same left offsets as the time hands but 400 twips above text2's top rather than 30: for
        // the 640 panel's text2 at 5190, 1140 the hands go at 3930 and 4410, both at top 740.
        const TwipsRect& text2 = layout.text2;
        placed.append({QString::fromLatin1(names::kTopHands[0]), QStringLiteral(":/pictures/hand_right.svg"),
                       {text2.left - 1260, text2.top - 400, 960, 360}});
        placed.append({QString::fromLatin1(names::kTopHands[1]), QStringLiteral(":/pictures/hand_right.svg"),
                       {text2.left - 780, text2.top - 400, 960, 360}});
    }
    // The order is the table's pictures, then the recycle picture, then any top hands.
    return placed;
}

} // namespace tocsinet
