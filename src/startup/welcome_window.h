#pragma once

#include "ui/form.h"

#include <functional>
#include <vector>

namespace tocsinet {

class ClockWindow;
class Timer;

// Opens (makes the first time) and shows the clock window of a layout; none
// for an unknown layout.
using ClockOpener = std::function<ClockWindow*(int layoutWidth)>;

// The first window: it checks power, the sound device, the screen and the
// screen saver, and starts the clock window of the layout that fits.
class WelcomeWindow : public Form {
    Q_OBJECT
public:
    WelcomeWindow(Platform& platform, ClockOpener openClock);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void load();
    // welcome_accessible.cpp
    void speakControls();

    // power_faces.cpp
    void applyPowerOnLoad(const PowerStatus& status);
    void applyPowerOnMouseMove();
    void showBatteryFace(bool disableStart);
    void showAcFace(bool restoreStart);
    void startBatteryBlinker();
    void stopBatteryBlinker();
    void batteryTick(bool first);

    // start_paths.cpp
    void startClock(bool clockOnly);
    void checkWake();
    void testStart();
    void openLayoutLabel(int width, bool busy);
    void checkSaverOverStart();
    ClockWindow* showClock(int layoutWidth);
    int chosenLayout() const;
    QString resolutionText() const;
    void disableLayoutLabels();
    void showTimeAndBeep();

    ClockOpener m_openClock;
    Button* m_startAlarm = nullptr;      // Command1
    Button* m_startClockOnly = nullptr;  // Command33
    TextArea* m_powerText = nullptr;     // BatteryPower
    TextArea* m_batteryWarning = nullptr; // BatteryPower2
    TextArea* m_testNote = nullptr;      // Text7
    Box* m_testCorner = nullptr;         // TestStartButton
    QWidget* m_socketUnplugged = nullptr; // Picture6
    QWidget* m_socketPlugged = nullptr;  // Picture7
    QWidget* m_batteriesCrossed = nullptr; // Picture8
    QWidget* m_batteries = nullptr;      // Picture9
    Timer* m_batteryBlink1 = nullptr;    // Battery1, Battery2: they hand over to each other
    Timer* m_batteryBlink2 = nullptr;
    TextBox* m_resolution = nullptr;     // restxt
    TextBox* m_timeText = nullptr;       // Text3
    struct LayoutLabelControl {
        int width = 0;
        Label* label = nullptr;
    };
    std::vector<LayoutLabelControl> m_layoutLabels;
};

} // namespace tocsinet
