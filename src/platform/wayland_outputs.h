#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace tocsinet {

// One output as the Wayland compositor describes it: its current mode in
// device pixels and the whole-number scale it asks clients to draw at.
struct WaylandOutput {
    QString name; // empty where the compositor does not name its outputs
    QSize mode;
    int scale = 1;
};

// The outputs of the compositor that WAYLAND_DISPLAY names, read on a
// connection of our own; none where no compositor answers.
QList<WaylandOutput> readWaylandOutputs();

// The screen in the two units the program needs: the size windows are laid
// out in (device-independent pixels) and its resolution in device pixels.
struct ScreenMeasure {
    QSize size;
    QSize pixels;
    bool operator==(const ScreenMeasure&) const = default;
};

// The screen as Qt describes it (size and device pixel ratio), set right by
// the compositor's own word on its output where there is one. Mutter, when
// it scales by whole numbers, lays its outputs out in device pixels, and
// Qt 6.4 takes that layout for the screen's size: a 2048 x 1536 screen at
// scale 2 counts as 2048 x 1536 while each window is given half of it. At
// fractional scales Qt's ratio is rounded up, so only the mode gives the
// resolution.
ScreenMeasure measureScreen(QSize qtSize, qreal qtRatio, const WaylandOutput* output);

// The output among several that a Qt screen of that name shows: the one of
// that name, or the only one.
const WaylandOutput* outputNamed(const QList<WaylandOutput>& outputs, const QString& name);

} // namespace tocsinet
