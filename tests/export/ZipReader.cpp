/*
 * Unpacks a zip held wholly in memory and, on top of that, reads the first worksheet of a workbook
 * into plain maps for tests to compare. The zip is read from its end: the end record leads to the
 * central directory, and each directory entry leads to its local header and data. The sheet reader
 * then goes through shared strings, styles and cells in that order, because cells refer to the
 * first two by index.
 */
#include "ZipReader.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>
#include <zlib.h>

namespace testing {

namespace {

// Reads a little-endian number of up to four bytes, last byte first: 50 4b 05 06 gives 0x06054b50.
// A place outside the data gives 0, which matches no record signature, so a cut-off file fails the
// signature checks below.
quint32 le(const QByteArray &data, qsizetype at, int bytes)
{
    if (at < 0 || at + bytes > data.size())
        return 0;
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(data[at + i]);
    return v;
}

// outSize must be the unpacked size from the directory, as the whole output is written in one
// call. Negative window bits tell zlib that the data is bare deflate, without the zlib header and
// checksum, as zip stores it. Data that does not end within outSize gives an empty result.
QByteArray inflateRaw(const QByteArray &in, qsizetype outSize)
{
    QByteArray out(outSize, Qt::Uninitialized);
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

}  // namespace

QMap<QString, QByteArray> readZip(const QString &path)
{
    QMap<QString, QByteArray> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray zip = file.readAll();

    qsizetype end = -1;
    // The end record is 22 bytes plus a comment of at most 65535, so its start is looked for
    // backwards within that span.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at) {
        if (le(zip, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return entries;
    const quint32 count = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    // A bad signature or an unknown method returns nothing at all, rather than the entries read so
    // far.
    for (quint32 i = 0; i < count; ++i) {
        if (le(zip, at, 4) != 0x02014b50)
            return {};
        const quint32 method = le(zip, at + 10, 2);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const quint32 nameLength = le(zip, at + 28, 2);
        const quint32 extraLength = le(zip, at + 30, 2);
        const quint32 commentLength = le(zip, at + 32, 2);
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Moves on to the next directory entry before the data is looked at; the fixed part is 46
        // bytes and the three lengths vary.
        at += 46 + nameLength + extraLength + commentLength;

        if (le(zip, local, 4) != 0x04034b50)
            return {};
        // The local header has its own name and extra lengths, and the extra one may differ from
        // the directory's, so both are read again here.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            entries.insert(name, raw);
        else if (method == 8)
            entries.insert(name, inflateRaw(raw, size));
        else
            return {};
    }
    return entries;
}

Sheet readFirstSheet(const QString &xlsxPath)
{
    const QMap<QString, QByteArray> zip = readZip(xlsxPath);
    Sheet sheet;

    QStringList shared;
    {
        QXmlStreamReader xml(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            // An entry may be split into several formatted runs, each with its own t; they are
            // joined until the si ends, so the list index stays that of the entry.
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                current += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
                shared << current;
        }
    }

    QList<bool> boldFonts;
    QList<int> formatFonts;
    QList<int> formatNumbers;
    // The built-in number formats a writer may refer to by number.
    QMap<int, QString> numberFormats{
        {0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
    {
        QXmlStreamReader xml(zip.value(QStringLiteral("xl/styles.xml")));
        bool inFonts = false;
        bool inFormats = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Fonts and xf elements also occur in other parts of the styles, so only those inside
            // fonts and cellXfs are counted; otherwise the indexes that cells use would shift.
            const auto name = xml.name();
            if (xml.isStartElement()) {
                if (name == QLatin1String("fonts"))
                    inFonts = true;
                else if (name == QLatin1String("cellXfs"))
                    inFormats = true;
                else if (inFonts && name == QLatin1String("font"))
                    boldFonts << false;
                else if (inFonts && name == QLatin1String("b") && !boldFonts.isEmpty())
                    boldFonts.last() = true;
                else if (inFormats && name == QLatin1String("xf")) {
                    formatFonts << xml.attributes().value(QLatin1String("fontId")).toInt();
                    formatNumbers << xml.attributes().value(QLatin1String("numFmtId")).toInt();
                } else if (name == QLatin1String("numFmt"))
                    numberFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                         xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.isEndElement()) {
                if (name == QLatin1String("fonts"))
                    inFonts = false;
                else if (name == QLatin1String("cellXfs"))
                    inFormats = false;
            }
        }
    }

    QXmlStreamReader xml(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            // A cell without a style reads as format 0. The chain is cell to format to font: s="3"
            // looks up formatFonts[3], and that number looks up boldFonts.
            const int format = xml.attributes().value(QLatin1String("s")).toInt();
            if (format < formatFonts.size() && formatFonts[format] < boldFonts.size() && boldFonts[formatFonts[format]])
                sheet.bold << ref;
            if (type.isEmpty() || type == QLatin1String("n"))
                sheet.numbers.insert(ref, numberFormats.value(formatNumbers.value(format), QStringLiteral("?")));
        } else if (xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            // For type "s" the value is an index into the shared strings, not the text.
            sheet.cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        } else if (xml.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            sheet.cells.insert(ref, xml.readElementText());
        }
    }
    return sheet;
}

}  // namespace testing
