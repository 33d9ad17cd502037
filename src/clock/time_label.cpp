#include "clock/time_label.h"

#include <QFontMetrics>
#include <QPainter>

#include <climits>

namespace tocsinet {
namespace {

// Pixels around a glyph's ink that anti-aliasing may touch.
constexpr int kInkMargin = 2;

} // namespace

TimeLabel::TimeLabel(QWidget* parent) : Fitted(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

QString TimeLabel::shownText() const
{
    return m_layoutKey.isEmpty() ? Fitted::shownText() : m_text;
}

void TimeLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    const QString before = m_text;
    m_text = text;
    if (m_layoutKey.isEmpty() || layoutKey(text) != m_layoutKey) {
        refit();
        return;
    }
    const QRect changed = changedArea(before, text);
    if (changed.isEmpty() || hiddenOnStage(changed))
        return;
    const QRegion dirty = QRegion(changed) & visibleRegion();
    if (!dirty.isEmpty())
        update(dirty);
}

// Whether an area of the label lies wholly beyond the stage's edge or under
// one opaque control above it: the quick answer for the seconds, which
// change where they cannot be seen, without working out the whole visible
// region every second.
bool TimeLabel::hiddenOnStage(const QRect& area) const
{
    const QRect onStage = area.translated(pos()) & parentWidget()->rect();
    if (onStage.isEmpty())
        return true;
    const QObjectList& siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        const auto* widget = qobject_cast<const QWidget*>(siblings.at(i));
        if (widget && !widget->isWindow() && widget->isVisible() && widget->geometry().contains(onStage)
            && (widget->testAttribute(Qt::WA_OpaquePaintEvent)
                || (widget->autoFillBackground() && widget->palette().brush(widget->backgroundRole()).isOpaque())))
            return true;
    }
    return false;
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
    painter.setFont(font());
    painter.setPen(m_fore);
    painter.drawText(rect(), int(Qt::AlignCenter) | Qt::TextWordWrap, shownText());
}

QString TimeLabel::layoutKey(const QString& text) const
{
    QString key = text;
    for (qsizetype i = 1; i < key.size(); ++i) {
        if (key.at(i).isDigit())
            key[i] = QLatin1Char('0');
    }
    return key;
}

// After every fit: the text is laid out anew where it was fitted whole, on
// one centred line, in a font whose digits are all equally wide; otherwise
// every change fits and repaints it all.
void TimeLabel::shownTextChanged()
{
    m_layoutKey.clear();
    m_ink.clear();
    const QFontMetrics metrics(font());
    const int digitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != digitWidth)
            return;
    }
    const int width = metrics.horizontalAdvance(m_text);
    if (m_text.isEmpty() || Fitted::shownText() != m_text || width > rect().width())
        return;
    const int lineLeft = (rect().width() - width) / 2;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const int start = lineLeft + metrics.horizontalAdvance(m_text.left(i));
        const int end = lineLeft + metrics.horizontalAdvance(m_text.left(i + 1));
        const QRect ink = metrics.boundingRect(m_text.at(i)).translated(start, 0);
        m_ink.append({qMin(ink.left(), start), qMax(ink.right() + 1, end)});
    }
    m_layoutKey = layoutKey(m_text);
}

// Where the characters that differ between two texts of one layout are drawn.
QRect TimeLabel::changedArea(const QString& before, const QString& after) const
{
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

} // namespace tocsinet
