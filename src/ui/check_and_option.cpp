/*
 * Paints the check box and the option button from one template. The mark is a square or a circle,
 * chosen at compile time from the Qt base class, and the text is drawn beside it through the fit.
 * Colours go through the shared palette helpers. The member definitions live in this file, so the
 * two explicit instantiations are what other files link against.
 */
#include "ui/check_and_option.h"

#include "ui/control_looks.h"

#include <QPainter>

namespace tocsinet {

template <class Base>
void Choice<Base>::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, fore, back);
}

template <class Base>
QColor Choice<Base>::foreColour() const
{
    return this->palette().color(QPalette::Active, QPalette::WindowText);
}

template <class Base>
QColor Choice<Base>::backColour() const
{
    return this->autoFillBackground() ? this->palette().color(QPalette::Active, QPalette::Window) : QColor();
}

// The box or circle is as high as the layout's font, or the control where
// that is lower, and stands at the left, centred from top to bottom.
template <class Base>
QRect Choice<Base>::markArea() const
{
    // Example: a control 17 high with a 13-pixel layout font gets a 13-pixel mark 2 pixels from
    // the top; the lower bound of 1 keeps a zero-height control from an empty mark.
    const int side = qMax(1, qMin(this->height(), fontPixels(this->layoutFont())));
    return QRect(0, (this->height() - side) / 2, side, side);
}

template <class Base>
QRect Choice<Base>::textArea() const
{
    const QRect mark = markArea();
    // With that 13-pixel mark the gap is 4, so the text starts at x = 17 before the text margins
    // are taken off.
    const int gap = qMax(2, mark.width() / 3);
    return this->rect().adjusted(mark.right() + 1 + gap, 0, 0, 0).marginsRemoved(m_margins);
}

template <class Base>
void Choice<Base>::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = this->palette().color(QPalette::WindowText);
    const QRect mark = markArea();
    const bool round = std::is_same_v<Base, QRadioButton>;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in keeps the one-pixel antialiased outline on pixel centres, inside the mark.
    const QRectF outline = QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
    if (this->isChecked()) {
        // The checked mark fills the middle half, a quarter of the side in from each edge.
        const QRectF inner = QRectF(mark).adjusted(mark.width() * 0.25, mark.height() * 0.25, -mark.width() * 0.25,
                                                   -mark.height() * 0.25);
        if (round) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(inner);
        } else {
            // The tick's stroke grows with the mark: a seventh of its width, never under one
            // pixel. It runs from the left middle down to 40% across the bottom and up to the top
            // right.
            painter.setPen(QPen(ink, qMax(1.0, mark.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF tick[] = {{inner.left(), inner.center().y()},
                                    {inner.left() + inner.width() * 0.4, inner.bottom()},
                                    {inner.right(), inner.top()}};
            painter.drawPolyline(tick, 3);
        }
    }
    // The antialiasing hint is meant for the mark only.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(this->font());
    painter.setPen(ink);
    const QRect text = textArea();
    drawFittedText(painter, text, Qt::AlignLeft, TextFlow::OneLine, this->shownText());
    // Any focus draws the ring, around the text area only.
    if (this->hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text.adjusted(0, 0, -1, -1));
    }
}

template class Choice<QCheckBox>;
template class Choice<QRadioButton>;

// Buttons fill with the button colour by default: these take the window's
// roles, which setColours sets.
CheckBox::CheckBox(QWidget* parent) : Choice(parent)
{
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

Option::Option(QWidget* parent) : Choice(parent)
{
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

} // namespace tocsinet
