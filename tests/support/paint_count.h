#pragma once

#include <QEvent>
#include <QObject>

namespace tocsinet::test {

// Counts the paint events of the widgets it is installed on.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace tocsinet::test
