#pragma once

#include "ui/form.h"

#include <QPointer>

#include <map>

namespace tocsinet {

class ClockWindow;
class Timer;

// The first window: it checks power, the sound device, the screen and the
// screen saver, and starts the clock window of the layout that fits.
class WelcomeWindow : public Form {
    Q_OBJECT
public:
    explicit WelcomeWindow(Platform& platform);

    // The clock window of a layout, if one was opened.
    ClockWindow* clockWindow(int layoutWidth) const;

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
    void testStart();
    void openLayoutLabel(int width, bool busy);
    void checkSaverOverStart();
    ClockWindow* showClock(int layoutWidth);
    int chosenLayout() const;
    QString resolutionText() const;
    void disableLayoutLabels();
    void showTimeAndBeep();

    std::map<int, QPointer<ClockWindow>> m_clocks;
};

} // namespace tocsinet
