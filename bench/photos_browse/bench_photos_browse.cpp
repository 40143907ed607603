// bench photos_browse: the photo browser lists a folder of 1,000 photos until its grid
// and thumbnail strip are full, against decoding the same 1,000 thumbnails alone with
// the same loader.
#include "benchutils.h"

#include "common/imaging/Thumbnails.h"
#include "common/ui/FlexGrid.h"
#include "photos/browser/ThumbnailView.h"
#include "photos/browser/browserRules.h"
#include "photos/browser/frmPhotoViewer.h"
#include "testutils.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The picture library lives beside the programs.
    if (qEnvironmentVariableIsEmpty("OLVANE_BIN_DIR"))
        qputenv("OLVANE_BIN_DIR", OLVANE_BIN_DIR);
    testing::Sandbox box;
    QTemporaryDir dir;
    // A photo-like picture (gradients and grain, so it compresses as photos do).
    QImage photo(1280, 960, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 6 + grain) & 0xFF, (y / 4 + grain) & 0xFF, ((x + y) / 10 + grain) & 0xFF);
        }
    }
    const QString first = dir.filePath("photo0000.jpg");
    if (!photo.save(first, "JPG", 90)) {
        std::fprintf(stderr, "bench photos_browse: cannot write the photos\n");
        return 1;
    }
    QStringList photos{first};
    for (int i = 1; i < 1000; ++i) {
        photos << dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(first, photos.last());
    }

    bool ok = true;
    const double ours = bestOfMs(2, [&] {
        photos::frmPhotoViewer window;
        QString folder = dir.path();
        window.OpenDefault(folder);
        ok = window.Grid1->Rows() == 1001 && window.Thumb.size() == 1000 && !window.Thumb.last()->picture().isNull() && ok;
    });
    const double floor = bestOfMs(2, [&] {
        imaging::ThumbnailBatch batch(photos, photos::browserThumbnail);
        for (int i = 0; i < batch.size(); ++i)
            ok = !batch.take(i, -1).value_or(QImage()).isNull() && ok;
    });
    if (!ok) {
        std::fprintf(stderr, "bench photos_browse: the listing did not fill\n");
        return 1;
    }
    reportBench("photos_browse", ours, floor, 1.5);
    return 0;
}
