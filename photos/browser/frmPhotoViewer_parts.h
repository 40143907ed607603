#pragma once

#include "common/ui/OleColor.h"

#include <QString>

// What the browser's files share: names of tools and colours.
namespace photos {

// The masks of the pictures a folder lists.
inline QString pictureMasks()
{
    return QStringLiteral("*.JPG ;*.BMP ;*.GIF");
}

// Grid rows and thumbnails.
constexpr ui::OleColor kRowBack = 0xF9F0E8;
constexpr ui::OleColor kRowText = 0x800000;
constexpr ui::OleColor kHighlight = 0xCBBAAF;
constexpr ui::OleColor kStripBack = 0x404040;
constexpr ui::OleColor kShownRowBack = 0x404040;
constexpr ui::OleColor kShownRowText = 0xFFFFFF;

}  // namespace photos
