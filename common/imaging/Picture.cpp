#include "Picture.h"

#include "WpgWriter.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

// Targa files carry no signature, so their extension has to name the coder.
QString coderHintForExtension(const QString &suffix)
{
    static const QStringList targa{QStringLiteral("tga"), QStringLiteral("vda"), QStringLiteral("icb"),
                                   QStringLiteral("vst")};
    return targa.contains(suffix.toLower()) ? QStringLiteral("TGA") : QString();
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

void padColourMap(Magick::Image &image, unsigned entries)
{
    if (image.classType() == Magick::PseudoClass && image.colorMapSize() < entries)
        image.colorMapSize(entries);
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

    // Read from memory: a file name would be taken apart by GraphicsMagick
    // ("name[0]", "format:name").
    const Magick::Blob blob(data.constData(), size_t(data.size()));
    const std::string hint = coderHintForExtension(info.suffix()).toStdString();
    auto image = std::make_shared<Magick::Image>();
    try {
        if (!hint.empty())
            image->magick(hint);
        image->subImage(0);
        image->subRange(1);
    } catch (const std::exception &) {
        return readFailure(ReadOutcome::NotAPicture, path);
    }

    QSize target;
    if (size != LoadSize::Normal) {
        Magick::Image header;
        const ReadOutcome pinged = guardedRead(header, [&](Magick::Image &im) {
            if (!hint.empty())
                im.magick(hint);
            im.ping(blob);
        });
        if (pinged != ReadOutcome::Ok)
            return readFailure(pinged, path);
        target = reducedSize(QSize(int(header.columns()), int(header.rows())), size);
        // The JPEG decoder scales by 1/2, 1/4 and 1/8 itself when told the size wanted.
        if (header.magick() == "JPEG") {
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

    if (target.isValid() && (int(image->columns()) != target.width() || int(image->rows()) != target.height())) {
        try {
            // A palette picture keeps its palette (no new colours); others are averaged.
            if (image->classType() == Magick::PseudoClass)
                image->sample(exactGeometry(target));
            else
                image->scale(exactGeometry(target));
        } catch (const std::exception &) {
            return readFailure(ReadOutcome::TooLarge, path);
        }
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
