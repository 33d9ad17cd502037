/*
 * TextBox is a QLineEdit that draws its fitted text itself while unfocused and leaves drawing to
 * QLineEdit while focused. refit sets the text margins from the border and from the part of the
 * box its parent cuts off, then runs Fitted's fit. It is rerun when the text changes, when the
 * border is set and, through an event filter on the parent, when the parent is resized.
 */
#include "ui/text_box.h"

#include "ui/accessible.h"
#include "ui/colours.h"
#include "ui/control_looks.h"

#include <QMouseEvent>
#include <QPainter>

namespace tocsinet {

TextBox::TextBox(QWidget* parent) : Fitted(parent)
{
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, [this] { refit(); });
    // A box without a parent gets no filter, and refit then ignores clipping.
    if (parent)
        parent->installEventFilter(this);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        refit();
    return Fitted::eventFilter(watched, event);
}

void TextBox::setBorder(bool border)
{
    m_border = border;
    refit();
}

// The line the box writes on: inside its border and the part its window
// cuts off, less a pixel at either end.
QRect TextBox::textArea() const
{
    // With margins of 1 all round in a 100×20 box this gives x 2, width 96, y 1, height 18.
    return rect().marginsRemoved(textMargins()).adjusted(1, 0, -1, 0);
}

void TextBox::refit()
{
    const int edge = m_border ? 1 : 0;
    QMargins margins(edge, edge, edge, edge);
    if (const QWidget* parent = parentWidget()) {
        // The parent's rect in the box's own coordinates, cut to the box: a 100-wide box at x −30
        // shows from x 30 on, so its left margin grows by 30.
        const QRect shown = rect() & parent->rect().translated(-pos());
        // A box wholly outside its parent keeps only the border's margins.
        if (!shown.isEmpty())
            margins += QMargins(shown.left(), shown.top(), width() - 1 - shown.right(), height() - 1 - shown.bottom());
    }
    // Margins are set only when they differ, saving a relayout on each refit.
    if (margins != textMargins())
        setTextMargins(margins);
    Fitted::refit();
}

// While it has the focus the line edit draws itself, cursor and all;
// otherwise the box draws its fitted text.
void TextBox::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
    } else {
        QPainter painter(this);
        // The background is filled first, since this branch bypasses QLineEdit's own painting.
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Text));
        drawFittedText(painter, textArea(), alignment(), TextFlow::OneLine, shownText());
    }
    if (m_border || showsKeyboardFocus(this)) {
        QPainter painter(this);
        painter.setPen(edgeColour());
        // The rect is shrunk by one so the one-pixel line falls inside the widget.
        if (m_border)
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (showsKeyboardFocus(this))
            drawFocusRing(painter, rect());
    }
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

void TextBox::setColours(const QColor& fore, const QColor& back)
{
    applyTextColours(this, fore, back);
}

QColor TextBox::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextBox::backColour() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    update();
    emit gotFocus();
}

} // namespace tocsinet
