#pragma once

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>

namespace tocsinet {

// Bars of a digit: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower
// left, 5 upper left, 6 middle. A mask has bit b set when bar b is lit.
using BarMask = std::uint8_t;

// The bars that show each digit 0..9.
BarMask barsOf(int digit);

// What the LED display shows for a time text "hh:mm:ss AM" (positions 1, 2,
// 4, 5, 7, 8 hold the digits of Seg6, Seg5, Seg4, Seg3, Seg2, Seg1).
struct DisplayFrame {
    QString caption;          // the time text of Label1
    bool maskTensOfHours;     // Frame1 covers Seg6: hours 01 to 09
    // Bars lit per digit control, index 0 = Seg1 .. 5 = Seg6; a position that
    // holds no digit keeps what it showed (nullopt-like: -1).
    std::array<int, 6> masks;
};

DisplayFrame displayFrameFor(const QString& timeText);

} // namespace tocsinet
