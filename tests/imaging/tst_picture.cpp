/*
 * Runs imaging::Picture, the save type table and the WPG encoder through Qt Test, mostly by a
 * round trip: a helper draws a picture or builds file bytes by hand, the code under test saves or
 * loads it, and size, depth, palette, pixels or metadata are compared. GraphicsMagick often does
 * the second reading or the writing, so that a mistake shared by load and save still shows. Cases
 * come from the table functions, and files live in a folder made for the test. The state shared
 * between tests is the cache of reduced pictures, GraphicsMagick itself and, while a FakePrograms
 * object lives, the PATH variable.
 */
#include "common/imaging/Picture.h"
#include "common/imaging/WpgWriter.h"
#include "HugePictures.h"
#include "PictureChecks.h"
#include "testutils.h"
#include "photoWithMetadata.h"
#include "turnedJpeg.h"

#include <Magick++.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <malloc.h>
#include <thread>

using imaging::LoadSize;
using imaging::Picture;
using imaging::SaveType;
using testing::colourName;
using testing::corners;

// QFETCH and addColumn pass values through QVariant, so both enums need a metatype. The macros
// must stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(imaging::SaveType)
Q_DECLARE_METATYPE(imaging::LoadSize)

namespace {

// A colourful test picture with odd sides, so that rows never fill whole bytes.
QImage testImage(int width = 101, int height = 77)
{
    // The default width of 101 is 12 * 8 + 5, so a row at 1 bit per pixel ends five bits into its
    // thirteenth byte, and at 4 bits it ends in half a byte. Tests that compare with QSize(101,
    // 77) rely on these defaults.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    // The flat yellow block and black outline add long runs and hard edges to the gradient, so
    // both kinds of content pass through the encoders.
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
    // Callers get a Picture by value; a test that converts or saves it must leave the kept one as
    // it was, since later rows use it again.
    return made.value(depth);
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file.
    // FakePrograms::ran() builds on this: no note file means no program ran.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    // True only if the file opened and took all the bytes, so a test stops at its setup instead of
    // blaming the loader for a short file.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A picture file read by GraphicsMagick itself, as RGB pixels; a Targa file needs its
// format named.
QImage readWithGraphicsMagick(const QByteArray &data, const char *magick = nullptr)
{
    imaging::initialize();
    Magick::Image image;
    // The part before the colon picks the decoder. No file called "picture" is opened, because the
    // data comes from the blob.
    if (magick)
        image.fileName(std::string(magick) + ":picture");
    image.read(Magick::Blob(data.constData(), size_t(data.size())));
    QImage out(int(image.columns()), int(image.rows()), QImage::Format_RGB32);
    // Three bytes a pixel with no padding between rows: 101 x 77 needs 23331 bytes. That is why
    // the pointer below can run straight on from one row to the next.
    QByteArray rgb(out.width() * out.height() * 3, '\0');
    // Asking for "RGB" expands a palette to colours and drops transparency, so callers see the
    // colour stored under a transparent pixel and not a blend.
    image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, rgb.data());
    const uchar *p = reinterpret_cast<const uchar *>(rgb.constData());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x, p += 3)
            out.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return out;
}

// Red top left, green top right, blue bottom left, yellow bottom right: every turn
// and mirror of it shows.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    // Halves round down, and the right and bottom blocks take width - w and height - h, so odd
    // sides leave no unpainted strip.
    const int w = width / 2;
    const int h = height / 2;
    p.fillRect(0, 0, w, h, QColor(255, 0, 0));
    p.fillRect(w, 0, width - w, h, QColor(0, 255, 0));
    p.fillRect(0, h, w, height - h, QColor(0, 0, 255));
    p.fillRect(w, h, width - w, height - h, QColor(255, 255, 0));
    return image;
}

// The orientation a picture file records, as GraphicsMagick reads it.
Magick::OrientationType recordedOrientation(const QByteArray &data)
{
    imaging::initialize();
    Magick::Image image;
    // ping() reads the attributes without decoding the pixels, which is enough for the
    // orientation.
    image.ping(Magick::Blob(data.constData(), size_t(data.size())));
    return image.orientation();
}

// An icon or cursor file (type 1 or 2) of the given entries, each a DIB (32 bits
// with an AND mask) or, for an entry given as PNG, the PNG file itself.
QByteArray iconFile(quint16 type, const QList<QPair<QSize, bool>> &entries)
{
    // Appends the low byte first: 40 becomes 28 00 in hex. The 32-bit helper does the same with
    // the low half first.
    const auto le16 = [](QByteArray &out, quint16 v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    const auto le32 = [&le16](QByteArray &out, quint32 v) {
        le16(out, quint16(v & 0xFFFF));
        le16(out, quint16(v >> 16));
    };
    QList<QByteArray> images;
    for (const auto &[size, png] : entries) {
        // Left half red, right half blue.
        QImage halves(size, QImage::Format_ARGB32);
        halves.fill(qRgb(0, 0, 255));
        // The unnamed painter is destroyed at the end of the statement, so painting has ended
        // before the pixels are read or saved below.
        QPainter(&halves).fillRect(0, 0, size.width() / 2, size.height(), QColor(255, 0, 0));
        QByteArray data;
        if (png) {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            halves.save(&buffer, "PNG");
        } else {
            // The first 12 of the header's 40 bytes: its own size, the width, and twice the
            // height, because the colour rows and the mask rows are counted together. A 32 x 32
            // entry records a height of 64.
            for (quint32 v : {40u, quint32(size.width()), quint32(size.height() * 2)})
                le32(data, v);
            le16(data, 1);
            le16(data, 32);
            // Two 16-bit values and six zero fields complete the header: 12 + 4 + 24 = 40 bytes,
            // the size given in its first field.
            for (int i = 0; i < 6; ++i)
                le32(data, 0);
            // A DIB stores its bottom row first and each pixel as blue, green, red, alpha. Another
            // order would turn the picture over or swap the red and blue halves that the icon test
            // looks for.
            for (int y = size.height() - 1; y >= 0; --y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb c = halves.pixel(x, y);
                    data.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(255));
                }
            // The AND mask has one bit a pixel, with rows padded to 32 bits: 48 pixels take (48 +
            // 31) / 32 = 2 words, so 8 bytes a row and 384 for 48 rows. All zero bits mask nothing
            // out.
            data.append(QByteArray(((size.width() + 31) / 32) * 4 * size.height(), '\0'));
        }
        images << data;
    }
    QByteArray out;
    le16(out, 0);
    le16(out, type);
    le16(out, quint16(entries.size()));
    // Image data starts after the 6-byte header and one 16-byte directory entry per image, so with
    // two entries the first image begins at 38.
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QSize size = entries.at(i).first;
        // Each side has a single byte in the directory. The mask turns 256 into 0, which is how
        // the icon format writes 256.
        out.append(char(size.width() & 0xFF)).append(char(size.height() & 0xFF)).append('\0').append('\0');
        le16(out, type == 1 ? 1 : 3);   // planes, or the hot spot's x
        le16(out, type == 1 ? 32 : 4);  // bits per pixel, or the hot spot's y
        le32(out, quint32(images.at(i).size()));
        le32(out, offset);
        // The offsets add up the sizes in list order, so the images must be appended below in that
        // same order.
        offset += quint32(images.at(i).size());
    }
    for (const QByteArray &image : images)
        out += image;
    return out;
}

// A WPG file holding nothing but a PostScript record.
QByteArray wpgWithPostScript()
{
    // The length is passed because the header holds zero bytes, at which a plain string conversion
    // would stop. The same goes for the pieces below.
    QByteArray wpg("\xFFWPC\x10\0\0\0\x01\x16\x01\0\0\0\0\0", 16);
    // A record is a type byte, a length and that many bytes: here type 0F, length 6, then six
    // bytes of content.
    wpg += QByteArray("\x0F\x06\x01\0\x64\0\x64\0", 8);
    const QByteArray body = QByteArray(0x3C, '\0') + "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n";
    wpg += char(0x1B);
    // The body is 60 zero bytes and 58 of text, 118 in all, so the one-byte length form is enough.
    // A body of 255 bytes or more would need a longer form, as FF in this place announces one.
    wpg += char(body.size());
    wpg += body;
    wpg += QByteArray("\x10\0", 2);
    return wpg;
}

// Programs of the given names, first on the search path while it lives, that leave a
// note in the folder when they run.
class FakePrograms {
public:
    // The members are set up before the body runs, so the old search path is already kept and the
    // folder exists when the scripts are written.
    explicit FakePrograms(const QStringList &names)
        : m_oldPath(qgetenv("PATH"))
    {
        for (const QString &name : names) {
            QFile program(m_dir.filePath(name));
            // Each script appends its own path to the file "ran" beside it, so a failing check
            // shows which program was started.
            if (program.open(QIODevice::WriteOnly))
                program.write("#!/bin/sh\necho \"$0\" >> \"$(dirname \"$0\")/ran\"\n");
            // Closing writes the script out before it becomes executable; a program file still
            // open for writing cannot be run on Linux.
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The folder goes in front, so these programs are found before installed ones of the same
        // name. The environment belongs to the whole process, and child processes inherit it.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }
    // The old path is put back before the members go, so PATH stops naming the folder before the
    // folder is deleted.
    ~FakePrograms() { qputenv("PATH", m_oldPath); }
    // A copy would put the old path back when it died, while the first object still needed its
    // own.
    FakePrograms(const FakePrograms &) = delete;
    FakePrograms &operator=(const FakePrograms &) = delete;

    QByteArray ran() const { return readAll(m_dir.filePath(QStringLiteral("ran"))); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// A picture file of the given format written by GraphicsMagick.
QByteArray writtenByGraphicsMagick(const QImage &image, const char *magick)
{
    imaging::initialize();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    // Rows of a QImage are padded to four bytes: at 101 pixels a row has 303 bytes of colour in
    // 304. Only width * 3 bytes are taken, because GraphicsMagick expects the pixels with no gaps.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    Magick::Image picture(unsigned(rgb.width()), unsigned(rgb.height()), "RGB", Magick::CharPixel, pixels.constData());
    // This name chooses the encoder for write() below, since a blob has no file extension to
    // choose by.
    picture.magick(magick);
    Magick::Blob blob;
    picture.write(&blob);
    // The bytes are copied out, because the blob's own memory goes when the function returns.
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

}  // namespace

// Qt Test runs the private slots in order. For a slot x with a partner x_data, the partner first
// fills a table and x then runs once per row; the partner's name must match exactly, or x finds no
// data to fetch.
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
    void wpgColoursOfAPicture_data();
    void wpgColoursOfAPicture();
    void wpgRefusesWhatVersionOneCannotHold_data();
    void wpgRefusesWhatVersionOneCannotHold();
    void brokenFilesFailCleanly_data();
    void brokenFilesFailCleanly();
    void damagedHeadersTakeLittleMemory_data();
    void damagedHeadersTakeLittleMemory();
    void failedSaveLeavesTheOldFileWhole();
    void saveIntoAMissingFolderFails();
    void picturesWorkFromSeveralThreads();
    void rotationTagsAreApplied_data();
    void rotationTagsAreApplied();
    void cmykJpegsShowTheirColours_data();
    void cmykJpegsShowTheirColours();
    void iconsAndCursorsOpen_data();
    void iconsAndCursorsOpen();
    void formatsAreTakenFromTheContent_data();
    void formatsAreTakenFromTheContent();
    void onlyThePictureFormatsAreDecoded_data();
    void onlyThePictureFormatsAreDecoded();
    void unusedPaletteEntriesAreBlack_data();
    void unusedPaletteEntriesAreBlack();
    void transparentPixelsSaveOverWhite_data();
    void transparentPixelsSaveOverWhite();
    void metadataSurvivesASave_data();
    void metadataSurvivesASave();
    void jpegQualityIsTheFilesOwn();
};

void tst_Picture::saveTypeTable()
{
    QCOMPARE(imaging::allSaveTypes().size(), 12);
    // Twelve numbers for twelve types: a new save type must change both this list and the count
    // above.
    const QList<int> numbers{1, 2, 3, 4, 5, 6, 8, 10, 21, 22, 23, 24};
    for (int n : numbers)
        QVERIFY2(imaging::saveTypeFromNumber(n), qPrintable(QString::number(n)));
    // The gaps in the numbering (7, 9, 11, 20), both ends (0, 25) and a negative number must give
    // no type.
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

    // The columns d1 to d24 hold the depth expected on reading back a picture saved at 1, 4, 8 or
    // 24 bits. For PCX, d4 is 8: a 16-colour picture comes back with 256 colours.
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
    // Twelve types at four depths make 48 rows, each named after the type's extension and the
    // depth saved.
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

    // The folder is removed when this object goes, also when a failed check returns from the
    // function early.
    QTemporaryDir dir;
    const Picture picture = testPictureAt(depth);
    // Checks the input first; with a picture of the wrong depth the expected values would mean
    // nothing.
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

    // Sixteen rows, among them conversions to the same depth and upwards. The palette size is 1 <<
    // to, so 2, 16 or 256, and 0 stands for no palette at 24 bits.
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
        // The palette has its full length even when the picture uses less of it: going from 1 bit
        // to 8 must still give 256 entries.
        QCOMPARE(indexed.colorCount(), paletteSize);
    }
    if (to == 1) {
        // Black and white, not two greys.
        const QImage shown = converted.toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Masking off the alpha byte leaves 0 for black and FFFFFF for white, whatever
                // alpha the image reports.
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
    // Qt::transparent is black with zero alpha, so a conversion that only dropped the alpha would
    // show black at (2, 2) instead of white.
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
    // None of these is 1, 4, 8 or 24. The source has 8 bits, so a wrong conversion up or down
    // would change the depth or the pixels.
    for (int bits : {0, 2, 16, 32, -1}) {
        const Picture same = source.convertedToDepth(bits);
        QCOMPARE(same.depth(), 8);
        QCOMPARE(same.toImage(), source.toImage());
    }
    // A valid depth does not make a picture out of an empty one: the result is null too.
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
        // The load size names count area, not sides: a quarter halves each side, a sixteenth
        // divides it by 4 and a sixty-fourth by 8, so 640 x 480 becomes 320 x 240, 160 x 120 or 80
        // x 60.
        QTest::addRow("%s normal", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Normal << QSize(640, 480);
        QTest::addRow("%s quarter", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Quarter << QSize(320, 240);
        QTest::addRow("%s sixteenth", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::Sixteenth << QSize(160, 120);
        QTest::addRow("%s sixty-fourth", qPrintable(ext)) << type << QSize(640, 480) << LoadSize::SixtyFourth << QSize(80, 60);
        // Sides that do not divide round up.
        QTest::addRow("%s odd quarter", qPrintable(ext)) << type << QSize(101, 77) << LoadSize::Quarter << QSize(51, 39);
        // 101 / 8 is 12.6 and 77 / 8 is 9.6, giving 13 x 10. In the next row 3 / 8 rounds up to 1,
        // so a thin picture keeps at least one column.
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

    // The size is checked as plain arithmetic first, then against the loaded picture, so a failure
    // tells whether the formula or the loader is wrong.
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
    // 200 x 100 at a sixteenth is 50 x 25, and GIF keeps the 4-bit palette exactly, so the
    // source's colours can be compared with the loaded ones.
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
    // Alpha runs from 0 at the top left through 255, reached for example at x = 28, y = 3 (28 * 9
    // + 3), so clear, faint and solid pixels are all in one picture.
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
    // Alpha decides the depth: a picture with it counts 32 bits, one without it 24.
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
            // Alpha must match in all pixels. Colour can be lost in premultiplied ones: at alpha 1
            // a blue of 200 is stored as 1 at most, and 200 cannot be worked out from that.
            QCOMPARE(qAlpha(got), qAlpha(want));
            if (qAlpha(want) == 255 || image.format() != QImage::Format_ARGB32_Premultiplied)
                QCOMPARE(got, want);
        }
}

void tst_Picture::alphaSurvivesTypesThatHoldIt_data()
{
    QTest::addColumn<SaveType>("type");
    // The rows come from saveTypeKeepsAlpha(), so a type that is newly said to keep alpha is
    // tested without a change here.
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
    // Only the alpha of a clear pixel is compared, since a writer may change the colour beneath
    // it; the solid blue half must come back exactly.
    QCOMPARE(qAlpha(shown.pixel(2, 2)), 0);
    QCOMPARE(shown.pixel(12, 2), qRgba(0, 0, 255, 255));
}

void tst_Picture::typesWithoutAlphaGetWhite()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QTemporaryDir dir;
    // The clear pixels are black underneath, so a writer that ignored alpha would save black. The
    // limit is 250 and not 255 because JPEG is lossy.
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

    // Makes a table of distinct colours: blue alone differs for each i up to 255. Entry 7 is red 3
    // (259 % 256), green 125 (637 % 256) and blue 248.
    const auto spread = [](int colours) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table << qRgb((i * 37) % 256, (i * 91) % 256, 255 - i % 256);
        return table;
    };
    // 203 is 25 * 8 + 3, so each row ends three bits into its last byte. The next row puts white
    // at index 0, which catches a writer or reader that takes black to come first.
    QTest::newRow("1 bit, ragged rows") << 1 << QSize(203, 31) << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QTest::newRow("1 bit, white first") << 1 << QSize(13, 5) << QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    QTest::newRow("1 bit, two colours") << 1 << QSize(21, 9) << spread(2);
    QTest::newRow("4 bits, odd width") << 4 << QSize(77, 40) << spread(16);
    QTest::newRow("4 bits, few colours") << 4 << QSize(64, 10) << spread(3);
    // The lower half is noise, which hardly compresses, so the sizes set the record's length form:
    // about 60 bytes of noise fit a one-byte length, 7500 need a 16-bit one, and 60000 exceed the
    // 32767 that form can hold.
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
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        // At 400 pixels wide the top row holds index 0 up to x = 149, 1 up to x = 299, then 2. At
        // 8 bits a run of 150 is more than a seven-bit count holds, so the writer must split it.
        // Adding y makes neighbouring rows differ.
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
    // The expected colour is looked up through the index and the table given to the writer, so
    // wrong bit packing and a wrong palette both show.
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
    // GraphicsMagick reads this back, not Picture. QImage's == also needs equal formats, so
    // toImage() has to give Format_RGB32 here, the format the helper returns.
    const QImage back = readWithGraphicsMagick(readAll(dir.filePath(QStringLiteral("p.wpg"))));
    // A true-colour picture goes to 256 colours first, so only palettes match exactly.
    if (depth < 24)
        QCOMPARE(back, picture.toImage());
    else
        QCOMPARE(back.size(), picture.size());
}

void tst_Picture::wpgColoursOfAPicture_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("exact");
    QImage few(60, 40, QImage::Format_RGB32);
    // Ten steps across (x / 6) and ten down (y / 4) give the 100 colours, well below 256.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            few.setPixel(x, y, qRgb((x / 6) * 25, (y / 4) * 25, 200));  // 100 colours
    QTest::newRow("no more colours than a palette holds") << few << true;
    QTest::newRow("a photograph's many colours") << testImage(400, 300) << false;
    QImage clear(20, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // One red pixel on a clear ground: laid on white the picture has two colours, and both must be
    // exact.
    clear.setPixel(3, 3, qRgba(255, 0, 0, 255));
    QTest::newRow("transparency") << clear << true;
}

// A picture of few colours keeps them all; one of many gets a palette of 256 that
// keeps its look; transparency becomes white. Each reads back through GraphicsMagick
// as the writer meant it.
void tst_Picture::wpgColoursOfAPicture()
{
    QFETCH(QImage, image);
    QFETCH(bool, exact);
    // Palette choice and encoding are called apart, so that each can be checked by itself below.
    const QImage indexed = imaging::indexedForWpg(image);
    QCOMPARE(indexed.format(), QImage::Format_Indexed8);
    QCOMPARE(indexed.size(), image.size());
    QVERIFY(indexed.colorCount() <= 256);
    // The reference is the image painted on white. A correct palette image is measured against
    // this, and not against the source with its alpha.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    const QImage back = readWithGraphicsMagick(imaging::encodeWpg(indexed, 8));
    QCOMPARE(back.size(), image.size());
    // Adds up the differences of red, green and blue over the picture; a pixel of (10, 20, 30)
    // against (12, 20, 25) adds 7. Zero means equal colours throughout.
    const auto differenceFrom = [&flat](const QImage &other) {
        qint64 sum = 0;
        for (int y = 0; y < flat.height(); ++y)
            for (int x = 0; x < flat.width(); ++x) {
                const QRgb a = flat.pixel(x, y);
                const QRgb b = other.pixel(x, y);
                sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        return sum;
    };
    // The file must give back exactly the palette image, whatever the palette is worth. What
    // differs after this comes from the choice of colours alone.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(back.pixel(x, y), indexed.color(indexed.pixelIndex(x, y)) | 0xFF000000);
    if (exact) {
        QCOMPARE(differenceFrom(back), 0);
    } else {
        // A picture with more colours than fit must use the whole palette; leaving entries unused
        // would cost likeness.
        QCOMPARE(indexed.colorCount(), 256);
        // As close to the picture as GraphicsMagick's own reduction to 256 colours.
        const qint64 theirs = differenceFrom(Picture::fromImage(image).convertedToDepth(8).toImage());
        const qint64 ours = differenceFrom(back);
        // Whole-number arithmetic for a margin of ten percent: if their difference is 1000, ours
        // may be 1100.
        QVERIFY2(ours <= theirs * 11 / 10, qPrintable(QStringLiteral("%1 against %2").arg(ours).arg(theirs)));
    }
}

void tst_Picture::wpgRefusesWhatVersionOneCannotHold_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("bits");

    QImage small(4, 4, QImage::Format_Indexed8);
    // Three colours are one too many for 1 bit. They would fit in 2 bits, so the second row is
    // refused for its depth and not for its colours.
    small.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0)});
    small.fill(0);
    QTest::newRow("too many colours for 1 bit") << small << 1;
    QTest::newRow("2 bits not offered") << small << 2;
    QTest::newRow("24 bits") << small << 24;
    QTest::newRow("not indexed") << testImage(4, 4) << 8;
    // The sides are 16-bit numbers in the file, at most 65535. A height of 1 keeps the image small
    // while its width goes past that.
    QImage wide(70000, 1, QImage::Format_Indexed8);
    wide.setColorTable({qRgb(0, 0, 0)});
    wide.fill(0);
    QTest::newRow("wider than 65535") << wide << 8;
}

void tst_Picture::wpgRefusesWhatVersionOneCannotHold()
{
    QFETCH(QImage, image);
    QFETCH(int, bits);
    // An empty array is how encodeWpg() refuses; no partial file comes out.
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
    // These rows end right after a correct signature or header, so the loader recognises the
    // format and then finds no picture data.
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
    // Three words in the content column stand for a setup instead of file bytes: "truncated" keeps
    // the first half of a real JPEG, "folder" makes a folder under the name, and "missing" creates
    // nothing.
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
    // Both sizes load into the same picture, so a failed load that cleared or replaced it would
    // show at once in the size check.
    for (LoadSize size : {LoadSize::Normal, LoadSize::Quarter}) {
        const imaging::Result result = picture.load(path, size);
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(picture.size(), QSize(10, 10));
    }
}

namespace {

// Low byte first: 16000 is 3E80 in hex and gives 80 3E. Returns the bytes, so headers can be put
// together with +.
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}

// The low half goes first: 256000000 is 0F424000 in hex and gives 00 40 42 0F.
QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
}

}  // namespace

// Files of a few bytes whose headers claim 16000 by 16000 pixels (256 million, which
// the library would hold in 2 GB): each is refused as damaged, and the program holds
// little more than before while it finds out.
void tst_Picture::damagedHeadersTakeLittleMemory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    const quint16 side = 16000;
    // Both the screen and the image in it claim the full side, with two bytes of compressed data
    // behind them.
    QByteArray gif = "GIF89a" + le16(side) + le16(side) + QByteArray("\0\0\0,", 4) + le16(0) + le16(0) + le16(side)
                     + le16(side) + QByteArray("\0\x08\x02\x44\x01\0;", 7);
    QTest::newRow("GIF, 29 bytes") << "claim.gif" << gif;
    // The header is 18 bytes and asks for 24 bits a pixel, 768 million bytes in all; the 20 bytes
    // that follow do not even make seven pixels.
    QByteArray tga = QByteArray("\0\0\x02", 3) + QByteArray(9, '\0') + le16(side) + le16(side) + QByteArray("\x18\0", 2)
                     + QByteArray(20, '\x10');
    QTest::newRow("TGA, 38 bytes") << "claim.tga" << tga;
    QByteArray tiff = QByteArray("II*\0", 4) + le32(8) + le16(9);
    // Each entry is tag, type and value, sorted by tag as TIFF demands. Type 3 is a 16-bit and 4 a
    // 32-bit number. Tag 273 puts the pixels at 200, and tag 279 claims 256000000 bytes of them.
    const quint32 entries[][3] = {{256, 4, side}, {257, 4, side}, {258, 3, 8},   {259, 3, 1},         {262, 3, 1},
                                  {273, 4, 200},  {277, 3, 1},    {278, 4, side}, {279, 4, 256000000}};
    // Writing a 16-bit value as 32 bits works because the file is little endian: the value fills
    // the first two bytes of the field and zeros the rest.
    for (const auto &e : entries)
        tiff += le16(quint16(e[0])) + le16(quint16(e[1])) + le32(1) + le32(e[2]);
    tiff += le32(0);
    // The directory ends at 122 (8 + 2 + 9 * 12 + 4), so zeros fill up to 200, where the pixel
    // offset points, and 20 bytes follow.
    tiff += QByteArray(200 - tiff.size(), '\0') + QByteArray(20, '\x10');
    QTest::newRow("TIFF, 220 bytes") << "claim.tif" << tiff;
    QTest::newRow("PNM, 39 bytes") << "claim.ppm" << QByteArray("P6\n16000 16000\n255\n") + QByteArray(20, '\x10');
    // A JPEG cut after its headers.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(16, 16, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    // In the frame header the marker and length take two bytes each and the precision one, so
    // height and width start at 5. JPEG stores the high byte first, hence 3E 80 for both.
    jpeg.replace(sof + 5, 4, QByteArray(1, char(side >> 8)) + char(side & 0xFF) + char(side >> 8) + char(side & 0xFF));
    // The scan header is 14 bytes with its marker for three colour components, so the cut falls
    // just before the first compressed byte.
    QTest::newRow("JPEG cut after its headers") << "claim.jpg" << jpeg.left(jpeg.indexOf("\xFF\xDA") + 14);
}

void tst_Picture::damagedHeadersTakeLittleMemory()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeAll(path, content));
    // Starting the library first keeps its own setup out of the measured memory.
    QVERIFY(imaging::initialize());
    for (LoadSize size : {LoadSize::Normal, LoadSize::Quarter}) {
        // Hands freed memory back to the system; otherwise the load could reuse what earlier tests
        // left and its growth would not show.
        malloc_trim(0);
        QVERIFY(testing::hugepictures::resetPeak());
        const qint64 before = testing::hugepictures::peakResident();
        Picture picture;
        const imaging::Result result = picture.load(path, size);
        QVERIFY(!result);
        // Compares the highest use during the load, not the use afterwards, so memory taken and
        // released again counts too. The limit is 64 MB, far below the 2 GB that the claimed size
        // would take.
        QVERIFY2(testing::hugepictures::peakResident() - before < 64LL << 20,
                 qPrintable(QStringLiteral("%1 MB more").arg((testing::hugepictures::peakResident() - before) >> 20)));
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
    // An empty picture has nothing to save; that failure too must leave the old file alone.
    const imaging::Result none = Picture().save(path, SaveType::BMP);
    QVERIFY(!none);
    QCOMPARE(readAll(path), QByteArray("the old file"));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.wpg")});
}

void tst_Picture::saveIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    // A plain file standing where the path needs a folder makes the second case fail on any
    // system, whoever runs the test.
    QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), "x"));
    const Picture picture = Picture::fromImage(testImage(10, 10));
    for (const QString &path : {dir.filePath(QStringLiteral("no/such/folder/p.bmp")),
                                dir.filePath(QStringLiteral("plain/p.bmp"))}) {
        const imaging::Result result = picture.save(path, SaveType::BMP);
        QVERIFY(!result);
        // The message must name the path, so that it tells which file could not be saved.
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
    // Each thread writes one element of its own and the list is read after the joins, so no lock
    // is needed. QList<bool> keeps a whole bool per element; std::vector<bool> packs bits together
    // and would not allow this.
    QList<bool> ok(6, false);
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        // i is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and must outlive the threads, which the joins below see to.
        threads.emplace_back([&, i] {
            imaging::initialize();
            Picture own;
            const bool loaded = bool(own.load(source, LoadSize::Quarter));
            // Copies of one picture read at once.
            const QImage shown = shared.toImage();
            const QImage indexed = shared.convertedToDepth(8).toIndexedImage();
            const bool saved = bool(own.convertedToDepth(4).save(dir.filePath(QStringLiteral("t%1.bmp").arg(i)),
                                                                 SaveType::BMP));
            // Results are collected and not checked here: QCOMPARE and QVERIFY return from the
            // function they stand in, which would end only the thread's function.
            ok[i] = loaded && saved && shown.size() == QSize(120, 80) && indexed.colorCount() == 256;
        });
    }
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(ok, QList<bool>(6, true));
}

// Orientations 2 to 8 of a photo stored 80 x 40: the picture comes upright and
// unmirrored, at every load size, and what is saved from it is upright with no turn
// recorded.
void tst_Picture::rotationTagsAreApplied_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<QString>("seen");  // top left, top right, bottom left

    QTest::newRow("1 as stored") << 1 << QSize(80, 40) << "red green blue";
    QTest::newRow("2 mirrored") << 2 << QSize(80, 40) << "green red yellow";
    QTest::newRow("3 upside down") << 3 << QSize(80, 40) << "yellow blue green";
    QTest::newRow("4 mirrored upside down") << 4 << QSize(80, 40) << "blue yellow red";
    QTest::newRow("5 mirrored, turned left") << 5 << QSize(40, 80) << "red blue green";
    // Turning right brings the stored bottom left (blue) to the top left, the top left (red) to
    // the top right and the bottom right (yellow) to the bottom left; 80 x 40 becomes 40 x 80.
    QTest::newRow("6 turned right") << 6 << QSize(40, 80) << "blue red yellow";
    QTest::newRow("7 mirrored, turned right") << 7 << QSize(40, 80) << "yellow green blue";
    QTest::newRow("8 turned left") << 8 << QSize(40, 80) << "green yellow red";
}

void tst_Picture::rotationTagsAreApplied()
{
    QFETCH(int, orientation);
    QFETCH(QSize, upright);
    QFETCH(QString, seen);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(writeAll(path, jpegWithOrientation(quarters(80, 40), orientation)));
    for (LoadSize size : {LoadSize::Normal, LoadSize::Quarter}) {
        Picture picture;
        QVERIFY(picture.load(path, size));
        // The reduction is worked out from the upright sides: a quarter of orientation 6 is 20 x
        // 40, not 40 x 20.
        QCOMPARE(picture.size(), imaging::reducedSize(upright, size));
        QCOMPARE(corners(picture.toImage()), seen);
    }

    Picture picture;
    QVERIFY(picture.load(path));
    for (SaveType type : {SaveType::JPG, SaveType::TIF, SaveType::PNG}) {
        const QString saved = dir.filePath(QStringLiteral("saved.") + imaging::saveTypeExtension(type));
        QVERIFY(picture.save(saved, type));
        const QByteArray data = readAll(saved);
        const QImage stored = readWithGraphicsMagick(data);
        QCOMPARE(stored.size(), upright);
        QCOMPARE(corners(stored), seen);
        const Magick::OrientationType recorded = recordedOrientation(data);
        // No recorded orientation and "top left" both mean no turn. Any other value would make a
        // viewer turn pixels that are upright already.
        QVERIFY2(recorded == Magick::UndefinedOrientation || recorded == Magick::TopLeftOrientation,
                 qPrintable(imaging::saveTypeExtension(type)));
    }
}

// Ink amounts (cyan, magenta, yellow, black) and the colour they print.
void tst_Picture::cmykJpegsShowTheirColours_data()
{
    QTest::addColumn<QList<int>>("inks");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("no ink") << QList<int>{0, 0, 0, 0} << QColor(255, 255, 255);
    QTest::newRow("cyan") << QList<int>{255, 0, 0, 0} << QColor(0, 255, 255);
    QTest::newRow("magenta") << QList<int>{0, 255, 0, 0} << QColor(255, 0, 255);
    QTest::newRow("yellow") << QList<int>{0, 0, 255, 0} << QColor(255, 255, 0);
    QTest::newRow("red") << QList<int>{0, 255, 255, 0} << QColor(255, 0, 0);
    QTest::newRow("black ink") << QList<int>{0, 0, 0, 255} << QColor(0, 0, 0);
    QTest::newRow("half black") << QList<int>{0, 0, 0, 128} << QColor(127, 127, 127);
    // Each channel is (255 - ink) * (255 - black) / 255. With black at 105 that gives 255 * 150 /
    // 255 = 150, 153 * 150 / 255 = 90 and 51 * 150 / 255 = 30.
    QTest::newRow("brown") << QList<int>{0, 102, 204, 105} << QColor(150, 90, 30);
}

void tst_Picture::cmykJpegsShowTheirColours()
{
    QFETCH(QList<int>, inks);
    QFETCH(QColor, colour);
    imaging::initialize();
    QByteArray pixels;
    for (int i = 0; i < 16 * 16; ++i)
        for (int ink : inks)
            pixels.append(char(ink));
    Magick::Image cmyk(16, 16, "CMYK", Magick::CharPixel, pixels.constData());
    // Full quality keeps JPEG's losses small enough for the tolerance of 8 below.
    cmyk.quality(100);
    cmyk.magick("JPEG");
    Magick::Blob blob;
    cmyk.write(&blob);
    const QByteArray jpeg(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
    // Makes sure the file really holds CMYK; had the writer turned it into RGB, the rest would
    // pass without testing the ink conversion.
    Magick::Image stored;
    stored.read(blob);
    QCOMPARE(stored.colorSpace(), Magick::CMYKColorspace);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("print.jpg"));
    QVERIFY(writeAll(path, jpeg));
    Picture picture;
    QVERIFY(picture.load(path));
    QCOMPARE(picture.depth(), 24);
    const QString png = dir.filePath(QStringLiteral("copy.png"));
    QVERIFY(picture.save(png, SaveType::PNG));
    // The same colour is expected on screen and in a saved PNG, so a picture that only looks right
    // but still holds ink values fails. The tolerance allows for rounding and JPEG.
    for (const QImage &shown : {picture.toImage(), readWithGraphicsMagick(readAll(png))}) {
        const QColor got = shown.pixelColor(8, 8);
        QVERIFY2(qAbs(got.red() - colour.red()) <= 8 && qAbs(got.green() - colour.green()) <= 8
                     && qAbs(got.blue() - colour.blue()) <= 8,
                 qPrintable(got.name()));
    }
}

// The largest entry is the picture, whether it is a DIB or a PNG.
void tst_Picture::iconsAndCursorsOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << "app.ico" << iconFile(1, {{QSize(32, 32), false}}) << QSize(32, 32);
    // The two orders of small and large entries catch a loader that takes simply the first or the
    // last one.
    QTest::newRow("icon, small entry first")
        << "app.ico" << iconFile(1, {{QSize(16, 16), false}, {QSize(48, 48), false}}) << QSize(48, 48);
    QTest::newRow("icon, large entry first")
        << "app.ico" << iconFile(1, {{QSize(48, 48), false}, {QSize(16, 16), false}}) << QSize(48, 48);
    QTest::newRow("icon with a PNG entry")
        << "app.ico" << iconFile(1, {{QSize(16, 16), false}, {QSize(64, 64), true}}) << QSize(64, 64);
    QTest::newRow("cursor") << "pointer.cur" << iconFile(2, {{QSize(32, 32), false}}) << QSize(32, 32);
    QTest::newRow("icon without an extension") << "app" << iconFile(1, {{QSize(24, 24), false}}) << QSize(24, 24);
}

void tst_Picture::iconsAndCursorsOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeAll(path, content));
    Picture picture;
    const imaging::Result loaded = picture.load(path);
    QVERIFY2(loaded, qPrintable(loaded.error));
    QCOMPARE(picture.size(), size);
    const QImage shown = picture.toImage();
    // Sampling near both edges shows swapped red and blue as well as a picture mirrored left to
    // right.
    QCOMPARE(colourName(shown.pixel(2, size.height() / 2)), QStringLiteral("red"));
    QCOMPARE(colourName(shown.pixel(size.width() - 3, size.height() / 2)), QStringLiteral("blue"));
}

// What a file holds decides how it is read, not its name; only Targa files, which
// carry no signature, need theirs.
void tst_Picture::formatsAreTakenFromTheContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");

    const QImage image = quarters(12, 6);
    QTest::newRow("JPEG named png") << "a.png" << writtenByGraphicsMagick(image, "JPEG") << QSize(12, 6);
    QTest::newRow("PNG without extension") << "a" << writtenByGraphicsMagick(image, "PNG") << QSize(12, 6);
    QTest::newRow("GIF named bmp") << "a.bmp" << writtenByGraphicsMagick(image, "GIF") << QSize(12, 6);
    QTest::newRow("BMP named jpg") << "a.jpg" << writtenByGraphicsMagick(image, "BMP") << QSize(12, 6);
    QTest::newRow("TIFF") << "a.tif" << writtenByGraphicsMagick(image, "TIFF") << QSize(12, 6);
    QTest::newRow("PCX") << "a.pcx" << writtenByGraphicsMagick(image, "PCX") << QSize(12, 6);
    QTest::newRow("DCX named pcx") << "a.pcx" << writtenByGraphicsMagick(image, "DCX") << QSize(12, 6);
    QTest::newRow("PPM") << "a.ppm" << writtenByGraphicsMagick(image, "PPM") << QSize(12, 6);
    QTest::newRow("PGM") << "a.pgm" << writtenByGraphicsMagick(image, "PGM") << QSize(12, 6);
    QTest::newRow("PBM") << "a.pbm" << writtenByGraphicsMagick(image, "PBM") << QSize(12, 6);
    // The plain formats differ in their white space: here a comment line stands between the
    // fields, the next row has all fields on one line, and the third uses a tab and CR LF.
    QTest::newRow("plain PBM") << "a.pbm" << QByteArray("P1\n# two by two\n2 2\n0 1\n1 0\n") << QSize(2, 2);
    QTest::newRow("plain PGM") << "a.pgm" << QByteArray("P2 3 1 255 0 128 255\n") << QSize(3, 1);
    QTest::newRow("plain PPM") << "a.ppm" << QByteArray("P3\t1 1\r\n255\n255 0 0\n") << QSize(1, 1);
    QTest::newRow("WPG") << "a.wpg" << imaging::encodeWpg(image.convertToFormat(QImage::Format_Indexed8), 8)
                         << QSize(12, 6);
    QTest::newRow("WebP") << "a.webp" << writtenByGraphicsMagick(image, "WEBP") << QSize(12, 6);
    QTest::newRow("Targa") << "a.tga" << writtenByGraphicsMagick(image, "TGA") << QSize(12, 6);
    // Another Targa extension, in capitals, so the name must be matched without regard to case.
    QTest::newRow("Targa named vda") << "a.VDA" << writtenByGraphicsMagick(image, "TGA") << QSize(12, 6);
}

void tst_Picture::formatsAreTakenFromTheContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeAll(path, content));
    // The reduced load is checked too, since it has to recognise the format in the same way; 2 x 2
    // becomes 1 x 1 and 3 x 1 becomes 2 x 1.
    for (LoadSize loadSize : {LoadSize::Normal, LoadSize::Quarter}) {
        Picture picture;
        const imaging::Result loaded = picture.load(path, loadSize);
        QVERIFY2(loaded, qPrintable(loaded.error));
        QCOMPARE(picture.size(), imaging::reducedSize(size, loadSize));
    }
}

// Documents, drawings in other formats and files that GraphicsMagick would hand to
// an outside program are no pictures, whatever their names; no program ever starts.
void tst_Picture::onlyThePictureFormatsAreDecoded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    const QByteArray postScript("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 100 100\nnewpath 0 0 moveto 100 100 lineto stroke showpage\n");
    const QByteArray eps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n");
    QByteArray pdf("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                   "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >> endobj\n"
                   "trailer << /Root 1 0 R >>\n%%EOF\n");
    QTest::newRow("PostScript named jpg") << "photo.jpg" << postScript;
    QTest::newRow("PostScript without extension") << "photo" << postScript;
    // Targa is the one format chosen by name, so here the name points to a decoder while the
    // content is something else.
    QTest::newRow("PostScript named tga") << "photo.tga" << postScript;
    QTest::newRow("EPS named png") << "photo.png" << eps;
    QTest::newRow("PDF named bmp") << "scan.bmp" << pdf;
    QTest::newRow("PDF") << "scan.pdf" << pdf;
    QTest::newRow("WPG holding PostScript") << "clip.wpg" << wpgWithPostScript();
    QTest::newRow("SVG named png") << "logo.png"
                                   << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                 "width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>\n");
    QTest::newRow("XPM named gif") << "icon.gif"
                                   << QByteArray("/* XPM */\nstatic char *x[] = {\n\"2 2 2 1\",\n\"a c #FF0000\",\n"
                                                 "\"b c #0000FF\",\n\"ab\",\n\"ba\"};\n");
}

void tst_Picture::onlyThePictureFormatsAreDecoded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    // These stand in for converters of PostScript, PDF and SVG. The object is made before the
    // first load and lives to the end of the test, so the changed search path covers both loads.
    const FakePrograms programs({QStringLiteral("gs"), QStringLiteral("gsc"), QStringLiteral("gsx"),
                                 QStringLiteral("pdftoppm"), QStringLiteral("rsvg-convert"), QStringLiteral("inkscape")});
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeAll(path, content));
    for (LoadSize size : {LoadSize::Normal, LoadSize::Quarter}) {
        Picture picture;
        const imaging::Result loaded = picture.load(path, size);
        QVERIFY(!loaded);
        QVERIFY(!loaded.error.isEmpty());
        QVERIFY(picture.isNull());
    }
    QCOMPARE(programs.ran(), QByteArray());
}

// Palette entries past the picture's own colours are black in the picture and in
// the files saved from it. Fresh heap memory is filled with a set pattern here, so
// an entry nobody wrote shows instead of happening to be zero.
void tst_Picture::unusedPaletteEntriesAreBlack_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<SaveType>("type");
    for (int depth : {4, 8})
        for (SaveType type : {SaveType::BMP, SaveType::TGA, SaveType::TIF, SaveType::PNG, SaveType::WPG})
            QTest::addRow("%d bits %s", depth, qPrintable(imaging::saveTypeExtension(type))) << depth << type;
}

void tst_Picture::unusedPaletteEntriesAreBlack()
{
    QFETCH(int, depth);
    QFETCH(SaveType, type);

    // The image uses the first three colours, by x / 3; black is in the list only as the allowed
    // value for unused entries.
    const QList<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    QImage image(9, 3, QImage::Format_RGB32);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 3; ++y)
            image.setPixel(x, y, colours.at(x / 3));

    // With this set, glibc fills new blocks with the complement, AA, and freed ones with 55. A
    // palette entry left unwritten would show as a grey that is not among the four colours. It is
    // switched off again right after the conversion.
    mallopt(M_PERTURB, 0x55);
    const Picture converted = Picture::fromImage(image).convertedToDepth(depth);
    mallopt(M_PERTURB, 0);
    const QList<QRgb> table = converted.toIndexedImage().colorTable();
    QCOMPARE(table.size(), 1 << depth);
    for (QRgb c : table)
        QVERIFY2(colours.contains(c | 0xFF000000), qPrintable(QString::number(c, 16)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.") + imaging::saveTypeExtension(type));
    QVERIFY(converted.save(path, type));
    const QByteArray data = readAll(path);
    // Read here and not through readWithGraphicsMagick(), because that helper returns RGB pixels
    // and the stored palette would be lost.
    Magick::Image back;
    if (type == SaveType::TGA)
        back.fileName("TGA:picture");
    back.read(Magick::Blob(data.constData(), size_t(data.size())));
    // PseudoClass means the file came back with a colour map; without one there would be no
    // entries to check.
    QCOMPARE(back.classType(), Magick::PseudoClass);
    for (size_t i = 0; i < back.colorMapSize(); ++i) {
        const Magick::ColorRGB c = back.colorMap(i);
        // Channels are fractions from 0 to 1, so multiplying by 255 and rounding gives the byte
        // values.
        const QRgb rgb = qRgb(qRound(c.red() * 255), qRound(c.green() * 255), qRound(c.blue() * 255));
        QVERIFY2(colours.contains(rgb), qPrintable(QStringLiteral("entry %1: %2").arg(i).arg(rgb, 0, 16)));
    }
}

// Readers that ignore transparency show what lies under it: white, as on paper. A
// TGA keeps partly transparent pixels' colour for readers that blend; a BMP, which
// most programs show without its alpha, has every pixel laid on white.
void tst_Picture::transparentPixelsSaveOverWhite_data()
{
    QTest::addColumn<SaveType>("type");
    QTest::addColumn<bool>("keepsAlpha");
    QTest::newRow("BMP") << SaveType::BMP << false;
    QTest::newRow("TGA") << SaveType::TGA << true;
}

void tst_Picture::transparentPixelsSaveOverWhite()
{
    QFETCH(SaveType, type);
    QFETCH(bool, keepsAlpha);
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int x = 8; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            image.setPixel(x, y, qRgba(0, 0, 255, 255));
    // The one half-transparent pixel tells the types apart: TGA must keep its pure red, BMP must
    // hold the blended colour.
    image.setPixel(1, 1, qRgba(255, 0, 0, 128));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.") + imaging::saveTypeExtension(type));
    QVERIFY(Picture::fromImage(image).save(path, type));
    // The helper drops alpha, so it plays the reader that ignores transparency. The clear pixels
    // were black in the source and must now be white.
    const QImage colours = readWithGraphicsMagick(readAll(path), type == SaveType::TGA ? "TGA" : nullptr);
    QCOMPARE(colours.pixel(4, 4), qRgb(255, 255, 255));
    QCOMPARE(colours.pixel(12, 4), qRgb(0, 0, 255));
    const QRgb half = colours.pixel(1, 1);
    if (keepsAlpha) {
        QCOMPARE(half, qRgb(255, 0, 0));
    } else {
        // Red at half strength over white: pink.
        QCOMPARE(qRed(half), 255);
        // At alpha 128, white shows through with 255 - 128 = 127 in green and blue; a difference
        // of 2 allows for rounding.
        QVERIFY2(qAbs(qGreen(half) - 127) <= 2 && qAbs(qBlue(half) - 127) <= 2, qPrintable(QString::number(half, 16)));
    }

    Picture back;
    QVERIFY(back.load(path));
    QCOMPARE(back.hasAlpha(), keepsAlpha);
    const QImage shown = back.toImage();
    if (keepsAlpha) {
        QCOMPARE(qAlpha(shown.pixel(4, 4)), 0);
        QCOMPARE(qAlpha(shown.pixel(1, 1)), 128);
    }
}


// A photo's camera data, XMP and colour profile go with it into JPEG, its colour
// profile into TIFF; EXIF says upright, as the pixels are.
void tst_Picture::metadataSurvivesASave_data()
{
    QTest::addColumn<SaveType>("type");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("keepsExif");
    QTest::newRow("jpeg, upright") << SaveType::JPG << 1 << true;
    QTest::newRow("jpeg, taken turned") << SaveType::JPG << 6 << true;
    QTest::newRow("tiff") << SaveType::TIF << 3 << false;
}

void tst_Picture::metadataSurvivesASave()
{
    QFETCH(SaveType, type);
    QFETCH(int, orientation);
    QFETCH(bool, keepsExif);
    testing::Sandbox box;
    const QString source = box.driveC() + "/beach.jpg";
    QVERIFY(writeAll(source, jpegWithMetadata(testImage(60, 40), orientation, 90)));
    Picture picture;
    QVERIFY(picture.load(source));
    // The pixels are turned on loading, so the EXIF data held with them must say 1 already, even
    // for a file that recorded 6.
    QCOMPARE(exifOrientation(picture.metadata().exif), 1);
    const QString target = box.driveC() + "/copy." + imaging::saveTypeExtension(type).toLower();
    QVERIFY(picture.save(target, type));

    const imaging::PictureMetadata kept = Picture::readMetadata(target);
    QCOMPARE(kept.icc, testColourProfile());
    if (keepsExif) {
        QVERIFY(kept.exif.contains("Olvane"));
        QCOMPARE(exifOrientation(kept.exif), 1);
        QVERIFY(kept.xmp.contains("taken at the beach"));
    }
    // Read back, it stands as it did before: upright, not turned a second time.
    Picture again;
    QVERIFY(again.load(target));
    // A second turn would swap the sides: stored at 60 x 40 with orientation 6 the picture stands
    // 40 x 60, and turning it again would bring back 60 x 40.
    QCOMPARE(again.size(), picture.size());
}

// A JPEG is saved at the quality it was made with; a picture with no known quality at
// a photo's usual quality, not the library's low default.
void tst_Picture::jpegQualityIsTheFilesOwn()
{
    testing::Sandbox box;
    const QString source = box.driveC() + "/q.jpg";
    // 63 is an unusual quality, so a save that ignored the source and used a fixed value would
    // hardly land within one of it.
    QVERIFY(writeAll(source, jpegWithMetadata(testImage(), 1, 63)));
    Picture picture;
    QVERIFY(picture.load(source));
    // A JPEG does not record its quality as a number; it is estimated from the quantization
    // tables, so a difference of one is allowed.
    QVERIFY(qAbs(picture.metadata().jpegQuality - 63) <= 1);
    QVERIFY(picture.save(box.driveC() + "/again.jpg", SaveType::JPG));
    QVERIFY(qAbs(Picture::readMetadata(box.driveC() + "/again.jpg").jpegQuality - 63) <= 1);

    // This picture comes from an image and not from a file, so it has no quality of its own and
    // the default must be used.
    QVERIFY(Picture::fromImage(testImage()).save(box.driveC() + "/new.jpg", SaveType::JPG));
    QCOMPARE(Picture::readMetadata(box.driveC() + "/new.jpg").jpegQuality, imaging::kDefaultJpegQuality);
}

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in a .cpp file, so its
// generated moc code must be included after it.
QTEST_MAIN(tst_Picture)
#include "tst_picture.moc"
