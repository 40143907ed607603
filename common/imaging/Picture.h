#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Pictures: load, save in the twelve save types, colour depth and the reduced load
// sizes. The picture library itself is loaded on first use (PictureEngine.h). Nothing
// here throws: failures come back as a Result.
namespace imaging {

class PictureData;

// Loads the picture library; false when it is missing. Every entry point of Picture
// calls it; calling it again, from any thread, does nothing more.
bool initialize();

// The save types by their stored numbers.
enum class SaveType { TGA = 1, PCX = 2, GIF = 3, TIF = 4, BMP = 5, WPG = 6, JPG = 8, PNG = 10, PPM = 21, PGM = 22, PBM = 23, DCX = 24 };

const QList<SaveType> &allSaveTypes();
std::optional<SaveType> saveTypeFromNumber(int number);
// The usual file extension of a save type, in capitals ("TIF", "JPG").
QString saveTypeExtension(SaveType type);
// Whether files of the type keep transparency; other types get the picture laid on white.
// BMP is laid on white too: most programs show a bitmap's colours and ignore its alpha.
inline bool saveTypeKeepsAlpha(SaveType type)
{
    return type == SaveType::TGA || type == SaveType::GIF || type == SaveType::TIF || type == SaveType::PNG;
}

// The extensions of the picture files that load here, in lower case ("jpg", "png").
const QStringList &pictureExtensions();
// Masks for them joined for a file list ("*.jpg;*.jpeg;..."), matched without regard
// to case.
QString pictureFileMasks();

// How much of the picture a load keeps: all of it, or a quarter, a sixteenth or a
// sixty-fourth of its area (half, a quarter or an eighth of each side).
enum class LoadSize { Normal = 0, Quarter = 1, Sixteenth = 2, SixtyFourth = 3 };

std::optional<LoadSize> loadSizeFromNumber(int number);
// The size of a picture of the given full size loaded at a load size; each side is
// rounded up, so no side becomes 0.
inline QSize reducedSize(const QSize &full, LoadSize size)
{
    const int divisor = 1 << int(size);
    const auto side = [divisor](int n) { return qMax(1, (n + divisor - 1) / divisor); };
    return QSize(side(full.width()), side(full.height()));
}

// What a photo carries beside its pixels: the camera's data (EXIF), XMP, its colour
// profile (ICC), IPTC, and the JPEG quality it was last saved at (0 when unknown). A
// picture loaded upright has its EXIF orientation at 1.
struct PictureMetadata {
    QByteArray exif;
    QByteArray xmp;
    QByteArray icc;
    QByteArray iptc;
    int jpegQuality = 0;

    bool isEmpty() const { return exif.isEmpty() && xmp.isEmpty() && icc.isEmpty() && iptc.isEmpty() && !jpegQuality; }
    bool operator==(const PictureMetadata &) const = default;
};

// JPEG files are written at their own quality, or at this one when it is not known.
constexpr int kDefaultJpegQuality = 92;

// What a load or a save came to; error says why, in words for the user.
struct Result {
    bool ok = true;
    QString error;

    explicit operator bool() const { return ok; }
    static Result failure(const QString &why) { return Result{false, why}; }
};

// What a picture decoded whole may hold at once beside its file: a picture to edit is
// held whole, the library's store and an image beside it.
inline constexpr qint64 kMaxWholeBytes = 1LL << 30;

// A picture file's size, upright, and its bits per pixel as depth() says.
struct PictureHeader {
    QSize size;
    int depth = 0;
};

class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture &other);
    Picture &operator=(const Picture &other);
    Picture(Picture &&other) noexcept;
    Picture &operator=(Picture &&other) noexcept;

    bool isNull() const;
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // Bits per pixel: 1, 4 or 8 for a palette (by its size) or a black-and-white or
    // grey picture, 24 for colour, 32 for colour with transparency; 0 when null.
    int depth() const;
    bool hasAlpha() const;
    // Whether the picture is held as a palette of at most 256 colours.
    bool hasPalette() const;

    // Loads a picture file whole, for editing, decoding at the reduced size where the
    // format allows (JPEG). Refused as too large to open when decoding it would hold more
    // than kMaxWholeBytes. On failure the picture stays as it was. Pictures that are only
    // shown are decoded for showing (ShownPicture.h), which holds far less.
    Result load(const QString &path, LoadSize size = LoadSize::Normal);
    // What a picture file's header tells, read without decoding its pixels.
    static Result readHeader(const QString &path, PictureHeader *header);
    // Writes the picture in a save type through a temporary file, so that a failed
    // save leaves a file already there whole. JPEG, PNG and TIFF files keep the
    // picture's metadata.
    Result save(const QString &path, SaveType type) const;

    // What the file it was loaded from carried; a picture made from an image has none
    // until it is given the metadata of the file it stands for.
    const PictureMetadata &metadata() const { return m_metadata; }
    void setMetadata(const PictureMetadata &metadata) { m_metadata = metadata; }
    // The metadata of a picture file, without decoding its pixels; none when the file
    // cannot be read as a picture.
    static PictureMetadata readMetadata(const QString &path);

    // The picture at 1, 4, 8 or 24 bits per pixel: 2 (black and white), 16 or 256
    // colours with a palette of exactly that size, or true colour. Transparent parts
    // are laid on white. Any other depth, or a failure, gives the picture unchanged.
    Picture convertedToDepth(int bitsPerPixel) const;

    // Transparency survives both ways.
    static Picture fromImage(const QImage &image);
    QImage toImage() const;
    // The palette picture as an 8-bit indexed image with a colour table of exactly
    // 2^depth() entries; null for a picture without a palette of at most 256 colours.
    QImage toIndexedImage() const;

private:
    explicit Picture(std::shared_ptr<const PictureData> data);

    std::shared_ptr<const PictureData> m_data;
    PictureMetadata m_metadata;
};

}  // namespace imaging
