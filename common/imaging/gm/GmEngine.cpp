// The GraphicsMagick side of pictures: decoding, depth conversion and writing. Built
// as a library of its own, loaded on first use; it exports only its engine.
#include "common/imaging/PictureEngine.h"

#include "ReducedDecode.h"
#include "Reducer.h"

#include <Magick++.h>

#include <QList>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <vector>

namespace imaging {

namespace {

// Larger pictures are refused rather than paged to disk: a damaged header can
// claim any size.
constexpr qint64 kMaxPixels = 256LL * 1024 * 1024;

// GraphicsMagick's coder for each save type but WPG, which has a writer of our own.
const char *coderOf(SaveType type)
{
    switch (type) {
    case SaveType::TGA: return "TGA";
    case SaveType::PCX: return "PCX";
    case SaveType::GIF: return "GIF";
    case SaveType::TIF: return "TIFF";
    case SaveType::BMP: return "BMP";
    case SaveType::JPG: return "JPEG";
    case SaveType::PNG: return "PNG";
    case SaveType::PPM: return "PPM";
    case SaveType::PGM: return "PGM";
    case SaveType::PBM: return "PBM";
    case SaveType::DCX: return "DCX";
    case SaveType::WPG: break;
    }
    return nullptr;
}

// A photo's pixel store is a hundred megabytes and more, which the kernel hands over a
// page at a time as the decoder first writes each page: a third of the decoding time.
// Touched over all cores as soon as it is allocated, the pages come several times
// faster. Smaller blocks are left as they come.
constexpr size_t kPrefaultBytes = 64u << 20;

// While a file is decoded, only as much of a store is touched ahead as the file's data
// can be expected to fill (see kPixelsPerByteFilled); the rest comes a page at a time
// as the data arrives. A damaged header can claim any size, and a few bytes of data
// then fill almost nothing of it. A header read fills nothing, whatever its coder
// allocates. Elsewhere (pictures made from images, effects) the whole store is filled
// at once.
thread_local std::optional<size_t> t_prefaultAllowance;

// A photo's data stands for a few pixels a byte: 4000 by 3000 pixels of a 4 MB JPEG
// are three a byte.
constexpr qint64 kPixelsPerByteFilled = 4;

void *allocate(size_t size)
{
    void *memory = std::malloc(size);
    size_t touched = size;
    if (t_prefaultAllowance) {
        touched = std::min(size, *t_prefaultAllowance);
        *t_prefaultAllowance -= touched;
    }
    if (memory && touched >= kPrefaultBytes) {
        auto *bytes = static_cast<volatile char *>(memory);
        const qsizetype page = ::sysconf(_SC_PAGESIZE);
        const qsizetype pages = qsizetype(touched) / page;
#pragma omp parallel for
        for (qsizetype i = 0; i < pages; ++i)
            bytes[i * page] = 0;
    }
    return memory;
}

// The prefault allowance of a read on this thread, for as long as it runs.
class PrefaultAllowance {
public:
    explicit PrefaultAllowance(size_t bytes) { t_prefaultAllowance = bytes; }
    // What the file's data can be expected to fill.
    static size_t filledBy(qint64 dataBytes)
    {
        return size_t(dataBytes) * size_t(kPixelsPerByteFilled) * sizeof(MagickLib::PixelPacket);
    }
    ~PrefaultAllowance() { t_prefaultAllowance.reset(); }
    PrefaultAllowance(const PrefaultAllowance &) = delete;
    PrefaultAllowance &operator=(const PrefaultAllowance &) = delete;
};

void *reallocate(void *memory, size_t size)
{
    return memory ? std::realloc(memory, size) : allocate(size);
}

// Nothing GraphicsMagick reads may start a program or fetch from the network: it
// hands PostScript and PDF to Ghostscript, and some formats embed those.
MagickPassFail confirmAccess(const MagickLib::ConfirmAccessMode mode, const char *, MagickLib::ExceptionInfo *)
{
    return mode == MagickLib::FileReadConfirmAccessMode || mode == MagickLib::FileWriteConfirmAccessMode
        ? MagickPass
        : MagickFail;
}

// Runs a GraphicsMagick read (or ping). A warning leaves the picture read, except
// that damage (a truncated file) counts as a failure.
template <typename F>
ReadOutcome guardedRead(Magick::Image &image, F read)
{
    try {
        read(image);
        return ReadOutcome::Ok;
    } catch (const Magick::WarningCorruptImage &) {
        return ReadOutcome::Damaged;
    } catch (const Magick::ErrorCorruptImage &) {
        return ReadOutcome::Damaged;
    } catch (const Magick::ErrorResourceLimit &) {
        return ReadOutcome::TooLarge;
    } catch (const std::bad_alloc &) {
        return ReadOutcome::TooLarge;
    } catch (const Magick::Warning &) {
        return image.isValid() ? ReadOutcome::Ok : ReadOutcome::NotAPicture;
    } catch (const std::exception &) {
        return ReadOutcome::NotAPicture;
    }
}

// Reads (or pings) the picture as Image::read does, from the caller's memory: the
// library's own blob would copy the file's bytes first, twice the room for a large file.
void readFromMemory(Magick::Image &image, const QByteArray &data, bool ping)
{
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    const auto read = ping ? MagickLib::PingBlob : MagickLib::BlobToImage;
    MagickLib::Image *raw = read(image.constImageInfo(), data.constData(), size_t(data.size()), &exception);
    image.replaceImage(raw);
    struct Destroy {
        MagickLib::ExceptionInfo &exception;
        ~Destroy() { MagickLib::DestroyExceptionInfo(&exception); }
    } destroy{exception};
    Magick::throwException(exception, image.quiet());
}

Magick::Geometry exactGeometry(const QSize &size)
{
    Magick::Geometry g(unsigned(size.width()), unsigned(size.height()));
    g.aspect(true);
    return g;
}

void flattenOnWhite(Magick::Image &image)
{
    if (!image.matte())
        return;
    Magick::Image canvas(Magick::Geometry(image.columns(), image.rows()), Magick::Color("white"));
    canvas.composite(image, 0, 0, Magick::OverCompositeOp);
    image = canvas;
}

// Grows the palette to the given size with black entries, every one of them set, so
// that what is saved from the picture is the same each time.
void padColourMap(Magick::Image &image, unsigned entries)
{
    if (image.classType() != Magick::PseudoClass)
        return;
    for (unsigned i = unsigned(image.colorMapSize()); i < entries; ++i)
        image.colorMap(i, Magick::ColorRGB(0, 0, 0));
}

// Fully transparent pixels get white under them, for readers that ignore
// transparency; partly transparent ones keep their colour for readers that blend.
void whitenUnderTransparency(Magick::Image &image)
{
    if (!image.matte())
        return;
    image.classType(Magick::DirectClass);
    Magick::Pixels view(image);
    const int width = int(image.columns());
    for (int y = 0; y < int(image.rows()); ++y) {
        MagickLib::PixelPacket *p = view.get(0, y, unsigned(width), 1);
        for (int x = 0; x < width; ++x, ++p)
            if (p->opacity == TransparentOpacity)
                p->red = p->green = p->blue = MaxRGB;
        view.sync();
    }
}

bool rgbCompatible(const Magick::Image &image)
{
    using namespace MagickLib;
    return IsRGBCompatibleColorspace(image.constImage()->colorspace);
}

// Colours as the eye sees them: CMYK and other separations become RGB.
void toRgb(Magick::Image &image)
{
    if (!rgbCompatible(image))
        image.colorSpace(Magick::RGBColorspace);
}

// A photo taken with the camera turned carries its turn in a tag; the picture is
// turned and mirrored upright, and the tag (also the one in its EXIF data) reset.
void upright(Magick::Image &image)
{
    const Magick::OrientationType orientation = image.orientation();
    if (orientation > Magick::TopLeftOrientation && orientation <= Magick::LeftBottomOrientation)
        image.autoOrient();
}

// The Orientation tag of EXIF data set to 1: the pixels that go with it stand upright.
// The data is left as it is where it holds no such tag or cannot be read.
QByteArray exifUpright(QByteArray exif)
{
    if (const auto entry = reduced::exifOrientationEntry(exif)) {
        char *value = exif.data() + entry->first;
        value[0] = char(entry->second ? 1 : 0);
        value[1] = char(entry->second ? 0 : 1);
    }
    return exif;
}

QByteArray profileOf(const Magick::Image &image, const char *name)
{
    size_t length = 0;
    const unsigned char *data = MagickLib::GetImageProfile(image.constImage(), name, &length);
    return data && length ? QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)) : QByteArray();
}

// What a decoded (or pinged) picture carries beside its pixels. A colour profile is
// left out when the pixels were turned into RGB from another colour space.
PictureMetadata metadataOf(const Magick::Image &image, bool colourProfile)
{
    PictureMetadata m;
    m.exif = exifUpright(profileOf(image, "EXIF"));
    m.xmp = profileOf(image, "XMP");
    m.iptc = profileOf(image, "IPTC");
    if (colourProfile)
        m.icc = profileOf(image, "ICM");
    // The JPEG coder estimates the quality from the file's tables.
    if (const MagickLib::ImageAttribute *q = MagickLib::GetImageAttribute(image.constImage(), "JPEG-Quality")) {
        const int quality = q->value ? std::atoi(q->value) : 0;
        if (quality > 0 && quality <= 100)
            m.jpegQuality = quality;
    }
    return m;
}

// The picture's profiles become exactly those of the metadata.
void setProfiles(Magick::Image &image, const PictureMetadata &metadata)
{
    image.modifyImage();
    MagickLib::Image *raw = image.image();
    QList<QByteArray> present;
    if (MagickLib::ImageProfileIterator it = MagickLib::AllocateImageProfileIterator(raw)) {
        const char *name = nullptr;
        const unsigned char *data = nullptr;
        size_t length = 0;
        while (MagickLib::NextImageProfile(it, &name, &data, &length) != MagickFail)
            present << QByteArray(name);
        MagickLib::DeallocateImageProfileIterator(it);
    }
    for (const QByteArray &name : std::as_const(present))
        MagickLib::DeleteImageProfile(raw, name.constData());
    const std::pair<const char *, const QByteArray *> profiles[] = {
        {"EXIF", &metadata.exif}, {"XMP", &metadata.xmp}, {"IPTC", &metadata.iptc}, {"ICM", &metadata.icc}};
    for (const auto &[name, data] : profiles)
        if (!data->isEmpty())
            MagickLib::SetImageProfile(raw, name, reinterpret_cast<const unsigned char *>(data->constData()),
                                       size_t(data->size()));
}

// Reads pixels through a cache view of its own: GraphicsMagick's default view belongs
// to the image, and a picture may be shared between threads.
class PixelReader {
public:
    explicit PixelReader(const Magick::Image &image)
        : m_view(MagickLib::OpenCacheView(const_cast<MagickLib::Image *>(image.constImage())))
        , m_width(image.columns())
    {
        MagickLib::GetExceptionInfo(&m_exception);
    }
    ~PixelReader()
    {
        if (m_view)
            MagickLib::CloseCacheView(m_view);
        MagickLib::DestroyExceptionInfo(&m_exception);
    }
    PixelReader(const PixelReader &) = delete;
    PixelReader &operator=(const PixelReader &) = delete;

    // Whole rows top to top + count, one after another; the library's store itself
    // where that lies in memory, so nothing is copied.
    const MagickLib::PixelPacket *rows(int top, int count)
    {
        return m_view ? MagickLib::AcquireCacheViewPixels(m_view, 0, top, m_width, unsigned(count), &m_exception)
                      : nullptr;
    }
    // The palette indexes of the rows last read.
    const MagickLib::IndexPacket *indexes() const { return MagickLib::AcquireCacheViewIndexes(m_view); }

private:
    MagickLib::ViewInfo *m_view;
    unsigned long m_width;
    MagickLib::ExceptionInfo m_exception;
};

// Writes the picture with a GraphicsMagick coder into an open file. The coder is
// named by a fixed file name ("PCX:picture"), so nothing of the user's path is
// parsed, and the file stays ours: it is written through a duplicate descriptor.
// Writing straight to the file spares growing a memory copy of it.
bool writeWithCoder(Magick::Image &image, const char *magick, int fd)
{
    const int copy = fd < 0 ? -1 : ::dup(fd);
    if (copy < 0)
        return false;
    FILE *stream = ::fdopen(copy, "wb");
    if (!stream) {
        ::close(copy);
        return false;
    }
    image.modifyImage();
    MagickLib::Image *raw = image.image();
    std::snprintf(raw->filename, MaxTextExtent, "%s:picture", magick);
    // Only what this write reports counts.
    MagickLib::DestroyExceptionInfo(&raw->exception);
    MagickLib::GetExceptionInfo(&raw->exception);
    MagickLib::ImageInfo *info = MagickLib::CloneImageInfo(image.constImageInfo());
    info->file = stream;
    const bool coded = MagickLib::WriteImage(info, raw) != 0 && raw->exception.severity < MagickLib::ErrorException;
    info->file = nullptr;
    MagickLib::DestroyImageInfo(info);
    const bool closed = std::fclose(stream) == 0;
    return coded && closed;
}

QRgb rgbOf(const MagickLib::PixelPacket &p, bool alpha)
{
    return qRgba(ScaleQuantumToChar(p.red), ScaleQuantumToChar(p.green), ScaleQuantumToChar(p.blue),
                 alpha ? ScaleQuantumToChar(MaxRGB - p.opacity) : 255);
}

// The picture written straight into the library's pixel store (16 bits a channel), its
// rows shared out between the cores: at 12 megapixels the copy costs as much as some
// effects. `turned` hands it in turned a quarter clockwise.
Magick::Image toLibrary(const QImage &in, bool turned)
{
    using MagickLib::Quantum;  // named by the library's scaling macros
    // Both formats hold a pixel as 0xAARRGGBB, alpha 0xFF where the picture has none.
    const QImage source = in.format() == QImage::Format_ARGB32 || in.format() == QImage::Format_RGB32
        ? in
        : in.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    const int columns = turned ? height : width;
    const int rows = turned ? width : height;
    MagickLib::Image *raw = MagickLib::AllocateImage(nullptr);
    if (!raw)
        throw std::bad_alloc();
    Magick::Image image(raw);
    raw->columns = unsigned(columns);
    raw->rows = unsigned(rows);
    raw->matte = in.hasAlphaChannel();
    MagickLib::PixelPacket *pixels =
        MagickLib::SetImagePixelsEx(raw, 0, 0, unsigned(columns), unsigned(rows), &raw->exception);
    if (!pixels)
        throw std::bad_alloc();
    const uchar *bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();
    const auto at = [bits, stride](int x, int y) { return reinterpret_cast<const QRgb *>(bits + y * stride)[x]; };
#pragma omp parallel for
    for (int y = 0; y < rows; ++y) {
        MagickLib::PixelPacket *q = pixels + qsizetype(y) * columns;
        for (int x = 0; x < columns; ++x, ++q) {
            const QRgb p = turned ? at(y, height - 1 - x) : at(x, y);
            q->red = ScaleCharToQuantum(qRed(p));
            q->green = ScaleCharToQuantum(qGreen(p));
            q->blue = ScaleCharToQuantum(qBlue(p));
            q->opacity = MaxRGB - ScaleCharToQuantum(qAlpha(p));
        }
    }
    if (!MagickLib::SyncImagePixelsEx(raw, &raw->exception))
        throw std::bad_alloc();
    return image;
}

// Rows top to top + height of the library's picture, read straight from its pixel
// store into ARGB32 the same way; `turned` turns them back a quarter anticlockwise.
// Safe on a picture shared between threads.
QImage fromLibrary(const Magick::Image &image, int top, int height, bool turned)
{
    const int columns = int(image.columns());
    QImage out(turned ? height : columns, turned ? columns : height, QImage::Format_ARGB32);
    if (out.isNull())
        return QImage();
    PixelReader reader(image);
    const MagickLib::PixelPacket *pixels = reader.rows(top, height);
    if (!pixels)
        return QImage();
    const bool alpha = image.matte();
    const auto at = [pixels, columns](int x, int y) { return pixels[qsizetype(y) * columns + x]; };
    uchar *bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const int width = out.width();
#pragma omp parallel for
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + y * stride);
        for (int x = 0; x < width; ++x)
            line[x] = rgbOf(turned ? at(columns - 1 - y, x) : at(x, y), alpha);
    }
    return out;
}

int bitsPerPixel(const MagickLib::Image *image)
{
    if (image->storage_class == MagickLib::PseudoClass && image->colors > 0 && image->colors <= 256)
        return image->colors <= 2 ? 1 : image->colors <= 16 ? 4 : 8;
    if (image->matte)
        return 32;
    if (image->is_monochrome || image->depth == 1)
        return 1;
    if (image->is_grayscale)
        return 8;
    return 24;
}


class GmPicture : public PictureData {
public:
    explicit GmPicture(std::shared_ptr<const Magick::Image> image)
        : m_image(std::move(image))
    {
    }

    const Magick::Image &image() const { return *m_image; }

    QSize size() const override { return QSize(int(m_image->columns()), int(m_image->rows())); }
    int depth() const override { return bitsPerPixel(m_image->constImage()); }
    bool hasAlpha() const override { return m_image->constImage()->matte; }

    bool hasPalette() const override
    {
        const MagickLib::Image *raw = m_image->constImage();
        return raw->storage_class == MagickLib::PseudoClass && raw->colors > 0 && raw->colors <= 256;
    }

    QImage toImage() const override
    {
        QImage out = fromLibrary(*m_image, 0, int(m_image->rows()), false);
        // Without transparency every alpha is 0xFF: the same bits in the format that says so.
        if (!hasAlpha())
            out.reinterpretAsFormat(QImage::Format_RGB32);
        return out;
    }

    QImage toIndexedImage() const override
    {
        if (!hasPalette())
            return QImage();
        const MagickLib::Image *raw = m_image->constImage();
        QImage out(size(), QImage::Format_Indexed8);
        if (out.isNull())
            return QImage();
        const int entries = 1 << depth();
        QList<QRgb> table;
        table.reserve(entries);
        for (int i = 0; i < entries; ++i) {
            if (unsigned(i) < raw->colors) {
                const MagickLib::PixelPacket &c = raw->colormap[i];
                table << qRgb(ScaleQuantumToChar(c.red), ScaleQuantumToChar(c.green), ScaleQuantumToChar(c.blue));
            } else {
                table << qRgb(0, 0, 0);
            }
        }
        out.setColorTable(table);
        PixelReader reader(*m_image);
        for (int y = 0; y < out.height(); ++y) {
            const MagickLib::IndexPacket *indexes = reader.rows(y, 1) ? reader.indexes() : nullptr;
            if (!indexes)
                return QImage();
            uchar *line = out.scanLine(y);
            for (int x = 0; x < out.width(); ++x)
                line[x] = uchar(qMin<unsigned>(indexes[x], unsigned(entries - 1)));
        }
        return out;
    }

private:
    std::shared_ptr<const Magick::Image> m_image;
};

// Read from memory: the user's file name would be taken apart by GraphicsMagick
// ("name[0]", "format:name"); a fixed one names the coder. "ICO:picture[2]" reads the
// third entry; the icon coder takes no other choice.
void prepare(Magick::Image &image, const char *coder, unsigned frame)
{
    std::string name = std::string(coder) + ":picture";
    if (frame > 0)
        name.append("[").append(std::to_string(frame)).append("]");
    image.fileName(name);
    image.subImage(frame);
    image.subRange(1);
}

// The picture's header. A PNG chunk that runs past the file's end is damage, and so
// is a size larger than the file's bytes can hold; sides beyond what a size holds
// are larger than any budget.
ReadOutcome ping(Magick::Image &header, const QByteArray &data, const char *coder, unsigned frame)
{
    if (qstrcmp(coder, "PNG") == 0 && !reduced::pngChunksFit(data))
        return ReadOutcome::Damaged;
    const ReadOutcome pinged = [&] {
        const PrefaultAllowance none(0);
        return guardedRead(header, [&](Magick::Image &im) {
            prepare(im, coder, frame);
            readFromMemory(im, data, true);
        });
    }();
    if (pinged != ReadOutcome::Ok)
        return pinged;
    const auto side = [](unsigned long n) { return qint64(qMin<unsigned long>(n, LLONG_MAX)); };
    const qint64 columns = side(header.columns());
    const qint64 rows = side(header.rows());
    if (columns == 0 || rows == 0)
        return ReadOutcome::NotAPicture;
    if (reduced::claimsMoreThanBytesHold(coder, columns, rows, data.size()))
        return ReadOutcome::Damaged;
    return columns > INT_MAX || rows > INT_MAX ? ReadOutcome::TooLarge : ReadOutcome::Ok;
}

// What a header tells of decoding the picture.
struct Examined {
    ReadOutcome outcome = ReadOutcome::NotAPicture;
    QSize stored;  // as decoded, before its turn
    int orientation = 1;
    int depth = 0;
    // The library keeps a palette index beside each pixel of its store.
    bool indexed = false;
    // What the coder holds beside the store while it decodes the whole picture.
    qint64 coderBytes = 0;
    // The JPEG coder decodes a reduced load size as such.
    bool scalesItself = false;

    QSize natural() const { return reduced::onItsSide(orientation) ? stored.transposed() : stored; }
};

// The PNG coder holds an interlaced picture's rows whole, a byte for each sample (two
// at 16 bits).
double pngInterlacedRowBytes(const QByteArray &data, double pixels)
{
    const reduced::PngHeader png = reduced::pngHeader(data);
    if (!png.interlaced)
        return 0;
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int samples = png.colourType < 7 ? channels[png.colourType] : 4;
    return pixels * samples * (png.bitDepth > 8 ? 2 : 1);
}

// What a coder holds beside the library's store while it decodes, as measured at its
// peak for each coder.
qint64 coderBytes(const QByteArray &data, const char *coder, const QSize &size)
{
    const double pixels = double(size.width()) * size.height();
    if (qstrcmp(coder, "PNG") == 0)
        return reduced::bytesOf(pngInterlacedRowBytes(data, pixels));
    // These coders unpack all of the file's rows before they fill the store: at most
    // four bytes a pixel. The WebP decoder keeps its own planes beside its rows.
    if (qstrcmp(coder, "WEBP") == 0)
        return reduced::bytesOf(pixels * 8);
    for (const char *whole : {"BMP", "PCX", "DCX"})
        if (qstrcmp(coder, whole) == 0)
            return reduced::bytesOf(pixels * 4);
    return 0;
}

// The depth the decoded picture will have, from its header. A header read marks every
// picture black and white and grey, and leaves a PNG without its alpha: those are
// taken from the file.
int depthOf(const QByteArray &data, const char *coder, const MagickLib::Image *pinged)
{
    const bool palette = pinged->storage_class == MagickLib::PseudoClass;
    if (palette && pinged->colors > 0 && pinged->colors <= 256)
        return pinged->colors <= 2 ? 1 : pinged->colors <= 16 ? 4 : 8;
    const reduced::PngHeader png = qstrcmp(coder, "PNG") == 0 ? reduced::pngHeader(data) : reduced::PngHeader();
    if (pinged->matte || (png.colourType & 4) || png.transparency)
        return 32;
    if (pinged->depth == 1)
        return 1;
    // Greys of more than 8 bits are held with a palette of all their levels.
    if (palette || (qstrcmp(coder, "TIFF") == 0 && reduced::tiffIsGrey(data)))
        return 8;
    return 24;
}

Examined examine(const QByteArray &data, const char *coder, unsigned frame)
{
    Examined e;
    // The JPEG coder's own header read decodes a progressive file's scans, holding all
    // their coefficients; libjpeg reads the header alone.
    if (qstrcmp(coder, "JPEG") == 0) {
        const reduced::JpegHeader h = reduced::jpegHeader(data);
        e.outcome = h.outcome;
        e.stored = h.stored;
        e.orientation = h.orientation;
        e.depth = h.grey ? 8 : 24;
        e.indexed = h.grey;
        e.coderBytes = h.coefficientBytes;
        e.scalesItself = true;
        return e;
    }
    Magick::Image header;
    e.outcome = ping(header, data, coder, frame);
    if (e.outcome != ReadOutcome::Ok)
        return e;
    try {
        e.stored = QSize(int(header.columns()), int(header.rows()));
        // A header read without its pixels may leave the turn to the camera's data.
        int orientation = int(header.orientation());
        if (orientation == Magick::UndefinedOrientation)
            orientation = reduced::exifOrientation(profileOf(header, "EXIF"));
        e.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
        e.depth = depthOf(data, coder, header.constImage());
        e.indexed = header.constImage()->storage_class == MagickLib::PseudoClass;
        e.coderBytes = coderBytes(data, coder, e.stored);
    } catch (const std::exception &) {
        return {};
    }
    return e;
}

// What the library holds at once decoding the picture at a load size: its store (and
// index) for the pixels decoded, what the coder keeps beside, the reduced copy and the
// copy turned upright.
qint64 libraryBytes(const Examined &e, LoadSize size, bool turnedWhole)
{
    const auto pixels = [](const QSize &s) { return double(s.width()) * s.height(); };
    const double perPixel = sizeof(MagickLib::PixelPacket) + (e.indexed ? sizeof(MagickLib::IndexPacket) : 0);
    const QSize loaded = reducedSize(e.stored, size);
    double bytes = pixels(e.scalesItself ? loaded : e.stored) * perPixel + double(e.coderBytes);
    if (!e.scalesItself && size != LoadSize::Normal)
        bytes += pixels(loaded) * perPixel;
    if (turnedWhole && e.orientation > 1)
        bytes += pixels(loaded) * perPixel;
    // The coders' rows and tables (a JPEG-coded TIFF's decoder the most of them).
    bytes += double(e.stored.width()) * 256 + (4 << 20);
    return reduced::bytesOf(bytes);
}

// The library's decoded picture, a row at a time, into the reducer.
bool reduceRows(const Magick::Image &image, reduced::Reducer &reducer)
{
    PixelReader reader(image);
    const int width = int(image.columns());
    const bool alpha = image.matte();
    std::vector<uchar> rgba(size_t(width) * 4);
    for (int y = 0; y < int(image.rows()); ++y) {
        const MagickLib::PixelPacket *p = reader.rows(y, 1);
        if (!p)
            return false;
        for (int x = 0; x < width; ++x) {
            const QRgb c = rgbOf(p[x], alpha);
            uchar *out = &rgba[size_t(x) * 4];
            out[0] = uchar(qRed(c));
            out[1] = uchar(qGreen(c));
            out[2] = uchar(qBlue(c));
            out[3] = uchar(qAlpha(c));
        }
        reducer.add(y, rgba.data(), width);
    }
    return true;
}

class GmEngine : public PictureEngine {
public:
    GmEngine()
    {
        MagickLib::MagickAllocFunctions(std::free, allocate, reallocate);
        Magick::InitializeMagick(nullptr);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPixels);
        MagickLib::MagickSetConfirmAccessHandler(confirmAccess);
    }

    Decoded decode(const QByteArray &data, const char *coder, unsigned frame, LoadSize size,
                   qint64 maxBytes) override
    {
        const Examined examined = examine(data, coder, frame);
        if (examined.outcome != ReadOutcome::Ok)
            return {examined.outcome, nullptr, {}};
        if (libraryBytes(examined, size, true) > maxBytes)
            return {ReadOutcome::TooLarge, nullptr, {}};
        auto image = std::make_shared<Magick::Image>();
        try {
            prepare(*image, coder, frame);
        } catch (const std::exception &) {
            return {};
        }

        QSize target;
        if (size != LoadSize::Normal) {
            target = reducedSize(examined.stored, size);
            // The JPEG decoder scales by 1/2, 1/4 and 1/8 itself when told the size wanted.
            if (examined.scalesItself) {
                try {
                    image->size(exactGeometry(target));
                } catch (const std::exception &) {
                    return {};
                }
            }
        }

        const ReadOutcome read = readPixels(*image, data);
        if (read != ReadOutcome::Ok)
            return {read, nullptr, {}};

        bool otherColourSpace = false;
        try {
            otherColourSpace = !rgbCompatible(*image);
            toRgb(*image);
            if (target.isValid() && (int(image->columns()) != target.width() || int(image->rows()) != target.height())) {
                // A palette picture keeps its palette (no new colours); others are averaged.
                if (image->classType() == Magick::PseudoClass)
                    image->sample(exactGeometry(target));
                else
                    image->scale(exactGeometry(target));
            }
            upright(*image);
        } catch (const std::exception &) {
            return {ReadOutcome::TooLarge, nullptr, {}};
        }
        PictureMetadata metadata = metadataOf(*image, !otherColourSpace);
        return {ReadOutcome::Ok, std::make_shared<GmPicture>(std::move(image)), std::move(metadata)};
    }

    Reduced decodeReduced(const QByteArray &data, const char *coder, unsigned frame, const QSize &box,
                          qint64 maxBytes) override
    {
        try {
            if (frame == 0) {
                if (qstrcmp(coder, "PNG") == 0)
                    return reduced::decodePng(data, box, maxBytes);
                if (qstrcmp(coder, "JPEG") == 0)
                    return reduced::decodeJpeg(data, box, maxBytes);
                if (qstrcmp(coder, "GIF") == 0)
                    return reduced::decodeGif(data, box, maxBytes);
                if (qstrcmp(coder, "TIFF") == 0)
                    if (std::optional<Reduced> tiff = reduced::decodeTiff(data, box, maxBytes))
                        return *std::move(tiff);
            }
            return reducedByLibrary(data, coder, frame, box, maxBytes);
        } catch (const std::bad_alloc &) {
            return reduced::refused(ReadOutcome::TooLarge);
        } catch (const std::exception &) {
            return {};
        }
    }

    Header header(const QByteArray &data, const char *coder, unsigned frame) override
    {
        const Examined examined = examine(data, coder, frame);
        if (examined.outcome != ReadOutcome::Ok)
            return {examined.outcome, QSize(), 0, 0};
        return {ReadOutcome::Ok, examined.natural(), examined.depth, libraryBytes(examined, LoadSize::Normal, true)};
    }

    PictureMetadata metadata(const QByteArray &data, const char *coder) override
    {
        // The library's header read decodes every scan of a progressive JPEG: one whose
        // coefficients would hold more than a picture opened whole may is not read.
        if (qstrcmp(coder, "JPEG") == 0 && reduced::jpegHeader(data).coefficientBytes > kMaxWholeBytes)
            return {};
        Magick::Image header;
        if (ping(header, data, coder, 0) != ReadOutcome::Ok)
            return {};
        try {
            return metadataOf(header, rgbCompatible(header));
        } catch (const std::exception &) {
            return {};
        }
    }

    PictureDataPtr fromImage(const QImage &image) override
    {
        const bool alpha = image.hasAlphaChannel();
        // Bytes in R, G, B, A order whatever the machine; rows of 32-bit pixels have no padding.
        const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
        try {
            auto picture = std::make_shared<Magick::Image>(unsigned(pixels.width()), unsigned(pixels.height()),
                                                           "RGBA", Magick::CharPixel, pixels.constBits());
            if (!alpha)
                picture->matte(false);
            return std::make_shared<GmPicture>(std::move(picture));
        } catch (const std::exception &) {
            return nullptr;
        }
    }

    PictureDataPtr convertedToDepth(const PictureData &picture, int bits) override
    {
        try {
            auto image = std::make_shared<Magick::Image>(static_cast<const GmPicture &>(picture).image());
            flattenOnWhite(*image);
            switch (bits) {
            case 1:
                image->type(Magick::BilevelType);
                break;
            case 4:
            case 8:
                image->quantizeColors(bits == 4 ? 16 : 256);
                image->quantizeDither(true);
                image->quantize();
                break;
            default: {
                image->type(Magick::TrueColorType);
                // Black-and-white or grey content no longer makes it a 1- or 8-bit picture.
                image->modifyImage();
                MagickLib::Image *raw = image->image();
                raw->is_monochrome = 0;
                raw->is_grayscale = 0;
                break;
            }
            }
            if (bits < 24) {
                // The palette gets exactly 2^bits entries, so writers keep the depth.
                if (image->classType() != Magick::PseudoClass)
                    return nullptr;
                padColourMap(*image, 1u << bits);
            }
            return std::make_shared<GmPicture>(std::move(image));
        } catch (const std::exception &) {
            return nullptr;
        }
    }

    bool write(const PictureData &picture, SaveType type, const PictureMetadata &metadata, int fd) override
    {
        const char *coder = coderOf(type);
        if (!coder)
            return false;
        try {
            Magick::Image prepared(static_cast<const GmPicture &>(picture).image());
            if (!saveTypeKeepsAlpha(type))
                flattenOnWhite(prepared);
            else if (type == SaveType::TGA)
                whitenUnderTransparency(prepared);
            if (prepared.depth() > 8)
                prepared.depth(8);
            // Only these types hold a photo's metadata; in the others it would be lost
            // silently, or written where no reader looks.
            if (type == SaveType::JPG || type == SaveType::PNG || type == SaveType::TIF)
                setProfiles(prepared, metadata);
            if (type == SaveType::JPG)
                prepared.quality(unsigned(metadata.jpegQuality > 0 ? metadata.jpegQuality : kDefaultJpegQuality));
            return writeWithCoder(prepared, coder, fd);
        } catch (const std::exception &) {
            return false;
        }
    }

    QImage effect(const QImage &in, LibraryEffect effect, double a, double b, double c) override
    {
        if (in.isNull())
            return QImage();
        try {
            // The wave runs along rows; along columns, the picture goes in turned.
            const bool turned = effect == LibraryEffect::Wave && c == 1;
            Magick::Image image = toLibrary(in, turned);
            image.backgroundColor(Magick::Color("white"));
            switch (effect) {
            case LibraryEffect::Swirl:
                image.swirl(a);
                break;
            case LibraryEffect::Implode:
                image.implode(a);
                break;
            case LibraryEffect::Emboss:
                image.emboss(1.0, 0.5);
                break;
            case LibraryEffect::Blur:
                image.blur(1.0, 1.0);
                break;
            case LibraryEffect::Gamma:
                image.gamma(a);
                break;
            case LibraryEffect::Wave:
                image.wave(a, b);
                break;
            case LibraryEffect::Modulate:
                image.modulate(a, b, c);  // brightness, saturation, hue: per cent, 100 unchanged
                break;
            case LibraryEffect::Rotate:
                image.rotate(a);
                break;
            }
            // The wave widens the picture by the amplitude above and below; the picture
            // keeps its own size, the band in the middle.
            const int kept = effect != LibraryEffect::Wave ? int(image.rows()) : turned ? in.width() : in.height();
            return fromLibrary(image, (int(image.rows()) - kept) / 2, kept, turned);
        } catch (const std::exception &) {
            return QImage();
        }
    }

private:
    // Decodes the pixels of a picture prepared for its coder, touching ahead no more of
    // the store than the file's data can be expected to fill.
    static ReadOutcome readPixels(Magick::Image &image, const QByteArray &data)
    {
        const PrefaultAllowance allowance(PrefaultAllowance::filledBy(data.size()));
        const ReadOutcome read = guardedRead(image, [&](Magick::Image &im) { readFromMemory(im, data, false); });
        if (read == ReadOutcome::Ok && (!image.isValid() || image.columns() == 0 || image.rows() == 0))
            return ReadOutcome::NotAPicture;
        return read;
    }

    // A picture of a format read only whole: decoded by the library where the whole of
    // it fits the budget, then reduced a row at a time and turned upright.
    static Reduced reducedByLibrary(const QByteArray &data, const char *coder, unsigned frame, const QSize &box,
                                    qint64 maxBytes)
    {
        const Examined examined = examine(data, coder, frame);
        if (examined.outcome != ReadOutcome::Ok)
            return reduced::refused(examined.outcome);
        // Whether the picture has alpha is known once it is decoded: its sums are
        // counted with it.
        const reduced::Plan plan =
            reduced::planReduction(examined.stored, examined.natural(), examined.orientation, box, true, true,
                                   libraryBytes(examined, LoadSize::Normal, false), maxBytes);
        if (!plan.fits)
            return reduced::tooLarge(plan);
        Magick::Image image;
        prepare(image, coder, frame);
        const ReadOutcome read = readPixels(image, data);
        if (read != ReadOutcome::Ok)
            return reduced::refused(read, plan.natural);
        toRgb(image);
        const QSize decoded(int(image.columns()), int(image.rows()));
        const QSize fittedAsDecoded = reduced::onItsSide(examined.orientation) ? plan.fitted.transposed() : plan.fitted;
        reduced::Reducer reducer(decoded, reduced::Reducer::factorFor(decoded, fittedAsDecoded), image.matte(), true);
        if (!reducer.isValid() || !reduceRows(image, reducer))
            return reduced::tooLarge(plan);
        image = Magick::Image();
        QImage picture = reducer.finish(plan.fitted, examined.orientation);
        if (picture.isNull())
            return reduced::tooLarge(plan);
        return reduced::shown(std::move(picture), plan.natural);
    }
};

}  // namespace

}  // namespace imaging

extern "C" Q_DECL_EXPORT imaging::PictureEngine *olvane_picture_engine()
{
    static imaging::GmEngine *const engine = new imaging::GmEngine;  // lives as long as the process
    return engine;
}
