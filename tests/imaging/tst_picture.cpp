#include "common/imaging/Picture.h"
#include "common/imaging/WpgWriter.h"
#include "testutils.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <thread>

using imaging::LoadSize;
using imaging::Picture;
using imaging::SaveType;

Q_DECLARE_METATYPE(imaging::SaveType)
Q_DECLARE_METATYPE(imaging::LoadSize)

namespace {

// A colourful test picture with odd sides, so that rows never fill whole bytes.
QImage testImage(int width = 101, int height = 77)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    QPainter p(&image);
    p.fillRect(width / 4, height / 4, width / 2, height / 2, Qt::yellow);
    p.setPen(Qt::black);
    p.drawEllipse(QRect(5, 5, width - 10, height - 10));
    return image;
}

// The test picture at a depth; reducing colours is slow, so each depth is made once.
Picture testPictureAt(int depth)
{
    imaging::initialize();  // first, so that the pictures kept here go before GraphicsMagick does
    static QHash<int, Picture> made;
    if (!made.contains(depth))
        made.insert(depth, Picture::fromImage(testImage()).convertedToDepth(depth));
    return made.value(depth);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A picture file read by GraphicsMagick itself, as RGB pixels.
QImage readWithGraphicsMagick(const QByteArray &data)
{
    imaging::initialize();
    Magick::Image image;
    image.read(Magick::Blob(data.constData(), size_t(data.size())));
    QImage out(int(image.columns()), int(image.rows()), QImage::Format_RGB32);
    QByteArray rgb(out.width() * out.height() * 3, '\0');
    image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, rgb.data());
    const uchar *p = reinterpret_cast<const uchar *>(rgb.constData());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x, p += 3)
            out.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return out;
}

}  // namespace

class tst_Picture : public QObject {
    Q_OBJECT

private slots:
    void saveTypeTable();
    void everySaveTypeReadsBack_data();
    void everySaveTypeReadsBack();
    void depthConversion_data();
    void depthConversion();
    void depthConversionLaysTransparencyOnWhite();
    void otherDepthsLeaveThePictureAlone();
    void loadSizes_data();
    void loadSizes();
    void reducedLoadKeepsThePalette();
    void imageRoundTripKeepsAlpha_data();
    void imageRoundTripKeepsAlpha();
    void alphaSurvivesTypesThatHoldIt_data();
    void alphaSurvivesTypesThatHoldIt();
    void typesWithoutAlphaGetWhite();
    void wpgReadsBackThroughGraphicsMagick_data();
    void wpgReadsBackThroughGraphicsMagick();
    void wpgOfAPictureMatchesItsPixels_data();
    void wpgOfAPictureMatchesItsPixels();
    void wpgRefusesWhatVersionOneCannotHold_data();
    void wpgRefusesWhatVersionOneCannotHold();
    void brokenFilesFailCleanly_data();
    void brokenFilesFailCleanly();
    void failedSaveLeavesTheOldFileWhole();
    void saveIntoAMissingFolderFails();
    void picturesWorkFromSeveralThreads();
};

void tst_Picture::saveTypeTable()
{
    QCOMPARE(imaging::allSaveTypes().size(), 12);
    const QList<int> numbers{1, 2, 3, 4, 5, 6, 8, 10, 21, 22, 23, 24};
    for (int n : numbers)
        QVERIFY2(imaging::saveTypeFromNumber(n), qPrintable(QString::number(n)));
    for (int n : {0, 7, 9, 11, 20, 25, -1})
        QVERIFY(!imaging::saveTypeFromNumber(n));
    QCOMPARE(imaging::saveTypeExtension(SaveType::TIF), QStringLiteral("TIF"));
    QCOMPARE(imaging::saveTypeExtension(SaveType::JPG), QStringLiteral("JPG"));
}

// What each type keeps of a picture at each depth. Palette types keep 1, 4 and 8
// bits; JPEG and PPM hold colour (grey for a black-and-white picture), PGM grey,
// PBM black and white; the PCX writer has no 16-colour form, GIF and WPG no true
// colour.
void tst_Picture::everySaveTypeReadsBack_data()
{
    QTest::addColumn<SaveType>("type");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("expected");

    struct Row {
        SaveType type;
        int d1, d4, d8, d24;
    };
    const Row rows[] = {
        {SaveType::TGA, 1, 4, 8, 24}, {SaveType::PCX, 1, 8, 8, 24}, {SaveType::GIF, 1, 4, 8, 8},
        {SaveType::TIF, 1, 4, 8, 24}, {SaveType::BMP, 1, 4, 8, 24}, {SaveType::WPG, 1, 4, 8, 8},
        {SaveType::JPG, 8, 24, 24, 24}, {SaveType::PNG, 1, 4, 8, 24}, {SaveType::PPM, 8, 24, 24, 24},
        {SaveType::PGM, 8, 8, 8, 8},  {SaveType::PBM, 1, 1, 1, 1},   {SaveType::DCX, 1, 8, 8, 24},
    };
    for (const Row &r : rows) {
        const QString ext = imaging::saveTypeExtension(r.type);
        QTest::addRow("%s 1", qPrintable(ext)) << r.type << 1 << r.d1;
        QTest::addRow("%s 4", qPrintable(ext)) << r.type << 4 << r.d4;
        QTest::addRow("%s 8", qPrintable(ext)) << r.type << 8 << r.d8;
        QTest::addRow("%s 24", qPrintable(ext)) << r.type << 24 << r.d24;
    }
}

void tst_Picture::everySaveTypeReadsBack()
{
    QFETCH(SaveType, type);
    QFETCH(int, depth);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const Picture picture = testPictureAt(depth);
    QCOMPARE(picture.depth(), depth);
    const QString path = dir.filePath(QStringLiteral("picture.") + imaging::saveTypeExtension(type));
    const imaging::Result saved = picture.save(path, type);
    QVERIFY2(saved, qPrintable(saved.error));

    Picture back;
    const imaging::Result loaded = back.load(path);
    QVERIFY2(loaded, qPrintable(loaded.error));
    QCOMPARE(back.size(), QSize(101, 77));
    QCOMPARE(back.depth(), expected);
}

void tst_Picture::depthConversion_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("paletteSize");

    for (int from : {24, 8, 4, 1})
        for (int to : {1, 4, 8, 24})
            QTest::addRow("%d to %d", from, to) << from << to << (to == 24 ? 0 : 1 << to);
}

void tst_Picture::depthConversion()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, paletteSize);

    const Picture source = testPictureAt(from);
    const Picture converted = source.convertedToDepth(to);
    QCOMPARE(converted.depth(), to);
    QCOMPARE(converted.size(), source.size());
    QVERIFY(!converted.hasAlpha());
    QCOMPARE(converted.hasPalette(), paletteSize > 0);
    if (paletteSize > 0) {
        const QImage indexed = converted.toIndexedImage();
        QCOMPARE(indexed.colorCount(), paletteSize);
    }
    if (to == 1) {
        // Black and white, not two greys.
        const QImage shown = converted.toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(c == 0 || c == 0xFFFFFF, qPrintable(QString::number(c, 16)));
            }
    }
    // The source is not touched.
    QCOMPARE(source.depth(), from);
}

void tst_Picture::depthConversionLaysTransparencyOnWhite()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            image.setPixel(x, y, qRgba(255, 0, 0, 255));
    const Picture converted = Picture::fromImage(image).convertedToDepth(24);
    QVERIFY(!converted.hasAlpha());
    QCOMPARE(converted.depth(), 24);
    const QImage shown = converted.toImage();
    QCOMPARE(shown.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(15, 2), qRgb(255, 0, 0));
}

void tst_Picture::otherDepthsLeaveThePictureAlone()
{
    const Picture source = testPictureAt(8);
    for (int bits : {0, 2, 16, 32, -1}) {
        const Picture same = source.convertedToDepth(bits);
        QCOMPARE(same.depth(), 8);
        QCOMPARE(same.toImage(), source.toImage());
    }
    QVERIFY(Picture().convertedToDepth(8).isNull());
}

void tst_Picture::loadSizes_data()
{
    QTest::addColumn<SaveType>("type");
    QTest::addColumn<QSize>("full");
    QTest::addColumn<LoadSize>("loadSize");
    QTest::addColumn<QSize>("expected");

    // JPEG decodes at the reduced size itself; PNG is reduced after decoding.
    for (SaveType type : {SaveType::JPG, SaveType::PNG}) {
        const QString ext = imaging::saveTypeExtension(type);
        QTest::addRow("%s normal", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Normal << QSize(640, 480);
        QTest::addRow("%s quarter", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Quarter << QSize(320, 240);
        QTest::addRow("%s sixteenth", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Sixteenth << QSize(160, 120);
        QTest::addRow("%s sixty-fourth", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::SixtyFourth << QSize(80, 60);
        // Sides that do not divide round up.
        QTest::addRow("%s odd quarter", qPrintable(ext)) << type << QSize(101, 77) << LoadSize::Quarter << QSize(51, 39);
        QTest::addRow("%s odd sixty-fourth", qPrintable(ext)) << type << QSize(101, 77) << LoadSize::SixtyFourth << QSize(13, 10);
        QTest::addRow("%s thin sixty-fourth", qPrintable(ext)) << type << QSize(3, 200) << LoadSize::SixtyFourth << QSize(1, 25);
    }
}

void tst_Picture::loadSizes()
{
    QFETCH(SaveType, type);
    QFETCH(QSize, full);
    QFETCH(LoadSize, loadSize);
    QFETCH(QSize, expected);

    QCOMPARE(imaging::reducedSize(full, loadSize), expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.") + imaging::saveTypeExtension(type));
    QVERIFY(Picture::fromImage(testImage(full.width(), full.height())).save(path, type));
    Picture picture;
    const imaging::Result loaded = picture.load(path, loadSize);
    QVERIFY2(loaded, qPrintable(loaded.error));
    QCOMPARE(picture.size(), expected);
    QCOMPARE(picture.depth(), 24);
}

void tst_Picture::reducedLoadKeepsThePalette()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.gif"));
    const Picture source = Picture::fromImage(testImage(200, 100)).convertedToDepth(4);
    QVERIFY(source.save(path, SaveType::GIF));
    QList<QRgb> colours = source.toIndexedImage().colorTable();
    Picture picture;
    QVERIFY(picture.load(path, LoadSize::Sixteenth));
    QCOMPARE(picture.size(), QSize(50, 25));
    QCOMPARE(picture.depth(), 4);
    // Sampled, not blended: every pixel is one of the picture's own colours.
    const QImage shown = picture.toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY(colours.contains(shown.pixel(x, y)));
}

void tst_Picture::imageRoundTripKeepsAlpha_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("alpha");

    QImage translucent(30, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            translucent.setPixel(x, y, qRgba(x * 8, y * 12, 200, (x * 9 + y) % 256));
    QTest::newRow("varied alpha") << translucent << true;
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QTest::newRow("fully transparent") << clear << true;
    QTest::newRow("opaque") << testImage(30, 20) << false;
    QTest::newRow("premultiplied") << translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied) << true;
}

void tst_Picture::imageRoundTripKeepsAlpha()
{
    QFETCH(QImage, image);
    QFETCH(bool, alpha);

    const Picture picture = Picture::fromImage(image);
    QCOMPARE(picture.hasAlpha(), alpha);
    QCOMPARE(picture.depth(), alpha ? 32 : 24);
    const QImage back = picture.toImage();
    QCOMPARE(back.hasAlphaChannel(), alpha);
    const QImage expected = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Premultiplying loses precision in faint pixels; compare those that keep it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = back.pixel(x, y);
            QCOMPARE(qAlpha(got), qAlpha(want));
            if (qAlpha(want) == 255 || image.format() != QImage::Format_ARGB32_Premultiplied)
                QCOMPARE(got, want);
        }
}

void tst_Picture::alphaSurvivesTypesThatHoldIt_data()
{
    QTest::addColumn<SaveType>("type");
    for (SaveType type : imaging::allSaveTypes())
        if (imaging::saveTypeKeepsAlpha(type))
            QTest::newRow(qPrintable(imaging::saveTypeExtension(type))) << type;
}

void tst_Picture::alphaSurvivesTypesThatHoldIt()
{
    QFETCH(SaveType, type);
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.") + imaging::saveTypeExtension(type));
    QVERIFY(Picture::fromImage(image).save(path, type));
    Picture back;
    QVERIFY(back.load(path));
    QVERIFY(back.hasAlpha());
    const QImage shown = back.toImage();
    QCOMPARE(qAlpha(shown.pixel(2, 2)), 0);
    QCOMPARE(shown.pixel(12, 2), qRgba(0, 0, 255, 255));
}

void tst_Picture::typesWithoutAlphaGetWhite()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QTemporaryDir dir;
    for (SaveType type : {SaveType::JPG, SaveType::PCX, SaveType::PPM, SaveType::WPG}) {
        const QString path = dir.filePath(QStringLiteral("w.") + imaging::saveTypeExtension(type));
        QVERIFY(Picture::fromImage(image).save(path, type));
        Picture back;
        QVERIFY(back.load(path));
        const QRgb c = back.toImage().pixel(4, 4);
        QVERIFY2(qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250, qPrintable(imaging::saveTypeExtension(type)));
    }
}

// Indexed images written straight by the writer, read by GraphicsMagick and compared
// pixel by pixel: rows that end inside a byte, runs longer than a code holds, literal
// stretches, and record lengths in each of the three length forms.
void tst_Picture::wpgReadsBackThroughGraphicsMagick_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRgb>>("table");

    const auto spread = [](int colours) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table << qRgb((i * 37) % 256, (i * 91) % 256, 255 - i % 256);
        return table;
    };
    QTest::newRow("1 bit, ragged rows") << 1 << QSize(203, 31) << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QTest::newRow("1 bit, white first") << 1 << QSize(13, 5) << QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    QTest::newRow("1 bit, two colours") << 1 << QSize(21, 9) << spread(2);
    QTest::newRow("4 bits, odd width") << 4 << QSize(77, 40) << spread(16);
    QTest::newRow("4 bits, few colours") << 4 << QSize(64, 10) << spread(3);
    QTest::newRow("8 bits, short record") << 8 << QSize(12, 10) << spread(256);
    QTest::newRow("8 bits, word length") << 8 << QSize(150, 100) << spread(256);
    QTest::newRow("8 bits, long length") << 8 << QSize(400, 300) << spread(256);
    QTest::newRow("1 by 1") << 8 << QSize(1, 1) << spread(1);
}

void tst_Picture::wpgReadsBackThroughGraphicsMagick()
{
    QFETCH(int, bits);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, table);

    const int colours = int(table.size());
    QImage indexed(size, QImage::Format_Indexed8);
    indexed.setColorTable(table);
    QRandomGenerator random(42);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            // Long runs in the top half, noise below.
            line[x] = uchar(y < size.height() / 2 ? (x / 150 + y) % colours : random.bounded(colours));
        }
    }
    const QByteArray wpg = imaging::encodeWpg(indexed, bits);
    QVERIFY(!wpg.isEmpty());
    QVERIFY(wpg.startsWith("\xFFWPC"));
    const QImage back = readWithGraphicsMagick(wpg);
    QCOMPARE(back.size(), size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(back.pixel(x, y), table.at(indexed.pixelIndex(x, y)) | 0xFF000000);
}

void tst_Picture::wpgOfAPictureMatchesItsPixels_data()
{
    QTest::addColumn<int>("depth");
    for (int depth : {1, 4, 8, 24})
        QTest::addRow("%d bits", depth) << depth;
}

void tst_Picture::wpgOfAPictureMatchesItsPixels()
{
    QFETCH(int, depth);
    const Picture picture = testPictureAt(depth);
    QTemporaryDir dir;
    QVERIFY(picture.save(dir.filePath(QStringLiteral("p.wpg")), SaveType::WPG));
    const QImage back = readWithGraphicsMagick(readAll(dir.filePath(QStringLiteral("p.wpg"))));
    // A true-colour picture goes to 256 colours first, so only palettes match exactly.
    if (depth < 24)
        QCOMPARE(back, picture.toImage());
    else
        QCOMPARE(back.size(), picture.size());
}

void tst_Picture::wpgRefusesWhatVersionOneCannotHold_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("bits");

    QImage small(4, 4, QImage::Format_Indexed8);
    small.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0)});
    small.fill(0);
    QTest::newRow("too many colours for 1 bit") << small << 1;
    QTest::newRow("2 bits not offered") << small << 2;
    QTest::newRow("24 bits") << small << 24;
    QTest::newRow("not indexed") << testImage(4, 4) << 8;
    QImage wide(70000, 1, QImage::Format_Indexed8);
    wide.setColorTable({qRgb(0, 0, 0)});
    wide.fill(0);
    QTest::newRow("wider than 65535") << wide << 8;
}

void tst_Picture::wpgRefusesWhatVersionOneCannotHold()
{
    QFETCH(QImage, image);
    QFETCH(int, bits);
    QVERIFY(imaging::encodeWpg(image, bits).isEmpty());
}

void tst_Picture::brokenFilesFailCleanly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // "missing" for no file, "folder" for a folder

    QRandomGenerator random(7);
    QByteArray garbage(4096, '\0');
    for (char &c : garbage)
        c = char(random.bounded(256));
    QTest::newRow("truncated jpeg") << "cut.jpg" << QByteArray("truncated");
    QTest::newRow("garbage jpg") << "garbage.jpg" << garbage;
    QTest::newRow("garbage png") << "garbage.png" << garbage;
    QTest::newRow("garbage, no extension") << "garbage" << garbage;
    QTest::newRow("empty") << "empty.jpg" << QByteArray();
    QTest::newRow("jpeg header only") << "head.jpg" << QByteArray("\xFF\xD8\xFF\xE0", 4);
    QTest::newRow("png signature only") << "sig.png" << QByteArray("\x89PNG\r\n\x1A\n", 8);
    QTest::newRow("wpg header only") << "head.wpg" << QByteArray("\xFFWPC\x10\0\0\0\x01\x16\x01\0\0\0\0\0", 16);
    // A bitmap header that claims 100,000 x 100,000 pixels over a few bytes of data.
    QByteArray huge("BM", 2);
    const auto le32 = [&huge](quint32 v) {
        for (int i = 0; i < 4; ++i)
            huge.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [&huge](quint16 v) {
        huge.append(char(v & 0xFF));
        huge.append(char(v >> 8));
    };
    for (quint32 v : {70u, 0u, 54u, 40u, 100000u, 100000u})  // file head, then the info head's size and sides
        le32(v);
    le16(1);   // planes
    le16(24);  // bits per pixel
    for (quint32 v : {0u, 0u, 2835u, 2835u, 0u, 0u})
        le32(v);
    huge.append(16, '\x7F');
    QTest::newRow("huge claimed size") << "huge.bmp" << huge;
    QTest::newRow("missing") << "missing.jpg" << QByteArray("missing");
    QTest::newRow("folder") << "folder.jpg" << QByteArray("folder");
}

void tst_Picture::brokenFilesFailCleanly()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (content == "truncated") {
        const QString whole = dir.filePath(QStringLiteral("whole.jpg"));
        QVERIFY(Picture::fromImage(testImage(400, 300)).save(whole, SaveType::JPG));
        const QByteArray jpeg = readAll(whole);
        QVERIFY(writeAll(path, jpeg.left(jpeg.size() / 2)));
    } else if (content == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (content != "missing") {
        QVERIFY(writeAll(path, content));
    }

    // A picture already held stays as it was.
    Picture picture = Picture::fromImage(testImage(10, 10));
    for (LoadSize size : {LoadSize::Normal, LoadSize::Quarter}) {
        const imaging::Result result = picture.load(path, size);
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(picture.size(), QSize(10, 10));
    }
}

void tst_Picture::failedSaveLeavesTheOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.wpg"));
    QVERIFY(writeAll(path, "the old file"));
    // Too wide for WPG: the writer refuses before the file is touched.
    const imaging::Result wide = Picture::fromImage(testImage(70000, 1)).save(path, SaveType::WPG);
    QVERIFY(!wide);
    QVERIFY(!wide.error.isEmpty());
    const imaging::Result none = Picture().save(path, SaveType::BMP);
    QVERIFY(!none);
    QCOMPARE(readAll(path), QByteArray("the old file"));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.wpg")});
}

void tst_Picture::saveIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), "x"));
    const Picture picture = Picture::fromImage(testImage(10, 10));
    for (const QString &path : {dir.filePath(QStringLiteral("no/such/folder/p.bmp")),
                                dir.filePath(QStringLiteral("plain/p.bmp"))}) {
        const imaging::Result result = picture.save(path, SaveType::BMP);
        QVERIFY(!result);
        QVERIFY(result.error.contains(path));
    }
}

void tst_Picture::picturesWorkFromSeveralThreads()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.png"));
    QVERIFY(Picture::fromImage(testImage(120, 80)).save(source, SaveType::PNG));
    Picture shared;
    QVERIFY(shared.load(source));
    QList<bool> ok(6, false);
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&, i] {
            imaging::initialize();
            Picture own;
            const bool loaded = bool(own.load(source, LoadSize::Quarter));
            // Copies of one picture read at once.
            const QImage shown = shared.toImage();
            const QImage indexed = shared.convertedToDepth(8).toIndexedImage();
            const bool saved = bool(own.convertedToDepth(4).save(dir.filePath(QStringLiteral("t%1.bmp").arg(i)),
                                                                 SaveType::BMP));
            ok[i] = loaded && saved && shown.size() == QSize(120, 80) && indexed.colorCount() == 256;
        });
    }
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(ok, QList<bool>(6, true));
}

QTEST_MAIN(tst_Picture)
#include "tst_picture.moc"
