#include "ReducedDecode.h"

#include "Reducer.h"

#include <QtEndian>
#include <cstring>

namespace imaging::reduced {

qint64 bytesOf(double bytes)
{
    return bytes < double(kUnaffordable) ? qint64(bytes) : kUnaffordable;
}

QSize fittedSize(const QSize &natural, const QSize &box)
{
    if (box.isEmpty() || (natural.width() <= box.width() && natural.height() <= box.height()))
        return natural;
    const QSize scaled = natural.scaled(box, Qt::KeepAspectRatio);
    return QSize(qMax(1, scaled.width()), qMax(1, scaled.height()));
}

std::optional<std::pair<qsizetype, bool>> exifOrientationEntry(const QByteArray &exif)
{
    const qsizetype tiff = exif.startsWith(QByteArrayView("Exif\0\0", 6)) ? 6 : 0;
    const auto *d = reinterpret_cast<const uchar *>(exif.constData()) + tiff;
    const qsizetype size = exif.size() - tiff;
    if (size < 8)
        return std::nullopt;
    const bool little = d[0] == 'I' && d[1] == 'I';
    if (!little && !(d[0] == 'M' && d[1] == 'M'))
        return std::nullopt;
    const auto u16 = [&](qsizetype at) { return little ? d[at] | d[at + 1] << 8 : d[at] << 8 | d[at + 1]; };
    const auto u32 = [&](qsizetype at) { return quint32(u16(little ? at + 2 : at)) << 16 | quint32(u16(little ? at : at + 2)); };
    const qsizetype ifd = u32(4);
    if (ifd < 8 || ifd + 2 > size)
        return std::nullopt;
    const int entries = u16(ifd);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + 12 * qsizetype(i);
        if (entry + 12 > size)
            break;
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3)
            return std::pair{tiff + entry + 8, little};
    }
    return std::nullopt;
}

int exifOrientation(const QByteArray &exif)
{
    const auto entry = exifOrientationEntry(exif);
    if (!entry)
        return 0;
    const auto *value = reinterpret_cast<const uchar *>(exif.constData()) + entry->first;
    const int n = entry->second ? value[0] | value[1] << 8 : value[0] << 8 | value[1];
    return n >= 1 && n <= 8 ? n : 0;
}

bool claimsMoreThanBytesHold(const char *coder, qint64 columns, qint64 rows, qint64 bytes)
{
    qint64 perByte = 0;
    // An LZW code of 12 bits stands for at most 4096 pixels.
    if (qstrcmp(coder, "GIF") == 0)
        perByte = 4096 * 8 / 12 + 1;
    // Deflate packs at most 1032 bytes into one, and a byte of a row holds 8 pixels.
    if (qstrcmp(coder, "PNG") == 0)
        perByte = 1032 * 8;
    // A run of at most 128 pixels takes a byte and the pixel's value.
    if (qstrcmp(coder, "TGA") == 0)
        perByte = 128 / 2;
    // Fax-coded TIFF holds a blank row in a bit; the other coders check sizes against
    // their data themselves.
    if (perByte == 0 || columns <= 0 || rows <= 0)
        return false;
    // columns * rows > limit, asked without multiplying the two.
    const qint64 limit = bytes * perByte;
    return rows > limit / columns;
}

bool pngChunksFit(const QByteArray &data)
{
    const auto *d = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    for (qsizetype at = 8; at < size;) {
        // Length, type, data, check: a chunk that does not end within the file is cut.
        if (size - at < 12)
            return false;
        const quint32 length = qFromBigEndian<quint32>(d + at);
        if (length > 0x7FFFFFFFu || qsizetype(length) > size - at - 12)
            return false;
        if (std::memcmp(d + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + qsizetype(length);
    }
    return true;
}

PngHeader pngHeader(const QByteArray &data)
{
    PngHeader h;
    const auto *d = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < 29 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return h;
    h.bitDepth = d[24];
    h.colourType = d[25];
    h.interlaced = d[28] != 0;
    for (qsizetype at = 8; at + 12 <= data.size();) {
        const quint32 length = qFromBigEndian<quint32>(d + at);
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0 || length > quint32(data.size() - at - 12))
            break;
        h.transparency = h.transparency || std::memcmp(d + at + 4, "tRNS", 4) == 0;
        at += 12 + qsizetype(length);
    }
    return h;
}

Plan planReduction(const QSize &rows, const QSize &natural, int orientation, const QSize &box, bool alpha,
                   bool rowsInOrder, qint64 decoderBytes, qint64 maxBytes)
{
    Plan plan;
    plan.natural = natural;
    plan.fitted = fittedSize(natural, box);
    // At the end a fitted copy is made of the reduced picture where their sizes differ,
    // and a turned one of that where the picture is turned (two for a turn and a mirror).
    const QSize fittedAsStored = onItsSide(orientation) ? plan.fitted.transposed() : plan.fitted;
    const double fittedBytes = 4.0 * plan.fitted.width() * plan.fitted.height();
    const int turns = orientation == 5 || orientation == 7 ? 2 : orientation > 1 ? 1 : 0;
    const auto neededAt = [&](int factor) {
        const bool scaled = Reducer::reducedSize(rows, factor) != fittedAsStored;
        return bytesOf(double(decoderBytes) + Reducer::bytesHeld(rows, factor, alpha, rowsInOrder)
                       + fittedBytes * ((scaled ? 1 : 0) + turns));
    };
    plan.factor = Reducer::factorFor(rows, fittedAsStored);
    plan.needed = neededAt(plan.factor);
    plan.fits = plan.needed <= maxBytes;
    // Sums for the whole reduced picture shrink with the square of the factor: the
    // smallest factor that fits them, found by halving.
    int low = plan.factor + 1;
    int high = qMax(rows.width(), rows.height());
    if (plan.fits || rowsInOrder || low > high || neededAt(high) > maxBytes)
        return plan;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (neededAt(middle) <= maxBytes)
            high = middle;
        else
            low = middle + 1;
    }
    plan.factor = low;
    plan.fits = true;
    return plan;
}

Reduced tooLarge(const Plan &plan)
{
    return {ReadOutcome::TooLarge, QImage(), plan.natural, plan.needed >= kUnaffordable ? 0 : plan.needed};
}

Reduced overBudget(const Plan &plan, qint64 maxBytes)
{
    return {ReadOutcome::TooLarge, QImage(), plan.natural, qMax(plan.needed, maxBytes + 1)};
}

}  // namespace imaging::reduced
