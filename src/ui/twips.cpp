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

} // namespace tocsinet
