#include "ui/twips.h"

#include <QSize>

namespace tocsinet {

double fitScale(QSize screen, QSize design)
{
    if (design.isEmpty() || screen.isEmpty())
        return 1.0;
    const double sx = double(screen.width()) / design.width();
    const double sy = double(screen.height()) / design.height();
    return qMin(1.0, qMin(sx, sy));
}

Geometry fitScreen(QSize screen, QSize design)
{
    const double scale = fitScale(screen, design);
    if (scale >= 1.0)
        return Geometry(1.0);
    const QPoint origin(int(std::lround((screen.width() - design.width() * scale) / 2)),
                        int(std::lround((screen.height() - design.height() * scale) / 2)));
    return Geometry(scale, origin);
}

} // namespace tocsinet
