#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace tocsinet {

// How a control lays out its text: one line; lines wrapped at word
// boundaries as QPainter draws them; or a text document (text areas).
enum class TextFlow { OneLine, Wrapped, Document };

// The smallest share of the layout's font size a text may shrink to.
constexpr double kSmallestFontShare = 0.7;
// The character that stands for the part of a text left out.
inline const QChar kEllipsis(0x2026);

// Whether the text, laid out as the controls lay it out, lies wholly inside
// an area of that size. One line: its ink, centred from top to bottom as a
// line edit centres its line (oneLineOrigin), with room on either side for
// the ink that reaches beyond the advance. Wrapped and document: all lines
// within the width (a single word may be wider) and the height. Blanks and
// line breaks at the end of the text count for nothing.
bool textFits(const QString& text, const QFont& font, QSize area, TextFlow flow);

// Where one line of text starts (the left end of its baseline) when drawn
// in `area` with that alignment, centred from top to bottom.
QPoint oneLineOrigin(const QString& text, const QFontMetrics& metrics, const QRect& area, Qt::Alignment alignment);

// A text as a control shows it.
struct FittedText {
    QFont font;    // the layout's font, or a smaller one
    QString shown; // the whole text, or its middle left out
    bool fits = true;
};

// The largest font, from the layout's font down in steps of one pixel to
// 70 % of its size, at which the whole text fits `area`; where none does, the
// smallest of them with as much of the text's beginning and end as fits and
// the middle replaced by an ellipsis. An empty area fits nothing but shows the
// whole text at the layout's font.
FittedText fitText(const QString& text, const QFont& layoutFont, QSize area, TextFlow flow);

// The layout's font size in pixels, and the smallest size a fit may use.
int fontPixels(const QFont& font);
int smallestFontPixels(const QFont& layoutFont);

// A control whose text shrinks or is shortened to fit its place. `font()` is
// the font the text is drawn in; `layoutFont()` the one the form asked for.
class FitsText {
public:
    virtual ~FitsText() = default;
    virtual QFont layoutFont() const = 0;
    virtual void setLayoutFont(const QFont& font) = 0;
    // The whole text, and the text as drawn.
    virtual QString fullText() const = 0;
    virtual QString shownText() const = 0;
    // Where the text is drawn, in the control's own pixels.
    virtual QRect textArea() const = 0;
    virtual TextFlow textFlow() const = 0;
    // Fits the text again (its place or its window changed).
    virtual void refit() = 0;
};

} // namespace tocsinet
