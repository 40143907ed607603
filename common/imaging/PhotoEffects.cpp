/*
 * Works out photo effects as free functions that each hand back a new picture. Some pass their
 * settings through byLibrary() to the picture library; the rest change pixels here, row by row, on
 * an ARGB32 copy from unchanged(), a format the loops rely on when they read rows as QRgb.
 * Settings found to change nothing skip the library, so they work without it.
 */
#include "PhotoEffects.h"

#include "Effects.h"
#include "Picture.h"
#include "PictureEngine.h"

#include "platform/Plugins.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>

namespace imaging {

namespace {

PictureEngine *engine()
{
    static PictureEngine *const loaded =
        platform::pluginInstance<PictureEngine>(QLatin1String(kPictureEngineLibrary), kPictureEngineFunction);
    return loaded;
}

QImage byLibrary(const QImage &image, LibraryEffect effect, double a = 0, double b = 0, double c = 0)
{
    // The picture is tested first, so a null one does not cause the library to be loaded.
    if (image.isNull() || !initialize() || !engine())
        return QImage();
    return engine()->effect(image, effect, a, b, c);
}

QImage unchanged(const QImage &image)
{
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

// Each colour channel through the table; alpha stays.
QImage throughTable(const QImage &image, const std::array<int, 256> &table)
{
    if (image.isNull())
        return QImage();
    // The copy may still share its pixels with the given picture; scanLine() detaches it before
    // the first write.
    QImage out = unchanged(image);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(table[qRed(line[x])], table[qGreen(line[x])], table[qBlue(line[x])], qAlpha(line[x]));
    }
    return out;
}

}  // namespace

QImage negative(const QImage &image)
{
    // Every value from 0 to 255 lies above -1, so the table turns all of them.
    return solarized(image, -1);
}

QImage solarized(const QImage &image, int threshold)
{
    std::array<int, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = v > threshold ? 255 - v : v;
    return throughTable(image, table);
}

QImage swirled(const QImage &image, double degrees)
{
    return degrees == 0 ? unchanged(image) : byLibrary(image, LibraryEffect::Swirl, degrees);
}

QImage pinched(const QImage &image, int amount)
{
    // An amount of 50 goes out as 0.5; 250 is held at 100 and goes out as 1.0.
    return amount == 0 ? unchanged(image) : byLibrary(image, LibraryEffect::Implode, std::clamp(amount, -100, 100) / 100.0);
}

QImage embossed(const QImage &image)
{
    return byLibrary(image, LibraryEffect::Emboss);
}

QImage gaussianBlurred(const QImage &image)
{
    return byLibrary(image, LibraryEffect::Blur);
}

QImage gammaCorrected(const QImage &image, double gamma)
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(gamma > 0))
        return QImage();
    return gamma == 1.0 ? unchanged(image) : byLibrary(image, LibraryEffect::Gamma, gamma);
}

QImage rippled(const QImage &image, int amplitude, int wavelength, int direction)
{
    if (amplitude == 0 || wavelength <= 0)
        return unchanged(image);
    return byLibrary(image, LibraryEffect::Wave, amplitude, wavelength, direction == 1 ? 1 : 0);
}

// The library takes luminance first and hue last, the reverse of the parameters here: (10, 20,
// -30) goes out as 70, 120, 110.
QImage hslAdjusted(const QImage &image, int hue, int saturation, int luminance)
{
    if (hue == 0 && saturation == 0 && luminance == 0)
        return unchanged(image);
    // The library takes per cents of the picture's own: 100 leaves it; a hue of 200 is
    // a whole turn.
    return byLibrary(image, LibraryEffect::Modulate, 100.0 + std::clamp(luminance, -100, 100),
                     100.0 + std::clamp(saturation, -100, 100), 100.0 + std::clamp(hue, -100, 100));
}

QImage turned(const QImage &image, double degrees)
{
    // Whole turns either way leave 0: 720 and -360 stay here, while 450 is passed on.
    return std::fmod(degrees, 360.0) == 0 ? unchanged(image) : byLibrary(image, LibraryEffect::Rotate, degrees);
}

QImage posterized(const QImage &image, int levels)
{
    // At least two levels, since levels - 1 is a divisor below.
    levels = std::clamp(levels, 2, 255);
    std::array<int, 256> table;
    for (int v = 0; v < 256; ++v) {
        // With 4 levels the value 100 gives 100 * 3 / 255 = 1.18, so step 1, which becomes 255 / 3
        // = 85.
        const int step = int(std::lround(v * (levels - 1) / 255.0));
        table[v] = int(std::lround(step * 255.0 / (levels - 1)));
    }
    return throughTable(image, table);
}

QImage parabolic(const QImage &image, bool concave)
{
    if (image.isNull())
        return QImage();
    // Kept apart from out, because a pixel may come from a place the loop has already rewritten.
    const QImage source = unchanged(image);
    QImage out = source;
    const double cx = (source.width() - 1) / 2.0;
    const double cy = (source.height() - 1) / 2.0;
    const double rx = std::max(0.5, source.width() / 2.0);
    const double ry = std::max(0.5, source.height() / 2.0);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            const double r = std::sqrt(dx * dx + dy * dy);
            // Distances are in radii, so 1 is the ellipse's rim; the exact middle would divide by
            // zero below.
            if (r >= 1.0 || r == 0.0)
                continue;
            // Where the pixel shown here comes from: nearer the middle for a convex
            // lens (it enlarges), further out for a concave one.
            const double from = concave ? std::sqrt(r) : r * r;
            // At r = 0.5 a convex lens reads from 0.25 and a concave one from about 0.71, in the
            // same direction from the middle. The clamp keeps the rounded position valid for
            // pixel().
            const int sx = std::clamp(int(std::lround(cx + dx / r * from * rx)), 0, source.width() - 1);
            const int sy = std::clamp(int(std::lround(cy + dy / r * from * ry)), 0, source.height() - 1);
            line[x] = source.pixel(sx, sy);
        }
    }
    return out;
}

QImage colourBalanced(const QImage &image, int red, int green, int blue)
{
    if (image.isNull())
        return QImage();
    QImage out = unchanged(image);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // Without the clamp 250 raised by 20 would wrap round to 14 instead of stopping at
            // 255.
            line[x] = qRgba(clampChannel(qRed(p) + red), clampChannel(qGreen(p) + green), clampChannel(qBlue(p) + blue),
                            qAlpha(p));
        }
    }
    return out;
}

QImage noisy(const QImage &image, int percent, int spread, quint32 seed)
{
    if (image.isNull())
        return QImage();
    QImage out = unchanged(image);
    percent = std::clamp(percent, 0, 100);
    spread = std::clamp(spread, 0, 255);
    if (percent == 0 || spread == 0)
        return out;
    // Pixels draw from one sequence in row order, so changing the loop or the number of draws
    // changes the noise a seed gives.
    QRandomGenerator random(seed);
    const auto shift = [&random, spread](int v) {
        // A spread of 10 draws 0 to 20 and takes off 10, so the move runs from -10 to 10.
        return clampChannel(v + int(random.bounded(2 * spread + 1)) - spread);
    };
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Draws run from 0 to 99: at 30 per cent those from 0 to 29 go on, at 100 none is
            // skipped.
            if (int(random.bounded(100)) >= percent)
                continue;
            const QRgb p = line[x];
            line[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

QImage blended(const QImage &image, int percent)
{
    if (image.isNull())
        return QImage();
    percent = std::clamp(percent, 0, 100);
    QImage out = unchanged(image);
    if (percent == 0)
        return out;
    // Made before the loop changes out. The loop walks it by out's size as QRgb, so it has to
    // match in size and be 32-bit.
    const QImage soft = softened(out, 2);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *other = reinterpret_cast<const QRgb *>(soft.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Adding 50 rounds to the nearest: 10 and 13 at 50 per cent give (500 + 650 + 50) /
            // 100 = 12.
            const auto mix = [percent](int a, int b) { return (a * (100 - percent) + b * percent + 50) / 100; };
            line[x] = qRgba(mix(qRed(line[x]), qRed(other[x])), mix(qGreen(line[x]), qGreen(other[x])),
                            mix(qBlue(line[x]), qBlue(other[x])), qAlpha(line[x]));
        }
    }
    return out;
}

}  // namespace imaging
