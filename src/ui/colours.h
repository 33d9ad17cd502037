#pragma once

#include <QColor>

#include <initializer_list>

namespace tocsinet {

// Contrast between two colours as the web's accessibility guidelines define
// it: 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

// Of dark (black) and light (white) text, the one that reads best on every
// one of these backgrounds: the one whose worst contrast is the larger.
QColor readableTextOn(std::initializer_list<QColor> backs);

// The text colour of a disabled control: moved toward its background so it
// looks dimmed, yet kept at a contrast of 3 at least (or the text's own
// contrast, where that is lower). An invalid background counts as black.
QColor dimmedText(const QColor& text, const QColor& back);

// The single border of a text box: mid grey, which shows on the black
// windows and does not change while a box's background blinks.
QColor edgeColour();

} // namespace tocsinet
