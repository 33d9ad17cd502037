#pragma once

#include "ui/text_fit.h"

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace tocsinet {

// What the text-bearing controls share in their looks: their colours, set
// through their palettes, and their text, drawn where the fit placed it.

// Labels, check boxes and options: their text on their background (none
// where the back colour is invalid); a disabled one keeps its background and
// dims its text. The window behind counts as black.
void applyColours(QWidget* widget, const QColor& fore, const QColor& back);

// Text boxes: their text on their background (none where the back colour is
// invalid); a disabled box keeps its background and dims its text. Window
// text is the colour of the border.
void applyTextColours(QWidget* widget, const QColor& fore, const QColor& back);

// Paints a control's text in its area: one line placed as the fit measures
// it, wrapped lines by QPainter.
void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, TextFlow flow,
                    const QString& text);

} // namespace tocsinet
