#include "ui/text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace tocsinet {
namespace {

constexpr int kTall = 1 << 20; // room enough for any number of lines

bool within(QSize extent, QSize area)
{
    return extent.width() <= area.width() && extent.height() <= area.height();
}

// The top of a line centred in an area of that height, as QLineEdit places it.
int lineTop(int areaHeight, const QFontMetrics& metrics)
{
    return (areaHeight - metrics.height() + 1) / 2;
}

bool oneLineFits(const QString& text, const QFont& font, QSize area)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    const int advance = metrics.horizontalAdvance(text);
    const int overhang = qMax(qMax(0, ink.right() + 1 - advance), qMax(0, -ink.left()));
    if (advance + 2 * overhang > area.width())
        return false;
    if (ink.isEmpty())
        return true;
    const int baseline = lineTop(area.height(), metrics) + metrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < area.height();
}

// The text with its middle left out, keeping `kept` characters of it: the
// beginning gets the larger half. A pair of surrogates is never split.
QString withoutMiddle(const QString& text, qsizetype kept)
{
    qsizetype head = kept - kept / 2;
    qsizetype tail = kept / 2;
    if (head > 0 && head < text.size() && text.at(head).isLowSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + kEllipsis + text.right(tail);
}

// As much of the text as fits, its middle replaced by an ellipsis; the whole
// text where not even the ellipsis fits (the area is too low for the font).
QString shortened(const QString& text, const QFont& font, QSize area, TextFlow flow)
{
    if (!textFits(QString(kEllipsis), font, area, flow))
        return text;
    qsizetype low = 0, high = text.size() - 1; // the most characters that might be kept
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (textFits(withoutMiddle(text, middle), font, area, flow))
            low = middle;
        else
            high = middle - 1;
    }
    return withoutMiddle(text, low);
}

} // namespace

int fontPixels(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

int smallestFontPixels(const QFont& layoutFont)
{
    return qMax(1, int(std::ceil(fontPixels(layoutFont) * kSmallestFontShare - 1e-9)));
}

bool textFits(const QString& whole, const QFont& font, QSize area, TextFlow flow)
{
    // Blank lines at the end show nothing, wherever they fall.
    QString text = whole;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.isEmpty())
        return true;
    if (flow == TextFlow::OneLine)
        return oneLineFits(text, font, area);
    // Any text needs one line's height at least, and one that fits on one
    // line is not wrapped.
    const QFontMetrics metrics(font);
    if (metrics.height() > area.height())
        return false;
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= area.width())
        return true;
    switch (flow) {
    case TextFlow::OneLine: // measured above
        break;
    case TextFlow::Wrapped:
        return within(metrics.boundingRect(QRect(0, 0, qMax(1, area.width()), kTall), Qt::TextWordWrap, text).size(),
                      area);
    case TextFlow::Document: {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setPlainText(text);
        document.setTextWidth(qMax(1, area.width()));
        return within({int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height()))}, area);
    }
    }
    return false;
}

QPoint oneLineOrigin(const QString& text, const QFontMetrics& metrics, const QRect& area, Qt::Alignment alignment)
{
    const int advance = metrics.horizontalAdvance(text);
    int x = area.left();
    if (alignment & Qt::AlignHCenter)
        x += (area.width() - advance) / 2;
    else if (alignment & Qt::AlignRight)
        x += area.width() - advance;
    return {x, area.top() + lineTop(area.height(), metrics) + metrics.ascent()};
}

FittedText fitText(const QString& text, const QFont& layoutFont, QSize area, TextFlow flow)
{
    FittedText fit{layoutFont, text, true};
    if (text.isEmpty())
        return fit;
    if (area.isEmpty()) {
        fit.fits = false;
        return fit;
    }
    if (textFits(text, layoutFont, area, flow))
        return fit;
    // The largest size that fits: a smaller font takes less room.
    QFont font = layoutFont;
    int low = smallestFontPixels(layoutFont), high = fontPixels(layoutFont) - 1;
    font.setPixelSize(low);
    if (low > high || !textFits(text, font, area, flow)) {
        fit.font = font;
        fit.shown = shortened(text, font, area, flow);
        fit.fits = false;
        return fit;
    }
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        font.setPixelSize(middle);
        if (textFits(text, font, area, flow))
            low = middle;
        else
            high = middle - 1;
    }
    font.setPixelSize(low);
    fit.font = font;
    return fit;
}

} // namespace tocsinet
