#pragma once

// The program's layouts as the tests go through them: one list, the
// program's own, and the `_data` rows made from it.

#include "clock/layouts.h"

#include <QList>
#include <QtTest>

namespace tocsinet::test {

inline const QList<int> kAllLayouts = layoutWidths();

// A `layout` column with a row for each of these layouts, named by width.
inline void layoutRows(const QList<int>& layouts = kAllLayouts)
{
    QTest::addColumn<int>("layout");
    for (int layout : layouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout;
}

} // namespace tocsinet::test
