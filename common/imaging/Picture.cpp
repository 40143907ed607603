#include "Picture.h"

#include "PictureEngine.h"
#include "WpgWriter.h"

#include "platform/KeptFiles.h"
#include "platform/Plugins.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cctype>
#include <variant>

namespace imaging {

namespace {

constexpr int kMaxWpgSide = 0xFFFF;

struct SaveTypeInfo {
    SaveType type;
    const char *extension;
};

const SaveTypeInfo kSaveTypes[] = {
    {SaveType::TGA, "TGA"}, {SaveType::PCX, "PCX"}, {SaveType::GIF, "GIF"}, {SaveType::TIF, "TIF"},
    {SaveType::BMP, "BMP"}, {SaveType::WPG, "WPG"}, {SaveType::JPG, "JPG"}, {SaveType::PNG, "PNG"},
    {SaveType::PPM, "PPM"}, {SaveType::PGM, "PGM"}, {SaveType::PBM, "PBM"}, {SaveType::DCX, "DCX"},
};

const SaveTypeInfo &infoOf(SaveType type)
{
    for (const SaveTypeInfo &info : kSaveTypes)
        if (info.type == type)
            return info;
    return kSaveTypes[0];
}

// How a picture file is decoded: the coder, named with every read so that the
// library never picks another from the content, and which of the file's pictures to
// read (the entry of an icon file).
struct Decoding {
    const char *coder;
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

Result readFailure(ReadOutcome outcome, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (outcome == ReadOutcome::Damaged)
        return Result::failure(QStringLiteral("The picture \"%1\" is damaged or incomplete.").arg(name));
    if (outcome == ReadOutcome::TooLarge)
        return Result::failure(QStringLiteral("The picture \"%1\" is too large to open.").arg(name));
    return Result::failure(QStringLiteral("\"%1\" is not a picture that can be opened, or it is damaged.").arg(name));
}

PictureEngine *engine()
{
    static PictureEngine *const loaded =
        platform::pluginInstance<PictureEngine>(QLatin1String(kPictureEngineLibrary), kPictureEngineFunction);
    return loaded;
}

Result missingLibrary()
{
    return Result::failure(QStringLiteral("Pictures cannot be opened or saved: the picture library (%1) is missing.")
                               .arg(QLatin1String(kPictureEngineLibrary)));
}

}  // namespace

bool initialize()
{
    return engine() != nullptr;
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

const QStringList &pictureExtensions()
{
    static const QStringList extensions{
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif"),
        QStringLiteral("png"), QStringLiteral("gif"),  QStringLiteral("bmp"), QStringLiteral("dib"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"), QStringLiteral("pcx"),
        QStringLiteral("dcx"), QStringLiteral("tga"),  QStringLiteral("ppm"), QStringLiteral("pgm"),
        QStringLiteral("pbm"), QStringLiteral("pnm"),  QStringLiteral("wpg"), QStringLiteral("ico"),
        QStringLiteral("cur")};
    return extensions;
}

QString pictureFileMasks()
{
    QStringList masks;
    for (const QString &extension : pictureExtensions())
        masks << QStringLiteral("*.") + extension;
    return masks.join(QLatin1Char(';'));
}

std::optional<LoadSize> loadSizeFromNumber(int number)
{
    if (number < 0 || number > 3)
        return std::nullopt;
    return LoadSize(number);
}

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture &other) = default;
Picture &Picture::operator=(const Picture &other) = default;
Picture::Picture(Picture &&other) noexcept = default;
Picture &Picture::operator=(Picture &&other) noexcept = default;

Picture::Picture(std::shared_ptr<const PictureData> data)
    : m_data(std::move(data))
{
}

bool Picture::isNull() const
{
    return !m_data;
}

QSize Picture::size() const
{
    return m_data ? m_data->size() : QSize();
}

int Picture::depth() const
{
    return m_data ? m_data->depth() : 0;
}

bool Picture::hasAlpha() const
{
    return m_data && m_data->hasAlpha();
}

bool Picture::hasPalette() const
{
    return m_data && m_data->hasPalette();
}

namespace {

// A picture file's bytes and how they decode; a failure says why.
struct PictureFile {
    QByteArray data;
    Decoding decoding;
};

std::variant<PictureFile, Result> readPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Result::failure(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    if (!info.isFile())
        return Result::failure(QStringLiteral("\"%1\" is not a file.").arg(path));
    QString unreadable;
    const std::unique_ptr<QIODevice> file = platform::openForReading(path, &unreadable);
    if (!file)
        return Result::failure(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, unreadable));
    QByteArray data = file->readAll();
    if (data.isEmpty())
        return Result::failure(QStringLiteral("The file \"%1\" is empty.").arg(info.fileName()));
    const std::optional<Decoding> decoding = decodingFor(data, info.suffix());
    if (!decoding)
        return readFailure(ReadOutcome::NotAPicture, path);
    if (!engine())
        return missingLibrary();
    return PictureFile{std::move(data), *decoding};
}

// The smallest load size whose picture still covers the box; Normal where none does.
LoadSize coveringLoadSize(const QSize &full, const QSize &box)
{
    if (!full.isValid() || box.isEmpty())
        return LoadSize::Normal;
    const QSize fitted = full.scaled(box, Qt::KeepAspectRatio);
    for (const auto reduced : {LoadSize::SixtyFourth, LoadSize::Sixteenth, LoadSize::Quarter}) {
        const QSize s = reducedSize(full, reduced);
        if (s.width() >= fitted.width() && s.height() >= fitted.height())
            return reduced;
    }
    return LoadSize::Normal;
}

qint64 pixelsOf(const QSize &size)
{
    return qint64(size.width()) * qint64(size.height());
}

}  // namespace

Result Picture::load(const QString &path, LoadSize size)
{
    const auto read = readPictureFile(path);
    if (const Result *failed = std::get_if<Result>(&read))
        return *failed;
    const PictureFile &file = std::get<PictureFile>(read);
    Decoded decoded = engine()->decode(file.data, file.decoding.coder, file.decoding.frame, size);
    if (decoded.outcome != ReadOutcome::Ok || !decoded.picture)
        return readFailure(decoded.outcome, path);
    m_data = std::move(decoded.picture);
    m_metadata = std::move(decoded.metadata);
    return Result();
}

Result Picture::loadCovering(const QString &path, const QSize &box, qint64 maxBytes, QSize *natural)
{
    const auto read = readPictureFile(path);
    if (const Result *failed = std::get_if<Result>(&read))
        return *failed;
    const PictureFile &file = std::get<PictureFile>(read);
    const Header header = engine()->header(file.data, file.decoding.coder, file.decoding.frame);
    if (header.outcome != ReadOutcome::Ok)
        return readFailure(header.outcome, path);
    const LoadSize size = coveringLoadSize(header.size, box);
    // Decoded at the load size, or whole and then copied reduced.
    const qint64 reduced = pixelsOf(reducedSize(header.size, size));
    const qint64 whole = header.decodesReduced ? reduced : pixelsOf(header.size);
    const qint64 copied = header.decodesReduced || size == LoadSize::Normal ? 0 : reduced;
    const double bytes = double(file.data.size()) + double(header.bytesPerPixel) * double(whole + copied)
                         + header.wholePictureBytesPerPixel * double(pixelsOf(header.size));
    if (bytes > double(maxBytes))
        return Result::failure(QStringLiteral("The picture \"%1\" is too large to show: %2 by %3 pixels.")
                                   .arg(QFileInfo(path).fileName())
                                   .arg(header.size.width())
                                   .arg(header.size.height()));
    Decoded decoded = engine()->decode(file.data, file.decoding.coder, file.decoding.frame, size);
    if (decoded.outcome != ReadOutcome::Ok || !decoded.picture)
        return readFailure(decoded.outcome, path);
    m_data = std::move(decoded.picture);
    m_metadata = std::move(decoded.metadata);
    if (natural)
        *natural = header.size;
    return Result();
}

PictureMetadata Picture::readMetadata(const QString &path)
{
    bool read = false;
    const QByteArray data = platform::readFile(path, -1, &read);
    if (!read)
        return {};
    const std::optional<Decoding> decoding = decodingFor(data, QFileInfo(path).suffix());
    PictureEngine *const library = decoding ? engine() : nullptr;
    return library ? library->metadata(data, decoding->coder) : PictureMetadata();
}

Result Picture::save(const QString &path, SaveType type) const
{
    if (!m_data)
        return Result::failure(QStringLiteral("There is no picture to save."));
    PictureEngine *const library = engine();
    if (!library)
        return missingLibrary();
    const QString cannot = QStringLiteral("The picture cannot be written as %1.").arg(saveTypeExtension(type));

    // The WPG file is made before the file is opened: what can fail with the picture
    // fails first.
    QByteArray wpg;
    if (type == SaveType::WPG) {
        if (width() > kMaxWpgSide || height() > kMaxWpgSide)
            return Result::failure(QStringLiteral("The picture is too large for a WPG file (at most 65,535 "
                                                  "pixels each way)."));
        // Version 1 holds palettes of up to 256 colours only.
        const bool palette = hasPalette() && !hasAlpha();
        const QImage image = palette ? toIndexedImage() : indexedForWpg(toImage());
        wpg = image.isNull() ? QByteArray() : encodeWpg(image, palette ? depth() : 8);
        if (wpg.isEmpty())
            return Result::failure(cannot);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    const bool written = type == SaveType::WPG ? file.write(wpg) == wpg.size()
                                               : library->write(*m_data, type, m_metadata, file.handle());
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
    if (!m_data || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return *this;
    PictureEngine *const library = engine();
    PictureDataPtr converted = library ? library->convertedToDepth(*m_data, bits) : nullptr;
    if (!converted)
        return *this;
    Picture picture(std::move(converted));
    picture.m_metadata = m_metadata;
    return picture;
}

Picture Picture::fromImage(const QImage &image)
{
    PictureEngine *const library = engine();
    if (image.isNull() || !library)
        return Picture();
    return Picture(library->fromImage(image));
}

QImage Picture::toImage() const
{
    return m_data ? m_data->toImage() : QImage();
}

QImage Picture::toIndexedImage() const
{
    return m_data ? m_data->toIndexedImage() : QImage();
}

}  // namespace imaging
