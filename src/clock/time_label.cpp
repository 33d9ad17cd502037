#include "clock/time_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <climits>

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
    const QRect changed = changedArea(m_text, text);
    m_text = text;
    if (m_layoutKey.isEmpty())
        layOut();
    const QRegion dirty = changed.isEmpty() ? QRegion() : QRegion(changed) & visibleRegion();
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
    if (event->type() == QEvent::FontChange) {
        m_layoutKey.clear();
        update();
    }
    QWidget::changeEvent(event);
}

void TimeLabel::resizeEvent(QResizeEvent* event)
{
    m_layoutKey.clear();
    QWidget::resizeEvent(event);
}

// Where the characters that differ between two texts are drawn: only their
// places while the text keeps its layout, everything when it does not.
QRect TimeLabel::changedArea(const QString& before, const QString& after)
{
    QString key = after;
    for (QChar& c : key) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    const bool samePlaces = m_equalDigits && !m_layoutKey.isEmpty() && key == m_layoutKey && before.size() == after.size();
    if (!samePlaces) {
        m_layoutKey.clear();
        return rect();
    }
    int left = INT_MAX, right = INT_MIN;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (before.at(i) != after.at(i)) {
            left = qMin(left, m_ink.at(i).first);
            right = qMax(right, m_ink.at(i).second);
        }
    }
    if (left > right)
        return {};
    return QRect(left - kInkMargin, 0, right - left + 2 * kInkMargin, rect().height());
}

// Lays the text out once: each character's ink, left to right, on one
// centred line; a text wider than the label is never laid out (every change
// repaints all of it).
void TimeLabel::layOut()
{
    const QFontMetrics metrics(font());
    const int digitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    m_equalDigits = true;
    for (char d = '1'; d <= '9'; ++d)
        m_equalDigits = m_equalDigits && metrics.horizontalAdvance(QLatin1Char(d)) == digitWidth;
    m_ink.clear();
    m_layoutKey.clear();
    const int width = metrics.horizontalAdvance(m_text);
    if (m_text.isEmpty() || width > rect().width())
        return;
    const int lineLeft = (rect().width() - width) / 2;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const int start = lineLeft + metrics.horizontalAdvance(m_text.left(i));
        const QRect ink = metrics.boundingRect(m_text.at(i)).translated(start, 0);
        const int end = lineLeft + metrics.horizontalAdvance(m_text.left(i + 1));
        m_ink.append({qMin(ink.left(), start), qMax(ink.right() + 1, end)});
    }
    for (const QChar c : m_text)
        m_layoutKey.append(c.isDigit() ? QLatin1Char('0') : c);
}

} // namespace tocsinet
