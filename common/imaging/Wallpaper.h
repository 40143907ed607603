#pragma once

#include "Picture.h"

#include "platform/Desktop.h"

#include <QString>

// The wallpaper bitmap that the suite's programs hand to the desktop.
namespace imaging {

// "OlvaneWall.bmp" in the Windows folder.
QString wallpaperBitmapPath();

// Writes a picture, upright and fitted into the screen, as the wallpaper bitmap. The old
// bitmap (a read-only one too) is replaced only by a whole new file: a picture that
// cannot be read, or a bitmap that cannot be written, leaves it as it was.
Result writeWallpaperBitmap(const QString &picture);

// The style that the desktop settings record ("TileWallpaper" and "WallpaperStyle"
// under "Control Panel\desktop"): tiled, stretched, else centred.
platform::WallpaperStyle recordedWallpaperStyle();

}  // namespace imaging
