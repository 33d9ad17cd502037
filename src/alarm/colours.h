#pragma once

#include <QRgb>

namespace tocsinet {

// Colours the panel's handlers set on its controls.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kCyan = 0x00FFFF;

} // namespace tocsinet
