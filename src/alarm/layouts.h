#pragma once

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QList>
#include <QRgb>
#include <QString>

namespace tocsinet {

// What the panels' handlers do differently. The panels fall into three
// families that share them: the narrow panels (640, 800), the 1024 panel,
// and the wide panels (1280, 1400, 1600).
struct AlarmBehaviour {
    bool cancelReopensFileLists;  // Command3 reopens the file lists instead of starting the choice over (1024)
    bool hasDefaultHeading;       // Label8 "Default Wav Files" and Pickone "Pick One!" (1024)
    bool hasHandLeftTop;          // Handlefttop1/2
    bool keepsPickHandsAtStart;   // Righthand, Righthand2 stay visible at start-up (narrow)
    bool textClickDisablesTest;   // a click into Text2 disables Testwav (1024)
    bool hidesFirstOptions;       // a click into Text2 or Text1 hides the first four options
    bool sliderDrivesAllPlayers;  // the volume slider also sets the confirmation and test players (1024)
    bool wakeFacesReversed;       // the wake-up blinker swaps the faces the other way (narrow)
    bool snoozeStartsTwoPhases;   // the snoozing animation starts with Timer7 and Timer8 (narrow)
    bool showsWakeFaceAndClocks;  // the first ring shows Happyface and the small clocks (1024 and wide)
    bool autoSnoozeHidesRecycle;  // the automatic snooze hides the recycle picture (1024 and wide)
    bool fileBlinkerBeforeQuestion; // "Pick Wav File Path" starts the file-list blinker before asking (1024)
};

extern const AlarmBehaviour kNarrowPanels, kPanel1024, kWidePanels;

// Everything that differs between the six alarm panels: the window's place,
// the controls' places, names, captions, fonts, and the behaviour flags where
// the panels' handlers differ. One table per layout in layouts.cpp.
struct AlarmLayout {
    int width;
    TwipsRect window; // on the screen of the layout's clock window

    TwipsRect cmdChange, command3, command2, command1, text2, text1, label1, shape1, lblTime, label2, label6;
    TwipsRect label3, label4, shape2, label5, slider1, testwav, txtPath, driveList, dirList, fileList;
    TwipsRect patternCombo, firstOption, firstTest, snoozecheck, snoozebar, autoSnoozetime, autoSnoozeText;
    TwipsRect autoSnoozeFrame;

    // Names that differ.
    const char* smallTrashcanSuffix; // "a" (Trashcan1a..4a) or "b" (Trashcan1b..4b)
    const char* recycleName;         // "RecycleBig" or "RecycleSmall"

    // Captions and texts that differ.
    const char* startCaption;        // the window caption before the first resize
    const char* label2Start;         // "Alarm is NOT Active" / "Alarm is not Active"
    const char* command3Text;        // "Change Wav File" / "Cancel"
    const char* text2Tooltip;
    const char* text2AfterChoice;    // put into Text2 after a file-list choice
    const char* autoSnoozeCaption;
    const char* txtPathTooltip;
    const char* snoozeFirstMessage;  // "You must enter a snooze Time first"
    const char* invalidTimeMessage;
    const char* autoSnoozeNotice;    // Label6 with the automatic snooze ticked

    // Fonts that differ.
    FontSpec cmdChangeFont, command2Font, command1Font, testwavFont, txtPathFont, label2Font, label3Font;
    FontSpec label5Font, label6Font, snoozecheckFont, snoozebarFont, snoozebtnFont, optionFont;
    double text2EntryPoints;         // Text2's font size when a click empties it
    double label2ArmedPoints;        // Label2's font size at arming
    double label3ChosenPoints;       // Label3's font size after a file-list choice

    // The alarm player.
    int alarmStartVolume;            // hundredths of a decibel

    QRgb autoSnoozeFrameBack;

    // What the handlers do differently: one of the three families.
    const AlarmBehaviour& behaviour;

    // The default sounds.
    const char* bigBenOptionName;   // "OptionBigben" / "OptionBigBen"
    int aoogahLeftExtension;        // OptionAoogah starts this much further left, its right edge kept (1024)
    TwipsRect label8, pickone;      // heading "Default Wav Files" and prompt "Pick One!" (with hasDefaultHeading)
};

const AlarmLayout* alarmLayout(int width);

// A picture of the panel: its names, size, and its place relative to the
// control it points at (its anchor), as drawn around the 1024 panel's
// controls and carried over to the others.
struct PanelPicture {
    const char* name;
    const char* resource;
    int width, height;  // twips
    TwipsRect AlarmLayout::*anchor;
    int dx, dy;         // from the anchor's left/top, or right edge when fromRight
    bool fromRight;
};

// Every picture of the panel of this layout with its place.
struct PlacedPicture {
    QString name;
    QString resource;
    TwipsRect rect;
};
QList<PlacedPicture> panelPictures(const AlarmLayout& layout);
// A picture's name with the layout's suffix where it has the place for one
// (the small trash cans: "Trashcan1%1" is Trashcan1a or Trashcan1b).
QString withCanSuffix(const AlarmLayout& layout, const char* name);

} // namespace tocsinet
