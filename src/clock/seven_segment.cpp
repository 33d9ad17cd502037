/*
 * Maps a time text to what the LED digits show: a compile-time table gives each digit's lit bars,
 * and displayFrameFor reads six fixed character positions, one per digit control, turning each
 * into a mask, or -1 when it holds no digit.
 */
#include "clock/seven_segment.h"

namespace tocsinet {
namespace {

constexpr BarMask bars(std::initializer_list<int> lit)
{
    BarMask mask = 0;
    for (int bar : lit)
        mask |= BarMask(1u << bar);
    return mask;
}

constexpr std::array<BarMask, 10> kDigits = {
    bars({0, 1, 2, 3, 4, 5}),    // 0
    bars({1, 2}),                // 1
    bars({0, 1, 3, 4, 6}),       // 2
    bars({0, 1, 2, 3, 6}),       // 3
    bars({1, 2, 5, 6}),          // 4
    bars({0, 2, 3, 5, 6}),       // 5: the 6 has its top bar ...
    bars({0, 2, 3, 4, 5, 6}),    // 6
    bars({0, 1, 2}),             // 7: no upper-left bar
    bars({0, 1, 2, 3, 4, 5, 6}), // 8
    bars({0, 1, 2, 3, 5, 6}),    // 9: ... and the 9 its bottom bar
};

// Character positions (0-based) of Seg1 .. Seg6 in "hh:mm:ss AM".
constexpr std::array<int, 6> kPositions = {7, 6, 4, 3, 1, 0};

} // namespace

BarMask barsOf(int digit)
{
    // Anything outside 0..9 lights no bar.
    return digit >= 0 && digit <= 9 ? kDigits[std::size_t(digit)] : BarMask(0);
}

DisplayFrame displayFrameFor(const QString& timeText)
{
    // Compared as strings, so "09:15:00 AM" sorts below "10" and masks the tens of hours, while
    // "10:..", "11:.." and "12:.." do not.
    DisplayFrame frame{timeText, timeText < QLatin1String("10"), {}};
    for (std::size_t seg = 0; seg < kPositions.size(); ++seg) {
        const int pos = kPositions[seg];
        const QChar c = pos < timeText.size() ? timeText.at(pos) : QChar();
        frame.masks[seg] = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? barsOf(c.unicode() - '0') : -1;
    }
    return frame;
}

} // namespace tocsinet
