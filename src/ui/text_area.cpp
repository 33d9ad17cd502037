/*
 * TextArea keeps the whole text in m_text and shows it in the QTextEdit document: whole while
 * editable, the fitted shortened text while read-only. display() writes the document with
 * m_showing set, so the textChanged that follows is not taken as the user's edit. A user's change
 * copies the document into m_text, refits and emits edited(). Each display reapplies the
 * alignment, because setPlainText replaces every block.
 */
#include "ui/text_area.h"

#include "ui/accessible.h"
#include "ui/control_looks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

namespace tocsinet {

TextArea::TextArea(QWidget* parent) : Fitted(parent)
{
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A word too long for a line stands out rather than breaking, so that
    // the fit sees it.
    setWordWrapMode(QTextOption::WordWrap);
    document()->setDocumentMargin(1);
    // What the user types is the text.
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Skips the program's own writes and changes that leave the text as stored.
        if (m_showing || toPlainText() == m_text)
            return;
        m_text = toPlainText();
        refit();
        emit edited();
    });
}

void TextArea::setText(const QString& text)
{
    QString lines = text;
    // "a\r\nb" is stored as "a\nb".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A read-only box may show a shortened text, so a matching m_text alone does not end the call.
    if (lines == m_text && lines == toPlainText())
        return;
    m_text = lines;
    display(lines);
    refit();
}

// A text being edited is shown whole.
QString TextArea::shownText() const
{
    return isReadOnly() ? Fitted::shownText() : toPlainText();
}

void TextArea::shownTextChanged()
{
    // An editable box keeps what the user is typing rather than a shortened text.
    if (isReadOnly())
        display(Fitted::shownText());
}

void TextArea::display(const QString& text)
{
    if (text == toPlainText())
        return;
    m_showing = true;
    setPlainText(text);
    // setPlainText creates new blocks, which lack the alignment set before.
    setTextAlignment(m_alignment);
    m_showing = false;
}

// Inside the border and the document's margin.
QRect TextArea::textArea() const
{
    // The margin is 1 as set in the constructor, so this is the viewport less one pixel all round.
    const int margin = int(document()->documentMargin());
    return viewport()->geometry().adjusted(margin, margin, -margin, -margin);
}

void TextArea::setBorder(bool border)
{
    setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    refit();
}

void TextArea::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    QTextCursor cursor(document());
    // Blocks already in the document get the alignment too, not only those made later.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void TextArea::setColours(const QColor& fore, const QColor& back)
{
    applyTextColours(this, fore, back);
}

QColor TextArea::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextArea::backColour() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TextArea::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Any left release counts, wherever the pointer ends up.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// Reached with the keyboard, an editable box has its text selected, as a
// one-line box does: what is typed replaces it.
void TextArea::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Only tabbing in selects all; a click keeps the cursor where it lands.
    if (!isReadOnly() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        selectAll();
    // The viewport is repainted so the focus ring appears or goes.
    viewport()->update();
}

void TextArea::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void TextArea::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (showsKeyboardFocus(this)) {
        QPainter painter(viewport());
        drawFocusRing(painter, viewport()->rect());
    }
}

} // namespace tocsinet
