#include "Wallpaper.h"

#include "ShownPicture.h"

#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace imaging {

namespace {

// The primary screen's size in device pixels; a large screen's where none is known.
QSize screenPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() * screen->devicePixelRatio() : QSize(3840, 2160);
}

}  // namespace

QString wallpaperBitmapPath()
{
    return platform::services().paths().windowsFolder() + QStringLiteral("/OlvaneWall.bmp");
}

Result writeWallpaperBitmap(const QString &path)
{
    // The desktop shows the bitmap on the screen: no more of the picture is decoded.
    const ShownPicture shown = loadShown(path, screenPixels());
    if (shown.image.isNull())
        return Result::failure(shown.error);
    const Picture picture = Picture::fromImage(shown.image);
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
