// bench wpg_save: a 4000 x 3000 photograph loaded and saved as a WPG file (its colours
// reduced to a palette of 256), against GraphicsMagick's command-line `gm convert` of
// the same file to a PCX of 256 colours, in the same run.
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

// A photograph-like picture: smooth gradients with shapes, fine detail and noise, so
// that it has many more colours than a palette holds.
QImage makePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 28) - 8;
            line[x] = qRgb(qBound(0, (x * 255 / width + (x * y) % 7) % 256 + n, 255), qBound(0, y * 255 / height + n, 255),
                           qBound(0, (x + y) * 127 / (width + height) + 64 - n, 255));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220, 160));
        p.drawEllipse(QPointF((i * 997) % width, (i * 577) % height), 80 + i * 7, 60 + i * 5);
    }
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString gm = QStandardPaths::findExecutable(QStringLiteral("gm"));
    if (gm.isEmpty()) {
        std::fprintf(stderr, "bench wpg_save: GraphicsMagick's command-line program gm is not installed "
                             "(package graphicsmagick)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("photo.jpg"));
    if (!imaging::Picture::fromImage(makePhoto(4000, 3000)).save(source, imaging::SaveType::JPG)) {
        std::fprintf(stderr, "bench wpg_save: the photograph could not be written\n");
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("photo.wpg"));
    bool saved = true;
    const double oursMs = bestOfMs(3, [&] {
        imaging::Picture picture;
        saved = picture.load(source) && picture.save(ours, imaging::SaveType::WPG) && saved;
    });
    bool converted = true;
    const double floorMs = bestOfMs(3, [&] {
        QProcess process;
        process.start(gm, {QStringLiteral("convert"), source, QStringLiteral("-colors"), QStringLiteral("256"),
                           dir.filePath(QStringLiteral("photo.pcx"))});
        converted = process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0 && converted;
    });
    if (!saved || !converted || QFileInfo(ours).size() == 0) {
        std::fprintf(stderr, "bench wpg_save: the WPG file or gm's PCX could not be written\n");
        return 1;
    }
    reportBench(QStringLiteral("wpg_save"), oursMs, floorMs, 1.5);
    return 0;
}
