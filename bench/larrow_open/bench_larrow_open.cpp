// bench larrow_open: Larrow started offscreen with a 4000 × 3000 JPEG on its command
// line until the picture fills its window, against a bare Qt program that decodes
// the same file with QImageReader into a label and then shows it.
// bench larrow_open_window: the same runs until Larrow's window shows, against the bare
// program's window. Both run on a program folder seeded once beforehand.
#include "benchutils.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

struct Times {
    double window = -1;   // ms from the start to the first window
    double picture = -1;  // ms to the picture in it
};

// Runs the program until it says its picture is shown: Larrow once the picture fills
// its window ("content: shown"), the bare program with its window, which it shows only
// with the picture in it.
Times runUntilShown(const QString &program, const QString &picture, QProcessEnvironment env, bool content)
{
    env.insert("OLVANE_ANNOUNCE_WINDOWS", content ? "content" : "quit");
    Times times;
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {picture});
    QByteArray out;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(20);
        out += p.readAllStandardOutput();
        const double now = clock.nsecsElapsed() / 1e6;
        if (times.window < 0 && out.contains("shown: "))
            times.window = now;
        if (times.picture < 0 && (content ? out.contains("content: shown") : times.window >= 0))
            times.picture = now;
        if (now > 60000) {
            p.kill();
            p.waitForFinished();
            return {};
        }
    }
    return p.exitCode() == 0 ? times : Times();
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
    const QString programs[2] = {QCoreApplication::applicationDirPath() + "/bare_decode",
                                 QStringLiteral(OLVANE_BIN_DIR "/Larrow")};
    // The first runs seed the program folder and warm the file cache.
    for (int i = 0; i < 2; ++i)
        if (runUntilShown(programs[i], photo, env, i == 1).picture < 0) {
            std::fprintf(stderr, "bench larrow_open: %s did not show the picture\n", qPrintable(programs[i]));
            return 1;
        }
    // The runs take turns, so that a noisy moment of the machine touches both alike.
    Times best[2] = {{1e9, 1e9}, {1e9, 1e9}};
    for (int round = 0; round < 9; ++round)
        for (int i = 0; i < 2; ++i) {
            const Times t = runUntilShown(programs[i], photo, env, i == 1);
            if (t.picture < 0)
                return 1;
            best[i].window = std::min(best[i].window, t.window);
            best[i].picture = std::min(best[i].picture, t.picture);
        }
    reportBench(QStringLiteral("larrow_open"), best[1].picture, best[0].picture, 1.5);
    reportBench(QStringLiteral("larrow_open_window"), best[1].window, best[0].window, 1.0);
    return 0;
}
