#include "WpgWriter.h"

#include <QtEndian>

namespace imaging {

namespace {

enum RecordType : quint8 { BitmapType1 = 0x0B, ColourMap = 0x0E, StartWpg = 0x0F, EndWpg = 0x10 };

// Nominal resolution of the bitmap, and the file's units (WPU) per inch.
constexpr int kDotsPerInch = 96;
constexpr int kUnitsPerInch = 1200;
constexpr int kMaxRun = 127;

void putWord(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    out.append(bytes, 2);
}

// Record lengths: one byte below 0xFF; else 0xFF and a word; from 0x8000 on, 0xFF and
// two words, the high one first and flagged with its top bit.
void putRecord(QByteArray &out, RecordType type, const QByteArray &body)
{
    out.append(char(type));
    const qsizetype length = body.size();
    if (length < 0xFF) {
        out.append(char(length));
    } else if (length < 0x8000) {
        out.append(char(0xFF));
        putWord(out, quint16(length));
    } else {
        out.append(char(0xFF));
        putWord(out, quint16((length >> 16) | 0x8000));
        putWord(out, quint16(length & 0xFFFF));
    }
    out.append(body);
}

quint16 toUnits(int pixels)
{
    return quint16(qMin<qint64>(qint64(pixels) * kUnitsPerInch / kDotsPerInch, 0xFFFF));
}

// Readers take a 1-bit bitmap as black (0) and white (1) whatever the colour map.
bool blackAndWhiteOnly(const QList<QRgb> &table)
{
    for (QRgb c : table)
        if ((c & 0xFFFFFF) != 0 && (c & 0xFFFFFF) != 0xFFFFFF)
            return false;
    return true;
}

void packRow(const uchar *indexes, int width, int bits, const uchar *map, uchar *packed)
{
    switch (bits) {
    case 8:
        std::copy(indexes, indexes + width, packed);
        break;
    case 4:
        for (int x = 0; x < width; ++x) {
            const uchar v = indexes[x] & 0x0F;
            if (x % 2 == 0)
                packed[x / 2] = uchar(v << 4);
            else
                packed[x / 2] |= v;
        }
        break;
    case 1:
        for (int x = 0; x < width; ++x) {
            if (x % 8 == 0)
                packed[x / 8] = 0;
            if (map[indexes[x]])
                packed[x / 8] |= uchar(0x80 >> (x % 8));
        }
        break;
    }
}

// One row: 0x80|n and a byte for n equal bytes, n and n bytes for a literal stretch
// (1 <= n <= 127). The codes 0x80 0 and 0 (runs of 0xFF, repeated rows) are never
// needed. Rows are coded apart, so each begins on a code.
void codeRow(const uchar *row, int length, QByteArray &out)
{
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < kMaxRun && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.append(char(0x80 | run));
            out.append(char(row[i]));
            i += run;
            continue;
        }
        const int start = i;
        while (i < length && i - start < kMaxRun) {
            if (i + 2 < length && row[i] == row[i + 1] && row[i] == row[i + 2])
                break;
            ++i;
        }
        out.append(char(i - start));
        out.append(reinterpret_cast<const char *>(row + start), i - start);
    }
}

}  // namespace

QByteArray encodeWpg(const QImage &indexed, int bitsPerPixel)
{
    if (indexed.format() != QImage::Format_Indexed8)
        return QByteArray();
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return QByteArray();
    const int width = indexed.width();
    const int height = indexed.height();
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        return QByteArray();
    QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > (1 << bitsPerPixel))
        return QByteArray();
    // Two colours other than black and white keep their colours at 4 bits.
    if (bitsPerPixel == 1 && !blackAndWhiteOnly(table))
        bitsPerPixel = 4;
    uchar bitOf[256] = {};
    if (bitsPerPixel == 1) {
        for (int i = 0; i < table.size(); ++i)
            bitOf[i] = (table.at(i) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    const int entries = 1 << bitsPerPixel;

    QByteArray out;
    out.append("\xFFWPC", 4);
    out.append("\x10\x00\x00\x00", 4);  // the records start after these 16 bytes
    out.append(char(1));                // made by WordPerfect
    out.append(char(0x16));             // a graphics file
    out.append(char(1));                // version 1.0
    out.append(char(0));
    putWord(out, 0);                    // not encrypted
    putWord(out, 0);

    QByteArray start;
    start.append(char(1));
    start.append(char(0));
    putWord(start, toUnits(width));
    putWord(start, toUnits(height));
    putRecord(out, StartWpg, start);

    QByteArray colours;
    putWord(colours, 0);
    putWord(colours, quint16(entries));
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < table.size() ? table.at(i) : qRgb(0, 0, 0);
        colours.append(char(qRed(c)));
        colours.append(char(qGreen(c)));
        colours.append(char(qBlue(c)));
    }
    putRecord(out, ColourMap, colours);

    QByteArray bitmap;
    putWord(bitmap, quint16(width));
    putWord(bitmap, quint16(height));
    putWord(bitmap, quint16(bitsPerPixel));
    putWord(bitmap, kDotsPerInch);
    putWord(bitmap, kDotsPerInch);
    const int rowBytes = (width * bitsPerPixel + 7) / 8;
    bitmap.reserve(bitmap.size() + qsizetype(rowBytes) * height / 2);
    QByteArray packed(rowBytes, '\0');
    for (int y = 0; y < height; ++y) {
        packRow(indexed.constScanLine(y), width, bitsPerPixel, bitOf, reinterpret_cast<uchar *>(packed.data()));
        codeRow(reinterpret_cast<const uchar *>(packed.constData()), rowBytes, bitmap);
    }
    if (bitmap.size() > 0x7FFFFFFF)
        return QByteArray();
    putRecord(out, BitmapType1, bitmap);

    putRecord(out, EndWpg, QByteArray());
    return out;
}

}  // namespace imaging
