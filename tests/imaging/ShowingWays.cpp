/*
 * Runs a picture file through six ways of showing it and reduces each to a Seen: the picture
 * shown, or the reason there is none. The table is built once, on the first call, and callers
 * share it by reference. The loaders hand their result straight on, while the picture box and the
 * photo viewer make a widget for a single call, and the viewer has to be waited for.
 */
#include "ShowingWays.h"

#include "common/imaging/PictureView.h"
#include "common/imaging/ShownPicture.h"
#include "common/imaging/Thumbnails.h"
#include "common/imaging/Wallpaper.h"
#include "common/photoviewer/PhotoView.h"

#include <QFile>
#include <QTest>

namespace testing {

const QList<std::pair<QString, ShowingWay>> &showingWays()
{
    static const QList<std::pair<QString, ShowingWay>> all{
        {QStringLiteral("thumbnail"),
         [](const QString &path) { return Seen{imaging::loadThumbnail(path, QSize(128, 128)), QString()}; }},
        {QStringLiteral("on the screen"),
         [](const QString &path) {
             const imaging::ShownPicture shown = imaging::loadShown(path, QSize(1280, 1024));
             return Seen{shown.image, shown.error};
         }},
        {QStringLiteral("to zoom into"),
         [](const QString &path) {
             const imaging::ShownPicture shown = imaging::loadForZooming(path);
             return Seen{shown.image, shown.error};
         }},
        {QStringLiteral("wallpaper"),
         [](const QString &path) {
             // The bitmap of an earlier call is removed first, so what is read back below can only
             // come from this one.
             QFile::remove(imaging::wallpaperBitmapPath());
             const imaging::Result written = imaging::writeWallpaperBitmap(path);
             return Seen{written ? QImage(imaging::wallpaperBitmapPath()) : QImage(), written.error};
         }},
        {QStringLiteral("picture box"),
         [](const QString &path) {
             imaging::PictureView view;
             view.resize(400, 300);
             view.showFile(path);
             return Seen{view.picture(), view.loadError()};
         }},
        {QStringLiteral("photo viewer"),
         [](const QString &path) {
             photoviewer::PhotoView view;
             view.resize(800, 600);
             // Loading runs in the background, so the picture need not be there when setFileName()
             // returns; the wait below keeps events running for up to 60000 ms.
             view.setLoadInBackground(true);
             view.show();
             view.setFileName(path);
             if (!QTest::qWaitFor([&view] { return !view.loading(); }, 60000))
                 return Seen{QImage(), QStringLiteral("still loading")};
             return Seen{view.picture(), view.picture().isNull() ? QStringLiteral("nothing shown") : QString()};
         }},
    };
    return all;
}

}  // namespace testing
