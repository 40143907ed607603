// bench larrow_open: Larrow started offscreen with a 4000 × 3000 JPEG on its command
// line until the picture shows (its window comes up once the picture is in it), against
// a bare Qt program that decodes the same file with QImageReader into a label. Both run
// on a program folder seeded once beforehand.
#include "benchutils.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A photograph's worth of detail: smooth colour with grain, so the file is as large and
// slow to decode as a camera's.
bool writePhoto(const QString &path)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator grain(42);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(24));
            line[x] = qRgb((x / 16 + noise) & 0xFF, (y / 12 + noise) & 0xFF, ((x + y) / 28 + noise) & 0xFF);
        }
    }
    return image.save(path, "JPEG", 90);
}

bool runUntilShown(const QString &program, const QString &picture, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {picture});
    return p.waitForFinished(60000) && p.exitCode() == 0 && p.readAllStandardOutput().contains("shown: ");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QString photo = root.path() + "/photo 4000x3000.jpg";
    if (!writePhoto(photo)) {
        std::fprintf(stderr, "bench larrow_open: the test photo could not be written\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path() + "/c");
    env.insert("XDG_CONFIG_HOME", root.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    const QString programs[2] = {QCoreApplication::applicationDirPath() + "/bare_decode",
                                 QStringLiteral(OLVANE_BIN_DIR "/Larrow")};
    // The first runs seed the program folder and warm the file cache.
    for (const QString &program : programs)
        if (!runUntilShown(program, photo, env)) {
            std::fprintf(stderr, "bench larrow_open: %s did not show the picture\n", qPrintable(program));
            return 1;
        }
    // The runs take turns, so that a noisy moment of the machine touches both alike.
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < 9; ++round)
        for (int i = 0; i < 2; ++i) {
            bool shown = true;
            best[i] = std::min(best[i], bestOfMs(1, [&] { shown = runUntilShown(programs[i], photo, env); }));
            if (!shown)
                return 1;
        }
    reportBench(QStringLiteral("larrow_open"), best[1], best[0], 1.5);
    return 0;
}
