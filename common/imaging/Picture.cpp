#include "Picture.h"

#include "WpgWriter.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace imaging {

namespace {

// Larger pictures are refused rather than paged to disk: a damaged header can
// claim any size.
constexpr qint64 kMaxPixels = 256LL * 1024 * 1024;
constexpr int kMaxWpgSide = 0xFFFF;

struct SaveTypeInfo {
    SaveType type;
    const char *extension;
    const char *magick;  // GraphicsMagick's coder; empty for our own writer
    bool keepsAlpha;
};

const SaveTypeInfo kSaveTypes[] = {
    {SaveType::TGA, "TGA", "TGA", true},   {SaveType::PCX, "PCX", "PCX", false},
    {SaveType::GIF, "GIF", "GIF", true},   {SaveType::TIF, "TIF", "TIFF", true},
    {SaveType::BMP, "BMP", "BMP", true},   {SaveType::WPG, "WPG", "", false},
    {SaveType::JPG, "JPG", "JPEG", false}, {SaveType::PNG, "PNG", "PNG", true},
    {SaveType::PPM, "PPM", "PPM", false},  {SaveType::PGM, "PGM", "PGM", false},
    {SaveType::PBM, "PBM", "PBM", false},  {SaveType::DCX, "DCX", "DCX", false},
};

const SaveTypeInfo &infoOf(SaveType type)
{
    for (const SaveTypeInfo &info : kSaveTypes)
        if (info.type == type)
            return info;
    return kSaveTypes[0];
}

// How a picture file is decoded: the GraphicsMagick coder, named with every read so
// that GraphicsMagick never picks another from the content, and which of the file's
// pictures to read (the entry of an icon file).
struct Decoding {
    std::string coder;
    unsigned frame = 0;
};

template <std::size_t N>
bool startsWith(const QByteArray &data, const char (&magic)[N])
{
    return data.startsWith(QByteArrayView(magic, N - 1));
}

// The largest picture of an icon or cursor file: a directory of entries, each with
// its width and height (0 for 256) and where its data lies. -1 when the data is no
// such file.
int largestIconEntry(const QByteArray &data)
{
    if (data.size() < 6)
        return -1;
    const auto *d = reinterpret_cast<const uchar *>(data.constData());
    const quint16 type = qFromLittleEndian<quint16>(d + 2);
    const int count = qFromLittleEndian<quint16>(d + 4);
    const qint64 directoryEnd = 6 + 16LL * count;
    if (qFromLittleEndian<quint16>(d) != 0 || (type != 1 && type != 2) || count == 0 || data.size() < directoryEnd)
        return -1;
    int largest = -1;
    int largestArea = 0;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = d + 6 + 16 * i;
        const qint64 bytes = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (bytes == 0 || offset < directoryEnd || offset + bytes > data.size())
            return -1;
        const int area = (entry[0] ? entry[0] : 256) * (entry[1] ? entry[1] : 256);
        if (area > largestArea) {
            largest = i;
            largestArea = area;
        }
    }
    return largest;
}

// Targa files carry no signature: their extension names them, and their header has
// to make sense.
bool isTarga(const QByteArray &data, const QString &suffix)
{
    static const QStringList extensions{QStringLiteral("tga"), QStringLiteral("vda"), QStringLiteral("icb"),
                                        QStringLiteral("vst")};
    if (!extensions.contains(suffix.toLower()) || data.size() < 18)
        return false;
    const auto *d = reinterpret_cast<const uchar *>(data.constData());
    const bool knownType = d[2] == 1 || d[2] == 2 || d[2] == 3 || d[2] == 9 || d[2] == 10 || d[2] == 11;
    const bool knownDepth = d[16] == 1 || d[16] == 8 || d[16] == 15 || d[16] == 16 || d[16] == 24 || d[16] == 32;
    return d[1] <= 1 && knownType && knownDepth;
}

// Only the picture formats of the suite are decoded, each by a coder that works
// inside the process, and the content, not the name, tells which. Anything else
// (PDF, PostScript, drawings, formats whose coders hand the file to an outside
// program) is not a picture here, whatever it is called.
std::optional<Decoding> decodingFor(const QByteArray &data, const QString &suffix)
{
    const auto byte = [&data](int i) { return i < data.size() ? uchar(data.at(i)) : uchar(0); };
    if (startsWith(data, "\xFF\xD8\xFF"))
        return Decoding{"JPEG"};
    if (startsWith(data, "\x89PNG\r\n\x1A\n"))
        return Decoding{"PNG"};
    if (startsWith(data, "GIF87a") || startsWith(data, "GIF89a"))
        return Decoding{"GIF"};
    if (startsWith(data, "BM"))
        return Decoding{"BMP"};
    if (startsWith(data, "II*\0") || startsWith(data, "MM\0*") || startsWith(data, "II+\0") || startsWith(data, "MM\0+"))
        return Decoding{"TIFF"};
    if (startsWith(data, "\xFFWPC"))
        return Decoding{"WPG"};
    if (startsWith(data, "\xB1\x68\xDE\x3A"))
        return Decoding{"DCX"};
    if (startsWith(data, "RIFF") && data.mid(8, 4) == "WEBP")
        return Decoding{"WEBP"};
    // Portable bitmaps, greymaps and pixmaps, plain (P1-P3) or raw (P4-P6).
    if (byte(0) == 'P' && byte(1) >= '1' && byte(1) <= '6' && (std::isspace(byte(2)) || byte(2) == '#'))
        return Decoding{"PNM"};
    // ZSoft Paintbrush: version, run-length coding or none, bits per pixel.
    if (byte(0) == 0x0A && (byte(1) == 0 || (byte(1) >= 2 && byte(1) <= 5)) && byte(2) <= 1
        && (byte(3) == 1 || byte(3) == 2 || byte(3) == 4 || byte(3) == 8))
        return Decoding{"PCX"};
    if (const int entry = largestIconEntry(data); entry >= 0)
        return Decoding{"ICO", unsigned(entry)};
    if (isTarga(data, suffix))
        return Decoding{"TGA"};
    return std::nullopt;
}

// Nothing GraphicsMagick reads may start a program or fetch from the network: it
// hands PostScript and PDF to Ghostscript, and some formats embed those.
MagickPassFail confirmAccess(const MagickLib::ConfirmAccessMode mode, const char *, MagickLib::ExceptionInfo *)
{
    return mode == MagickLib::FileReadConfirmAccessMode || mode == MagickLib::FileWriteConfirmAccessMode
        ? MagickPass
        : MagickFail;
}

enum class ReadOutcome { Ok, Damaged, TooLarge, NotAPicture };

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

Result readFailure(ReadOutcome outcome, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (outcome == ReadOutcome::Damaged)
        return Result::failure(QStringLiteral("The picture \"%1\" is damaged or incomplete.").arg(name));
    if (outcome == ReadOutcome::TooLarge)
        return Result::failure(QStringLiteral("The picture \"%1\" is too large to open.").arg(name));
    return Result::failure(QStringLiteral("\"%1\" is not a picture that can be opened, or it is damaged.").arg(name));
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

// Colours as the eye sees them: CMYK and other separations become RGB.
void toRgb(Magick::Image &image)
{
    using namespace MagickLib;
    if (!IsRGBCompatibleColorspace(image.constImage()->colorspace))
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

// Reads rows through a cache view of its own: GraphicsMagick's default view belongs
// to the image, and a picture may be shared between threads.
class RowReader {
public:
    explicit RowReader(const Magick::Image &image)
        : m_view(MagickLib::OpenCacheView(const_cast<MagickLib::Image *>(image.constImage())))
        , m_width(image.columns())
    {
        MagickLib::GetExceptionInfo(&m_exception);
    }
    ~RowReader()
    {
        if (m_view)
            MagickLib::CloseCacheView(m_view);
        MagickLib::DestroyExceptionInfo(&m_exception);
    }
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    const MagickLib::PixelPacket *pixels(int y)
    {
        return m_view ? MagickLib::AcquireCacheViewPixels(m_view, 0, y, m_width, 1, &m_exception) : nullptr;
    }
    // The palette indexes of the row last read.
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

}  // namespace

void initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPixels);
        MagickLib::MagickSetConfirmAccessHandler(confirmAccess);
    });
}

const QList<SaveType> &allSaveTypes()
{
    static const QList<SaveType> types = [] {
        QList<SaveType> list;
        for (const SaveTypeInfo &info : kSaveTypes)
            list << info.type;
        return list;
    }();
    return types;
}

std::optional<SaveType> saveTypeFromNumber(int number)
{
    for (const SaveTypeInfo &info : kSaveTypes)
        if (int(info.type) == number)
            return info.type;
    return std::nullopt;
}

QString saveTypeExtension(SaveType type)
{
    return QString::fromLatin1(infoOf(type).extension);
}

bool saveTypeKeepsAlpha(SaveType type)
{
    return infoOf(type).keepsAlpha;
}

std::optional<LoadSize> loadSizeFromNumber(int number)
{
    if (number < 0 || number > 3)
        return std::nullopt;
    return LoadSize(number);
}

QSize reducedSize(const QSize &full, LoadSize size)
{
    const int divisor = 1 << int(size);
    const auto side = [divisor](int n) { return qMax(1, (n + divisor - 1) / divisor); };
    return QSize(side(full.width()), side(full.height()));
}

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture &other) = default;
Picture &Picture::operator=(const Picture &other) = default;
Picture::Picture(Picture &&other) noexcept = default;
Picture &Picture::operator=(Picture &&other) noexcept = default;

Picture::Picture(std::shared_ptr<const Magick::Image> image)
    : m_image(std::move(image))
{
}

bool Picture::isNull() const
{
    return !m_image;
}

QSize Picture::size() const
{
    if (!m_image)
        return QSize();
    return QSize(int(m_image->columns()), int(m_image->rows()));
}

int Picture::depth() const
{
    return m_image ? bitsPerPixel(m_image->constImage()) : 0;
}

bool Picture::hasAlpha() const
{
    return m_image && m_image->constImage()->matte;
}

Result Picture::load(const QString &path, LoadSize size)
{
    initialize();
    const QFileInfo info(path);
    if (!info.exists())
        return Result::failure(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    if (!info.isFile())
        return Result::failure(QStringLiteral("\"%1\" is not a file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return Result::failure(QStringLiteral("The file \"%1\" is empty.").arg(info.fileName()));

    const std::optional<Decoding> decoding = decodingFor(data, info.suffix());
    if (!decoding)
        return readFailure(ReadOutcome::NotAPicture, path);
    // Read from memory: the user's file name would be taken apart by GraphicsMagick
    // ("name[0]", "format:name"); a fixed one names the coder.
    const Magick::Blob blob(data.constData(), size_t(data.size()));
    // "ICO:picture[2]" reads the third entry; the icon coder takes no other choice.
    const std::string source = decoding->coder + ":picture"
        + (decoding->frame > 0 ? "[" + std::to_string(decoding->frame) + "]" : std::string());
    const auto prepare = [&](Magick::Image &im) {
        im.fileName(source);
        im.subImage(decoding->frame);
        im.subRange(1);
    };
    auto image = std::make_shared<Magick::Image>();
    try {
        prepare(*image);
    } catch (const std::exception &) {
        return readFailure(ReadOutcome::NotAPicture, path);
    }

    QSize target;
    if (size != LoadSize::Normal) {
        Magick::Image header;
        const ReadOutcome pinged = guardedRead(header, [&](Magick::Image &im) {
            prepare(im);
            im.ping(blob);
        });
        if (pinged != ReadOutcome::Ok)
            return readFailure(pinged, path);
        target = reducedSize(QSize(int(header.columns()), int(header.rows())), size);
        // The JPEG decoder scales by 1/2, 1/4 and 1/8 itself when told the size wanted.
        if (decoding->coder == "JPEG") {
            try {
                image->size(exactGeometry(target));
            } catch (const std::exception &) {
                return readFailure(ReadOutcome::NotAPicture, path);
            }
        }
    }

    const ReadOutcome read = guardedRead(*image, [&](Magick::Image &im) { im.read(blob); });
    if (read != ReadOutcome::Ok)
        return readFailure(read, path);
    if (!image->isValid() || image->columns() == 0 || image->rows() == 0)
        return readFailure(ReadOutcome::NotAPicture, path);

    try {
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
        return readFailure(ReadOutcome::TooLarge, path);
    }
    m_image = std::move(image);
    return Result();
}

Result Picture::save(const QString &path, SaveType type) const
{
    initialize();
    if (!m_image)
        return Result::failure(QStringLiteral("There is no picture to save."));
    const SaveTypeInfo &info = infoOf(type);
    const QString cannot = QStringLiteral("The picture cannot be written as %1.").arg(QLatin1String(info.extension));

    // Everything that can fail with the picture is done before the file is opened.
    QByteArray wpg;
    std::optional<Magick::Image> prepared;
    try {
        if (type == SaveType::WPG) {
            if (width() > kMaxWpgSide || height() > kMaxWpgSide)
                return Result::failure(QStringLiteral("The picture is too large for a WPG file (at most 65,535 "
                                                      "pixels each way)."));
            // Version 1 holds palettes of up to 256 colours only.
            const Picture indexed = hasPalette() && !hasAlpha() ? *this : convertedToDepth(8);
            const QImage image = indexed.toIndexedImage();
            wpg = image.isNull() ? QByteArray() : encodeWpg(image, indexed.depth());
            if (wpg.isEmpty())
                return Result::failure(cannot);
        } else {
            prepared.emplace(*m_image);
            if (!info.keepsAlpha)
                flattenOnWhite(*prepared);
            else if (type == SaveType::BMP || type == SaveType::TGA)
                whitenUnderTransparency(*prepared);
            if (prepared->depth() > 8)
                prepared->depth(8);
        }
    } catch (const std::exception &) {
        return Result::failure(cannot);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    const bool written = prepared ? writeWithCoder(*prepared, info.magick, file.handle())
                                  : file.write(wpg) == wpg.size();
    if (!written) {
        const QString why = file.error() == QFileDevice::NoError ? cannot : file.errorString();
        file.cancelWriting();
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, why));
    }
    if (!file.commit())
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    return Result();
}

Picture Picture::convertedToDepth(int bits) const
{
    initialize();
    if (!m_image || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return *this;
    try {
        auto image = std::make_shared<Magick::Image>(*m_image);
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
        case 24: {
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
                return *this;
            padColourMap(*image, 1u << bits);
        }
        return Picture(std::move(image));
    } catch (const std::exception &) {
        return *this;
    }
}

Picture Picture::fromImage(const QImage &image)
{
    initialize();
    if (image.isNull())
        return Picture();
    const bool alpha = image.hasAlphaChannel();
    // Bytes in R, G, B, A order whatever the machine; rows of 32-bit pixels have no padding.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    try {
        auto picture = std::make_shared<Magick::Image>(unsigned(pixels.width()), unsigned(pixels.height()),
                                                       "RGBA", Magick::CharPixel, pixels.constBits());
        if (!alpha)
            picture->matte(false);
        return Picture(std::move(picture));
    } catch (const std::exception &) {
        return Picture();
    }
}

QImage Picture::toImage() const
{
    if (!m_image)
        return QImage();
    const bool alpha = hasAlpha();
    QImage out(width(), height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return QImage();
    RowReader reader(*m_image);
    for (int y = 0; y < out.height(); ++y) {
        const MagickLib::PixelPacket *p = reader.pixels(y);
        if (!p)
            return QImage();
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x, ++p) {
            const int a = alpha ? ScaleQuantumToChar(MaxRGB - p->opacity) : 255;
            line[x] = qRgba(ScaleQuantumToChar(p->red), ScaleQuantumToChar(p->green),
                            ScaleQuantumToChar(p->blue), a);
        }
    }
    return out;
}

bool Picture::hasPalette() const
{
    if (!m_image)
        return false;
    const MagickLib::Image *raw = m_image->constImage();
    return raw->storage_class == MagickLib::PseudoClass && raw->colors > 0 && raw->colors <= 256;
}

QImage Picture::toIndexedImage() const
{
    if (!hasPalette())
        return QImage();
    const MagickLib::Image *raw = m_image->constImage();
    QImage out(width(), height(), QImage::Format_Indexed8);
    if (out.isNull())
        return QImage();
    const int entries = 1 << depth();
    QList<QRgb> table;
    table.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        if (unsigned(i) < raw->colors) {
            const MagickLib::PixelPacket &c = raw->colormap[i];
            table << qRgb(ScaleQuantumToChar(c.red), ScaleQuantumToChar(c.green),
                          ScaleQuantumToChar(c.blue));
        } else {
            table << qRgb(0, 0, 0);
        }
    }
    out.setColorTable(table);
    RowReader reader(*m_image);
    for (int y = 0; y < out.height(); ++y) {
        const MagickLib::IndexPacket *indexes = reader.pixels(y) ? reader.indexes() : nullptr;
        if (!indexes)
            return QImage();
        uchar *line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = uchar(qMin<unsigned>(indexes[x], unsigned(entries - 1)));
    }
    return out;
}

}  // namespace imaging
