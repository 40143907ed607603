#include "WpgWriter.h"

#include <QHash>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <vector>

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

// Colours counted in cells of 5 bits a channel: few enough to cut quickly, fine enough
// that a photograph's colours keep their shades.
constexpr int kCellBits = 5;
constexpr int kCells = 1 << (3 * kCellBits);
constexpr int kPalette = 256;

int cellOf(int r, int g, int b)
{
    constexpr int drop = 8 - kCellBits;
    return (r >> drop) << (2 * kCellBits) | (g >> drop) << kCellBits | (b >> drop);
}

struct Cell {
    quint64 count = 0;
    quint64 red = 0;
    quint64 green = 0;
    quint64 blue = 0;
};

// The picture's colours as a palette, when it has no more than a palette holds.
std::optional<QList<QRgb>> fewColours(const QImage &rgb)
{
    QHash<QRgb, int> seen;
    QList<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000;
            if (seen.contains(c))
                continue;
            if (colours.size() == kPalette)
                return std::nullopt;
            seen.insert(c, int(colours.size()));
            colours << c;
        }
    }
    return colours;
}

// A box of cells to be cut: the cells (by index) it holds and the pixels in them.
struct Box {
    std::vector<int> cells;
    quint64 pixels = 0;
};

int channel(int cell, int axis)
{
    return (cell >> ((2 - axis) * kCellBits)) & ((1 << kCellBits) - 1);
}

// The widest channel of a box and how wide it is.
std::pair<int, int> widest(const Box &box)
{
    int best = 0;
    int bestRange = -1;
    for (int axis = 0; axis < 3; ++axis) {
        int low = 1 << kCellBits;
        int high = -1;
        for (const int cell : box.cells) {
            low = std::min(low, channel(cell, axis));
            high = std::max(high, channel(cell, axis));
        }
        if (high - low > bestRange) {
            bestRange = high - low;
            best = axis;
        }
    }
    return {best, bestRange};
}

// Up to 256 colours for the cells: the box of the most pixels that still spans more
// than one cell is cut at the middle pixel of its widest channel, until there are
// enough boxes; each box's colour is the mean of its pixels.
QList<QRgb> medianCut(const std::vector<Cell> &cells)
{
    std::vector<Box> boxes(1);
    for (int c = 0; c < kCells; ++c)
        if (cells[std::size_t(c)].count) {
            boxes[0].cells.push_back(c);
            boxes[0].pixels += cells[std::size_t(c)].count;
        }
    while (boxes.size() < std::size_t(kPalette)) {
        int chosen = -1;
        for (std::size_t b = 0; b < boxes.size(); ++b)
            if (boxes[b].cells.size() > 1 && (chosen < 0 || boxes[b].pixels > boxes[std::size_t(chosen)].pixels))
                chosen = int(b);
        if (chosen < 0)
            break;
        Box &box = boxes[std::size_t(chosen)];
        const int axis = widest(box).first;
        std::sort(box.cells.begin(), box.cells.end(),
                  [axis](int a, int b) { return channel(a, axis) < channel(b, axis) || (channel(a, axis) == channel(b, axis) && a < b); });
        // The cut lies where half the pixels are on each side, one cell at least each.
        quint64 below = 0;
        std::size_t cut = 1;
        for (; cut < box.cells.size(); ++cut) {
            below += cells[std::size_t(box.cells[cut - 1])].count;
            if (below * 2 >= box.pixels)
                break;
        }
        cut = std::min(cut, box.cells.size() - 1);
        Box upper;
        upper.cells.assign(box.cells.begin() + std::ptrdiff_t(cut), box.cells.end());
        box.cells.resize(cut);
        box.pixels = 0;
        for (const int c : box.cells)
            box.pixels += cells[std::size_t(c)].count;
        for (const int c : upper.cells)
            upper.pixels += cells[std::size_t(c)].count;
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const Box &box : boxes) {
        Cell sum;
        for (const int c : box.cells) {
            const Cell &cell = cells[std::size_t(c)];
            sum.count += cell.count;
            sum.red += cell.red;
            sum.green += cell.green;
            sum.blue += cell.blue;
        }
        if (sum.count)
            palette << qRgb(int(sum.red / sum.count), int(sum.green / sum.count), int(sum.blue / sum.count));
    }
    return palette;
}

int nearest(const QList<QRgb> &palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r;
        const int dg = qGreen(palette[i]) - g;
        const int db = qBlue(palette[i]) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

QImage indexedForWpg(const QImage &image)
{
    if (image.isNull())
        return QImage();
    // Transparency on white, and one pixel form to read.
    QImage rgb(image.size(), QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB32);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return QImage();

    if (const auto colours = fewColours(rgb)) {
        QHash<QRgb, int> index;
        for (int i = 0; i < colours->size(); ++i)
            index.insert(colours->at(i), i);
        out.setColorTable(*colours);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            uchar *indexes = out.scanLine(y);
            QRgb last = 0;
            int lastIndex = -1;
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb c = line[x] | 0xFF000000;
                if (c != last || lastIndex < 0) {
                    last = c;
                    lastIndex = index.value(c);
                }
                indexes[x] = uchar(lastIndex);
            }
        }
        return out;
    }

    std::vector<Cell> cells(kCells);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int b = qBlue(line[x]);
            Cell &cell = cells[std::size_t(cellOf(r, g, b))];
            ++cell.count;
            cell.red += quint64(r);
            cell.green += quint64(g);
            cell.blue += quint64(b);
        }
    }
    const QList<QRgb> palette = medianCut(cells);
    out.setColorTable(palette);
    // The nearest colour of each cell, found once.
    std::vector<int> nearestOf(kCells, -1);
    const auto lookUp = [&](int r, int g, int b) {
        int &found = nearestOf[std::size_t(cellOf(r, g, b))];
        if (found < 0)
            found = nearest(palette, r, g, b);
        return found;
    };
    // Floyd-Steinberg: each pixel's error goes on to the pixels right and below it.
    const int width = rgb.width();
    std::vector<std::array<int, 3>> errors(std::size_t(width) + 2), next(std::size_t(width) + 2);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *indexes = out.scanLine(y);
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < width; ++x) {
            const std::array<int, 3> &e = errors[std::size_t(x) + 1];
            const int r = qBound(0, qRed(line[x]) + e[0] / 16, 255);
            const int g = qBound(0, qGreen(line[x]) + e[1] / 16, 255);
            const int b = qBound(0, qBlue(line[x]) + e[2] / 16, 255);
            const int i = lookUp(r, g, b);
            indexes[x] = uchar(i);
            const int error[3] = {r - qRed(palette[i]), g - qGreen(palette[i]), b - qBlue(palette[i])};
            for (int k = 0; k < 3; ++k) {
                errors[std::size_t(x) + 2][std::size_t(k)] += error[k] * 7;
                next[std::size_t(x)][std::size_t(k)] += error[k] * 3;
                next[std::size_t(x) + 1][std::size_t(k)] += error[k] * 5;
                next[std::size_t(x) + 2][std::size_t(k)] += error[k];
            }
        }
        std::swap(errors, next);
    }
    return out;
}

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
