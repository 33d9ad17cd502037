/*
 * Shape paints a rectangle, oval or circle with an optional fill and outline, and lets mouse
 * events through to what lies below. Each setter returns on an unchanged value; otherwise it works
 * out the opaque-paint attribute again and repaints.
 */
#include "ui/shape.h"

#include <QPainter>

namespace tocsinet {

Shape::Shape(QWidget* parent, Outline outline) : QWidget(parent), m_outline(outline)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setFillColour(const QColor& colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    updateOpacity();
    update();
}

void Shape::setBorder(const QColor& colour, int width)
{
    if (colour == m_border && width == m_borderWidth)
        return;
    m_border = colour;
    m_borderWidth = width;
    updateOpacity();
    update();
}

void Shape::updateOpacity()
{
    const bool outlined = m_border.isValid() && m_borderWidth > 0;
    // Opaque only when paintEvent's fillRect branch covers the whole rect with a colour of full
    // alpha.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_outline == Outline::Rectangle && !outlined && m_fill.isValid() && m_fill.alpha() == 255);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool outlined = m_border.isValid() && m_borderWidth > 0;
    // The pen's stroke is centred on the path, so half its width is inset to keep it inside: width
    // 4 insets by 2.
    const qreal inset = outlined ? m_borderWidth / 2.0 : 0.0;
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_outline == Outline::Circle) {
        // A circle takes the shorter side, centred: a 100×60 area gives a 60×60 circle starting at
        // x 20.
        const qreal side = qMin(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    // A plain rectangle is one fill of the whole widget, with no pen or antialiasing.
    if (m_outline == Outline::Rectangle && !outlined) {
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        return;
    }
    // Only curved outlines are antialiased; a rectangle keeps sharp edges.
    painter.setRenderHint(QPainter::Antialiasing, m_outline != Outline::Rectangle);
    painter.setPen(outlined ? QPen(m_border, m_borderWidth) : Qt::NoPen);
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_outline == Outline::Rectangle)
        painter.drawRect(area);
    else
        painter.drawEllipse(area);
}

} // namespace tocsinet
