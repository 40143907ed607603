/*
 * Checks the thumbnail code on two levels: loading a JPEG file from disk, and arithmetic on a
 * ThumbnailFlow value that needs no window. The tests come in pairs: the _data function fills a
 * table, and Qt runs the test once for each row, which reads its columns by name. The expected
 * positions follow from a 1305 x 1500 thumbnail, unless a row gives another size, with a caption
 * of 270 and a gap of 25 between neighbours and between rows.
 */
#include "common/imaging/Thumbnails.h"
#include "common/imaging/ThumbnailFlow.h"
#include "testutils.h"
#include "imaging/turnedJpeg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

// Red on the left, blue on the right.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The temporary painter ends with this statement, so painting is finished before the image is
    // returned.
    QPainter(&image).fillRect(0, 0, width / 2, height, QColor(255, 0, 0));
    return image;
}

bool isRed(QRgb c)
{
    // Wide limits, not exact colours: JPEG is lossy and scaling blends neighbouring pixels.
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool isBlue(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 200;
}

}  // namespace

class tst_thumbnails : public QObject {
    Q_OBJECT

private slots:
    void turnedPhotosFillTheirBox_data();
    void turnedPhotosFillTheirBox();
    void paneFlowsFromTheThumbnailScrolledTo_data();
    void paneFlowsFromTheThumbnailScrolledTo();
    void picturesKeptAroundTheScreen_data();
    void picturesKeptAroundTheScreen();
    void cacheSizeCoversTheThumbnail_data();
    void cacheSizeCoversTheThumbnail();
};

// A photo stored 400 x 200 and shown turned is 200 x 400; its thumbnail is that
// picture fitted into twice the box, as sharp as an unturned photo of that shape.
void tst_thumbnails::turnedPhotosFillTheirBox_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("redOnTop");
    // Orientation 6 is shown turned a quarter clockwise, which brings the stored left edge to the
    // top; 8 turns the other way and brings it to the bottom.
    QTest::newRow("turned right") << 6 << true;
    QTest::newRow("turned left") << 8 << false;
}

void tst_thumbnails::turnedPhotosFillTheirBox()
{
    testing::Sandbox sandbox;
    QFETCH(int, orientation);
    QFETCH(bool, redOnTop);

    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("phone.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(jpegWithOrientation(halves(400, 200), orientation)) > 0);
    // Closed first so that the buffered bytes are written out when the loader opens the path.
    file.close();

    // The turned 200 x 400 picture is halved to fill 100 x 200. Fitting the stored 400 x 200 first
    // would give 100 x 50, and 50 x 100 once turned.
    const QImage thumbnail = imaging::loadThumbnail(path, QSize(50, 100));
    QCOMPARE(thumbnail.size(), QSize(100, 200));
    // Both points are well away from the colour seam at y = 100.
    const QRgb top = thumbnail.pixel(50, 40);
    const QRgb bottom = thumbnail.pixel(50, 160);
    QVERIFY(redOnTop ? isRed(top) && isBlue(bottom) : isBlue(top) && isRed(bottom));
}

namespace {

imaging::ThumbnailFlow geometry(int rowWidth, int paneHeight, QSize thumb = QSize(1305, 1500))
{
    imaging::ThumbnailFlow g;
    g.thumb = thumb;
    g.captionHeight = 270;
    g.rowWidth = rowWidth;
    g.paneHeight = paneHeight;
    return g;
}

}  // namespace

// Thumbnails go on a row while each fits there whole, its gap counted; the rows follow
// each other under the captions. Slot 0 is the thumbnail scrolled to.
void tst_thumbnails::paneFlowsFromTheThumbnailScrolledTo_data()
{
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<QSize>("thumb");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<QPoint>("at");
    // Slot 2 is at 2 x (1305 + 25) = 2660, and three take 3 x 1305 + 2 x 25 = 3965 of the 4000.
    QTest::newRow("three in a row of 4000") << 4000 << QSize(1305, 1500) << 2 << 3 << QPoint(2660, 0);
    QTest::newRow("the fourth starts the next row") << 4000 << QSize(1305, 1500) << 3 << 3 << QPoint(0, 1795);
    // 2 x 1305 + 25 = 2635: the gap lies between thumbnails, and none is needed after the last.
    QTest::newRow("two fit exactly, gap counted") << 2635 << QSize(1305, 1500) << 1 << 2 << QPoint(1330, 0);
    QTest::newRow("a twip short of two") << 2634 << QSize(1305, 1500) << 1 << 1 << QPoint(0, 1795);
    QTest::newRow("narrower than one: one a row") << 500 << QSize(1305, 1500) << 2 << 1 << QPoint(0, 2 * 1795);
    QTest::newRow("small ones") << 4000 << QSize(805, 1000) << 5 << 4 << QPoint(830, 1295);
}

void tst_thumbnails::paneFlowsFromTheThumbnailScrolledTo()
{
    QFETCH(int, rowWidth);
    QFETCH(QSize, thumb);
    QFETCH(int, slot);
    QFETCH(int, perRow);
    QFETCH(QPoint, at);
    const imaging::ThumbnailFlow g = geometry(rowWidth, 4000, thumb);
    QCOMPARE(imaging::thumbnailsPerRow(g), perRow);
    QCOMPARE(imaging::thumbnailPicture(g, slot), QRect(at, thumb));
    QCOMPARE(imaging::thumbnailCaption(g, slot), QRect(at + QPoint(0, thumb.height()), QSize(thumb.width(), 270)));
}

// Only the thumbnails in view have controls, the row the pane's edge cuts included;
// their pictures and those of a screenful either side are kept.
void tst_thumbnails::picturesKeptAroundTheScreen_data()
{
    QTest::addColumn<int>("paneHeight");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("inView");
    QTest::addColumn<int>("keptFrom");
    QTest::addColumn<int>("keptTo");
    QTest::addColumn<int>("fittedHeight");
    // Rows start at 0, 1795 and 3590, so the third is cut at 4000 and still counts: 3 x 3 = 9.
    // There is nothing before 0 to keep.
    QTest::newRow("a folder of many, at the start") << 4000 << 5000 << 0 << 9 << 0 << 18 << 4000;
    QTest::newRow("scrolled into the middle") << 4000 << 5000 << 100 << 9 << 91 << 118 << 4000;
    // Only 5 are left in view, yet 295 - 9 = 286: the kept range reaches back by a full screen of
    // 9 and stops at the count. Its end is exclusive.
    QTest::newRow("near the end") << 4000 << 300 << 295 << 5 << 286 << 300 << 4000;
    // A third row would start exactly at 3590, the pane's edge, so it is not in view.
    QTest::newRow("rows that fit whole") << 3590 << 300 << 0 << 6 << 0 << 12 << 3590;
    // One row of 1500 + 270 + 25 = 1795 needs less than the pane offers, so the pane shrinks to
    // it.
    QTest::newRow("two pictures: one row") << 4000 << 2 << 0 << 2 << 0 << 2 << 1795;
    QTest::newRow("scrolled past the last") << 4000 << 2 << 2 << 0 << 0 << 0 << 1795;
}

void tst_thumbnails::picturesKeptAroundTheScreen()
{
    QFETCH(int, paneHeight);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, inView);
    QFETCH(int, keptFrom);
    QFETCH(int, keptTo);
    QFETCH(int, fittedHeight);
    const imaging::ThumbnailFlow g = geometry(4000, paneHeight);
    QCOMPARE(imaging::thumbnailsInView(g, count, first), inView);
    const imaging::ThumbnailRange kept = imaging::thumbnailsKept(g, count, first);
    QCOMPARE(kept.begin, keptFrom);
    QCOMPARE(kept.end, keptTo);
    QCOMPARE(imaging::thumbnailPaneHeight(g, count, paneHeight), fittedHeight);
}

// A thumbnail is made at the smallest size of the shared cache that covers it.
void tst_thumbnails::cacheSizeCoversTheThumbnail_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("size");
    QTest::newRow("medium") << QSize(87, 100) << int(imaging::ThumbnailSize::Normal);
    QTest::newRow("just the normal size") << QSize(128, 128) << int(imaging::ThumbnailSize::Normal);
    // The width would fit into 128, but the height of 133 does not, so the larger size is needed.
    QTest::newRow("large") << QSize(120, 133) << int(imaging::ThumbnailSize::Large);
    QTest::newRow("medium on a dense screen") << QSize(174, 200) << int(imaging::ThumbnailSize::Large);
}

void tst_thumbnails::cacheSizeCoversTheThumbnail()
{
    QFETCH(QSize, shown);
    QFETCH(int, size);
    QCOMPARE(int(imaging::thumbnailCacheSize(shown)), size);
}

QTEST_MAIN(tst_thumbnails)
#include "tst_thumbnails.moc"
