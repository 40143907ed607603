#pragma once

#include <QSqlDatabase>
#include <QString>

// The wallpaper rotation of the tray program's start: the lists of pictures in
// ov_dtop, one per photo database, each with one row marked as the next to show.
namespace tray {

// The Windows folder, where the wallpaper bitmap "OlvaneWall.bmp" is written.
QString GetWindowsFolder();

// Makes a picture file the desktop's wallpaper through "OlvaneWall.bmp", keeping the
// style the desktop settings record. A picture that cannot be read, a bitmap that
// cannot be written or a desktop that refuses it leaves the wallpaper and the old
// bitmap as they were, and says so once. False when the wallpaper did not change.
bool ChangeWallpaper(const QString &path);

// One step of the rotation on the open user database: when the photo settings ask for
// it, the marked picture of the current photo database's list becomes the wallpaper
// and the mark moves on to the next row (after the last, the first). Nothing happens
// where the tables are missing or empty.
void RotateWallpaper(const QSqlDatabase &db);

}  // namespace tray
