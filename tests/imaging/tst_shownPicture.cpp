// Whole pictures for showing: decoded at the size shown, upright, and refused where
// decoding them would hold too much at once; one after another on a worker thread.
#include "common/imaging/Picture.h"
#include "common/imaging/ShownPicture.h"
#include "testutils.h"
#include "turnedJpeg.h"

#include <Magick++.h>

#include <QFile>
#include <QTemporaryDir>

using imaging::ShownPicture;

class tst_ShownPicture : public QObject {
    Q_OBJECT

private slots:
    void fittedIntoTheBox_data();
    void fittedIntoTheBox();
    void tooLargeToShow_data();
    void tooLargeToShow();
    void zoomedAtItsOwnSizeWithinTheBudget_data();
    void zoomedAtItsOwnSizeWithinTheBudget();
    void loaderDecodesOneAfterAnother();
};

namespace {

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A JPEG written by the picture library itself: progressive or not, its colours
// sampled as given ("1x1" keeps every colour sample).
bool writeJpeg(const QString &path, int width, int height, bool progressive, const char *sampling)
{
    imaging::initialize();  // first, so that GraphicsMagick is set up as the suite sets it up
    Magick::Image image(Magick::Geometry(unsigned(width), unsigned(height)), Magick::Color("orange"));
    image.interlaceType(progressive ? Magick::LineInterlace : Magick::NoInterlace);
    MagickLib::CloneString(&image.imageInfo()->sampling_factor, sampling);
    image.quality(90);
    image.magick("JPEG");
    image.write(path.toStdString());
    return QFile::exists(path);
}

}  // namespace

// The picture's own size, the box, and what comes: the picture fitted, never enlarged,
// its natural size upright.
void tst_ShownPicture::fittedIntoTheBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("natural");
    QTest::newRow("PNG reduced") << "png" << QSize(640, 480) << QSize(160, 160) << QSize(160, 120) << QSize(640, 480);
    QTest::newRow("JPEG reduced") << "jpg" << QSize(640, 480) << QSize(200, 100) << QSize(133, 100) << QSize(640, 480);
    QTest::newRow("smaller than the box") << "png" << QSize(64, 48) << QSize(300, 300) << QSize(64, 48) << QSize(64, 48);
    QTest::newRow("no box: its own size") << "png" << QSize(64, 48) << QSize() << QSize(64, 48) << QSize(64, 48);
    QTest::newRow("a photo taken turned") << "turned" << QSize(640, 480) << QSize(120, 160) << QSize(120, 160)
                                          << QSize(480, 640);
}

void tst_ShownPicture::fittedIntoTheBox()
{
    QFETCH(QString, kind);
    QFETCH(QSize, own);
    QFETCH(QSize, box);
    QFETCH(QSize, shown);
    QFETCH(QSize, natural);
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    QImage image(own, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath("picture." + kind);
    if (kind == "turned")
        QVERIFY(writeAll(path, jpegWithOrientation(image, 6)));  // turned a quarter clockwise
    else
        QVERIFY(image.save(path));
    const ShownPicture picture = imaging::loadShown(path, box);
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    QCOMPARE(picture.image.size(), shown);
    QCOMPARE(picture.natural, natural);
}

// Pictures whose decoding holds more than showing allows, and their neighbours that
// stay within it; a refusal says why, and decoding it was not begun.
void tst_ShownPicture::tooLargeToShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    // 36 million pixels, 288 MB in the library's store had it been decoded whole: it is
    // reduced as it decodes.
    QTest::newRow("a large PNG") << "grey 6000" << true;
    QTest::newRow("a smaller PNG") << "grey 3000" << true;
    // A JPEG reduces while it decodes: its size counts only where the decoder keeps the
    // whole picture's coefficients beside (progressive, here 150 MB of them).
    QTest::newRow("a large JPEG") << "baseline" << true;
    QTest::newRow("the same JPEG, progressive") << "progressive" << false;
    QTest::newRow("progressive, its colours subsampled") << "progressive 2x2" << true;
}

void tst_ShownPicture::tooLargeToShow()
{
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    QString path;
    if (kind.startsWith("grey")) {
        const int side = kind.section(' ', 1).toInt();
        QImage image(side, side, QImage::Format_Grayscale8);
        image.fill(0x80);
        path = dir.filePath("grey.png");
        QVERIFY(image.save(path));
    } else {
        path = dir.filePath("photo.jpg");
        QVERIFY(writeJpeg(path, 5000, 5000, kind.startsWith("progressive"), kind.endsWith("2x2") ? "2x2" : "1x1"));
    }
    const ShownPicture picture = imaging::loadShown(path, QSize(1280, 850));
    QCOMPARE(!picture.image.isNull(), shown);
    if (!shown)
        QVERIFY2(picture.error.contains("too large to show"), qPrintable(picture.error));
}

// The picture to zoom into is the whole picture while that stays within the budget; past
// it, the largest copy that does, which says so. A damaged file is refused either way.
void tst_ShownPicture::zoomedAtItsOwnSizeWithinTheBudget_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("whole");
    QTest::newRow("within the budget") << 3000 << qint64(imaging::kMaxShowingBytes) << true;
    QTest::newRow("past it") << 3000 << qint64(16LL << 20) << false;
}

void tst_ShownPicture::zoomedAtItsOwnSizeWithinTheBudget()
{
    QFETCH(int, side);
    QFETCH(qint64, budget);
    QFETCH(bool, whole);
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    QImage image(side, side / 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setPixel(side - 1, side / 2 - 1, qRgb(255, 255, 255));
    const QString path = dir.filePath("wide.png");
    QVERIFY(image.save(path));
    const ShownPicture zoomed = imaging::loadForZooming(path, budget);
    QVERIFY2(!zoomed.image.isNull(), qPrintable(zoomed.error));
    QCOMPARE(zoomed.natural, image.size());
    QCOMPARE(zoomed.reduced, !whole);
    if (whole) {
        QCOMPARE(zoomed.image.size(), image.size());
        QCOMPARE(zoomed.image.pixel(side - 1, side / 2 - 1), qRgb(255, 255, 255));
    } else {
        QVERIFY(zoomed.image.width() < side);
        QVERIFY(qint64(zoomed.image.width()) * zoomed.image.height() * 4 <= budget);
        QCOMPARE(zoomed.image.pixelColor(10, 10), QColor(Qt::darkCyan));
        QVERIFY(imaging::reducedCopyNote(zoomed).contains(QStringLiteral("%1 by %2").arg(side).arg(side / 2)));
    }
    QVERIFY(writeAll(path, "\x89PNG\r\n\x1A\n damaged"));
    const ShownPicture damaged = imaging::loadForZooming(path, budget);
    QVERIFY(damaged.image.isNull());
    QVERIFY(!damaged.error.isEmpty());
}

// The loader decodes what it is asked for next while the window goes on, and hands over
// each picture once; a picture asked for in place of another replaces it.
void tst_ShownPicture::loaderDecodesOneAfterAnother()
{
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    QStringList paths;
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(colour);
        paths << dir.filePath(colour.name().mid(1) + ".png");
        QVERIFY(image.save(paths.last()));
    }
    imaging::ShownPictureLoader loader;
    QVERIFY(!loader.take(0));  // none asked for
    loader.request(paths[0], QSize(150, 150));
    loader.request(paths[1], QSize(150, 150));
    std::optional<ShownPicture> picture = loader.take(10000);
    QVERIFY(picture);
    QCOMPARE(picture->image.size(), QSize(150, 100));
    QCOMPARE(picture->image.pixelColor(75, 50), QColor(Qt::green));
    QVERIFY(!loader.take(0));  // taken
    loader.request(dir.filePath("missing.png"), QSize(150, 150));
    picture = loader.take(10000);
    QVERIFY(picture);
    QVERIFY(picture->image.isNull());
    QVERIFY(!picture->error.isEmpty());
}

QTEST_MAIN(tst_ShownPicture)
#include "tst_shownPicture.moc"
