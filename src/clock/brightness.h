#pragma once

#include <QRgb>

namespace tocsinet {

// The three brightness levels: nothing but sets of colours.
enum class Brightness { Bright, Medium, Dim };

struct BrightnessColours {
    QRgb segment;   // bars, colon dots, AM/PM marker, the panel's status texts
    QRgb dateLine;  // "Today's Date" and the date
};

BrightnessColours coloursOf(Brightness level);

constexpr QRgb kChosenFace = 0x808080;
constexpr QRgb kButtonFace = 0x404040;

} // namespace tocsinet
