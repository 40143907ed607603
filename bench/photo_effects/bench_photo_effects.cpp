// bench effect_<name>: each effect that the picture library works out, on a picture of
// 4000 × 3000, through our function (picture in, picture out) against the library's
// own operation on the same picture held in its memory.
#include "benchutils.h"

#include "common/imaging/PhotoEffects.h"
#include "testutils.h"

#include <Magick++.h>

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

// Times each effect on one synthetic picture, ours and then the library's. An effect that gives no
// picture is reported on stderr and makes the exit status 1, but the remaining effects still run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::Sandbox box;
    Magick::InitializeMagick(nullptr);

    QImage photo(4000, 3000, QImage::Format_ARGB32);
    // The fixed seed gives the same grain in every run, so timings are of the same pixels.
    QRandomGenerator random(5);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            // Each gradient climbs to 249 (3999 / 16, 2999 / 12, 6998 / 28) and the grain adds up
            // to 23, so a sum can reach 272; the mask wraps that to 16 and keeps it within its
            // channel.
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 28 + grain) & 0xFF);
        }
    }
    // RGBA8888 lays the bytes out as R, G, B, A on any machine, as the "RGBA" map below reads
    // them. At four bytes a pixel the rows have no padding, so the bits pass as one block.
    const QImage rgba = photo.convertToFormat(QImage::Format_RGBA8888);
    const Magick::Image held(unsigned(rgba.width()), unsigned(rgba.height()), "RGBA", Magick::CharPixel, rgba.constBits());

    struct Effect {
        const char *name;
        std::function<QImage(const QImage &)> ours;
        std::function<void(Magick::Image &)> library;
    };
    // Both sides take the same strength in their own units: a threshold of 128 in 255 is scaled to
    // MaxRGB, a pinch of 50 is 0.5, and an adjustment of 20 is 120 percent, where 100 changes
    // nothing.
    const Effect effects[] = {
        {"negative", [](const QImage &i) { return imaging::negative(i); }, [](Magick::Image &m) { m.negate(); }},
        {"solarize", [](const QImage &i) { return imaging::solarized(i, 128); },
         [](Magick::Image &m) { m.solarize(128.0 / 255.0 * MaxRGB); }},
        {"swirl", [](const QImage &i) { return imaging::swirled(i, 180); }, [](Magick::Image &m) { m.swirl(180); }},
        {"pinch", [](const QImage &i) { return imaging::pinched(i, 50); }, [](Magick::Image &m) { m.implode(0.5); }},
        {"emboss", [](const QImage &i) { return imaging::embossed(i); }, [](Magick::Image &m) { m.emboss(1.0, 0.5); }},
        {"blur", [](const QImage &i) { return imaging::gaussianBlurred(i); }, [](Magick::Image &m) { m.blur(1.0, 1.0); }},
        {"gamma", [](const QImage &i) { return imaging::gammaCorrected(i, 2.5); }, [](Magick::Image &m) { m.gamma(2.5); }},
        {"ripple", [](const QImage &i) { return imaging::rippled(i, 20, 20, 0); }, [](Magick::Image &m) { m.wave(20, 20); }},
        {"hsl", [](const QImage &i) { return imaging::hslAdjusted(i, 20, 20, 20); },
         [](Magick::Image &m) { m.modulate(120, 120, 120); }},
        {"rotate", [](const QImage &i) { return imaging::turned(i, 30); }, [](Magick::Image &m) { m.rotate(30); }},
    };
    int status = 0;
    for (const Effect &e : effects) {
        bool ok = true;
        // A null picture in either run leaves ok false, whatever the other gives.
        const double ours = bestOfMs(2, [&] { ok = !e.ours(photo).isNull() && ok; });
        const double floor = bestOfMs(2, [&] {
            // The library works in place, so each run changes a copy and held stays as it was for
            // the next.
            Magick::Image copy = held;
            e.library(copy);
        });
        if (!ok) {
            std::fprintf(stderr, "bench effect_%s: the effect gave no picture\n", e.name);
            status = 1;
            continue;
        }
        reportBench(QStringLiteral("effect_%1").arg(QLatin1String(e.name)), ours, floor, 1.5);
    }
    return status;
}
