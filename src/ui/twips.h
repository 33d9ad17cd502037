#pragma once

#include <QRect>
#include <QSize>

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

// Turns twips into pixels at one scale factor: 1 on a layout's drawn screen,
// larger or smaller where the layout is fitted to another screen. Places may
// be shifted by an origin in pixels.
class Geometry {
public:
    explicit Geometry(double scale = 1.0, QPoint origin = {}) : m_scale(scale), m_origin(origin) {}

    double scale() const { return m_scale; }
    QPoint origin() const { return m_origin; }
    int px(int twips) const { return int(std::lround(twips * m_scale / kTwipsPerPixel)); }
    QPoint point(int left, int top) const { return QPoint(px(left), px(top)) + m_origin; }
    QRect rect(const TwipsRect& r) const
    {
        const int x = px(r.left), y = px(r.top);
        return QRect(x, y, px(r.left + r.width) - x, px(r.top + r.height) - y).translated(m_origin);
    }
    // A font size in points as pixels (96 dots per inch), scaled.
    int fontPixels(double points) const { return qMax(1, int(std::lround(points * 96.0 / 72.0 * m_scale))); }

private:
    double m_scale;
    QPoint m_origin;
};

// A layout's drawn screen shown on a real screen: scaled by one factor, up or
// down, to the largest size that fits, and centred. On the drawn screen itself
// the factor is 1 and the stage covers the screen exactly. Sizes are Qt's
// device-independent pixels: a 3840x2160 screen at device pixel ratio 2
// counts as 1920x1080.
struct Stage {
    double scale = 1.0;
    QRect rect; // on the screen, in device-independent pixels

    // Places on the stage.
    Geometry local() const { return Geometry(scale); }
    // Places on the screen.
    Geometry onScreen() const { return Geometry(scale, rect.topLeft()); }
};

Stage fitStage(QSize screen, QSize design);

} // namespace tocsinet
