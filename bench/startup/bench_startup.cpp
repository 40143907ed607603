// bench startup: Dravo and Kelvey from start to their first shown window, against a
// bare Qt program that shows a window with one label, offscreen; bench startup_xvfb
// and startup_kelvey_xvfb: the same on Xvfb, where it is installed. Each runs on a
// program folder seeded once beforehand, so the comparison is of a normal start, not
// the first one. A run is timed to the moment the program says its window is shown
// (its window is then mapped), not to its end: how long a program takes to close is
// no part of its start. The runs take turns, the order rotating each round, and the
// medians are compared, with the spread of the rounds' own ratios and the load
// average beside them. The shared libraries each has mapped by its first window are
// printed too: a program should map only what that window needs.
#include "benchutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Shown {
    double ms = -1;      // from the start to the "shown" line
    int libraries = -1;  // mapped by then
    double cpuMs = -1;   // processor time by then, as the program counts it: steadier on a busy machine
};

// One run until the program has shown its window and ended by itself; ms < 0 when it
// showed none.
Shown runUntilShown(const QString &program, const QProcessEnvironment &env)
{
    static const QRegularExpression announced(
        QStringLiteral("shown: .*\\nlibraries: (\\d+)\\nprocessor: ([0-9.]+) ms\\n"));
    Shown shown;
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    QByteArray out;
    while (p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        if (const QRegularExpressionMatch m = announced.match(QString::fromLocal8Bit(out)); m.hasMatch()) {
            shown.ms = clock.nsecsElapsed() / 1e6;
            shown.cpuMs = m.captured(2).toDouble();
            shown.libraries = m.captured(1).toInt();
            break;
        }
    }
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return shown;
}

constexpr int kPrograms = 3;  // the bare window, Dravo, Kelvey

struct Measured {
    double median[kPrograms] = {};
    double cpuMedian[kPrograms] = {};
    QList<double> ratios[kPrograms];  // each round's time over the bare window's
};

// The rounds: each program once, the one starting a round rotating, so that neither a
// noisy moment of the machine nor the place in the round favours one of them. False
// when a program showed no window.
bool measure(const QString (&programs)[kPrograms], const QProcessEnvironment &env, int rounds, Measured &m)
{
    QList<double> times[kPrograms], cpu[kPrograms];
    for (int round = 0; round < rounds; ++round) {
        double t[kPrograms];
        for (int k = 0; k < kPrograms; ++k) {
            const int i = (round + k) % kPrograms;
            const Shown run = runUntilShown(programs[i], env);
            if (run.ms < 0)
                return false;
            t[i] = run.ms;
            times[i] << t[i];
            cpu[i] << run.cpuMs;
        }
        for (int i = 1; i < kPrograms; ++i)
            m.ratios[i] << t[i] / t[0];
    }
    for (int i = 0; i < kPrograms; ++i) {
        m.median[i] = medianOf(times[i]);
        m.cpuMedian[i] = medianOf(cpu[i]);
    }
    return true;
}

void report(const QString &name, const Measured &m, int program, int rounds)
{
    reportBench(name, m.median[program], m.median[0], 1.5);
    const auto [low, high] = middleHalf(m.ratios[program]);
    std::printf("bench %s: medians of %d rounds; the middle half of the rounds' ratios %.2f-%.2f; processor time "
                "%.2f (ours %.1f ms, floor %.1f ms); load average %.1f\n",
                qPrintable(name), rounds, low, high, m.cpuMedian[program] / m.cpuMedian[0], m.cpuMedian[program],
                m.cpuMedian[0], loadAverage());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("OLVANE_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("OLVANE_BENCH_RUNS") : 31;
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path() + "/c");
    env.insert("XDG_RUNTIME_DIR", root.path() + "/runtime");
    QDir().mkpath(root.path() + "/runtime");
    QFile::setPermissions(root.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    const QString bare = QCoreApplication::applicationDirPath() + "/bare_window";
    const QString programs[kPrograms] = {bare, QStringLiteral(OLVANE_BIN_DIR "/Dravo"), QStringLiteral(OLVANE_BIN_DIR "/Kelvey")};
    const char *names[] = {nullptr, "startup", "startup_kelvey"};

    // The first runs seed the program folder; they count the libraries mapped.
    int libraries[kPrograms];
    for (int i = 0; i < kPrograms; ++i) {
        libraries[i] = runUntilShown(programs[i], env).libraries;
        if (libraries[i] < 0) {
            std::fprintf(stderr, "bench startup: %s did not show its window\n", qPrintable(programs[i]));
            return 1;
        }
    }
    Measured offscreen;
    if (!measure(programs, env, rounds, offscreen))
        return 1;
    for (int i = 1; i < kPrograms; ++i)
        report(QString::fromLatin1(names[i]), offscreen, i, rounds);
    std::printf("bench startup: libraries mapped at the first window: Dravo %d, Kelvey %d, bare window %d\n",
                libraries[1], libraries[2], libraries[0]);

    // The same on a real X server, where the connection, the fonts and the theme cost
    // what they cost on a desktop, with the session bus a desktop has.
    VirtualDisplay display;
    if (!display.isRunning()) {
        std::printf("bench startup: Xvfb is not installed; no figures on an X server\n");
        return 0;
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    env.remove("WAYLAND_DISPLAY");
    SessionBus bus(env);
    if (bus.isRunning())
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    // The first run on the server is not counted: the server, too, sets up on first use.
    runUntilShown(programs[0], env);
    Measured xvfb;
    if (!measure(programs, env, rounds, xvfb)) {
        std::fprintf(stderr, "bench startup: a program did not show its window on Xvfb\n");
        return 1;
    }
    for (int i = 1; i < kPrograms; ++i)
        report(QString::fromLatin1(names[i]) + QStringLiteral("_xvfb"), xvfb, i, rounds);
    return 0;
}
