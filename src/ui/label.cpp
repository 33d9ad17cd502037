/*
 * Label paints its own caption instead of leaving it to QLabel. paintEvent draws the frame, then
 * shownText() inside textArea() on one line or wrapped (as wordWrap() says), then a focus ring if
 * keyboard focus is to be shown. setText asks for a new fit only when the text really changes. The
 * colours are read back from the palette's Active group, and the background counts as invalid
 * unless the widget fills its background.
 */
#include "ui/label.h"

#include "ui/accessible.h"
#include "ui/control_looks.h"

#include <QMouseEvent>
#include <QPainter>

namespace tocsinet {

Label::Label(QWidget* parent) : Fitted(parent) {}

void Label::setText(const QString& text)
{
    // An unchanged text returns here, so repeated sets cost no refit.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    refit();
}

void Label::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, fore, back);
}

QRect Label::textArea() const
{
    // The margin is taken off all four sides: a margin of 2 in a 100×20 contents rect leaves
    // 96×16.
    const int inset = margin();
    return contentsRect().adjusted(inset, inset, -inset, -inset);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    drawFittedText(painter, textArea(), alignment(), textFlow(), shownText());
    if (showsKeyboardFocus(this))
        drawFocusRing(painter, rect());
}

QColor Label::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

QColor Label::backColour() const
{
    // An invalid colour stands for no fill, matching setColours.
    return autoFillBackground() ? palette().color(QPalette::Active, QPalette::Window) : QColor();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label is no click, so dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace tocsinet
