#pragma once

#include <QFont>

namespace tocsinet {

// A font as the forms name it: family, size in points, bold, italic.
struct FontSpec {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

constexpr FontSpec sans(double points, bool bold = false, bool italic = false)
{
    return {"MS Sans Serif", points, bold, italic};
}
constexpr FontSpec serif(double points, bool bold = false, bool italic = false)
{
    return {"Times New Roman", points, bold, italic};
}
constexpr FontSpec smallFonts(double points)
{
    return {"Small Fonts", points, false, false};
}
// The toolkit's standard dialog font.
constexpr FontSpec kDefaultFont = sans(8.25);

class Geometry;

// The font at the geometry's scale, sized in pixels so that screenshots look
// the same whatever the screen's dots per inch.
QFont makeFont(const FontSpec& spec, const Geometry& geometry);

// Maps the forms' font names to fonts every Debian desktop has (Liberation).
void installFontSubstitutions();

} // namespace tocsinet
