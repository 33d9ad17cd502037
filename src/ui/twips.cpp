/*
 * Fits a drawn layout onto a real screen: one factor from the tighter side, scales and rounds the
 * size, then centres it with equal margins.
 */
#include "ui/twips.h"

namespace tocsinet {

Stage fitStage(QSize screen, QSize design)
{
    // With either size empty there is no usable factor, so the design stays unscaled at the
    // screen's top-left corner.
    if (design.isEmpty() || screen.isEmpty())
        return {1.0, QRect(QPoint(0, 0), design)};
    // For example, a 1024x768 design on a 1920x1080 screen gives min(1.875, 1.40625) = 1.40625, a
    // size of 1440x1080 and an origin of (240, 0).
    const double scale = qMin(double(screen.width()) / design.width(), double(screen.height()) / design.height());
    const QSize size(int(std::lround(design.width() * scale)), int(std::lround(design.height() * scale)));
    const QPoint origin((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    return {scale, QRect(origin, size)};
}

} // namespace tocsinet
