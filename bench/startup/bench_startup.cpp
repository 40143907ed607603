// bench startup: Dravo and Kelvey from start to their first shown window, against a
// bare Qt program that shows a window with one label, offscreen; bench startup_content:
// Dravo until its window is first drawn, offscreen; bench startup_xvfb
// and startup_kelvey_xvfb: the same on Xvfb, where it is installed; bench
// startup_xvfb_content: Dravo until its window is first drawn, against the bare
// window's label drawn. Each runs on a program folder seeded once beforehand, so the
// comparison is of a normal start, not the first one. A run is timed to the moment the
// program says its window is shown (its window is then mapped) or drawn, not to its
// end: how long a program takes to close is no part of its start. The runs take turns,
// the order rotating each round, and the medians are compared, with the spread of the
// rounds' own ratios, the processor time and the load average beside them. The shared
// libraries each has mapped by its first window are printed too: a program should map
// only what that window needs.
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
    double ms = -1;      // from the start to the announcement
    int libraries = -1;  // mapped by the first window
    double cpuMs = -1;   // processor time by then, as the program counts it: steadier on a busy machine
};

// One run until the program has announced its window shown ("quit") or its content
// drawn ("content"), then ended by itself; ms < 0 when it did not.
Shown runUntilShown(const QString &program, QProcessEnvironment env, const QString &until = QStringLiteral("quit"))
{
    static const QRegularExpression window(QStringLiteral("shown: .*\\nlibraries: (\\d+)\\nprocessor: ([0-9.]+) ms\\n"));
    static const QRegularExpression content(QStringLiteral("content: shown\\nprocessor: ([0-9.]+) ms\\n"));
    env.insert("OLVANE_ANNOUNCE_WINDOWS", until);
    Shown shown;
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    QByteArray out;
    while (p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        const QString text = QString::fromLocal8Bit(out);
        if (until == QLatin1String("content")) {
            if (const QRegularExpressionMatch m = content.match(text); m.hasMatch()) {
                shown.ms = clock.nsecsElapsed() / 1e6;
                shown.cpuMs = m.captured(1).toDouble();
                break;
            }
        } else if (const QRegularExpressionMatch m = window.match(text); m.hasMatch()) {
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

// Medians of the programs' runs, the first being the floor.
struct Measured {
    QList<double> median, cpuMedian;
    QList<QList<double>> ratios;  // each round's time over the floor's
};

// The rounds: each program once, the one starting a round rotating, so that neither a
// noisy moment of the machine nor the place in the round favours one of them. False
// when a program did not announce what it was to.
bool measure(const QStringList &programs, const QProcessEnvironment &env, int rounds, Measured &m,
             const QString &until = QStringLiteral("quit"))
{
    const qsizetype n = programs.size();
    QList<QList<double>> times(n), cpu(n);
    m.ratios = QList<QList<double>>(n);
    for (int round = 0; round < rounds; ++round) {
        QList<double> t(n);
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = (round + k) % n;
            const Shown run = runUntilShown(programs[i], env, until);
            if (run.ms < 0) {
                std::fprintf(stderr, "bench startup: %s did not announce %s\n", qPrintable(programs[i]),
                             until == QLatin1String("content") ? "its content" : "its window");
                return false;
            }
            t[i] = run.ms;
            times[i] << t[i];
            cpu[i] << run.cpuMs;
        }
        for (qsizetype i = 1; i < n; ++i)
            m.ratios[i] << t[i] / t[0];
    }
    for (qsizetype i = 0; i < n; ++i) {
        m.median << medianOf(times[i]);
        m.cpuMedian << medianOf(cpu[i]);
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
    const QString bare = QCoreApplication::applicationDirPath() + "/bare_window";
    const QString dravo = QStringLiteral(OLVANE_BIN_DIR "/Dravo");
    const QStringList programs = {bare, dravo, QStringLiteral(OLVANE_BIN_DIR "/Kelvey")};
    const char *names[] = {nullptr, "startup", "startup_kelvey"};

    // The first runs seed the program folder; they count the libraries mapped.
    int libraries[3];
    for (int i = 0; i < 3; ++i) {
        libraries[i] = runUntilShown(programs[i], env).libraries;
        if (libraries[i] < 0) {
            std::fprintf(stderr, "bench startup: %s did not show its window\n", qPrintable(programs[i]));
            return 1;
        }
    }
    Measured offscreen;
    if (!measure(programs, env, rounds, offscreen))
        return 1;
    for (int i = 1; i < 3; ++i)
        report(QString::fromLatin1(names[i]), offscreen, i, rounds);
    std::printf("bench startup: libraries mapped at the first window: Dravo %d, Kelvey %d, bare window %d\n",
                libraries[1], libraries[2], libraries[0]);
    // The bare window is shown before it has read the font configuration or measured a
    // text (its label has a set size and no layout); Dravo must measure its captions to
    // lay out its window before showing it. Until both have drawn their texts, both
    // have done that work.
    Measured offscreenDrawn;
    if (!measure({bare, dravo}, env, rounds, offscreenDrawn, QStringLiteral("content")))
        return 1;
    report(QStringLiteral("startup_content"), offscreenDrawn, 1, rounds);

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
    for (int i = 1; i < 3; ++i)
        report(QString::fromLatin1(names[i]) + QStringLiteral("_xvfb"), xvfb, i, rounds);
    // Until Dravo's window is drawn, against the bare window's label drawn.
    Measured drawn;
    if (!measure({bare, dravo}, env, rounds, drawn, QStringLiteral("content")))
        return 1;
    report(QStringLiteral("startup_xvfb_content"), drawn, 1, rounds);
    return 0;
}
