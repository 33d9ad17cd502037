#pragma once

#include "ui/form.h"

#include <functional>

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
};

} // namespace tocsinet
