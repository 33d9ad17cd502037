/*
 * Draws and drives the push button. The face is filled and bevelled by hand, and the caption is
 * drawn through the fit in a colour judged on both the current and the previous face. The mouse,
 * Space and Enter all end in clicked(). m_down links input and painting: a left press or a Space
 * press sets it, the matching release clears it and clicks, and losing the focus clears it without
 * a click.
 */
#include "ui/button.h"

#include "ui/colours.h"
#include "ui/control_looks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tocsinet {

Button::Button(QWidget* parent) : Fitted(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle with the face, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Button::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refit();
}

void Button::setFaceColour(const QColor& colour)
{
    // The first call always goes on, even with the default face, because m_previousFace is still
    // invalid and must be set.
    if (colour == m_face && m_previousFace.isValid())
        return;
    // On the first call both colours become the new one. After that the previous face is the one
    // being replaced, so a face blinking between two colours keeps both in view for textColour.
    m_previousFace = m_previousFace.isValid() ? m_face : colour;
    m_face = colour;
    update();
}

QColor Button::textColour() const
{
    const QColor text = readableTextOn({m_face, m_previousFace.isValid() ? m_previousFace : m_face});
    return isEnabled() ? text : dimmedText(text, m_face);
}

QRect Button::textArea() const
{
    return rect().adjusted(3, 2, -3, -2);
}

void Button::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void Button::click()
{
    if (isEnabled())
        emit clicked();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_face);
    if (!m_flat) {
        // Raised means light on the top and left and dark on the bottom and right; pressed swaps
        // them and moves the caption one pixel down and right.
        const QColor light = m_face.lighter(170), dark = m_face.darker(250);
        const QColor topLeft = m_down ? dark : light, bottomRight = m_down ? light : dark;
        painter.setPen(topLeft);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    QRect textArea = this->textArea();
    if (m_down)
        textArea.translate(1, 1);
    painter.setFont(font());
    painter.setPen(textColour());
    drawFittedText(painter, textArea, Qt::AlignCenter, TextFlow::Wrapped, shownText());
    // Any focus, from the mouse or the keyboard, draws the dotted rectangle; the -4 on the right
    // and bottom keeps the one-pixel pen 3 pixels in on every side.
    if (hasFocus()) {
        QPen pen(textColour(), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(area.adjusted(3, 3, -4, -4));
    }
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    update();
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    update();
    // Releasing outside the button cancels the press: it repaints raised and emits nothing.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Every key, Space and Enter included, is reported before it is handled.
    emit keyPressed(event->key());
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_down = true;
        update();
        return;
    }
    // Enter clicks on the press itself, each auto-repeat included, while Space waits for its
    // release.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_down) {
        m_down = false;
        update();
        click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Button::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void Button::focusOutEvent(QFocusEvent* event)
{
    // Clearing the press here means a Space pressed before the focus left never clicks on its
    // release.
    m_down = false;
    QWidget::focusOutEvent(event);
    update();
}

void Button::changeEvent(QEvent* event)
{
    // The caption colour depends on isEnabled(), so the button repaints to dim or restore it.
    if (event->type() == QEvent::EnabledChange)
        update();
    Fitted::changeEvent(event);
}

} // namespace tocsinet
