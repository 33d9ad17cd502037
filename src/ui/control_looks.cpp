/*
 * Writes a control's colours into every palette group and paints its text. Text goes either at a
 * single-line origin taken from the fit or wrapped within its area. Both colour functions replace
 * the palette only when it differs, and the disabled text is dimmed against the given back colour.
 */
#include "ui/control_looks.h"

#include "ui/colours.h"

#include <QPainter>
#include <QWidget>

namespace tocsinet {
namespace {

// Timers set the same colours again and again (the power readout is hidden
// every 4 seconds): an unchanged palette costs no repaint.
void setPaletteIfChanged(QWidget* widget, const QPalette& palette)
{
    if (!(palette == widget->palette()))
        widget->setPalette(palette);
}

} // namespace

void applyColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    const QColor fill = back.isValid() ? back : QColor(Qt::transparent);
    // Every group gets the same colours, so an inactive window looks like an active one; after
    // this only the disabled text is overwritten.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::Window, fill);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmedText(fore, back));
    setPaletteIfChanged(widget, palette);
    // An invalid back leaves the control unfilled, which the controls' backColour getters report
    // back as an invalid colour.
    widget->setAutoFillBackground(back.isValid());
}

void applyTextColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    const QColor fill = back.isValid() ? back : QColor(Qt::transparent);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, fore);
        palette.setColor(group, QPalette::Base, fill);
        palette.setColor(group, QPalette::Window, fill);
        palette.setColor(group, QPalette::WindowText, edgeColour());
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmedText(fore, back));
    // Unlike applyColours, this leaves autoFillBackground as it is.
    setPaletteIfChanged(widget, palette);
}

void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, TextFlow flow,
                    const QString& text)
{
    if (flow == TextFlow::OneLine)
        painter.drawText(oneLineOrigin(text, painter.fontMetrics(), area, alignment), text);
    else
        painter.drawText(area, int(alignment) | Qt::TextWordWrap, text);
}

} // namespace tocsinet
