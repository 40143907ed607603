#include "Wallpaper.h"

#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace imaging {

QString wallpaperBitmapPath()
{
    return platform::services().paths().windowsFolder() + QStringLiteral("/OlvaneWall.bmp");
}

Result writeWallpaperBitmap(const QString &path)
{
    Picture picture;
    if (const Result read = picture.load(path); !read)
        return read;
    const QString bitmap = wallpaperBitmapPath();
    QDir().mkpath(QFileInfo(bitmap).absolutePath());
    // A read-only bitmap is replaced as well: the new file takes its place whole.
    const QFileInfo old(bitmap);
    const QFileDevice::Permissions was = old.exists() ? QFile::permissions(bitmap) : QFileDevice::Permissions();
    const bool madeWritable = old.exists() && !(was & QFileDevice::WriteOwner)
                              && QFile::setPermissions(bitmap, was | QFileDevice::WriteOwner);
    const Result written = picture.save(bitmap, SaveType::BMP);
    if (!written && madeWritable)
        QFile::setPermissions(bitmap, was);
    return written;
}

platform::WallpaperStyle recordedWallpaperStyle()
{
    const platform::Registry &registry = platform::services().registry();
    const QString key = QStringLiteral("Control Panel\\desktop");
    const auto tile = registry.value(platform::Registry::Root::CurrentUser, key, QStringLiteral("TileWallpaper"));
    const auto style = registry.value(platform::Registry::Root::CurrentUser, key, QStringLiteral("WallpaperStyle"));
    if (tile && tile->toString() == QLatin1String("1"))
        return platform::WallpaperStyle::Tile;
    if (style && style->toString() == QLatin1String("2"))
        return platform::WallpaperStyle::Stretch;
    return platform::WallpaperStyle::Centre;
}

}  // namespace imaging
