#pragma once

#include <QRect>

#include <cmath>

namespace tocsinet {

// A place in twips: 1/1440 inch, 15 twips a pixel at 96 dots per inch.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int kTwipsPerPixel = 15;

// Turns twips into pixels at one scale factor: 1 at a layout's design screen,
// smaller where the screen is smaller, so every control stays on screen.
class Geometry {
public:
    explicit Geometry(double scale = 1.0) : m_scale(scale) {}

    double scale() const { return m_scale; }
    int px(int twips) const { return int(std::lround(twips * m_scale / kTwipsPerPixel)); }
    QPoint point(int left, int top) const { return {px(left), px(top)}; }
    QRect rect(const TwipsRect& r) const
    {
        const int x = px(r.left), y = px(r.top);
        return {x, y, px(r.left + r.width) - x, px(r.top + r.height) - y};
    }
    // A font size in points as pixels (96 dots per inch), scaled.
    int fontPixels(double points) const { return qMax(1, int(std::lround(points * 96.0 / 72.0 * m_scale))); }

private:
    double m_scale;
};

// The factor that fits a layout drawn for `design` onto `screen`: 1 when the
// screen is as large or larger, else the smaller of the two ratios.
double fitScale(QSize screen, QSize design);

} // namespace tocsinet
