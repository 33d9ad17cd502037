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
    return {0x800000, 0x008080};
}

void ClockWindow::setDigitColour(const QColor& colour)
{
    for (auto& digit : m_bars) {
        for (Shape* bar : digit) {
            if (bar)
                bar->setFillColour(colour);
        }
    }
    for (Shape* dot : m_dots)
        dot->setFillColour(colour);
}

void ClockWindow::markBrightness(Brightness level)
{
    const std::array<std::pair<const char*, Brightness>, 3> buttons = {
        {{m_layout.brightName, Brightness::Bright},
         {m_layout.mediumName, Brightness::Medium},
         {m_layout.dimName, Brightness::Dim}}};
    for (const auto& [name, buttonLevel] : buttons)
        control<Button>(QString::fromLatin1(name))->setFaceColour(QColor::fromRgb(buttonLevel == level ? kChosenFace : kButtonFace));
}

void ClockWindow::applyBrightness(Brightness level)
{
    const BrightnessColours colours = coloursOf(level);
    setDigitColour(QColor::fromRgb(colours.segment));
    control<Label>("Label1")->setForeColour(QColor::fromRgb(colours.segment));
    markBrightness(level);
    control<Label>("Label2")->setForeColour(QColor::fromRgb(colours.dateLine));
    control<TextBox>("nowtime")->setForeColour(QColor::fromRgb(colours.dateLine));
}

} // namespace tocsinet
