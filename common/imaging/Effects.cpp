/*
 * Computes picture effects pixel by pixel on ARGB32 data, leaving the caller's picture untouched.
 * Brightness and contrast map each channel by itself, sharpening and softening run a 3 x 3 kernel
 * through filtered(), and blurring reads averages from a table of sums. The geometric effects pick
 * source pixels for each target pixel or leave the work to Qt. Colour filters carry the alpha of
 * each pixel over unchanged.
 */
#include "common/imaging/Effects.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace imaging {

namespace {

// Passes beyond this change nothing a viewer can see and only cost time.
constexpr int kMaxPasses = 50;
constexpr int kMaxRadius = 100;
// Larger pictures than this are not made by tiling or stretching.
constexpr qint64 kMaxMadePixels = 256LL * 1024 * 1024;

// The result may share its pixels with the picture given; QImage detaches on the first scanLine(),
// so writing to it does not reach the caller's picture.
QImage argb(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

// Applies f to red, green and blue alike. f must return 0 to 255, since qRgba keeps only the low
// eight bits and 256 would turn into 0.
template <typename F>
QImage mapChannels(const QImage &image, F f)
{
    if (image.isNull())
        return QImage();
    QImage out = argb(image);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(f(qRed(p)), f(qGreen(p)), f(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

// One pass of a 3 x 3 filter; pixels beyond the edge repeat the edge.
QImage convolved(const QImage &source, const std::array<int, 9> &kernel, int divisor)
{
    const int w = source.width();
    const int h = source.height();
    // Results go to a second picture because each pixel still needs its neighbours unfiltered.
    QImage out(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb *rows[3];
        for (int dy = -1; dy <= 1; ++dy)
            rows[dy + 1] = reinterpret_cast<const QRgb *>(source.constScanLine(std::clamp(y + dy, 0, h - 1)));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = rows[dy][std::clamp(x + dx, 0, w - 1)];
                    // dy runs from 0 to 2 but dx from -1 to 1, so the index covers 0 to 8 row by
                    // row.
                    const int k = kernel[dy * 3 + dx + 1];
                    r += k * qRed(p);
                    g += k * qGreen(p);
                    b += k * qBlue(p);
                }
            }
            // Sharpening leaves the channel range: a 200 among four side neighbours of 100 gives 5
            // * 200 - 400 = 600, cut to 255.
            line[x] = qRgba(clampChannel(r / divisor), clampChannel(g / divisor), clampChannel(b / divisor),
                            qAlpha(rows[1][x]));
        }
    }
    return out;
}

QImage filtered(const QImage &image, const std::array<int, 9> &kernel, int divisor, int passes)
{
    if (image.isNull())
        return QImage();
    QImage out = argb(image);
    // Each pass works on the result of the last; with no passes, or a negative number, the picture
    // comes back unfiltered.
    for (int i = 0; i < std::min(passes, kMaxPasses); ++i)
        out = convolved(out, kernel, divisor);
    return out;
}

// Sums of a channel over rectangles in constant time: table(x, y) holds the sum of
// the pixels above and to the left of (x, y).
struct SummedArea {
    // One more than the picture's width: row 0 and column 0 stay zero, so sum() needs no special
    // case at the top and left edges.
    int width = 0;
    std::vector<qint64> r, g, b;

    explicit SummedArea(const QImage &image)
        : width(image.width() + 1)
    {
        const size_t size = size_t(width) * size_t(image.height() + 1);
        r.assign(size, 0);
        g.assign(size, 0);
        b.assign(size, 0);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            qint64 rowR = 0, rowG = 0, rowB = 0;
            for (int x = 0; x < image.width(); ++x) {
                rowR += qRed(line[x]);
                rowG += qGreen(line[x]);
                rowB += qBlue(line[x]);
                const size_t at = index(x + 1, y + 1);
                const size_t above = index(x + 1, y);
                // The sum of this row so far plus everything above it gives the whole rectangle
                // down to this pixel.
                r[at] = r[above] + rowR;
                g[at] = g[above] + rowG;
                b[at] = b[above] + rowB;
            }
        }
    }
    size_t index(int x, int y) const { return size_t(y) * size_t(width) + size_t(x); }
    // The rectangle runs from x0, y0 up to but not including x1, y1. The strips to its left and
    // above it are taken off, and their common corner, subtracted twice, is added back.
    qint64 sum(const std::vector<qint64> &t, int x0, int y0, int x1, int y1) const
    {
        return t[index(x1, y1)] - t[index(x0, y1)] - t[index(x1, y0)] + t[index(x0, y0)];
    }
};

}  // namespace

QImage brightened(const QImage &image, int percent)
{
    // Integer arithmetic cuts towards zero: 10 percent adds 25, and -10 percent takes off 25.
    const int delta = percent * 255 / 100;
    return mapChannels(image, [delta](int c) { return clampChannel(c + delta); });
}

QImage contrasted(const QImage &image, int percent)
{
    // With percent 50 the factor is 150, and a channel of 200 becomes 128 + 72 * 150 / 100 = 236.
    // At -100 or below the factor is 0 and every channel ends at 128.
    const int factor = std::max(0, 100 + percent);
    return mapChannels(image, [factor](int c) { return clampChannel(128 + (c - 128) * factor / 100); });
}

QImage sharpened(const QImage &image, int passes)
{
    // The weights add up to 1, so evenly coloured areas keep their value and only differences
    // between neighbours grow.
    return filtered(image, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, passes);
}

QImage softened(const QImage &image, int passes)
{
    return filtered(image, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, passes);
}

QImage blurred(const QImage &image, int radius)
{
    if (image.isNull())
        return QImage();
    const QImage source = argb(image);
    radius = std::clamp(radius, 0, kMaxRadius);
    if (radius == 0)
        return source;
    // With the table, a pixel costs the same four lookups per channel whatever the radius.
    const SummedArea table(source);
    const int w = source.width();
    const int h = source.height();
    QImage out(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        // Unlike the 3 x 3 filters, the square is cut at the picture's edge rather than repeating
        // edge pixels.
        const int y0 = std::max(0, y - radius);
        const int y1 = std::min(h, y + radius + 1);
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - radius);
            const int x1 = std::min(w, x + radius + 1);
            // Counts only pixels inside the picture: a corner with radius 1 averages 4 of them,
            // not 9. The pixel itself is always included, so n is never zero.
            const qint64 n = qint64(x1 - x0) * (y1 - y0);
            line[x] = qRgba(int(table.sum(table.r, x0, y0, x1, y1) / n), int(table.sum(table.g, x0, y0, x1, y1) / n),
                            int(table.sum(table.b, x0, y0, x1, y1) / n), qAlpha(in[x]));
        }
    }
    return out;
}

QImage matrixFiltered(const QImage &image, int top, int middle, int bottom)
{
    // Each weight is used three times in its row. Weights 1, 2, 1 give 12, and an even area of 100
    // yields 1200 / 12 = 100.
    const int divisor = 3 * (top + middle + bottom);
    if (divisor == 0)
        return image.isNull() ? QImage() : argb(image);
    return filtered(image, {top, top, top, middle, middle, middle, bottom, bottom, bottom}, divisor, 1);
}

QImage flipped(const QImage &image)
{
    // QImage::mirrored takes horizontal first, then vertical.
    return image.isNull() ? QImage() : argb(image).mirrored(false, true);
}

QImage mirrored(const QImage &image)
{
    return image.isNull() ? QImage() : argb(image).mirrored(true, false);
}

QImage rotated(const QImage &image, double degrees)
{
    if (image.isNull() || !std::isfinite(degrees))
        return image.isNull() ? QImage() : argb(image);
    const QImage source = argb(image);
    // fmod keeps the sign and drops full turns: 450 becomes 90, and -450 becomes -90.
    const double turns = std::fmod(degrees, 360.0);
    const double quarter = turns / 90.0;
    // A whole number of quarters moves pixels without blending them, and alpha is kept.
    if (quarter == std::floor(quarter))
        return source.transformed(QTransform().rotate(turns), Qt::FastTransformation);
    QImage turned = source.transformed(QTransform().rotate(turns), Qt::SmoothTransformation);
    QImage out(turned.size(), QImage::Format_ARGB32);
    // The turned picture has transparent corners. Drawing it over white fills them, and also turns
    // any transparency of the picture itself into white.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, turned);
    return out;
}

// Works backwards, asking for each target pixel which source pixel lands there, so the swirl
// leaves no holes.
QImage twisted(const QImage &image, int quarterTurns, int falloff)
{
    if (image.isNull())
        return QImage();
    const QImage source = argb(image);
    const int w = source.width();
    const int h = source.height();
    // The centre lies between two pixels when the size is even: a width of 4 gives 1.5.
    const double cx = (w - 1) / 2.0;
    const double cy = (h - 1) / 2.0;
    const double reach = std::min(w, h) / 2.0;
    const double centreAngle = quarterTurns * M_PI / 2.0;
    const double power = std::max(1, falloff);
    QImage out(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            const double distance = std::hypot(dx, dy);
            int sx = x;
            int sy = y;
            if (distance < reach) {
                // Halfway to the edge, one quarter turn gives 45 degrees with falloff 1 and 22.5
                // degrees with falloff 2. At the edge the angle reaches 0, so the swirl joins the
                // untouched pixels outside without a step.
                const double angle = centreAngle * std::pow(1.0 - distance / reach, power);
                const double c = std::cos(angle);
                const double s = std::sin(angle);
                sx = std::clamp(int(std::lround(cx + dx * c - dy * s)), 0, w - 1);
                sy = std::clamp(int(std::lround(cy + dx * s + dy * c)), 0, h - 1);
            }
            line[x] = reinterpret_cast<const QRgb *>(source.constScanLine(sy))[sx];
        }
    }
    return out;
}

QImage tiled(const QImage &image, int width, int height)
{
    // The product is taken in 64 bits because two large int sides would overflow. A size that is
    // refused gives the picture back untiled.
    if (image.isNull() || width <= 0 || height <= 0 || qint64(width) * height > kMaxMadePixels)
        return image.isNull() ? QImage() : argb(image);
    const QImage source = argb(image);
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y % source.height()));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = in[x % source.width()];
    }
    return out;
}

QImage cropped(const QImage &image, int left, int top, int width, int height)
{
    // A left of -10 with a width of 30 leaves 20 columns. Without the cut, QImage::copy would pad
    // the part outside the picture.
    const QRect part = QRect(left, top, width, height).intersected(image.rect());
    if (image.isNull() || part.isEmpty())
        return QImage();
    return argb(image).copy(part);
}

QImage resized(const QImage &image, int width, int height)
{
    if (image.isNull())
        return QImage();
    // A size of zero or less becomes 1, as scaling to an empty size would give a null picture.
    width = std::max(1, width);
    height = std::max(1, height);
    // Beyond the limit the picture keeps its old size, so callers should read the size from the
    // result.
    if (qint64(width) * height > kMaxMadePixels)
        return argb(image);
    return argb(image).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace imaging
