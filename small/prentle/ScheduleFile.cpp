#include "ScheduleFile.h"

#include "common/richtext/CodePages.h"
#include "platform/Services.h"

#include <QFile>

namespace prentle {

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    const bool cut = bytes.size() > maxBytes;
    if (cut)
        bytes.truncate(cutAt(bytes, maxBytes));

    QString text = richtext::decodePlainText(bytes);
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
                    .arg((file.size() + 1023) / 1024);
    }
    return text;
}

}  // namespace prentle
