/*
 * Averages a picture's pixels over square blocks as its rows arrive, so that only the reduced
 * picture and the sums are held. The factor and the bytes needed are worked out before
 * construction, and the byte count must match what the constructor allocates. Rows then go into
 * sums, written out as pixels block row by block row, or all at the end when rows come out of
 * order; at factor 1 they go straight into the image. Finishing gives the image away, so it comes
 * last and only once.
 */
#include "Reducer.h"

#include "ReducedDecode.h"

#include <QTransform>
#include <algorithm>
#include <new>

namespace imaging::reduced {

namespace {

// A sum gains at most 255 a pixel, or 255 * 255 when weighted by alpha, so 32 bits suffice up to
// factor 4104 without alpha and 257 with it.
bool needsWideSums(int factor, bool alpha)
{
    return double(alpha ? 255 * 255 : 255) * factor * factor >= 4294967296.0;
}

}  // namespace

// The largest factor that still covers the fitted size on both sides: 1000 to 300 gives 999 / 299
// = 3, leaving 334, where 4 would leave only 250.
int Reducer::factorFor(const QSize &size, const QSize &fitted)
{
    // ceil(side / k) >= fitted exactly while side > (fitted - 1) k.
    const auto along = [](int side, int fittedSide) { return fittedSide > 1 ? (side - 1) / (fittedSide - 1) : side; };
    return qMax(1, qMin(along(size.width(), fitted.width()), along(size.height(), fitted.height())));
}

QSize Reducer::reducedSize(const QSize &size, int factor)
{
    return QSize(int((qint64(size.width()) + factor - 1) / factor), int((qint64(size.height()) + factor - 1) / factor));
}

double Reducer::bytesHeld(const QSize &size, int factor, bool alpha, bool rowsInOrder)
{
    const QSize reduced = reducedSize(size, factor);
    const double pixels = double(reduced.width()) * reduced.height();
    if (factor == 1)
        return pixels * 4;
    const double sumRows = rowsInOrder ? 1 : reduced.height();
    const double sumBytes = (alpha ? 4 : 3) * (needsWideSums(factor, alpha) ? 8 : 4);
    return pixels * 4 + double(reduced.width()) * sumRows * sumBytes;
}

Reducer::Reducer(const QSize &size, int factor, bool alpha, bool rowsInOrder, bool premultiplied)
    : m_size(size)
    , m_factor(factor)
    , m_alpha(alpha)
    , m_rowsInOrder(rowsInOrder)
    , m_premultiplied(premultiplied)
    , m_channels(alpha ? 4 : 3)
    , m_reduced(reducedSize(size, factor), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
{
    if (m_reduced.isNull())
        return;
    m_reduced.fill(0);
    if (factor == 1)
        return;
    const size_t count = size_t(m_reduced.width()) * size_t(m_channels) * (rowsInOrder ? 1 : size_t(m_reduced.height()));
    try {
        if (needsWideSums(factor, alpha))
            m_sums = std::vector<quint64>(count);
        else
            m_sums = std::vector<quint32>(count);
    } catch (const std::bad_alloc &) {
        m_sumsAllocated = false;
    }
}

void Reducer::setPixel(int x, int y, const uchar *p)
{
    const QRgb rgba = qRgba(p[0], p[1], p[2], m_alpha ? p[3] : 255);
    reinterpret_cast<QRgb *>(m_reduced.scanLine(y))[x] = m_alpha && !m_premultiplied ? qPremultiply(rgba) : rgba;
}

void Reducer::add(int y, const uchar *rgba, int count, int x0, int step)
{
    if (!isValid() || y < 0 || y >= m_size.height())
        return;
    if (m_factor == 1) {
        for (int i = 0, x = x0; i < count && x < m_size.width(); ++i, x += step)
            setPixel(x, y, rgba + 4 * qsizetype(i));
        return;
    }
    std::visit([&](auto &sums) { addTo(sums, y, rgba, count, x0, step); }, m_sums);
}

template <typename Sum>
void Reducer::addTo(std::vector<Sum> &sums, int y, const uchar *rgba, int count, int x0, int step)
{
    const int blockRow = y / m_factor;
    Sum *row = sums.data();
    if (m_rowsInOrder) {
        // The one row of sums is reused for the next block row, so rows must not return to an
        // earlier one; the last is left for finish to write.
        if (blockRow != m_blockRow) {
            if (m_blockRow >= 0)
                emitRow(m_blockRow, row);
            std::fill(sums.begin(), sums.end(), Sum(0));
            m_blockRow = blockRow;
        }
    } else {
        row += qsizetype(blockRow) * m_reduced.width() * m_channels;
    }
    int column = x0 / m_factor;
    int edge = (column + 1) * m_factor;
    for (int i = 0, x = x0; i < count && x < m_size.width(); ++i, x += step, rgba += 4) {
        // A step may pass over whole blocks: at factor 4, going from x = 4 to 12 moves from column
        // 1 to 3.
        while (x >= edge) {
            ++column;
            edge += m_factor;
        }
        Sum *s = row + qsizetype(column) * m_channels;
        if (m_alpha) {
            // Colours count by their alpha, so transparent pixels lend no tint. Premultiplied ones
            // already do; 255 only matches the scale emitRow divides by.
            const Sum weight = m_premultiplied ? 255 : rgba[3];
            s[0] += weight * rgba[0];
            s[1] += weight * rgba[1];
            s[2] += weight * rgba[2];
            s[3] += rgba[3];
        } else {
            s[0] += rgba[0];
            s[1] += rgba[1];
            s[2] += rgba[2];
        }
    }
}

template <typename Sum>
void Reducer::emitRow(int blockRow, const Sum *sums)
{
    const quint64 rows = quint64(qMin(m_factor, m_size.height() - blockRow * m_factor));
    QRgb *out = reinterpret_cast<QRgb *>(m_reduced.scanLine(blockRow));
    for (int column = 0; column < m_reduced.width(); ++column, sums += m_channels) {
        // Blocks at the right and bottom edges hold fewer pixels.
        const quint64 n = rows * quint64(qMin(m_factor, m_size.width() - column * m_factor));
        const auto mean = [n](quint64 sum, quint64 scale) { return int((sum + n * scale / 2) / (n * scale)); };
        if (m_alpha) {
            const int alpha = mean(sums[3], 1);
            // Premultiplied colour must not exceed alpha. One opaque red pixel among four
            // otherwise transparent gives alpha (255 + 2) / 4 = 64 and red (65025 + 510) / 1020 =
            // 64.
            const auto colour = [&](quint64 sum) { return qMin(alpha, mean(sum, 255)); };
            out[column] = qRgba(colour(sums[0]), colour(sums[1]), colour(sums[2]), alpha);
        } else {
            out[column] = qRgb(mean(sums[0], 1), mean(sums[1], 1), mean(sums[2], 1));
        }
    }
}

QImage Reducer::finish(const QSize &fitted, int orientation)
{
    if (!isValid())
        return QImage();
    if (m_factor > 1) {
        std::visit(
            [&](auto &sums) {
                if (m_rowsInOrder && m_blockRow >= 0)
                    emitRow(m_blockRow, sums.data());
                for (int row = 0; !m_rowsInOrder && row < m_reduced.height(); ++row)
                    emitRow(row, sums.data() + qsizetype(row) * m_reduced.width() * m_channels);
                // Frees the sums before the scaled and turned copies are made.
                std::decay_t<decltype(sums)>().swap(sums);
            },
            m_sums);
    }
    QImage image = std::move(m_reduced);
    const QSize fittedAsStored = onItsSide(orientation) ? fitted.transposed() : fitted;
    // Scaling comes before turning, so the target is the fitted size with its sides as stored.
    if (image.size() != fittedAsStored)
        image = image.scaled(fittedAsStored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = turnedUpright(std::move(image), orientation);
    // Alpha stays premultiplied through scaling and is divided out only here.
    return m_alpha ? std::move(image).convertToFormat(QImage::Format_ARGB32) : image;
}

QImage turnedUpright(QImage image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    // A quarter turn clockwise, then a mirror, swaps x and y; this and 7 make the two copies
    // planReduction counts.
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

}  // namespace imaging::reduced
