// bench photos_strip_memory: what the photo browser keeps for each photo of a folder it
// lists (the file list, the grid and the thumbnail strip), the thumbnails on screen
// made: the heap in use after a listing less before, for 10,000 photos less for 1,000,
// per photo, against a budget of 1 KB a photo. bench photos_strip_memory_growth: that
// heap for 10,000 photos against 1,000, which grows about ten times, not more.
#include "benchutils.h"

#include "photos/browser/frmPhotoViewer.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A folder of count small photos, copies of one.
bool makeFolder(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QImage photo(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    const QString first = QDir(folder).filePath(QStringLiteral("photo00000.jpg"));
    if (!photo.save(first, "JPG", 80))
        return false;
    for (int i = 1; i < count; ++i)
        if (!QFile::copy(first, QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0')))))
            return false;
    return true;
}

// The heap the browser holds for the listing of a folder, its thumbnails on screen made.
qint64 heapOfListing(const QString &folder)
{
    photos::frmPhotoViewer window;
    window.show();
    QApplication::processEvents();
    const qint64 before = heapInUse();
    QString listed = folder;
    window.OpenDefault(listed);
    while (window.thumbnailsLoading() || window.isListing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    return heapInUse() - before;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::Sandbox box;
    QTemporaryDir dir;
    constexpr int kSmall = 1000;
    constexpr int kLarge = 10000;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString large = dir.filePath(QStringLiteral("large"));
    if (!makeFolder(small, kSmall) || !makeFolder(large, kLarge)) {
        std::fprintf(stderr, "bench photos_strip_memory: cannot write the photos\n");
        return 1;
    }
    // A first listing sets up what every listing shares (fonts, styles, the thread pool).
    heapOfListing(small);
    const qint64 ofSmall = heapOfListing(small);
    const qint64 ofLarge = heapOfListing(large);
    // What every listing holds whatever its size (the thumbnails on screen) is no part of
    // a photo's share.
    reportBytes(QStringLiteral("photos_strip_memory"), double(ofLarge - ofSmall) / (kLarge - kSmall), 1024, 1.0);
    reportBytes(QStringLiteral("photos_strip_memory_growth"), double(ofLarge), double(ofSmall), 12.0);
    std::printf("bench photos_strip_memory: %d and %d photos listed\n", kSmall, kLarge);
    return 0;
}
