#include "PictureFiles.h"

#include "platform/KeptFiles.h"
#include "platform/Plugins.h"

#include <QFileInfo>
#include <QtEndian>
#include <cctype>
#include <optional>

namespace imaging {

namespace {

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

}  // namespace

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

Result missingLibrary()
{
    return Result::failure(QStringLiteral("Pictures cannot be opened or saved: the picture library (%1) is missing.")
                               .arg(QLatin1String(kPictureEngineLibrary)));
}

PictureEngine *engine()
{
    static PictureEngine *const loaded =
        platform::pluginInstance<PictureEngine>(QLatin1String(kPictureEngineLibrary), kPictureEngineFunction);
    return loaded;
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

Result tooLargeToShow(const QString &path, const QSize &size)
{
    return Result::failure(QStringLiteral("The picture \"%1\" is too large to show: %2 by %3 pixels.")
                               .arg(QFileInfo(path).fileName())
                               .arg(size.width())
                               .arg(size.height()));
}

std::variant<PictureFile, Result> readPictureFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Result::failure(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    if (!info.isFile())
        return Result::failure(QStringLiteral("\"%1\" is not a file.").arg(path));
    if (maxBytes >= 0 && info.size() > maxBytes)
        return Result::failure(QStringLiteral("The picture \"%1\" is too large to show: its file holds %2 MB.")
                                   .arg(info.fileName())
                                   .arg(info.size() >> 20));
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

}  // namespace imaging
