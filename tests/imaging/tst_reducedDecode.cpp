// Pictures decoded for showing: every format fitted into its box and upright, in the
// colours its whole decode gives scaled smoothly; damaged files judged as the whole
// decode judges them; and huge pictures shown reduced, or refused, within their budget.
#include "common/imaging/PictureEngine.h"
#include "common/imaging/WpgWriter.h"
#include "HugePictures.h"
#include "PictureChecks.h"
#include "platform/Plugins.h"
#include "turnedJpeg.h"

#include <Magick++.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <malloc.h>
#include <zlib.h>

using imaging::LoadSize;
using imaging::PictureEngine;
using imaging::ReadOutcome;
using imaging::Reduced;
using testing::corners;

namespace hp = testing::hugepictures;

Q_DECLARE_METATYPE(imaging::ReadOutcome)

namespace {

// What the programs give a picture decoded for showing.
constexpr qint64 kShowingBudget = 144LL << 20;
// One tebibyte, more than any whole decode made here as a reference needs, so the budget plays no
// part in those.
constexpr qint64 kNoLimit = qint64(1) << 40;

// The plugin is loaded at the first call and the same pointer is returned from then on.
// initTestCase checks it, and Qt Test runs none of the tests when that fails, so the others use it
// unchecked.
PictureEngine *engine()
{
    static PictureEngine *const loaded = platform::pluginInstance<PictureEngine>(
        QLatin1String(imaging::kPictureEngineLibrary), imaging::kPictureEngineFunction);
    return loaded;
}

// The most the process held at once during the call, beyond what it held before.
template <typename Call>
qint64 peakRiseOf(Call call)
{
    // Gives freed heap pages back to the system first. Otherwise the call could reuse pages still
    // counted as resident, and its rise would come out too small.
    malloc_trim(0);
    if (!hp::resetPeak())
        return -1;
    // Read after the reset, when the peak has fallen back to what the process holds now; the
    // difference at the end is then the call's own.
    const qint64 before = hp::peakResident();
    call();
    return hp::peakResident() - before;
}

// Gradients with waves over them, in colour and alpha: smooth, so that averaged over
// any window they come out nearly the same whichever way the picture is reduced, and
// steep enough (up to six levels a pixel) that a row or column out of place shows.
QImage gradients(const QSize &size, bool alpha)
{
    // Both sides must be longer than one pixel, because the ramps divide by the side less one.
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const double w = size.width() - 1;
    const double h = size.height() - 1;
    const auto wave = [](double at, double period) { return std::sin(2 * M_PI * at / period); };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Alpha runs from 40 at the top left to 255 at the bottom right, so no pixel is wholly
            // transparent and every colour still counts.
            const int a = alpha ? int(40 + 215 * (x + y) / (w + h)) : 255;
            // The sums stay within a byte without clamping: red and green lie between 38 - 37 = 1
            // and 38 + 180 + 37 = 255, blue between 28 and 228.
            image.setPixel(x, y, qRgba(int(38 + 180 * x / w + 37 * wave(x, 48)), int(38 + 180 * y / h + 37 * wave(y, 40)),
                                       int(128 + 100 * wave(x + y, 90)), a));
        }
    return image;
}

// Red top left, green top right, blue bottom left, yellow bottom right.
QImage quarters(const QSize &size)
{
    // The image starts with undefined pixels, but the four rectangles cover it wholly. For an odd
    // side the right or lower rectangle takes the extra column or row.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    p.fillRect(0, 0, w, h, QColor(255, 0, 0));
    p.fillRect(w, 0, size.width() - w, h, QColor(0, 255, 0));
    p.fillRect(0, h, w, size.height() - h, QColor(0, 0, 255));
    p.fillRect(w, h, size.width() - w, size.height() - h, QColor(255, 255, 0));
    return image;
}

using SetUp = std::function<void(Magick::Image &)>;

Magick::Image libraryImage(const QImage &picture)
{
    // This format keeps its bytes in the order red, green, blue, alpha on every machine, which is
    // what the RGBA map below reads. At four bytes a pixel the rows need no padding, so the
    // library can read them as one run.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    Magick::Image image(unsigned(rgba.width()), unsigned(rgba.height()), "RGBA", Magick::CharPixel, rgba.constBits());
    // Asks the picture given, not the converted one, which has an alpha channel in every case. An
    // opaque picture is thus written without alpha.
    image.matte(picture.hasAlphaChannel());
    return image;
}

QByteArray bytesOf(const Magick::Blob &blob)
{
    // Copies the bytes, so the blob may go once this returns.
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

// The pictures in one file written by GraphicsMagick itself, each set up first.
QByteArray writtenBy(const QList<QImage> &pages, const char *magick, const SetUp &setUp = {})
{
    std::vector<Magick::Image> images;
    for (const QImage &page : pages) {
        images.push_back(libraryImage(page));
        // An empty std::function throws when it is called, and empty is the default here.
        if (setUp)
            setUp(images.back());
        // The format is set after the set-up, so the caller's coder name decides what is written,
        // whatever the set-up did.
        images.back().magick(magick);
    }
    Magick::Blob blob;
    // The last argument joins the pictures into one file, which is how the GIF of two frames and
    // the TIFF of two pages are made.
    Magick::writeImages(images.begin(), images.end(), &blob, true);
    return bytesOf(blob);
}

QByteArray writtenBy(const QImage &picture, const char *magick, const SetUp &setUp = {})
{
    return writtenBy(QList<QImage>{picture}, magick, setUp);
}

// Used where a file should come from Qt and not from GraphicsMagick: the palette with alpha and
// the PNG inside an icon.
QByteArray savedByQt(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// One setting with a meaning for each coder: PNG and GIF store their rows in passes, and JPEG
// becomes progressive.
const SetUp interlaced = [](Magick::Image &im) { im.interlaceType(Magick::LineInterlace); };
const SetUp sixteenBits = [](Magick::Image &im) { im.depth(16); };
const SetUp eightBits = [](Magick::Image &im) { im.depth(8); };
const SetUp lossless = [](Magick::Image &im) { im.defineValue("WEBP", "lossless", "true"); };
const SetUp grey = [](Magick::Image &im) { im.type(Magick::GrayscaleType); };
const SetUp bilevel = [](Magick::Image &im) { im.type(Magick::BilevelType); };
const SetUp palette = [](Magick::Image &im) {
    // The number of colours has to be set before quantize() uses it. At 200 the picture fits a
    // palette of 8-bit indexes.
    im.quantizeColors(200);
    im.quantize();
};

// Applies a and then b, so b wins where both set the same property.
SetUp both(const SetUp &a, const SetUp &b)
{
    // Both are captured by value, because callers pass temporaries and the result is called after
    // those are gone.
    return [a, b](Magick::Image &im) {
        a(im);
        b(im);
    };
}

SetUp jpeg(const char *sampling, bool progressive)
{
    // Only the pointer to the sampling text is captured, so callers must pass a string that
    // outlives the returned function, as the literals here do.
    return [sampling, progressive](Magick::Image &im) {
        im.quality(92);
        // The sampling factor is set on the C structure behind the image. With 2x2 the colour is
        // stored at half the width and height, with 1x1 for each pixel.
        MagickLib::CloneString(&im.imageInfo()->sampling_factor, sampling);
        if (progressive)
            im.interlaceType(Magick::LineInterlace);
    };
}

SetUp tiff(Magick::CompressionType compression)
{
    // The compression is captured by value, so one helper serves every strip-based TIFF row of the
    // tables.
    return [compression](Magick::Image &im) { im.compressType(compression); };
}

const SetUp tiled = [](Magick::Image &im) {
    im.compressType(Magick::LZWCompression);
    // A 240 x 160 picture takes 4 x 3 tiles of this size, and those in the last column and row are
    // only partly filled, so tiles reaching past the picture are tested too.
    im.defineValue("TIFF", "tile-geometry", "64x64");
};
const SetUp separatePlanes = [](Magick::Image &im) {
    im.compressType(Magick::LZWCompression);
    // For a TIFF this stores each channel in a plane of its own, so a pixel's samples have to be
    // gathered from different places in the file.
    im.interlaceType(Magick::PlaneInterlace);
};

// A JPEG whose inks are cyan, magenta, yellow and black, as a print shop's file.
QByteArray cmykJpeg(const QImage &picture)
{
    Magick::Image image = libraryImage(picture);
    // Changes the pixels themselves to the four inks, and so has to come before the image is
    // written.
    image.colorSpace(Magick::CMYKColorspace);
    image.quality(95);
    image.magick("JPEG");
    Magick::Blob blob;
    image.write(&blob);
    return bytesOf(blob);
}

// Writes the low byte first whatever the machine's own order, as the GIF, TIFF and icon files
// built by hand below need.
QByteArray le16(quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    return QByteArray(bytes, 2);
}

QByteArray le32(quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    return QByteArray(bytes, 4);
}

// An icon file of a 32-bit DIB entry (with its mask) and a PNG entry.
QByteArray iconFile(const QImage &dibEntry, const QImage &pngEntry)
{
    const QImage argb = dibEntry.convertToFormat(QImage::Format_ARGB32);
    // The fields come to the 40 bytes the header gives as its own size: 4 + 4 + 4 + 2 + 2 + 24.
    // The height is doubled because an icon's DIB counts the rows of its mask along with those of
    // its colours.
    QByteArray dib = le32(40) + le32(quint32(argb.width())) + le32(quint32(argb.height() * 2)) + le16(1) + le16(32)
                     + QByteArray(24, '\0');
    // A DIB with a positive height stores its bottom row first.
    for (int y = argb.height() - 1; y >= 0; --y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            dib.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    // The mask has one bit a pixel, with rows padded to four bytes: 64 pixels take 8 bytes a row,
    // so 48 rows take 384. It is all zero, which leaves transparency to the alpha channel.
    dib.append(QByteArray(((argb.width() + 31) / 32) * 4 * argb.height(), '\0'));
    const QByteArray png = savedByQt(pngEntry, "PNG");
    const auto entry = [](const QImage &image, const QByteArray &data, quint32 offset) {
        // One directory entry of 16 bytes: two sides, two zero bytes, planes, depth, data size and
        // offset. A side has a single byte, in which the format reads 0 as 256, so larger pictures
        // cannot be described.
        return QByteArray(1, char(image.width() & 0xFF)) + char(image.height() & 0xFF) + QByteArray(2, '\0') + le16(1)
               + le16(32) + le32(quint32(data.size())) + le32(offset);
    };
    // The data starts after the 6-byte header and two 16-byte entries, at byte 38; the PNG follows
    // the DIB directly. Another entry would move both offsets.
    const quint32 first = 6 + 2 * 16;
    return le16(0) + le16(1) + le16(2) + entry(argb, dib, first) + entry(pngEntry, png, first + quint32(dib.size()))
           + dib + png;
}

// Where each chunk of a PNG file starts, by its type.
QMultiHash<QByteArray, qsizetype> pngChunks(const QByteArray &png)
{
    QMultiHash<QByteArray, qsizetype> chunks;
    // Starts after the 8-byte signature. A chunk takes at least 12 bytes (length, type and check),
    // so with fewer left the walk ends and nothing is read past the end.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        chunks.insert(png.mid(at + 4, 4), at);
        // The stored length covers only the chunk's data, so the other 12 bytes are added. A
        // length reaching beyond the file ends the loop.
        at += 12 + qsizetype(qFromBigEndian<quint32>(png.constData() + at));
    }
    return chunks;
}

// The PNG with bytes inside its first IDAT chunk's data spoiled and the chunk's check
// made again, so that only the compressed data is wrong.
QByteArray pngWithSpoiledData(QByteArray png)
{
    const qsizetype idat = pngChunks(png).value("IDAT");
    const quint32 length = qFromBigEndian<quint32>(png.constData() + idat);
    // The data starts 8 bytes into the chunk, after length and type. 64 bytes are changed from a
    // third of the way in, so the chunk must hold more than that. XOR with a value other than zero
    // changes each of them for certain.
    for (qsizetype i = idat + 8 + length / 3; i < idat + 8 + length / 3 + 64; ++i)
        png[i] = char(png[i] ^ 0x55);
    // A PNG check covers the chunk's type and data but not its length, hence the start at idat + 4
    // and the 4 bytes more.
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + idat + 4), uInt(length + 4)));
    qToBigEndian(crc, png.data() + idat + 8 + length);
    return png;
}

// Bytes of a JPEG's first scan overwritten.
QByteArray jpegWithSpoiledScan(QByteArray jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    // 40 bytes past the marker lies beyond the short scan header, so only coded pixels are hit.
    // The file keeps its length, and the bytes written contain no 0xFF that could pass for a
    // marker.
    jpeg.replace(scan + 40, 24, QByteArray(24, '\x5A'));
    return jpeg;
}

// A GIF of 8 by 4 pixels whose colour table has two entries and whose sixth pixel is
// index 3: each code a literal, the table cleared before it grows.
QByteArray gifWithAnIndexPastItsColours()
{
    // With a minimum code size of 2, codes 0 to 3 are pixels, 4 clears the table and 5 ends the
    // data, each 3 bits wide. Clearing before every second pixel keeps the table small enough that
    // the width never grows.
    QList<int> codes;
    // The pixels alternate between 0 and 1, except that pixel number 5, counted from zero, becomes
    // 3.
    for (int i = 0; i < 32; i += 2)
        codes << 4 << (i == 4 ? 0 : i % 2) << (i + 1 == 5 ? 3 : (i + 1) % 2);
    codes << 5;
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        // GIF packs its codes from the lowest bit up: each new code goes above the bits still
        // waiting, and whole bytes are taken off the bottom.
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            packed.append(char(bits & 0xFF));
    }
    // 16 pairs of 3 codes and the end code make 49 codes, or 147 bits. After 18 whole bytes 3 bits
    // are left, which need a 19th.
    if (count > 0)
        packed.append(char(bits & 0xFF));
    // The 19 bytes go into one data block, whose length is a single byte. A larger picture built
    // this way would have to be split into blocks of at most 255.
    return "GIF89a" + le16(8) + le16(4) + QByteArray("\x80\0\0\xFF\0\0\0\0\xFF", 9) + ',' + le16(0) + le16(0) + le16(8)
           + le16(4) + QByteArray(1, '\0') + QByteArray(1, '\x02') + char(packed.size()) + packed + QByteArray(1, '\0')
           + ';';
}

// A little-endian TIFF of one uncompressed 8-bit grey strip, the directory first; its
// strip runs past the file's end where stripBytes says more than follows.
QByteArray handMadeTiff(quint32 width, quint32 height, quint32 stripBytes, const QByteArray &pixels)
{
    QByteArray tiff = QByteArray("II*\0", 4) + le32(8) + le16(8);
    // Where the pixels start: an 8-byte header, a 2-byte count, eight entries of 12 bytes and a
    // 4-byte link to the next directory, 110 bytes in all. Adding an entry changes this sum and
    // the count written above.
    const quint32 data = 8 + 2 + 8 * 12 + 4;
    // Each row is a tag, its type (3 for 16 bits, 4 for 32 bits) and its value. TIFF wants the
    // tags in ascending order.
    const quint32 entries[][3] = {{256, 4, width}, {257, 4, height},       {258, 3, 8},   {259, 3, 1},
                                  {262, 3, 1},     {273, 4, data},         {278, 4, height}, {279, 4, stripBytes}};
    // Each entry holds one value in its 4-byte field. A 16-bit value written as 32 bits, low byte
    // first, lands in the first two bytes, where a reader looks for it.
    for (const auto &e : entries)
        tiff += le16(quint16(e[0])) + le16(quint16(e[1])) + le32(1) + le32(e[2]);
    // The zero says that no other directory follows. The pixels are added as given, however many
    // the header promises.
    return tiff + le32(0) + pixels;
}

QByteArray be32(quint32 v)
{
    char bytes[4];
    qToBigEndian(v, bytes);
    return QByteArray(bytes, 4);
}

// A small PNG whose text chunk, ahead of its pixels, says it holds a gigabyte.
QByteArray pngWithATextClaim(const QByteArray &png)
{
    const qsizetype idat = pngChunks(png).value("IDAT");
    // The chunk carries only a few bytes and no check of its own, so a reader believing the length
    // would take the rest of the file for text and reserve a gigabyte for it. The claim is within
    // the 2^31 - 1 a PNG length may reach.
    return png.left(idat) + be32(1u << 30) + "tEXt" + "Comment" + QByteArray(1, '\0') + "a little" + png.mid(idat);
}

// Tells the coder from the first bytes. Whatever is not PNG, JPEG or GIF counts as TIFF, so a huge
// picture of another format would need a line of its own here.
const char *coderOf(const QByteArray &data)
{
    if (data.startsWith("\x89PNG"))
        return "PNG";
    if (data.startsWith("\xFF\xD8"))
        return "JPEG";
    if (data.startsWith("GIF8"))
        return "GIF";
    return "TIFF";
}

// A file that cannot be opened gives empty bytes, which the callers check before they decode.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The size the picture takes in the box: its own where it fits or there is no box.
QSize fitted(const QSize &natural, const QSize &box)
{
    // isEmpty() holds for an unset size as well as for 0 x 0, so either one means no box.
    if (box.isEmpty() || (natural.width() <= box.width() && natural.height() <= box.height()))
        return natural;
    // The longer side fills the box and the fraction of the other is dropped: 240 x 160 in 100 x
    // 100 gives 100 x 66, as 100 * 160 / 240 is 66.7.
    return natural.scaled(box, Qt::KeepAspectRatio);
}

// The largest difference in any channel of the pixels as they are laid over others,
// premultiplied by their alpha: a faint pixel's colour counts as little as it shows.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size, since the loops follow the first one only; the
    // callers compare sizes beforehand. Premultiplied, a wholly transparent pixel is zero in each
    // channel, so its hidden colour cannot count as a difference.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max({largest, qAbs(qAlpha(p) - qAlpha(q)), qAbs(qRed(p) - qRed(q)),
                                qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}  // namespace

// Compares the engine's decodeReduced with its whole decode, and measures what both hold. Most
// tests build their files in memory in the _data slot and pass coder name and bytes along as
// columns; those on huge pictures pass an index into m_huge. initTestCase has to run before all of
// them, as it loads the engine and writes the huge files.
class tst_ReducedDecode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormatShowsAsItsWholeDecodeScaled_data();
    void everyFormatShowsAsItsWholeDecodeScaled();
    void turnedUprightByTheirTags_data();
    void turnedUprightByTheirTags();
    void coloursAreWeightedByTheirAlpha_data();
    void coloursAreWeightedByTheirAlpha();
    void blocksAtTheEdgesAverageTheirOwnPixels_data();
    void blocksAtTheEdgesAverageTheirOwnPixels();
    void aGifFrameLiesOnItsScreen_data();
    void aGifFrameLiesOnItsScreen();
    void damageIsJudgedAsTheWholeDecodeJudgesIt_data();
    void damageIsJudgedAsTheWholeDecodeJudgesIt();
    void overTheBudgetIsRefusedBeforehand_data();
    void overTheBudgetIsRefusedBeforehand();
    void theHeaderTellsDepthAndWholeBytes_data();
    void theHeaderTellsDepthAndWholeBytes();
    void sidesPastWhatASizeHoldsAreRefused_data();
    void sidesPastWhatASizeHoldsAreRefused();
    void hugePicturesShowReducedWithinTheBudget_data();
    void hugePicturesShowReducedWithinTheBudget();
    void hugePicturesHeadersAndDecodesStayWithinTheBudget_data();
    void hugePicturesHeadersAndDecodesStayWithinTheBudget();

private:
    // Holds the huge files for as long as the test object lives and removes them with it; the
    // paths in m_huge point into it.
    QTemporaryDir m_dir;
    QList<hp::HugePicture> m_huge;
};

void tst_ReducedDecode::initTestCase()
{
    // First, so that GraphicsMagick is set up by the engine before the test writes with it.
    QVERIFY(engine());
    QVERIFY(m_dir.isValid());
    // Written once for all tests, so tests must treat both the list and its files as read only.
    m_huge = hp::writeHugePictures(m_dir.path());
    QVERIFY(!m_huge.isEmpty());
}

// Waves reduced by a factor and then scaled the rest of the way, or by a factor alone.
// Pictures a palette or black and white breaks into dots are halved exactly, where the
// two reductions average the same pixels: scaled the rest of the way, they would differ
// dot by dot.
void tst_ReducedDecode::everyFormatShowsAsItsWholeDecodeScaled_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("frame");
    QTest::addColumn<QSize>("box");

    const QSize size(240, 160);
    // The picture becomes 100 x 66 here, 2.4 times smaller, which no whole factor gives: it takes
    // a reduction and a scaling after it.
    const QSize box(100, 100);
    // 240 / 8 = 30 and 160 / 8 = 20, so a factor alone reaches the size.
    const QSize small(30, 30);  // reduced by 8, no scaling after
    const QImage opaque = gradients(size, false);
    const QImage alpha = gradients(size, true);
    const QSize halved(120, 80);
    // A row that names no box gets the usual one. The test is isValid(), for which 0 x 0 is valid,
    // so a row can still pass 0 x 0 through to ask for no box at all.
    const auto row = [&](const char *name, const char *coder, const QByteArray &data, uint frame = 0, QSize in = QSize()) {
        QTest::newRow(name) << QByteArray(coder) << data << frame << (in.isValid() ? in : box);
    };
    row("PNG RGB", "PNG", writtenBy(opaque, "PNG"));
    row("PNG RGB, interlaced", "PNG", writtenBy(opaque, "PNG", interlaced));
    row("PNG RGB, 16 bits", "PNG", writtenBy(opaque, "PNG", sixteenBits));
    row("PNG RGBA", "PNG", writtenBy(alpha, "PNG"));
    row("PNG RGBA, 16 bits, interlaced", "PNG", writtenBy(alpha, "PNG", both(sixteenBits, interlaced)));
    row("PNG grey", "PNG", writtenBy(opaque, "PNG", grey));
    row("PNG grey, 16 bits", "PNG", writtenBy(opaque, "PNG", both(grey, sixteenBits)));
    row("PNG grey and alpha", "PNG",
        writtenBy(alpha, "PNG", [](Magick::Image &im) { im.type(Magick::GrayscaleMatteType); }));
    row("PNG palette", "PNG", writtenBy(opaque, "PNG8", palette), 0, halved);
    row("PNG palette, interlaced", "PNG", writtenBy(opaque, "PNG8", both(palette, interlaced)), 0, halved);
    // Written by Qt, which stores the alpha of an indexed picture as a tRNS chunk beside the
    // palette.
    row("PNG palette with tRNS", "PNG",
        savedByQt(gradients(QSize(240, 160), true).convertToFormat(QImage::Format_Indexed8), "PNG"), 0, halved);
    row("PNG black and white", "PNG", writtenBy(opaque, "PNG", bilevel), 0, halved);
    // The picture fits already, so its own 240 x 160 is expected: nothing is enlarged to fill a
    // box.
    row("PNG in a box larger than it", "PNG", writtenBy(opaque, "PNG"), 0, QSize(500, 400));
    row("PNG in a small box", "PNG", writtenBy(alpha, "PNG"), 0, small);
    row("PNG, interlaced, in a small box", "PNG", writtenBy(alpha, "PNG", interlaced), 0, QSize(50, 50));
    row("PNG without a box", "PNG", writtenBy(alpha, "PNG", interlaced), 0, QSize(0, 0));
    row("JPEG baseline", "JPEG", writtenBy(opaque, "JPEG", jpeg("2x2", false)));
    row("JPEG progressive", "JPEG", writtenBy(opaque, "JPEG", jpeg("2x2", true)));
    row("JPEG progressive, every colour sample", "JPEG", writtenBy(opaque, "JPEG", jpeg("1x1", true)));
    row("JPEG grey", "JPEG", writtenBy(opaque, "JPEG", both(grey, jpeg("1x1", false))));
    row("JPEG CMYK", "JPEG", cmykJpeg(opaque));
    row("JPEG without a box", "JPEG", writtenBy(opaque, "JPEG", jpeg("2x2", false)), 0, QSize(0, 0));
    row("JPEG in a small box", "JPEG", writtenBy(opaque, "JPEG", jpeg("2x2", true)), 0, QSize(50, 50));
    row("GIF", "GIF", writtenBy(opaque, "GIF"), 0, halved);
    row("GIF, interlaced", "GIF", writtenBy(opaque, "GIF", interlaced), 0, halved);
    QImage holes = opaque.convertToFormat(QImage::Format_ARGB32);
    QPainter(&holes).fillRect(20, 20, 60, 40, Qt::transparent);
    row("GIF with a transparent colour", "GIF", writtenBy(holes, "GIF"), 0, halved);
    // The second frame looks quite different, so showing it in place of frame 0 could not pass.
    row("GIF of two frames", "GIF", writtenBy({opaque, quarters(size)}, "GIF"), 0, halved);
    row("GIF, interlaced, in a small box", "GIF", writtenBy(opaque, "GIF", interlaced), 0, small);
    // The picture is made black and white first, because fax compression stores one bit a pixel.
    row("TIFF fax", "TIFF", writtenBy(opaque, "TIFF", both(bilevel, tiff(Magick::Group4Compression))), 0, halved);
    row("TIFF black and white", "TIFF", writtenBy(opaque, "TIFF", both(bilevel, tiff(Magick::NoCompression))), 0,
        halved);
    row("TIFF grey", "TIFF", writtenBy(opaque, "TIFF", both(grey, eightBits)));
    row("TIFF grey, 16 bits", "TIFF", writtenBy(opaque, "TIFF", both(grey, sixteenBits)));
    row("TIFF palette", "TIFF", writtenBy(opaque, "TIFF", both(palette, tiff(Magick::LZWCompression))), 0, halved);
    row("TIFF RGB", "TIFF", writtenBy(opaque, "TIFF", eightBits));
    row("TIFF RGB, 16 bits", "TIFF", writtenBy(opaque, "TIFF", both(sixteenBits, tiff(Magick::LZWCompression))));
    row("TIFF RGBA", "TIFF", writtenBy(alpha, "TIFF", tiff(Magick::LZWCompression)));
    row("TIFF tiled", "TIFF", writtenBy(opaque, "TIFF", tiled));
    row("TIFF tiled, in a small box", "TIFF", writtenBy(opaque, "TIFF", tiled), 0, small);
    row("TIFF separate planes", "TIFF", writtenBy(opaque, "TIFF", separatePlanes));
    row("TIFF JPEG-coded", "TIFF", writtenBy(opaque, "TIFF", tiff(Magick::JPEGCompression)));
    row("TIFF of two pages", "TIFF", writtenBy({opaque, quarters(size)}, "TIFF"));
    row("BMP", "BMP", writtenBy(opaque, "BMP"));
    row("BMP palette", "BMP", writtenBy(opaque, "BMP", palette), 0, halved);
    row("BMP with alpha", "BMP", writtenBy(alpha, "BMP"));
    row("BMP in a small box", "BMP", writtenBy(opaque, "BMP"), 0, small);
    // The coder's name differs from the format written: PPM, PGM and PBM are all read by the one
    // coder PNM.
    row("PPM", "PNM", writtenBy(opaque, "PPM"));
    row("PGM", "PNM", writtenBy(opaque, "PGM"));
    row("PBM", "PNM", writtenBy(opaque, "PBM"), 0, halved);
    row("PCX", "PCX", writtenBy(opaque, "PCX"));
    row("DCX", "DCX", writtenBy(opaque, "DCX"));
    row("TGA", "TGA", writtenBy(opaque, "TGA"));
    row("TGA with alpha", "TGA", writtenBy(alpha, "TGA"));
    // Small enough for the one-byte sides of an icon entry; in a 40 x 40 box it comes out 40 x 30.
    const QImage icon = gradients(QSize(64, 48), true);
    row("ICO, DIB entry", "ICO", iconFile(icon, icon), 0, QSize(40, 40));
    // The frame number picks the icon's entry: 0 is the DIB, 1 the PNG. Both hold the same
    // picture, so both rows expect the same result.
    row("ICO, PNG entry", "ICO", iconFile(icon, icon), 1, QSize(40, 40));
    row("WPG", "WPG", imaging::encodeWpg(imaging::indexedForWpg(opaque), 8), 0, halved);
    row("WEBP", "WEBP", writtenBy(opaque, "WEBP", lossless));
    row("WEBP with alpha", "WEBP", writtenBy(alpha, "WEBP", lossless));
}

void tst_ReducedDecode::everyFormatShowsAsItsWholeDecodeScaled()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(uint, frame);
    QFETCH(QSize, box);

    // The reference comes from the same bytes and the same engine, so what a lossy or palette
    // format did to the picture when it was written is in both results and cancels out.
    const imaging::Decoded whole = engine()->decode(data, coder.constData(), frame, LoadSize::Normal, kNoLimit);
    QCOMPARE(whole.outcome, ReadOutcome::Ok);
    const QImage all = whole.picture->toImage();
    const QSize expected = fitted(all.size(), box);
    // The proportions are already in the expected size, so the scaling has to hit it exactly and
    // not work them out again.
    const QImage wanted = all.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const Reduced shown = engine()->decodeReduced(data, coder.constData(), frame, box, kShowingBudget);
    QCOMPARE(shown.outcome, ReadOutcome::Ok);
    // The natural size is that of the whole picture, whatever box was asked for.
    QCOMPARE(shown.natural, all.size());
    QCOMPARE(shown.image.size(), expected);
    // Alpha has to be reported as the whole decode reports it; an opaque picture must not come
    // back with an alpha channel.
    QCOMPARE(shown.image.format(), all.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int difference = largestDifference(shown.image, wanted);
    // A few levels are allowed because averaging blocks and then scaling rounds differently from
    // scaling once.
    QVERIFY2(difference <= 5, qPrintable(QStringLiteral("%1 levels apart").arg(difference)));
}

// Orientations 1 to 8 of a picture stored 80 x 40, shown in a 40 x 40 box: upright and
// unmirrored, turned from the camera's EXIF data or the TIFF tag, whether its rows
// come a scanline or a tile at a time.
void tst_ReducedDecode::turnedUprightByTheirTags_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<QString>("seen");  // top left, top right, bottom left

    // Halving 80 x 40 gives 40 x 20. Orientations 5 to 8 exchange the sides, so their upright size
    // is 20 x 40. Three corners are enough, as each of the eight turns gives a different trio.
    const struct {
        int orientation;
        QSize upright;
        const char *seen;
    } turns[] = {{1, {40, 20}, "red green blue"},   {2, {40, 20}, "green red yellow"},
                 {3, {40, 20}, "yellow blue green"}, {4, {40, 20}, "blue yellow red"},
                 {5, {20, 40}, "red blue green"},    {6, {20, 40}, "blue red yellow"},
                 {7, {20, 40}, "yellow green blue"}, {8, {20, 40}, "green yellow red"}};
    // Four plain colours, so each corner names the quarter it came from. Orientation 3 turns the
    // picture by 180 degrees: the yellow stored bottom right is seen top left, with blue to its
    // right and green below it.
    const QImage stored = quarters(QSize(80, 40));
    for (const auto &t : turns) {
        // The row is captured by value, so the set-up does not depend on the loop variable.
        const SetUp turned = [t](Magick::Image &im) { im.orientation(Magick::OrientationType(t.orientation)); };
        QTest::addRow("JPEG %d", t.orientation) << QByteArray("JPEG") << jpegWithOrientation(stored, t.orientation)
                                                << t.upright << QString::fromLatin1(t.seen);
        QTest::addRow("TIFF %d", t.orientation) << QByteArray("TIFF") << writtenBy(stored, "TIFF", turned)
                                                << t.upright << QString::fromLatin1(t.seen);
        // Tiles bring pixels in another order than scanlines do, so turning them takes a path
        // worth its own eight rows.
        QTest::addRow("TIFF tiled %d", t.orientation)
            << QByteArray("TIFF") << writtenBy(stored, "TIFF", both(tiled, turned)) << t.upright
            << QString::fromLatin1(t.seen);
    }
}

void tst_ReducedDecode::turnedUprightByTheirTags()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(QSize, upright);
    QFETCH(QString, seen);

    const Reduced shown = engine()->decodeReduced(data, coder.constData(), 0, QSize(40, 40), kShowingBudget);
    QCOMPARE(shown.outcome, ReadOutcome::Ok);
    // The natural size is told as the picture is seen, after turning: for orientation 6 it is 40 x
    // 80, not the 80 x 40 stored.
    QCOMPARE(shown.natural, upright * 2);
    QCOMPARE(shown.image.size(), upright);
    QCOMPARE(corners(shown.image), seen);
    // As the whole decode turns it.
    const imaging::Decoded whole = engine()->decode(data, coder.constData(), 0, LoadSize::Normal, kNoLimit);
    QCOMPARE(corners(whole.picture->toImage()), seen);
}

// Rows of opaque red between rows of transparent green, halved: each pixel is red at
// half strength, the green under no alpha weighs nothing. Through every way rows come:
// in order, in passes, a palette's transparent colour, libtiff's premultiplied tiles
// and the library's decoded store.
void tst_ReducedDecode::coloursAreWeightedByTheirAlpha_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");

    // Even rows are opaque red and odd rows transparent green, so halving the height puts exactly
    // one of each into every block.
    QImage stripes(200, 100, QImage::Format_ARGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, y % 2 ? qRgba(0, 255, 0, 0) : qRgba(255, 0, 0, 255));
    QTest::newRow("PNG") << QByteArray("PNG") << writtenBy(stripes, "PNG");
    QTest::newRow("PNG, interlaced") << QByteArray("PNG") << writtenBy(stripes, "PNG", interlaced);
    QTest::newRow("GIF") << QByteArray("GIF") << writtenBy(stripes, "GIF");
    QTest::newRow("TIFF") << QByteArray("TIFF") << writtenBy(stripes, "TIFF");
    QTest::newRow("TIFF tiled") << QByteArray("TIFF") << writtenBy(stripes, "TIFF", tiled);
    QTest::newRow("TGA") << QByteArray("TGA") << writtenBy(stripes, "TGA");
}

void tst_ReducedDecode::coloursAreWeightedByTheirAlpha()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);

    // Half of 200 x 100, so no scaling follows the reduction and each pixel shown is one block's
    // average.
    const Reduced shown = engine()->decodeReduced(data, coder.constData(), 0, QSize(100, 50), kShowingBudget);
    QCOMPARE(shown.outcome, ReadOutcome::Ok);
    QCOMPARE(shown.image.size(), QSize(100, 50));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb c = shown.image.pixel(x, y);
            // Alpha averages to (255 + 0) / 2, about 128. Weighted by alpha, the colour is (255 *
            // 255 + 0 * 0) / 255 = 255 red and no green; a plain average would give about 127 of
            // each. The small margins leave room for rounding.
            QVERIFY2(qAbs(qAlpha(c) - 128) <= 1 && qRed(c) >= 250 && qGreen(c) <= 4 && qBlue(c) <= 4,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(c, 8, 16).arg(x).arg(y)));
        }
}

// A picture of one colour whose odd sides leave the last blocks of each row and column
// partly filled comes out that colour to its edges, alpha and all.
void tst_ReducedDecode::blocksAtTheEdgesAverageTheirOwnPixels_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QRgb>("colour");

    QImage flat(101, 75, QImage::Format_ARGB32);
    flat.fill(qRgba(200, 100, 50, 255));
    // Half-transparent, so that an edge block divided by the wrong number of pixels shows in its
    // alpha as well as in its colour.
    QImage faint(101, 75, QImage::Format_ARGB32);
    faint.fill(qRgba(200, 100, 50, 128));
    QTest::newRow("PNG") << QByteArray("PNG") << writtenBy(faint, "PNG") << faint.pixel(0, 0);
    QTest::newRow("PNG, interlaced") << QByteArray("PNG") << writtenBy(faint, "PNG", interlaced) << faint.pixel(0, 0);
    // The opaque picture serves JPEG, which stores no alpha, and GIF, where a pixel is either
    // opaque or wholly transparent.
    QTest::newRow("JPEG") << QByteArray("JPEG") << writtenBy(flat, "JPEG", jpeg("1x1", false)) << flat.pixel(0, 0);
    QTest::newRow("GIF, interlaced") << QByteArray("GIF") << writtenBy(flat, "GIF", interlaced) << flat.pixel(0, 0);
    QTest::newRow("TIFF") << QByteArray("TIFF") << writtenBy(faint, "TIFF") << faint.pixel(0, 0);
    QTest::newRow("TIFF tiled") << QByteArray("TIFF") << writtenBy(faint, "TIFF", tiled) << faint.pixel(0, 0);
    QTest::newRow("TGA") << QByteArray("TGA") << writtenBy(faint, "TGA") << faint.pixel(0, 0);
}

void tst_ReducedDecode::blocksAtTheEdgesAverageTheirOwnPixels()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(QRgb, colour);

    // Two boxes, so that blocks of different sizes are cut off at the edge: the picture comes out
    // 40 x 29 and 12 x 8. With blocks of 2, for example, 101 columns make 51 blocks, the last
    // holding one column; dividing by two there would halve its value.
    for (const QSize box : {QSize(40, 40), QSize(12, 12)}) {
        const Reduced shown = engine()->decodeReduced(data, coder.constData(), 0, box, kShowingBudget);
        QCOMPARE(shown.outcome, ReadOutcome::Ok);
        QCOMPARE(shown.image.size(), fitted(QSize(101, 75), box));
        QImage expected(shown.image.size(), QImage::Format_ARGB32);
        expected.fill(colour);
        const int difference = largestDifference(shown.image, expected);
        // Two levels are allowed for rounding and for JPEG's loss; an edge mixed with empty places
        // would be much further off.
        QVERIFY2(difference <= 2, qPrintable(QStringLiteral("%1 levels apart in %2").arg(difference).arg(box.width())));
    }
}

// A frame smaller than its GIF's logical screen lies where it says, the screen around
// it transparent, whether its rows come in order or interlaced.
void tst_ReducedDecode::aGifFrameLiesOnItsScreen_data()
{
    QTest::addColumn<QByteArray>("data");

    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // A screen of 60 x 40 with the frame's top left corner at 10, 12.
    const SetUp onScreen = [](Magick::Image &im) { im.page(Magick::Geometry(60, 40, 10, 12)); };
    QTest::newRow("in order") << writtenBy(red, "GIF", onScreen);
    QTest::newRow("interlaced") << writtenBy(red, "GIF", both(onScreen, interlaced));
}

void tst_ReducedDecode::aGifFrameLiesOnItsScreen()
{
    QFETCH(QByteArray, data);

    // An unset box leaves the picture at its own size, so each pixel can be checked at its exact
    // place.
    const Reduced shown = engine()->decodeReduced(data, "GIF", 0, QSize(), kShowingBudget);
    QCOMPARE(shown.outcome, ReadOutcome::Ok);
    QCOMPARE(shown.natural, QSize(60, 40));
    QCOMPARE(shown.image.size(), QSize(60, 40));
    // Alpha is needed although the frame itself is opaque, because the screen around it is
    // transparent.
    QCOMPARE(shown.image.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // The frame is 30 x 20, so it ends before column 10 + 30 = 40 and row 12 + 20 = 32.
            const bool inFrame = x >= 10 && x < 40 && y >= 12 && y < 32;
            QCOMPARE(shown.image.pixel(x, y), inFrame ? qRgb(255, 0, 0) : qRgba(0, 0, 0, 0));
        }
}

// Files cut short or holding wrong data are refused as damaged; the blemishes the
// whole decode lets pass (a GIF's missing end, a PNG's wrong check on data that is
// right) show.
void tst_ReducedDecode::damageIsJudgedAsTheWholeDecodeJudgesIt_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shows");

    const QImage picture = gradients(QSize(240, 160), false);
    const QByteArray png = writtenBy(picture, "PNG");
    const QByteArray jpg = writtenBy(picture, "JPEG", jpeg("2x2", false));
    const QByteArray progressive = writtenBy(picture, "JPEG", jpeg("2x2", true));
    const QByteArray gif = writtenBy(picture, "GIF");
    const QByteArray interlacedGif = writtenBy(picture, "GIF", interlaced);
    const QByteArray lzw = writtenBy(picture, "TIFF", tiff(Magick::LZWCompression));
    const QByteArray fax = writtenBy(picture, "TIFF", both(bilevel, tiff(Magick::Group4Compression)));
    // The middle half of a TIFF's strips, which lie ahead of its directory.
    const auto spoiled = [](QByteArray tiff) {
        // A TIFF header gives the directory's position in its bytes 4 to 7. The pixel data lies
        // from byte 8 up to there, so with a directory at 808 the bytes from 208 to 607 are
        // overwritten and the directory stays readable.
        const qsizetype directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
        for (qsizetype i = 8 + (directory - 8) / 4; i < 8 + 3 * (directory - 8) / 4; ++i)
            tiff[i] = char(i * 7);
        return tiff;
    };

    const qsizetype iend = pngChunks(png).value("IEND");
    QTest::newRow("PNG cut inside its pixels") << QByteArray("PNG") << png.left(png.size() / 2) << false;
    // Cut exactly where the IEND chunk starts, so all the pixels are there and only the end is
    // gone.
    QTest::newRow("PNG without its end") << QByteArray("PNG") << png.left(iend) << false;
    QTest::newRow("PNG with wrong compressed data") << QByteArray("PNG") << pngWithSpoiledData(png) << false;
    QTest::newRow("PNG with a text chunk claiming more than the file") << QByteArray("PNG") << pngWithATextClaim(png)
                                                                       << false;
    QByteArray wrongCheck = png;
    const qsizetype idat = pngChunks(png).value("IDAT");
    // The check follows the chunk's 8 leading bytes and its data. One flipped bit makes it wrong
    // while the data stays right, the reverse of the row with wrong compressed data.
    wrongCheck[idat + 8 + qFromBigEndian<quint32>(png.constData() + idat)] ^= 0x01;
    QTest::newRow("PNG whose data fails its check") << QByteArray("PNG") << wrongCheck << true;
    QTest::newRow("JPEG cut in half") << QByteArray("JPEG") << jpg.left(jpg.size() / 2) << false;
    // The end marker is the last two bytes of the file.
    QTest::newRow("JPEG without its end marker") << QByteArray("JPEG") << jpg.left(jpg.size() - 2) << false;
    QTest::newRow("JPEG with wrong scan data") << QByteArray("JPEG") << jpegWithSpoiledScan(jpg) << false;
    // The marker of the first Huffman table. The stray bytes go in just before it, between two
    // segments, where a decoder expects a marker.
    const qsizetype tables = jpg.indexOf("\xFF\xC4");
    QTest::newRow("JPEG with stray bytes among its tables")
        << QByteArray("JPEG") << jpg.left(tables) + "\x12\x34" + jpg.mid(tables) << false;
    // The pixels are complete here; only the bytes between them and the end marker are out of
    // place.
    QTest::newRow("JPEG with stray bytes before its end marker")
        << QByteArray("JPEG") << jpg.left(jpg.size() - 2) + QByteArray(16, '\x12') + jpg.right(2) << false;
    QTest::newRow("progressive JPEG cut in half") << QByteArray("JPEG") << progressive.left(progressive.size() / 2)
                                                  << false;
    QTest::newRow("GIF cut in half") << QByteArray("GIF") << gif.left(gif.size() / 2) << false;
    QTest::newRow("interlaced GIF cut in half") << QByteArray("GIF") << interlacedGif.left(interlacedGif.size() / 2)
                                                << false;
    // The compressed data itself is well formed, so this is found only by comparing the index with
    // the size of the colour table.
    QTest::newRow("GIF with an index past its colours") << QByteArray("GIF") << gifWithAnIndexPastItsColours()
                                                        << false;
    // A GIF ends with a zero byte closing its data blocks and then the trailer. Losing the
    // trailer, or both, costs no pixel, so these two rows still show.
    QTest::newRow("GIF without its trailer") << QByteArray("GIF") << gif.left(gif.size() - 1) << true;
    QTest::newRow("GIF without its block end and trailer") << QByteArray("GIF") << gif.left(gif.size() - 2) << true;
    QTest::newRow("TIFF with wrong LZW data") << QByteArray("TIFF") << spoiled(lzw) << false;
    QTest::newRow("TIFF with wrong fax data") << QByteArray("TIFF") << spoiled(fax) << false;
    // The directory promises 64 * 64 = 4096 bytes and only 1000 follow.
    QTest::newRow("TIFF whose strip runs past its end")
        << QByteArray("TIFF") << handMadeTiff(64, 64, 64 * 64, QByteArray(1000, '\x40')) << false;
}

void tst_ReducedDecode::damageIsJudgedAsTheWholeDecodeJudgesIt()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(bool, shows);

    const Reduced shown = engine()->decodeReduced(data, coder.constData(), 0, QSize(100, 100), kShowingBudget);
    QCOMPARE(shown.outcome, shows ? ReadOutcome::Ok : ReadOutcome::Damaged);
    // A refused picture must bring no image, not even the rows read before the damage was met.
    QCOMPARE(shown.image.isNull(), !shows);
    const imaging::Decoded whole = engine()->decode(data, coder.constData(), 0, LoadSize::Normal, kNoLimit);
    // The whole decode is only asked whether it succeeds; how it names a failure may differ from
    // the reduced one.
    QCOMPARE(whole.outcome == ReadOutcome::Ok, shows);
}

// Refused before anything large is held, saying what it needs; given that, it shows,
// holding no more. An interlaced picture's sums for every block shrink with a larger
// factor: a byte less than it asked for still shows it, a little coarser.
void tst_ReducedDecode::overTheBudgetIsRefusedBeforehand_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("coarserFits");

    // Large enough that a decode needs well over the megabyte it is first allowed, and of the same
    // 4 : 3 shape as the box, so it fills 640 x 480 exactly.
    const QImage picture = gradients(QSize(2400, 1800), false);
    QTest::newRow("PNG") << QByteArray("PNG") << writtenBy(picture, "PNG") << false;
    QTest::newRow("PNG, interlaced") << QByteArray("PNG") << writtenBy(picture, "PNG", interlaced) << true;
    QTest::newRow("JPEG baseline") << QByteArray("JPEG") << writtenBy(picture, "JPEG", jpeg("2x2", false)) << false;
    QTest::newRow("JPEG progressive") << QByteArray("JPEG") << writtenBy(picture, "JPEG", jpeg("1x1", true)) << false;
    QTest::newRow("GIF") << QByteArray("GIF") << writtenBy(picture, "GIF") << false;
    QTest::newRow("GIF, interlaced") << QByteArray("GIF") << writtenBy(picture, "GIF", interlaced) << true;
    QTest::newRow("TIFF") << QByteArray("TIFF") << writtenBy(picture, "TIFF", tiff(Magick::LZWCompression)) << false;
    QTest::newRow("TIFF tiled") << QByteArray("TIFF") << writtenBy(picture, "TIFF", tiled) << false;
    QTest::newRow("BMP") << QByteArray("BMP") << writtenBy(picture, "BMP") << false;
}

void tst_ReducedDecode::overTheBudgetIsRefusedBeforehand()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(bool, coarserFits);

    const QSize box(640, 480);
    Reduced refused;
    // One megabyte cannot do for any format: the result alone takes 640 * 480 * 4 = 1,228,800
    // bytes.
    const qint64 refusing = peakRiseOf([&] { refused = engine()->decodeReduced(data, coder.constData(), 0, box, 1 << 20); });
    QCOMPARE(refused.outcome, ReadOutcome::TooLarge);
    QCOMPARE(refused.natural, QSize(2400, 1800));
    QVERIFY(refused.needed > 1 << 20);
    // The refusal itself has to cost less than the budget, so the need must be worked out before
    // the large buffers are taken.
    QVERIFY2(refusing < 1 << 20, qPrintable(QStringLiteral("%1 bytes held").arg(refusing)));

    Reduced shown;
    // The amount asked for is given back to the byte, which tests both that it is enough and that
    // the decode stays within it.
    const qint64 held =
        peakRiseOf([&] { shown = engine()->decodeReduced(data, coder.constData(), 0, box, refused.needed); });
    QCOMPARE(shown.outcome, ReadOutcome::Ok);
    QCOMPARE(shown.image.size(), QSize(640, 480));
    QVERIFY2(held <= refused.needed, qPrintable(QStringLiteral("%1 held, %2 needed").arg(held).arg(refused.needed)));

    // A byte less shows that the amount told is no loose guess: it is the point at which the
    // decode has to be refused or take a larger factor.
    const Reduced tighter = engine()->decodeReduced(data, coder.constData(), 0, box, refused.needed - 1);
    QCOMPARE(tighter.outcome, coarserFits ? ReadOutcome::Ok : ReadOutcome::TooLarge);
    if (coarserFits)
        QCOMPARE(tighter.image.size(), QSize(640, 480));
}

// The depth the decoded picture has, and what its whole decode holds at once: no less
// than it holds, and not much more. A decode allowed a byte less is refused before it
// reads a pixel.
void tst_ReducedDecode::theHeaderTellsDepthAndWholeBytes_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("depth");

    // At 1600 x 1200 the pixel buffers far outweigh the small allocations around them, which makes
    // the measured amounts meaningful.
    const QImage opaque = gradients(QSize(1600, 1200), false);
    const QImage alpha = gradients(QSize(1600, 1200), true);
    QTest::newRow("PNG RGB") << QByteArray("PNG") << writtenBy(opaque, "PNG") << 24;
    // The depth is that of the decoded picture and not of the file: samples of 16 bits come out as
    // 8, so four channels make 32.
    QTest::newRow("PNG RGBA, 16 bits, interlaced") << QByteArray("PNG")
                                                   << writtenBy(alpha, "PNG", both(sixteenBits, interlaced)) << 32;
    QTest::newRow("PNG palette, interlaced") << QByteArray("PNG") << writtenBy(opaque, "PNG8", both(palette, interlaced))
                                             << 8;
    QTest::newRow("PNG grey, 16 bits") << QByteArray("PNG") << writtenBy(opaque, "PNG", both(grey, sixteenBits)) << 8;
    // A palette whose colours have alpha is decoded to full pixels, hence 32 and not the 8 of a
    // plain palette.
    QTest::newRow("PNG palette with tRNS") << QByteArray("PNG")
                                           << savedByQt(alpha.convertToFormat(QImage::Format_Indexed8), "PNG") << 32;
    QTest::newRow("GIF") << QByteArray("GIF") << writtenBy(opaque, "GIF") << 8;
    QTest::newRow("JPEG baseline") << QByteArray("JPEG") << writtenBy(opaque, "JPEG", jpeg("2x2", false)) << 24;
    QTest::newRow("JPEG progressive, every colour sample")
        << QByteArray("JPEG") << writtenBy(opaque, "JPEG", jpeg("1x1", true)) << 24;
    QTest::newRow("JPEG grey, progressive") << QByteArray("JPEG")
                                            << writtenBy(opaque, "JPEG", both(grey, jpeg("1x1", true))) << 8;
    QTest::newRow("JPEG turned by its EXIF data") << QByteArray("JPEG") << jpegWithOrientation(opaque, 6) << 24;
    // Black and white stays at one bit a pixel once decoded.
    QTest::newRow("TIFF fax") << QByteArray("TIFF")
                              << writtenBy(opaque, "TIFF", both(bilevel, tiff(Magick::Group4Compression))) << 1;
    QTest::newRow("TIFF grey, 16 bits") << QByteArray("TIFF") << writtenBy(opaque, "TIFF", both(grey, sixteenBits))
                                        << 8;
    QTest::newRow("TIFF RGBA") << QByteArray("TIFF") << writtenBy(alpha, "TIFF", tiff(Magick::LZWCompression)) << 32;
    QTest::newRow("TIFF JPEG-coded") << QByteArray("TIFF") << writtenBy(opaque, "TIFF", tiff(Magick::JPEGCompression))
                                     << 24;
    QTest::newRow("BMP") << QByteArray("BMP") << writtenBy(opaque, "BMP") << 24;
    QTest::newRow("PCX") << QByteArray("PCX") << writtenBy(opaque, "PCX") << 24;
    QTest::newRow("PPM") << QByteArray("PNM") << writtenBy(opaque, "PPM") << 24;
    QTest::newRow("WEBP with alpha") << QByteArray("WEBP") << writtenBy(alpha, "WEBP") << 32;
}

void tst_ReducedDecode::theHeaderTellsDepthAndWholeBytes()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);
    QFETCH(int, depth);

    const imaging::Header header = engine()->header(data, coder.constData(), 0);
    QCOMPARE(header.outcome, ReadOutcome::Ok);
    QCOMPARE(header.depth, depth);

    imaging::Decoded whole;
    // The budget is exactly what the header told, so a figure too low would make the decode refuse
    // its own estimate.
    const qint64 held =
        peakRiseOf([&] { whole = engine()->decode(data, coder.constData(), 0, LoadSize::Normal, header.wholeBytes); });
    QCOMPARE(whole.outcome, ReadOutcome::Ok);
    QCOMPARE(whole.picture->depth(), depth);
    QCOMPARE(whole.picture->size(), header.size);
    // The upper limit allows a quarter more and 8 MB: with 40 MB held, the header may tell from 40
    // to 58. Without it a header could pass by telling far too much, and pictures that fit would
    // be refused.
    QVERIFY2(held <= header.wholeBytes && header.wholeBytes <= held + held / 4 + (8 << 20),
             qPrintable(QStringLiteral("%1 held, %2 told").arg(held).arg(header.wholeBytes)));
    // Let go before the next measurement, so the heap can be trimmed of the first decode's
    // buffers.
    whole = {};

    imaging::Decoded refused;
    const qint64 refusing = peakRiseOf(
        [&] { refused = engine()->decode(data, coder.constData(), 0, LoadSize::Normal, header.wholeBytes - 1); });
    QCOMPARE(refused.outcome, ReadOutcome::TooLarge);
    // The refusal is allowed less than a megabyte, far below the pixel buffers, so it has to come
    // before they are taken.
    QVERIFY2(refusing < 1 << 20, qPrintable(QStringLiteral("%1 bytes held").arg(refusing)));
}

// Headers claiming sides a size cannot hold, or more pixels than the file's bytes can,
// worked out without overflowing: refused, and no size told is negative.
void tst_ReducedDecode::sidesPastWhatASizeHoldsAreRefused_data()
{
    QTest::addColumn<QByteArray>("coder");
    QTest::addColumn<QByteArray>("data");

    // The product of these sides, about 1.8 * 10^19, is beyond a signed 64-bit number before any
    // bytes a pixel are counted.
    QTest::newRow("TIFF of 2^32 - 1 by 2^32 - 1")
        << QByteArray("TIFF") << handMadeTiff(0xFFFFFFFFu, 0xFFFFFFFFu, 64, QByteArray(64, '\x40'));
    // 2^31 is one more than an int holds, so a side copied into a QSize unchecked would turn
    // negative even though the picture is a single row.
    QTest::newRow("TIFF of 2^31 by 1") << QByteArray("TIFF") << handMadeTiff(0x80000000u, 1, 64, QByteArray(64, '\x40'));
    QTest::newRow("PNM of 2^32 - 1 by 2^32 - 1") << QByteArray("PNM")
                                                 << QByteArray("P5\n4294967295 4294967295\n255\n") + QByteArray(64, 'x');
    // Here the count of pixels, 9 * 10^18, still fits a signed 64-bit number, but any multiple of
    // it for the bytes of a pixel does not.
    QTest::newRow("PNM of 3 billion by 3 billion") << QByteArray("PNM")
                                                   << QByteArray("P5\n3000000000 3000000000\n255\n") + QByteArray(64, 'x');
    // These sides fit an int and are the largest a PNG may state, so it is the size in bytes that
    // overflows: at four bytes a pixel about 1.8 * 10^19.
    QTest::newRow("PNG of 2^31 - 1 by 2^31 - 1")
        << QByteArray("PNG")
        << QByteArray("\x89PNG\r\n\x1A\n", 8)
               + hp::pngChunk("IHDR", be32(0x7FFFFFFFu) + be32(0x7FFFFFFFu) + QByteArray("\x08\x02\0\0\0", 5))
               + hp::pngChunk("IDAT", QByteArray(64, '\0')) + hp::pngChunk("IEND", {});
    // 65535 * 65535 is 4,294,836,225, too many for a signed 32-bit number, claimed by a file with
    // a handful of bytes of data.
    QTest::newRow("GIF of 65535 by 65535") << QByteArray("GIF")
                                           << "GIF89a" + le16(0xFFFF) + le16(0xFFFF) + QByteArray("\0\0\0,", 4) + le16(0)
                                                  + le16(0) + le16(0xFFFF) + le16(0xFFFF)
                                                  + QByteArray("\0\x08\x02\x44\x01\0;", 7);
}

void tst_ReducedDecode::sidesPastWhatASizeHoldsAreRefused()
{
    QFETCH(QByteArray, coder);
    QFETCH(QByteArray, data);

    // An unset QSize is -1 x -1 and means that no size is told, so it is allowed; any other
    // negative side comes from a number that overflowed.
    const auto told = [](const QSize &size) { return size == QSize() || (size.width() >= 0 && size.height() >= 0); };
    const imaging::Header header = engine()->header(data, coder.constData(), 0);
    QVERIFY(header.outcome != ReadOutcome::Ok);
    QVERIFY2(told(header.size), qPrintable(QStringLiteral("%1 x %2").arg(header.size.width()).arg(header.size.height())));
    // The whole decode gets the budget used for showing and not the unlimited one, as these
    // headers claim far more than a machine could hold.
    QVERIFY(engine()->decode(data, coder.constData(), 0, LoadSize::Normal, kShowingBudget).outcome != ReadOutcome::Ok);
    const Reduced shown = engine()->decodeReduced(data, coder.constData(), 0, QSize(100, 100), kShowingBudget);
    QVERIFY(shown.outcome != ReadOutcome::Ok);
    QVERIFY2(told(shown.natural), qPrintable(QStringLiteral("%1 x %2").arg(shown.natural.width()).arg(shown.natural.height())));
    // A need that overflowed on the way would show up here as a negative number.
    QVERIFY(shown.needed >= 0);
}

void tst_ReducedDecode::hugePicturesShowReducedWithinTheBudget_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("box");
    // m_huge is already filled, because initTestCase runs before any _data slot. A row carries
    // only the index, so the files are not read until their own test runs.
    for (int i = 0; i < m_huge.size(); ++i)
        for (const QSize box : {QSize(1280, 1024), QSize(256, 256)})
            QTest::addRow("%s in %dx%d", qPrintable(m_huge[i].name), box.width(), box.height()) << i << box;
}

// Valid ones come fitted into the box, damaged ones are refused; either way the decode
// holds no more than its budget beside the file.
void tst_ReducedDecode::hugePicturesShowReducedWithinTheBudget()
{
    QFETCH(int, picture);
    QFETCH(QSize, box);

    const hp::HugePicture &huge = m_huge[picture];
    // Read before the measurement starts, so the file's own bytes do not count towards what the
    // decode holds.
    const QByteArray data = readAll(huge.path);
    QVERIFY(!data.isEmpty());
    Reduced shown;
    const qint64 held = peakRiseOf([&] { shown = engine()->decodeReduced(data, coderOf(data), 0, box, kShowingBudget); });
    QVERIFY2(held < kShowingBudget, qPrintable(QStringLiteral("%1 MB held").arg(held >> 20)));
    if (huge.valid) {
        QCOMPARE(shown.outcome, ReadOutcome::Ok);
        QCOMPARE(shown.natural, huge.size);
        QCOMPARE(shown.image.size(), fitted(huge.size, box));
    } else {
        // Either refusal will do: a damaged file may be turned away for its size before the decode
        // ever reaches the damage.
        QVERIFY2(shown.outcome == ReadOutcome::Damaged || shown.outcome == ReadOutcome::TooLarge,
                 qPrintable(QString::number(int(shown.outcome))));
    }
}

void tst_ReducedDecode::hugePicturesHeadersAndDecodesStayWithinTheBudget_data()
{
    QTest::addColumn<int>("picture");
    for (int i = 0; i < m_huge.size(); ++i)
        QTest::newRow(qPrintable(m_huge[i].name)) << i;
}

// Their whole decodes are refused as too large, before anything large is held; a
// reduced load size that fits is decoded within the budget.
void tst_ReducedDecode::hugePicturesHeadersAndDecodesStayWithinTheBudget()
{
    QFETCH(int, picture);

    const hp::HugePicture &huge = m_huge[picture];
    const QByteArray data = readAll(huge.path);
    const char *coder = coderOf(data);
    imaging::Header header;
    // Headers are measured too, as reading one must not lead to decoding the picture or reserving
    // what it claims.
    const qint64 reading = peakRiseOf([&] { header = engine()->header(data, coder, 0); });
    QVERIFY2(reading < kShowingBudget, qPrintable(QStringLiteral("%1 MB held").arg(reading >> 20)));
    if (huge.valid) {
        QCOMPARE(header.outcome, ReadOutcome::Ok);
        QCOMPARE(header.size, huge.size);
        // Makes sure the pictures really are huge: one that fitted the budget would be decoded at
        // its normal size below, where a refusal is expected.
        QVERIFY(header.wholeBytes > kShowingBudget);
    }
    for (const LoadSize size : {LoadSize::Normal, LoadSize::SixtyFourth}) {
        // Declared inside the loop, so the first size's result is freed before the second is
        // measured.
        imaging::Decoded decoded;
        const qint64 held = peakRiseOf([&] { decoded = engine()->decode(data, coder, 0, size, kShowingBudget); });
        QVERIFY2(held < kShowingBudget, qPrintable(QStringLiteral("%1 MB held").arg(held >> 20)));
        // Only the JPEG coder decodes a reduced load as such; the others hold the whole.
        if (huge.valid && size == LoadSize::SixtyFourth && qstrcmp(coder, "JPEG") == 0) {
            QCOMPARE(decoded.outcome, ReadOutcome::Ok);
            // The size has to agree with imaging::reducedSize, which gives the sides of a huge
            // picture loaded at that size.
            QCOMPARE(decoded.picture->size(), imaging::reducedSize(huge.size, size));
        } else {
            // Covers the damaged pictures of every format, the normal size, and the reduced size
            // for coders other than JPEG. Any outcome but Ok passes, since damage and size are
            // both good reasons to refuse.
            QVERIFY(decoded.outcome != ReadOutcome::Ok);
        }
    }
}

// Supplies main() and runs the slots of the class. The moc output is included after it because a
// class with Q_OBJECT declared in a source file needs its generated code in the same unit.
QTEST_MAIN(tst_ReducedDecode)
#include "tst_reducedDecode.moc"
