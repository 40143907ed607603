// bench startup: Dravo and Kelvey from start to their first shown window, against a
// bare Qt program that shows a window with one label, offscreen; bench startup_xvfb
// and startup_kelvey_xvfb: the same on Xvfb, where it is installed. Each runs on a
// program folder seeded once beforehand, so the comparison is of a normal start, not
// the first one. The shared libraries each has mapped by its first window are printed
// too: a program should map only what that window needs.
#include "benchutils.h"

#include <QCoreApplication>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The number of libraries mapped at the first window, or -1 when the program did not
// show one.
int runUntilShown(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("shown: .*\\nlibraries: (\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The best times of the bare window, Dravo and Kelvey, their runs taking turns so that
// a noisy moment of the machine touches all three alike; false when one showed no window.
bool measure(const QString (&order)[3], const QProcessEnvironment &env, double (&best)[3])
{
    for (double &b : best)
        b = 1e9;
    for (int round = 0; round < 11; ++round)
        for (int i = 0; i < 3; ++i) {
            bool shown = true;
            best[i] = std::min(best[i], bestOfMs(1, [&] { shown = runUntilShown(order[i], env) >= 0; }));
            if (!shown)
                return false;
        }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path() + "/c");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    const QString bare = QCoreApplication::applicationDirPath() + "/bare_window";
    const QString order[3] = {bare, QStringLiteral(OLVANE_BIN_DIR "/Dravo"), QStringLiteral(OLVANE_BIN_DIR "/Kelvey")};
    const char *names[] = {"startup", "startup_kelvey"};

    // The first runs seed the program folder; they count the libraries mapped.
    int libraries[3];
    for (int i = 0; i < 3; ++i)
        libraries[i] = runUntilShown(order[i], env);
    if (libraries[0] < 0 || libraries[1] < 0 || libraries[2] < 0) {
        std::fprintf(stderr, "bench startup: a program did not show its window\n");
        return 1;
    }
    double best[3];
    if (!measure(order, env, best))
        return 1;
    for (int i = 0; i < 2; ++i)
        reportBench(QString::fromLatin1(names[i]), best[i + 1], best[0], 1.5);
    std::printf("bench startup: libraries mapped at the first window: Dravo %d, Kelvey %d, bare window %d\n",
                libraries[1], libraries[2], libraries[0]);

    // The same on a real X server, where the connection, the fonts and the theme cost
    // what they cost on a desktop.
    VirtualDisplay display;
    if (!display.isRunning()) {
        std::printf("bench startup: Xvfb is not installed; no figures on an X server\n");
        return 0;
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    env.remove("WAYLAND_DISPLAY");
    if (!measure(order, env, best)) {
        std::fprintf(stderr, "bench startup: a program did not show its window on Xvfb\n");
        return 1;
    }
    for (int i = 0; i < 2; ++i)
        reportBench(QString::fromLatin1(names[i]) + QStringLiteral("_xvfb"), best[i + 1], best[0], 1.5);
    return 0;
}
