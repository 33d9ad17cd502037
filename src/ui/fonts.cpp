/*
 * Turns the forms' font specs into Qt fonts at the window's scale, and maps the family names the
 * forms use to Liberation fonts.
 */
#include "ui/fonts.h"

#include "ui/twips.h"

namespace tocsinet {

QFont makeFont(const FontSpec& spec, const Geometry& geometry)
{
    QFont font(QString::fromLatin1(spec.family));
    // Pixel size from the geometry, not point size, so the result does not vary with the screen's
    // dots per inch.
    font.setPixelSize(geometry.fontPixels(spec.points));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

} // namespace tocsinet
