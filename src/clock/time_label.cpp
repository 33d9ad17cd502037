#include "clock/time_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tocsinet {
namespace {

// As a word-wrapping, centred label draws its text.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight;
// Pixels around a glyph's ink that anti-aliasing may touch.
constexpr int kInkMargin = 2;

} // namespace

TimeLabel::TimeLabel(QWidget* parent) : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TimeLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    const QRegion dirty = QRegion(changedArea(m_text, text)) & visibleRegion();
    m_text = text;
    if (!dirty.isEmpty())
        update(dirty);
}

void TimeLabel::setForeColour(const QColor& colour)
{
    if (colour == m_fore)
        return;
    m_fore = colour;
    update();
}

void TimeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_fore);
    painter.drawText(rect(), kTextFlags, m_text);
}

void TimeLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

// Where the characters that differ between two texts are drawn. Both texts
// on one centred line of the same width (the digits of the label's font are
// all equally wide) keep every other character in place; anything else
// moves them all.
QRect TimeLabel::changedArea(const QString& before, const QString& after) const
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(after);
    if (before.size() != after.size() || metrics.horizontalAdvance(before) != width || width > rect().width())
        return rect();
    qsizetype first = 0, last = after.size() - 1;
    while (first <= last && before.at(first) == after.at(first))
        ++first;
    while (last >= first && before.at(last) == after.at(last))
        --last;
    if (first > last)
        return {};
    const int lineLeft = (rect().width() - width) / 2;
    QRect ink;
    for (const QString& text : {before, after}) {
        const QString changed = text.mid(first, last - first + 1);
        const int start = lineLeft + metrics.horizontalAdvance(text.left(first));
        ink |= metrics.boundingRect(changed).translated(start, 0);
    }
    return QRect(ink.left() - kInkMargin, 0, ink.width() + 2 * kInkMargin, rect().height());
}

} // namespace tocsinet
