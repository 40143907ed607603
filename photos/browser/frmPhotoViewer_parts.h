#pragma once

#include "common/imaging/Picture.h"
#include "common/ui/OleColor.h"

#include <QString>

// What the browser's files share: names of tools and colours.
namespace photos {

// The masks of the pictures a folder lists: every type the picture library reads.
inline QString pictureMasks()
{
    return imaging::pictureFileMasks();
}

// Grid rows and thumbnails.
constexpr ui::OleColor kRowBack = 0xF9F0E8;
constexpr ui::OleColor kRowText = 0x800000;
constexpr ui::OleColor kHighlight = 0xCBBAAF;
constexpr ui::OleColor kStripBack = 0x404040;
constexpr ui::OleColor kShownRowBack = 0x404040;
constexpr ui::OleColor kShownRowText = 0xFFFFFF;

}  // namespace photos
