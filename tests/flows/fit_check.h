#pragma once

// Finds every text of a window that its control cuts: each text-bearing
// control (labels, text boxes, text areas, buttons, check boxes, options)
// and each row of a list must show its text, whole or with its middle left
// out, inside the place it draws it, at no less than 70 % of its layout's
// font; a list shows no row in part.

#include "ui/controls.h"
#include "ui/row_list.h"
#include "ui/text_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>

namespace tocsinet::test {

inline QString nameOf(const QWidget* widget)
{
    return widget->window()->objectName() + QLatin1Char('/') + widget->objectName();
}

// The whole text, or its beginning and end around one ellipsis.
inline bool isWholeOrMiddleLeftOut(const QString& shown, const QString& full)
{
    if (shown == full)
        return true;
    const qsizetype mark = shown.indexOf(kEllipsis);
    if (mark < 0 || shown.indexOf(kEllipsis, mark + 1) >= 0)
        return false;
    const QString head = shown.left(mark), tail = shown.mid(mark + 1);
    return head.size() + tail.size() < full.size() && full.startsWith(head) && full.endsWith(tail);
}

// Whether any of the control lies inside its parent (a control wholly
// beyond its window's edge shows nothing).
inline bool showsAnything(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return !parent || !(widget->geometry() & parent->rect()).isEmpty();
}

inline void checkFitted(const QWidget* widget, const FitsText& fit, const QString& context, QStringList& faults)
{
    const QRect area = fit.textArea();
    const QString shown = fit.shownText(), full = fit.fullText();
    const QString where = context + QLatin1Char(' ') + nameOf(widget) + QStringLiteral(" \"") + full
                          + QStringLiteral("\": ");
    if (!shown.isEmpty() && !widget->rect().contains(area))
        faults << where + QStringLiteral("text area outside the control");
    // A text box keeps its text on the part of it that its window shows.
    if (qobject_cast<const QLineEdit*>(widget) && widget->parentWidget()
        && !widget->parentWidget()->rect().contains(area.translated(widget->pos())))
        faults << where + QStringLiteral("text area beyond the window's edge");
    if (!textFits(shown, widget->font(), area.size(), fit.textFlow()))
        faults << where + QStringLiteral("\"%1\" at %2 px does not fit %3 x %4")
                              .arg(shown)
                              .arg(fontPixels(widget->font()))
                              .arg(area.width())
                              .arg(area.height());
    if (!isWholeOrMiddleLeftOut(shown, full))
        faults << where + QStringLiteral("shown as \"%1\"").arg(shown);
    if (fontPixels(widget->font()) < smallestFontPixels(fit.layoutFont()))
        faults << where + QStringLiteral("font below 70 %");
}

inline void checkRows(const RowList* list, const QString& context, QStringList& faults)
{
    const QRect viewport = list->viewport()->rect();
    for (int row = 0; row < list->count(); ++row) {
        const QRect place = list->visualItemRect(list->item(row));
        if (!place.intersects(viewport))
            continue;
        const QString where =
            context + QLatin1Char(' ') + nameOf(list) + QStringLiteral(" row \"%1\": ").arg(list->item(row)->text());
        if (!viewport.contains(place)) {
            faults << where + QStringLiteral("shown in part");
            continue;
        }
        const QString shown = list->shownText(row);
        if (!textFits(shown, list->shownFont(row), list->textArea(row).size(), TextFlow::OneLine))
            faults << where + QStringLiteral("\"%1\" does not fit").arg(shown);
        if (!isWholeOrMiddleLeftOut(shown, list->item(row)->text()))
            faults << where + QStringLiteral("shown as \"%1\"").arg(shown);
        if (fontPixels(list->shownFont(row)) < smallestFontPixels(list->font()))
            faults << where + QStringLiteral("font below 70 %");
    }
}

// Every fault of the shown controls of `window`, each named with `context`.
inline QStringList cutTexts(const QWidget* window, const QString& context)
{
    QStringList faults;
    if (!window->isVisible())
        return faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || !showsAnything(widget))
            continue;
        if (const auto* fit = dynamic_cast<const FitsText*>(widget))
            checkFitted(widget, *fit, context, faults);
        else if (const auto* rows = qobject_cast<const RowList*>(widget))
            checkRows(rows, context, faults);
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
                 || qobject_cast<QTextEdit*>(widget)
                 || (qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget->parentWidget())))
            faults << context + QLatin1Char(' ') + nameOf(widget) + QStringLiteral(": its text is not fitted");
    }
    return faults;
}

} // namespace tocsinet::test
