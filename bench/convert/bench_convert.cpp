// bench convert: a 4000 x 3000 JPEG converted to each save type by our imaging layer,
// against GraphicsMagick's own command-line `gm convert` of the same file in the same
// run. gm writes no WPG; for it the floor is gm's reduction to 256 colours written as
// PCX, the nearest work it does.
#include "benchutils.h"

#include "common/imaging/Picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A photograph-like picture: smooth gradients with shapes and fine detail.
QImage makePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Red climbs from left to right with a ripple of 0 to 6 added: at x = 1000, y = 1 in a
        // width of 4000 it is 63 + 6 = 69. The % 256 keeps it in range near the right edge, where
        // the sum can pass 255. Blue runs from 64 to about 190.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255 / width + (x * y) % 7) % 256, y * 255 / height, (x + y) * 127 / (width + height) + 64);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Positions, sizes and colours come from i alone, so each run converts the same picture.
    // Ellipse 5 is centred at (985, 2885) in a 4000 x 3000 image, with radii 115 and 85.
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220, 160));
        p.drawEllipse(QPointF((i * 997) % width, (i * 577) % height), 80 + i * 7, 60 + i * 5);
    }
    return image;
}

// The time of this call includes starting the gm process. A program that cannot start or takes
// over 300 seconds makes waitForFinished false; the exit code only means something after a normal
// exit.
bool gmConvert(const QString &gm, const QStringList &arguments)
{
    QProcess process;
    process.start(gm, QStringList{QStringLiteral("convert")} + arguments);
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString gm = QStandardPaths::findExecutable(QStringLiteral("gm"));
    if (gm.isEmpty()) {
        std::fprintf(stderr, "bench convert: GraphicsMagick's command-line program gm is not installed "
                             "(package graphicsmagick)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("photo.jpg"));
    if (!imaging::Picture::fromImage(makePhoto(4000, 3000)).save(source, imaging::SaveType::JPG)) {
        std::fprintf(stderr, "bench convert: the test photograph could not be written\n");
        return 1;
    }

    constexpr int kRepeat = 3;
    double oursTotal = 0;
    double floorTotal = 0;
    bool ok = true;
    for (imaging::SaveType type : imaging::allSaveTypes()) {
        const QString extension = imaging::saveTypeExtension(type);
        const QString ours = dir.filePath(QStringLiteral("ours.") + extension);
        // Loading is inside the timed part because gm also decodes the source on every run.
        const double oursMs = bestOfMs(kRepeat, [&] {
            imaging::Picture picture;
            ok = picture.load(source) && picture.save(ours, type) && ok;
        });
        // gm chooses the format to write from the file name's extension.
        const QStringList floorArguments = type == imaging::SaveType::WPG
                                               ? QStringList{source, QStringLiteral("-colors"), QStringLiteral("256"),
                                                             dir.filePath(QStringLiteral("gm.PCX"))}
                                               : QStringList{source, dir.filePath(QStringLiteral("gm.") + extension)};
        const double floorMs = bestOfMs(kRepeat, [&] { ok = gmConvert(gm, floorArguments) && ok; });
        // A missing file also has size 0, so this catches a save that reported success but left
        // nothing behind.
        if (!ok || QFileInfo(ours).size() == 0) {
            std::fprintf(stderr, "bench convert: converting to %s failed\n", qPrintable(extension));
            return 1;
        }
        std::printf("  %-3s ours %8.1f ms  gm %8.1f ms\n", qPrintable(extension), oursMs, floorMs);
        // The ratio is taken between sums, so slow types weigh more: 100 against 100 ms and 900
        // against 600 ms give 1000 / 700 = 1.43, not the mean of 1.0 and 1.5.
        oursTotal += oursMs;
        floorTotal += floorMs;
    }
    reportBench(QStringLiteral("convert"), oursTotal, floorTotal, 1.2);
    return 0;
}
