#pragma once

#include "clock/brightness.h"
#include "clock/layouts.h"
#include "platform/system_probe.h"
#include "ui/form.h"

#include <QPointer>

#include <array>

namespace tocsinet {

class Timer;

// The full-screen LED clock of one layout: six seven-segment digits, colon
// dots, the AM/PM marker, the date line, brightness buttons, the clock-side
// alarm controls and, in the 1024 layout, a power readout.
class ClockWindow : public Form {
    Q_OBJECT
public:
    // `welcome` is unloaded by Minimize.
    ClockWindow(Platform& platform, const ClockLayout& layout, QPointer<QWidget> welcome);

    const ClockLayout& layout() const { return m_layout; }

    // Gives every lit-able bar and the four colon dots one colour.
    void setDigitColour(const QColor& colour);
    // Marks a level as chosen on the three brightness buttons' faces.
    void markBrightness(Brightness level);
    void applyBrightness(Brightness level);

    // Shows the window as the program's main screen: maximised over the
    // whole screen, also where no window manager runs.
    void showMaximisedOnScreen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildDisplay();
    void buildControls();
    void buildCover();
    void buildPowerReadout();
    void load();

    // display.cpp
    void showTime();
    // readouts.cpp
    void showDate();
    void readPower();
    void colourPowerReadout();
    void hidePowerReadout();
    void exitProgram();
    void minimizeAll();

    const ClockLayout& m_layout;
    QPointer<QWidget> m_welcome;
    std::array<std::array<Shape*, 7>, 6> m_bars{}; // [Seg1..Seg6][bar]; Seg6 has bars 1 and 2 only
    std::array<Shape*, 4> m_dots{};
    PowerStatus m_power;
};

} // namespace tocsinet
