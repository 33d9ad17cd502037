/*
 * Maps each brightness level to its segment and date-line colours and applies them to the clock
 * window: the digit bars and dots, the time text, the date line and the marking of the chosen
 * level's button.
 */
#include "clock/brightness.h"

#include "clock/clock_window.h"

namespace tocsinet {

BrightnessColours coloursOf(Brightness level)
{
    switch (level) {
    case Brightness::Bright:
        return {0xFF0000, 0x00FFFF};
    case Brightness::Medium:
        return {0xC00000, 0x00C0C0};
    case Brightness::Dim:
        break;
    }
    // Dim breaks out to here, so any value outside the three cases also gets the dim colours.
    return {0x800000, 0x008080};
}

void ClockWindow::setDigitColour(const QColor& colour)
{
    // Held across both loops, so every colour change to the face goes in as one batch.
    const LedFace::Batch batch(*m_face);
    for (auto& digit : m_bars) {
        for (LedSegment* bar : digit) {
            // The tens-of-hours digit has only bars 1 and 2, so its other entries are skipped.
            if (bar)
                bar->setFillColour(colour);
        }
    }
    for (LedSegment* dot : m_dots)
        dot->setFillColour(colour);
}

void ClockWindow::markBrightness(Brightness level)
{
    // Only the button whose level matches gets kChosenFace; the rest get kButtonFace.
    for (const auto& [button, buttonLevel] : m_brightnessButtons)
        button->setFaceColour(QColor::fromRgb(buttonLevel == level ? kChosenFace : kButtonFace));
}

void ClockWindow::showDateLineIn(Brightness level)
{
    const QColor colour = QColor::fromRgb(coloursOf(level).dateLine);
    m_dateLabel->setForeColour(colour);
    m_dateLine->setForeColour(colour);
}

// A level's button: the panel is told first (its status texts take the
// level's colour too), then every colour of the level.
void ClockWindow::applyBrightness(Brightness level)
{
    const QColor segment = QColor::fromRgb(coloursOf(level).segment);
    emit brightnessChosen(segment);
    setDigitColour(segment);
    m_timeText->setForeColour(segment);
    markBrightness(level);
    showDateLineIn(level);
}

} // namespace tocsinet
