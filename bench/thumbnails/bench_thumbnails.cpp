// bench thumbnails: thumbnails of 100 photos of 4000 by 3000 pixels as the organizer
// makes them (decoded at a reduced size, several at once), against decoding each at
// its full size and scaling it down.
#include "benchutils.h"

#include "common/imaging/Thumbnails.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The picture library lives beside the programs.
    if (qEnvironmentVariableIsEmpty("OLVANE_BIN_DIR"))
        qputenv("OLVANE_BIN_DIR", OLVANE_BIN_DIR);
    QTemporaryDir dir;
    // One photo-like picture (gradients and grain, so it compresses as photos do), in
    // 100 files.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 28 + grain) & 0xFF);
        }
    }
    const QString first = dir.filePath("photo000.jpg");
    if (!photo.save(first, "JPG", 90)) {
        std::fprintf(stderr, "bench thumbnails: cannot write the photos\n");
        return 1;
    }
    QStringList photos{first};
    for (int i = 1; i < 100; ++i) {
        photos << dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        QFile::copy(first, photos.last());
    }

    const QSize box = imaging::largestThumbnailBox();
    bool ok = true;
    // Thumbnails made afresh each time, into a cache of the benchmark's own.
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    const double ours = bestOfMs(2, [&] {
        QDir(imaging::thumbnailcache::folder()).removeRecursively();
        imaging::ThumbnailBatch batch(photos, box);
        for (int i = 0; i < batch.size(); ++i)
            ok = !batch.take(i, -1).value_or(QImage()).isNull() && ok;
    });
    const double floor = bestOfMs(2, [&] {
        for (const QString &path : photos)
            ok = !QImage(path).scaled(box * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull() && ok;
    });
    if (!ok) {
        std::fprintf(stderr, "bench thumbnails: a photo could not be read\n");
        return 1;
    }
    reportBench("thumbnails", ours, floor, 0.33);
    return 0;
}
