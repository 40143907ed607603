#pragma once

#include <QColor>
#include <QPalette>

// Colours travel between windows, grids, controls and stored settings as 32-bit values
// 0x00BBGGRR (red in the low byte). A value with 0x80 in the high byte names a system
// colour by its index in the low byte; it follows the desktop's palette.
namespace ui {

using OleColor = quint32;

constexpr OleColor kSystemColorFlag = 0x80000000u;

// The system colour indexes run from the scroll bar (0) to the menu bar (30).
constexpr int kLastSystemColor = 30;

constexpr bool isSystemColor(OleColor value) { return (value & 0xFF000000u) == kSystemColorFlag; }
constexpr OleColor systemColor(int index) { return kSystemColorFlag | OleColor(index & 0xFF); }
constexpr int systemColorIndex(OleColor value) { return int(value & 0xFFu); }

constexpr OleColor rgbColor(int red, int green, int blue)
{
    return OleColor(red & 0xFF) | (OleColor(green & 0xFF) << 8) | (OleColor(blue & 0xFF) << 16);
}

// A colour written as #RRGGBB (0xRRGGBB), as the value that is stored.
constexpr OleColor oleFromHtml(quint32 rrggbb)
{
    return rgbColor(int(rrggbb >> 16), int(rrggbb >> 8), int(rrggbb));
}

constexpr int red(OleColor value) { return int(value & 0xFFu); }
constexpr int green(OleColor value) { return int((value >> 8) & 0xFFu); }
constexpr int blue(OleColor value) { return int((value >> 16) & 0xFFu); }

// A colour a swatch can show: an RGB value or a known system colour.
constexpr bool isValidColor(OleColor value)
{
    if ((value >> 24) == 0)
        return true;
    return isSystemColor(value) && (value & 0x00FFFF00u) == 0 && systemColorIndex(value) <= kLastSystemColor;
}

// The colour a value stands for; system colours are read from the palette.
QColor colorFromOle(OleColor value, const QPalette &palette);
QColor colorFromOle(OleColor value);  // the application's palette

OleColor oleFromColor(const QColor &color);

// The RGB value of any colour (red + 256 green + 65536 blue), system colours resolved
// through the palette.
OleColor rgbValue(OleColor value, const QPalette &palette);

}  // namespace ui
