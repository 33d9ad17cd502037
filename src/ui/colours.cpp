/*
 * Does the contrast arithmetic of the web accessibility guidelines and builds text-colour choices
 * on it. Relative luminance comes from linearised sRGB channels, the contrast ratio from two
 * luminances, and the dimming search mixes text toward its background.
 */
#include "ui/colours.h"

#include <cmath>

namespace tocsinet {
namespace {

constexpr double kLeastDimmedContrast = 3.0;

double channel(double value)
{
    value /= 255.0;
    // Undoes the sRGB transfer curve: a straight line for the darkest values and a power curve
    // above them.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor readableTextOn(std::initializer_list<QColor> backs)
{
    const QColor dark(Qt::black), light(Qt::white);
    // 21 is the highest contrast possible, so any background can only lower it.
    double worstDark = 21.0, worstLight = 21.0;
    for (const QColor& back : backs) {
        worstDark = qMin(worstDark, contrast(dark, back));
        worstLight = qMin(worstLight, contrast(light, back));
    }
    return worstDark > worstLight ? dark : light;
}

QColor dimmedText(const QColor& text, const QColor& back)
{
    const QColor behind = back.isValid() && back.alpha() > 0 ? back : QColor(Qt::black);
    const double least = qMin(kLeastDimmedContrast, contrast(text, behind));
    // Tries mixes from halfway toward the background, stepping down by 0.05, and returns the first
    // that meets the bound. White on black yields grey 128, whose contrast against black is about
    // 5.3. If no step meets it, the text is returned unchanged.
    for (double share = 0.5; share > 0.0; share -= 0.05) {
        const QColor dimmed = mixed(text, behind, share);
        if (contrast(dimmed, behind) >= least)
            return dimmed;
    }
    return text;
}

QColor edgeColour()
{
    return {0x80, 0x80, 0x80};
}

} // namespace tocsinet
