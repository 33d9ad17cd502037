#pragma once

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QList>
#include <QRgb>
#include <QSize>

#include <array>

namespace tocsinet {

// The columns and rows of one seven-segment digit, in twips.
struct DigitGrid {
    int left;   // bars 0, 3, 4, 5, 6
    int right;  // bars 1, 2
    int top;    // bars 0, 1, 5
    int middle; // bar 6
    int lower;  // bars 2, 4
    int bottom; // bar 3
};

// Everything that differs between the six clock windows: geometry, names,
// captions, fonts and the few behaviour flags. One table per layout in
// layouts.cpp.
struct ClockLayout {
    int width;                 // the screen width the layout is drawn for
    QSize designScreen;        // the screen it is drawn for, in pixels
    QSize horizontalBar;       // twips
    QSize verticalBar;
    std::array<DigitGrid, 5> digits; // Seg1 (units of seconds) .. Seg5
    int seg6Right, seg6Top, seg6Lower;
    std::array<TwipsRect, 4> dots;   // Shape1(0) .. Shape1(3)

    TwipsRect exitTop, exitBottom, setalarm, stopAlarm, showAlarm, silence1, minimize;
    TwipsRect bright, medium, dim, nowtime, label2, label3, label1, frame1, shape2;
    TwipsRect alarmcoverbtn, alarmcover, alarmcovershape, alarmcoverstart, alarmcoverstarttext, picture44;

    const char* exitTopName;
    const char* exitBottomName;
    const char* brightName;
    const char* mediumName;
    const char* dimName;

    const char* label2Text;
    const char* stopAlarmText;
    const char* silence1Text;
    const char* minimizeText;
    const char* alarmcoverbtnText;
    const char* coverStartText;
    QRgb nowtimeColour; // before the first brightness is applied

    FontSpec label1Font, exitTopFont, exitBottomFont, setalarmFont, stopAlarmFont, showAlarmFont, silence1Font;
    FontSpec minimizeFont, brightnessFont, nowtimeFont, label2Font, alarmcoverFont, coverStartFont;

    bool hasLabel3;       // 1024 and wider
    bool powerReadout;    // 1024 only
    bool inertText1;      // 640: an empty "Text1" with a tooltip and no action
    bool resizeEnablesSetalarm; // 640
    bool keyPreview;      // the window sees keys before its controls
    bool inTaskbar;
    bool coverShapeFilled; // the cover's oval is filled black inside

    // The alarm cover's Start text after STOP / RESET ALARM, and the reminder
    // that replaces it while an alarm is armed.
    double coverStopPoints;
    const char* coverReminderText;
    double coverReminderPoints;
    bool restartKeepsSetalarm; // "Restart Alarm" stays usable after a restart (1600)
};

// The layout drawn for this width (640, 800, 1024, 1280, 1400 or 1600), or
// nullptr.
const ClockLayout* clockLayout(int width);

// The widths of every layout, narrowest first.
QList<int> layoutWidths();

// The layout that fits a screen this wide: 1600 above 1440, 1400 above 1280,
// 1280 above 1024, 1024 above 800, 800 above 640, 640 at exactly 640; 0 when
// narrower.
int layoutForWidth(double screenWidth);

// The layout that fits a screen of this size: the one its width chooses,
// unless the screen is too short for that layout's drawn screen; then the
// largest layout whose drawn screen fits wholly (the smallest one where none
// does). 0 when the screen is narrower than 640.
int layoutForScreen(QSize screen);

} // namespace tocsinet
