/*
 * Keeps a picture as a shared pointer to constant library data plus its metadata, and moves it
 * between files, images and depths through the picture library. load() has the file read,
 * identified and decoded before it replaces both members; save() goes through a temporary file,
 * with WPG encoded beforehand and the other types written by the library. Because the data is
 * constant, copies can share it and a conversion makes a new Picture.
 */
#include "Picture.h"

#include "PictureEngine.h"
#include "PictureFiles.h"
#include "WpgWriter.h"

#include "platform/KeptFiles.h"

#include <QFileInfo>
#include <QSaveFile>
#include <variant>

namespace imaging {

namespace {

constexpr int kMaxWpgSide = 0xFFFF;

struct SaveTypeInfo {
    SaveType type;
    const char *extension;
};

// The one list behind allSaveTypes(), in this order, and behind the lookups by number and type. A
// type without a row would not be found by its number and would get the first row's extension.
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

}  // namespace

bool initialize()
{
    // engine() keeps its first answer, so a library that was missing stays missing until the
    // program ends.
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
    // Looked up rather than cast, because the stored numbers have gaps: 8 gives JPG, 7 and 9 give
    // nullopt.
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
    // The bounds have to follow LoadSize, since reducedSize() shifts by the number: 3 divides by
    // 8, so a side of 100 becomes 13.
    if (number < 0 || number > 3)
        return std::nullopt;
    return LoadSize(number);
}

Picture::Picture() = default;
Picture::~Picture() = default;
// Copies share the decoded pixels; only the pointer and the metadata are copied.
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
    // A null picture gives the invalid QSize, so its width() and height() are -1, not 0.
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

Result Picture::load(const QString &path, LoadSize size)
{
    const auto read = readPictureFile(path);
    if (const Result *failed = std::get_if<Result>(&read))
        return *failed;
    const PictureFile &file = std::get<PictureFile>(read);
    // engine() needs no test here: readPictureFile() hands out a file only once the library is
    // there.
    Decoded decoded = engine()->decode(file.data, file.decoding.coder, file.decoding.frame, size, kMaxWholeBytes);
    if (decoded.outcome != ReadOutcome::Ok || !decoded.picture)
        return readFailure(decoded.outcome, path);
    // Both members change after the last check, so a failed load does not leave one file's pixels
    // beside another's metadata.
    m_data = std::move(decoded.picture);
    m_metadata = std::move(decoded.metadata);
    return Result();
}

Result Picture::readHeader(const QString &path, PictureHeader *header)
{
    const auto read = readPictureFile(path);
    if (const Result *failed = std::get_if<Result>(&read))
        return *failed;
    const PictureFile &file = std::get<PictureFile>(read);
    const Header h = engine()->header(file.data, file.decoding.coder, file.decoding.frame);
    // The caller's header is written only on success and must not be a null pointer.
    if (h.outcome != ReadOutcome::Ok)
        return readFailure(h.outcome, path);
    *header = PictureHeader{h.size, h.depth};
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
        // A palette without transparency is written at its own depth: 16 colours give 4 bits. The
        // rest, grey pictures without a palette included, goes through indexedForWpg() and is
        // written at 8 bits.
        const QImage image = palette ? toIndexedImage() : indexedForWpg(toImage());
        wpg = image.isNull() ? QByteArray() : encodeWpg(image, palette ? depth() : 8);
        if (wpg.isEmpty())
            return Result::failure(cannot);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    // The library writes straight to the descriptor, past QSaveFile's write(), so one save uses
    // one way or the other. A short WPG write counts as failed.
    const bool written = type == SaveType::WPG ? file.write(wpg) == wpg.size()
                                               : library->write(*m_data, type, m_metadata, file.handle());
    if (!written) {
        // QSaveFile records no error for writes made through the descriptor, so the general text
        // stands in.
        const QString why = file.error() == QFileDevice::NoError ? cannot : file.errorString();
        file.cancelWriting();
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, why));
    }
    // Only here does the new file take the place of the old; until then path is untouched.
    if (!file.commit())
        return Result::failure(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    return Result();
}

Picture Picture::convertedToDepth(int bits) const
{
    // The copy returned shares this picture's data, so an unsupported depth costs no pixels.
    if (!m_data || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return *this;
    PictureEngine *const library = engine();
    PictureDataPtr converted = library ? library->convertedToDepth(*m_data, bits) : nullptr;
    if (!converted)
        return *this;
    Picture picture(std::move(converted));
    // The private constructor starts without metadata; unless it is carried over, saving after a
    // change of depth would lose the photo's EXIF and colour profile.
    picture.m_metadata = m_metadata;
    return picture;
}

Picture Picture::fromImage(const QImage &image)
{
    PictureEngine *const library = engine();
    if (image.isNull() || !library)
        return Picture();
    // Null data from the library makes a null picture, the same answer as for a null image.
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
