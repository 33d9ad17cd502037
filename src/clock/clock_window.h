#pragma once

#include "alarm/alarm.h"
#include "clock/brightness.h"
#include "clock/layouts.h"
#include "clock/led_face.h"
#include "clock/time_label.h"
#include "platform/system_probe.h"
#include "ui/form.h"

#include <QPointer>

#include <array>
#include <functional>

namespace tocsinet {

class Timer;
class ClockWindow;

constexpr QRgb kCoverColour = 0x400000; // the alarm cover's dark red

// Makes a fresh alarm panel for a clock window.
using PanelFactory = std::function<Form*(ClockWindow&)>;

// The full-screen LED clock of one layout: six seven-segment digits, colon
// dots, the AM/PM marker, the date line, brightness buttons, the clock-side
// alarm controls and, in the 1024 layout, a power readout.
//
// The window covers the screen; every control, the AM/PM marker included,
// lies on its stage (drawnScreen()), so the whole layout scales and moves as
// one, and the panel is placed and scaled by the same stage. The window knows
// the alarm only as its model (alarm.h): it makes its panel through the
// factory the program hands in, follows the panel's alarm, and reads none of
// the panel's controls.
class ClockWindow : public Form {
    Q_OBJECT
public:
    // `welcome` is unloaded by Minimize; `makePanel` makes the alarm panel of
    // the same layout.
    ClockWindow(Platform& platform, const ClockLayout& layout, QPointer<QWidget> welcome, PanelFactory makePanel);
    ~ClockWindow() override;

    // The alarm panel. Referring to a panel that was closed makes a fresh
    // one, which stays hidden until something shows it.
    Form& panel();
    // The panel if one is loaded.
    Form* loadedPanel() const { return m_panel; }
    // Unloads the panel: its timers stop and its players fall silent.
    void closePanel();

    const ClockLayout& layout() const { return m_layout; }
    // Where the layout's drawn screen lies on the real screen; the panel is
    // placed by it.
    const Stage& drawnScreen() const { return m_stage; }

    // Gives every lit-able bar and the four colon dots one colour.
    void setDigitColour(const QColor& colour);
    // Marks a level as chosen on the three brightness buttons' faces.
    void markBrightness(Brightness level);
    void applyBrightness(Brightness level);
    void showDateLineIn(Brightness level);

    // Clock only: a black mask covers the alarm's controls, and the alarm
    // panel, of no use there, is hidden.
    void setClockOnly(bool clockOnly);

    // How a window brought forward gets the keyboard: it asks the window
    // manager with the time of the last input the program saw (right after
    // a click on the program), or the caller asks by itself (with the
    // activation token a desktop handed out for a click on a notification,
    // or the X server's time of now): asking as well with an older time
    // would be refused, and GNOME would announce the window as "ready".
    enum class Activation { Ask, ByCaller };

    // Shows the alarm panel over the clock and gives it the keyboard; it
    // stays over the clock (also for a window manager that keeps a
    // full-screen window over others) until a click on the clock.
    void showPanelInFront(Activation activation = Activation::Ask);

    // Shows the window as the program's main screen: in the window
    // manager's full-screen state, above the desktop's panels and task bar,
    // and over the whole screen also where no window manager runs.
    void showOnWholeScreen(Activation activation = Activation::Ask);

    // alarm_signals.cpp: the digits flash red and black until stopped.
    void startFlashing();
    void stopFlashing();
    // What STOP / RESET ALARM does, pressed from elsewhere (a notification).
    void pressStop();
    // cover.cpp: the alarm cover's four controls, shown or hidden together,
    // and its dark red colours.
    void setCoverShown(bool shown);
    void colourCover();

    // alarm_signals.cpp: the window follows its panel's alarm: an arming
    // colours the cover (whose Alarm Setup then reminds that an alarm is
    // set), a ring flashes the digits, hides the cover and marks Bright, a
    // snooze stands the digits still in red.
    void follow(Alarm& alarm);
    // Whether the sound-check box asks for the confirmation sounds.
    bool wantsSoundChecks() const;

signals:
    // A brightness button was pressed: the digits take this colour.
    void brightnessChosen(const QColor& segment);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab passes over a panel hidden behind the stage.
    bool focusNextPrevChild(bool next) override;

private:
    // The clock comes in front of a panel made inside it (where the program
    // may not place its own windows): the panel goes under the stage, which
    // hides it as a window behind the clock would be hidden, from the eye,
    // the keyboard and screen readers. A panel window is stacked by the
    // window manager.
    void putPanelInsideBehind();
    void buildDisplay();
    void buildControls();
    void buildCover();
    void buildPowerReadout();
    void load();
    void showTime();

    // clock_accessible.cpp
    void speakControls();
    void speakTime(const QTime& time);
    // readouts.cpp
    void showDate();
    void readPower();
    void colourPowerReadout();
    void hidePowerReadout();
    void exitProgram();
    void minimizeAll();
    // alarm_signals.cpp
    void buildAlarmSignals();
    void stopAndResetAlarm();
    void restartAlarm();
    void restoreAlarm();
    // cover.cpp
    void wireCover();
    void coverStart();
    void coverAlarmSetup();

    const ClockLayout& m_layout;
    Stage m_stage;
    QPointer<QWidget> m_welcome;
    PanelFactory m_makePanel;
    QPointer<Form> m_panel;
    bool m_panelInsideBehind = false; // a fresh panel lies in front
    LedFace* m_face = nullptr;
    std::array<std::array<LedSegment*, 7>, 6> m_bars{}; // [Seg1..Seg6][bar]; Seg6 has bars 1 and 2 only
    std::array<LedSegment*, 4> m_dots{};                // Shape1(0) .. Shape1(3)
    TimeLabel* m_timeText = nullptr; // Label1
    QWidget* m_tensMask = nullptr;   // Frame1
    QWidget* m_clockOnlyMask = nullptr; // Picture44
    TextBox* m_dateLine = nullptr;   // nowtime
    Label* m_dateLabel = nullptr;    // Label2
    struct BrightnessButton {
        Button* button = nullptr;
        Brightness level = Brightness::Bright;
    };
    std::array<BrightnessButton, 3> m_brightnessButtons{}; // Bright, Medium, Dim
    std::array<TextBox*, 4> m_readout{}; // Text666, Text999, Text111, Text444 (1024 only)
    TextBox* m_batteryPercent = nullptr; // Text111
    TextBox* m_acLine = nullptr;         // Text444
    QDate m_dateShown;
    int m_spokenMinute = -1; // the minute of the day the face's name tells
    PowerStatus m_power;
    QPointer<Alarm> m_alarm; // the panel's alarm, while the panel is loaded
    // The alarm's controls.
    Timer* m_flash1 = nullptr;          // Flash1, Flash2
    Timer* m_flash2 = nullptr;
    Button* m_stopAlarm = nullptr;      // StopAlarm
    Button* m_restartAlarm = nullptr;   // Setalarm
    CheckBox* m_soundChecks = nullptr;  // Silence1
    TextBox* m_coverName = nullptr;     // Alarmcover
    Shape* m_coverOval = nullptr;       // Alarmcovershape
    Shape* m_coverStart = nullptr;      // Alarmcoverstart
    TextArea* m_coverStartText = nullptr; // Alarmcoverstarttext
};

} // namespace tocsinet
