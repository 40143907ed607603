#include "FileTypes.h"

#include "KeptFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>
#include <QtEndian>

namespace platform {

namespace {

// The names the Windows shell gives the kinds of files the windows tell apart. The
// windows pick a preview by words in these names ("Image", "MP3", "Rich Text", "Adobe",
// "Word Document", "PowerPoint", "Excel", "Text", "HTML", "Compiled", "Access
// Application", "Database", tried in that order), so a name may hold no word that
// belongs to another kind: a rich-text file is a "Rich Text Format", never a
// "...Text Document", and no kind but pictures carries "Image".
struct MimeName {
    const char *mime;
    const char *name;
};

constexpr MimeName mimeNames[] = {
    {"image/jpeg", "JPEG Image"},
    {"image/png", "PNG Image"},
    {"image/gif", "GIF Image"},
    {"image/bmp", "Bitmap Image"},
    {"image/tiff", "TIFF Image"},
    {"image/webp", "WebP Image"},
    // The other picture types the suite saves and reads.
    {"image/x-tga", "TGA Image"},
    {"image/vnd.zbrush.pcx", "PCX Image"},
    {"image/x-portable-pixmap", "PPM Image"},
    {"image/x-portable-graymap", "PGM Image"},
    {"image/x-portable-bitmap", "PBM Image"},
    {"application/x-wpg", "WPG Image"},
    {"image/vnd.microsoft.icon", "Icon"},
    {"audio/mpeg", "MP3 Format Sound"},
    {"audio/x-wav", "Wave Sound"},
    {"audio/midi", "MIDI Sequence"},
    {"audio/x-ms-wma", "Windows Media Audio file"},
    {"video/x-msvideo", "Video Clip"},
    {"video/mpeg", "Movie Clip"},
    {"video/x-ms-wmv", "Windows Media Audio/Video file"},
    {"application/rtf", "Rich Text Format"},
    {"application/pdf", "Adobe Acrobat Document"},
    {"application/msword", "Microsoft Word Document"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "Microsoft Word Document"},
    {"application/msword-template", "Microsoft Word Template"},
    {"application/vnd.ms-excel", "Microsoft Excel Worksheet"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "Microsoft Excel Worksheet"},
    {"application/vnd.ms-powerpoint", "Microsoft PowerPoint Presentation"},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "Microsoft PowerPoint Presentation"},
    {"text/plain", "Text Document"},
    {"text/x-log", "Text Document"},
    {"text/html", "HTML Document"},
    {"application/vnd.ms-htmlhelp", "Compiled HTML Help file"},
    {"application/winhlp", "Help File"},
    {"application/vnd.ms-access", "Microsoft Access Application"},
    {"application/x-dbf", "dBase Database"},
    {"application/x-ms-dos-executable", "Application"},
    {"application/x-mswinurl", "Internet Shortcut"},
};

// Extensions the MIME database does not know, or knows under a kind that the shell
// names differently.
struct ExtensionName {
    const char *extension;
    const char *name;
};

constexpr ExtensionName extensionNames[] = {
    {"accdb", "Microsoft Access Application"},
    {"mde", "Microsoft Access Application"},
    {"accde", "Microsoft Access Application"},
    {"dcx", "DCX Image"},
    {"xlt", "Microsoft Excel Template"},
    {"pps", "Microsoft PowerPoint Slide Show"},
};

QString nameForMime(const QMimeType &mime)
{
    for (const MimeName &entry : mimeNames) {
        const QString key = QLatin1String(entry.mime);
        if (mime.name() == key || mime.aliases().contains(key))
            return QString::fromLatin1(entry.name);
    }
    return {};
}

QString nameForExtension(const QString &suffix)
{
    for (const ExtensionName &entry : extensionNames)
        if (suffix.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.name);
    return {};
}

// A Paradox table (.db) by its header: the table types 0 (keyed) and 2 (not keyed),
// a block size of 1 to 32 KB and a known file version. Other .db files (SQLite,
// thumbnail caches) are not databases the windows can list.
bool isParadoxTable(const QString &path)
{
    const std::unique_ptr<QIODevice> file = openForReading(path);
    if (!file)
        return false;
    const QByteArray head = file->read(0x58);
    if (head.size() < 0x58)
        return false;
    const auto byte = [&](int at) { return quint8(head.at(at)); };
    const quint16 recordSize = qFromLittleEndian<quint16>(head.constData());
    const quint16 headerSize = qFromLittleEndian<quint16>(head.constData() + 2);
    const quint8 fileType = byte(0x04);
    const quint8 blockSize = byte(0x05);
    const quint8 version = byte(0x39);
    const qint16 fields = qFromLittleEndian<qint16>(head.constData() + 0x21);
    return recordSize > 0 && headerSize >= 0x58 && qint64(headerSize) <= file->size()
        && (fileType == 0 || fileType == 2) && blockSize >= 1 && blockSize <= 32
        && version >= 3 && version <= 12 && fields > 0;
}

// As the shell names a file by its extension: the kind the name says, with the
// content settling names that several kinds share; extensions no kind claims give
// "<EXT> File", and a file without one is a "File".
QString typeNameFor(const QFileInfo &info, const QMimeDatabase &mimes)
{
    if (info.isDir())
        return QStringLiteral("File folder");
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return QStringLiteral("File");
    if (const QString byExtension = nameForExtension(suffix); !byExtension.isEmpty())
        return byExtension;
    if (suffix.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0)
        return isParadoxTable(info.filePath()) ? QStringLiteral("Paradox Database") : QStringLiteral("Data Base File");
    // Only a kind the name points to counts: the content alone (a text file under an
    // unknown extension) would make the name depend on what the file holds today.
    if (!mimes.mimeTypesForFileName(info.fileName()).isEmpty()) {
        if (const QString byMime = nameForMime(mimeTypeOf(info, mimes)); !byMime.isEmpty())
            return byMime;
    }
    return suffix.toUpper() + QStringLiteral(" File");
}

QIcon iconFor(const QFileInfo &info, const QMimeDatabase &mimes)
{
    QStringList names;
    if (info.isDir()) {
        names << QStringLiteral("folder");
    } else {
        const QMimeType mime = mimeTypeOf(info, mimes);
        names << mime.iconName() << mime.genericIconName() << QStringLiteral("text-x-generic");
    }
    for (const QString &name : std::as_const(names))
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    // Without a theme, the style's plain file and folder icons.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    return {};
}

QFileInfo infoFor(const QString &path)
{
    return path.isEmpty() ? QFileInfo() : QFileInfo(QDir::cleanPath(path));
}

}  // namespace

ShellFileInfo shellFileInfo(const QString &path)
{
    const QFileInfo info = infoFor(path);
    ShellFileInfo result;
    result.displayName = info.fileName().isEmpty() ? info.filePath() : info.fileName();
    if (!info.exists())
        return result;
    const QMimeDatabase mimes;
    result.typeName = typeNameFor(info, mimes);
    result.icon = iconFor(info, mimes);
    return result;
}

QString fileTypeName(const QString &path)
{
    const QFileInfo info = infoFor(path);
    if (!info.exists())
        return {};
    return typeNameFor(info, QMimeDatabase());
}

QIcon FileIconProvider::icon(const QFileInfo &info) const
{
    if (info.isFile() && isKeptOpen(info.filePath()))
        return iconFor(info, QMimeDatabase());
    return QFileIconProvider::icon(info);
}

}  // namespace platform
