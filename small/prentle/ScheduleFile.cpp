#include "ScheduleFile.h"

#include "common/richtext/CodePages.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QFile>
#include <QStringDecoder>

namespace small {

QString scheduleFilePath()
{
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/schedule.txt"));
}

namespace {

// Where a file cut at limit bytes ends: after the last line end within the limit, else
// before a character that the cut would split.
qsizetype cutAt(const QByteArray &bytes, qsizetype limit)
{
    const qsizetype lineEnd = bytes.lastIndexOf('\n', limit - 1);
    if (lineEnd >= 0)
        return lineEnd + 1;
    qsizetype cut = limit;
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

}  // namespace

std::optional<QString> viewedText(const QString &path, qint64 maxBytes)
{
    const std::unique_ptr<QIODevice> file = platform::openForReading(path);
    if (!file)
        return std::nullopt;
    QByteArray bytes = file->read(maxBytes + 1);
    if (bytes.isEmpty() && file->size() > 0)
        return std::nullopt;
    const bool cut = bytes.size() > maxBytes;
    QString text;
    // A file in UTF-16 or UTF-32 says so in its first bytes; it is cut at its last whole
    // line once it is read as text.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        const qsizetype unit = *marked == QStringConverter::Utf16LE || *marked == QStringConverter::Utf16BE ? 2 : 4;
        if (cut)
            bytes.truncate(maxBytes / unit * unit);
        text = QStringDecoder(*marked).decode(bytes);
        if (cut && text.lastIndexOf(QLatin1Char('\n')) > 0)
            text.truncate(text.lastIndexOf(QLatin1Char('\n')) + 1);
    } else {
        if (cut)
            bytes.truncate(cutAt(bytes, maxBytes));
        text = richtext::decodePlainText(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == '\r')
            c = QLatin1Char('\n');
        else if ((u < 0x20 && u != '\t' && u != '\n') || u == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    if (cut) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += QStringLiteral("[Only the first %1 KB of this %2 KB file are shown.]")
                    .arg(maxBytes / 1024)
                    .arg((file->size() + 1023) / 1024);
    }
    return text;
}

}  // namespace small
