#include "OleColor.h"

#include <QGuiApplication>

#include <iterator>

namespace ui {

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indexes, in order from 0, as the nearest roles of the palette. A
// caption is the highlight with its text, an inactive caption the same pair of the
// inactive group, so that caption text stays readable; the application workspace is
// the button shadow grey.
constexpr SystemRole kSystemRoles[] = {
    {QPalette::Active, QPalette::Button},             // 0 scroll bar
    {QPalette::Active, QPalette::Dark},               // 1 desktop
    {QPalette::Active, QPalette::Highlight},          // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},        // 3 inactive caption
    {QPalette::Active, QPalette::Window},             // 4 menu
    {QPalette::Active, QPalette::Base},               // 5 window
    {QPalette::Active, QPalette::Shadow},             // 6 window frame
    {QPalette::Active, QPalette::WindowText},         // 7 menu text
    {QPalette::Active, QPalette::Text},               // 8 window text
    {QPalette::Active, QPalette::HighlightedText},    // 9 caption text
    {QPalette::Active, QPalette::Window},             // 10 active border
    {QPalette::Inactive, QPalette::Window},           // 11 inactive border
    {QPalette::Active, QPalette::Dark},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},          // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},    // 14 highlighted text
    {QPalette::Active, QPalette::Button},             // 15 button face
    {QPalette::Active, QPalette::Dark},               // 16 button shadow
    {QPalette::Disabled, QPalette::Text},             // 17 grey text
    {QPalette::Active, QPalette::ButtonText},         // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText},  // 19 inactive caption text
    {QPalette::Active, QPalette::Light},              // 20 button highlight
    {QPalette::Active, QPalette::Shadow},             // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},           // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},        // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},        // 24 tool tip background
    {QPalette::Active, QPalette::Window},             // 25 (unused)
    {QPalette::Active, QPalette::Link},               // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},          // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},        // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},          // 29 menu highlight
    {QPalette::Active, QPalette::Window},             // 30 menu bar
};
static_assert(std::size(kSystemRoles) == kLastSystemColor + 1);

}  // namespace

QColor colorFromOle(OleColor value, const QPalette &palette)
{
    if (isSystemColor(value)) {
        const int index = systemColorIndex(value);
        if (index <= kLastSystemColor) {
            const SystemRole &r = kSystemRoles[index];
            return palette.color(r.group, r.role);
        }
        // An index the system does not know reads as text.
        return palette.color(QPalette::Active, QPalette::WindowText);
    }
    // Only the low three bytes carry a colour; other high bytes do not occur.
    return QColor(red(value), green(value), blue(value));
}

QColor colorFromOle(OleColor value)
{
    return colorFromOle(value, QGuiApplication::palette());
}

OleColor oleFromColor(const QColor &color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}

OleColor rgbValue(OleColor value, const QPalette &palette)
{
    return isSystemColor(value) ? oleFromColor(colorFromOle(value, palette)) : (value & 0x00FFFFFFu);
}

}  // namespace ui
