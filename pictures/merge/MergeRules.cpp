#include "MergeRules.h"

#include "common/imaging/Effects.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

// The second picture laid on a canvas of the first's size, and the part it covers.
struct Laid {
    QImage picture;  // Format_RGB32, the first's size
    QRect covered;
};

Laid laySecond(const QImage &second, const QSize &size, MergeSize mode)
{
    const auto rgb = [](const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); };
    const QRect whole(QPoint(0, 0), size);
    switch (mode) {
    case MergeSize::ResizeImage:
        return {second.size() == size ? rgb(second) : rgb(imaging::resized(second, size.width(), size.height())), whole};
    case MergeSize::TileImage:
        return {rgb(imaging::tiled(second, size.width(), size.height())), whole};
    case MergeSize::Crop:
    case MergeSize::ResizeArea:
        break;
    }
    // The second picture on a canvas of the first's size, where it is placed.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QRect covered;
    QImage placed;
    if (mode == MergeSize::Crop) {
        covered = QRect(QPoint(0, 0), second.size()).intersected(whole);
        placed = second;
    } else {
        const QSize fitted = second.size().scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        covered = QRect(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
        placed = imaging::resized(second, fitted.width(), fitted.height());
    }
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(covered.topLeft(), placed);
    return {canvas, covered};
}

// Rounds a value that is a whole number of halves or lies at least 1/(2·d) from
// one, with d the largest denominator of the rules: halves go up, and a half that the
// floating-point sum put just below the half still goes up.
inline int roundHalfUp(double v)
{
    return int(v + 0.5 + 1e-9);
}

inline int clampChannel(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// a·(1 − f) + b·f for each channel.
inline QRgb mixShare(QRgb a, QRgb b, double f)
{
    const auto channel = [f](int p, int q) { return roundHalfUp(p + (q - p) * f); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

// The ramp r of a directional style at position i of n pixels.
double ramp(MergeStyle style, int i, int n)
{
    const double d = qMax(n - 1, 1);
    switch (style) {
    case MergeStyle::SuperLR:
    case MergeStyle::SuperTB: return i / d;
    case MergeStyle::SuperRL:
    case MergeStyle::SuperBT: return (d - i) / d;
    case MergeStyle::SuperVTC:
    case MergeStyle::SuperHTC: return (d - std::abs(2.0 * i - d)) / d;
    case MergeStyle::SuperVFC:
    case MergeStyle::SuperHFC: return std::abs(2.0 * i - d) / d;
    default: return 1.0;
    }
}

bool rampsOverColumns(MergeStyle style)
{
    return style == MergeStyle::SuperLR || style == MergeStyle::SuperRL || style == MergeStyle::SuperHTC
        || style == MergeStyle::SuperHFC;
}

// Merges the covered part of rows [top, bottom] of result with the laid picture.
void mergeRows(QImage &result, const Laid &laid, const MergeSettings &s, const std::vector<double> &columnShare,
               int top, int bottom)
{
    const int w1 = qBound(0, s.weight1, 100);
    const int w2 = qBound(0, s.weight2, 100);
    const QRgb transparent = s.transparentColor & RGB_MASK;
    const int left = laid.covered.left();
    const int right = laid.covered.right();
    const bool columns = rampsOverColumns(s.style);
    const double normalScale = w1 + w2 > 0 ? 1.0 / (w1 + w2) : 0.0;
    for (int y = top; y <= bottom; ++y) {
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *in = reinterpret_cast<const QRgb *>(laid.picture.constScanLine(y));
        const double rowShare = w2 / 100.0 * ramp(s.style, y, result.height());
        for (int x = left; x <= right; ++x) {
            const QRgb a = out[x];
            const QRgb b = in[x];
            if (s.transparent && (b & RGB_MASK) == transparent)
                continue;
            switch (s.style) {
            case MergeStyle::Normal:
                if (w1 + w2 > 0) {
                    const auto mix = [&](int p, int q) { return roundHalfUp((p * w1 + q * w2) * normalScale); };
                    out[x] = qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
                }
                break;
            case MergeStyle::IfDarker:
                if (qGray(b) < qGray(a))
                    out[x] = b;
                break;
            case MergeStyle::IfLighter:
                if (qGray(b) > qGray(a))
                    out[x] = b;
                break;
            case MergeStyle::Additive:
            case MergeStyle::Subtractive: {
                const int sign = s.style == MergeStyle::Additive ? 1 : -1;
                const auto add = [&](int p, int q) { return clampChannel(p + sign * ((q * w2 + 50) / 100)); };
                out[x] = qRgb(add(qRed(a), qRed(b)), add(qGreen(a), qGreen(b)), add(qBlue(a), qBlue(b)));
                break;
            }
            default: out[x] = mixShare(a, b, columns ? columnShare[size_t(x)] : rowShare); break;
            }
        }
    }
}

}  // namespace

QImage mergePictures(const QImage &first, const QImage &second, const MergeSettings &s)
{
    if (first.isNull() || second.isNull())
        return QImage();
    QImage result = first.convertToFormat(QImage::Format_RGB32);
    result.detach();  // its own pixels before the bands write them at once
    const Laid laid = laySecond(second, result.size(), s.size);
    std::vector<double> columnShare(size_t(result.width()));
    for (int x = 0; x < result.width(); ++x)
        columnShare[size_t(x)] = qBound(0, s.weight2, 100) / 100.0 * ramp(s.style, x, result.width());

    // Bands of rows are merged at once on the pool; this thread takes the first band.
    const QRect area = laid.covered;
    const int bands = qBound(1, area.height() / 64, qMax(1, QThreadPool::globalInstance()->maxThreadCount()));
    const int rowsPerBand = (area.height() + bands - 1) / bands;
    QSemaphore done;
    int started = 0;
    for (int top = area.top() + rowsPerBand; top <= area.bottom(); top += rowsPerBand) {
        const int bottom = qMin(top + rowsPerBand - 1, area.bottom());
        QThreadPool::globalInstance()->start([&, top, bottom] {
            mergeRows(result, laid, s, columnShare, top, bottom);
            done.release();
        });
        ++started;
    }
    mergeRows(result, laid, s, columnShare, area.top(), qMin(area.top() + rowsPerBand - 1, area.bottom()));
    done.acquire(started);
    return result;
}

}  // namespace pictures
