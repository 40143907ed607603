/*
 * Times work against a floor, prints the result lines, and starts programs in processes of their
 * own to time or measure them. For start times, onDisplay puts the names of a running
 * VirtualDisplay and SessionBus into an environment, measureStarts passes it to runUntilShown for
 * each program in each round, and reportStarts prints the medians gathered. The display and the
 * bus must outlive the programs that use them, as their destructors end the servers. Failures come
 * back as values such as -1, an empty name or false, which callers have to check.
 */
#include "benchutils.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The picture library and the components live beside the programs, not beside the
// benchmarks: every benchmark finds them where the programs do.
[[maybe_unused]] const bool pluginsFound = [] {
    // Runs while static variables are initialised, before main, so the folder is named before a
    // benchmark's own code looks for it. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("OLVANE_BIN_DIR"))
        qputenv("OLVANE_BIN_DIR", OLVANE_BIN_DIR);
    return true;
}();

}  // namespace

double bestOfMs(int repeat, const std::function<void()> &f)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // Nanoseconds divided by 1e6 keep the fraction of a millisecond, which short runs need.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void reportBench(const QString &name, double oursMs, double floorMs, double target)
{
    // A floor of 0 gives a ratio of 0 instead of a division by zero. The target is only printed:
    // nothing here compares it with the ratio.
    const double ratio = floorMs > 0 ? oursMs / floorMs : 0;
    std::printf("bench %s: ratio %.2f (target <= %.2f) ours %.1f ms floor %.1f ms\n", qPrintable(name), ratio, target,
                oursMs, floorMs);
    std::fflush(stdout);
}

void reportBytes(const QString &name, double ours, double floor, double target)
{
    const double ratio = floor > 0 ? ours / floor : 0;
    std::printf("bench %s: ratio %.2f (target <= %.2f) ours %.0f bytes floor %.0f bytes\n", qPrintable(name), ratio,
                target, ours, floor);
    std::fflush(stdout);
}

double medianOf(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    // The list was passed by value, so sorting leaves the caller's order alone. For 4, 1, 3, 2 the
    // two middle values are 2 and 3, giving 2.5.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::pair<double, double> middleHalf(QList<double> values)
{
    if (values.isEmpty())
        return {-1, -1};
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // Drops n / 4 values at each end: of 8 sorted values it gives those at 2 and 5. Below 4 values
    // nothing is dropped and the bounds are the smallest and largest.
    return {values[n / 4], values[n - 1 - n / 4]};
}

double loadAverage()
{
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

int benchRuns(int usual)
{
    const int runs = qEnvironmentVariableIntValue("OLVANE_BENCH_RUNS");
    // An unset variable, text that is no number, zero and negative numbers all fall back to the
    // usual count.
    return runs > 0 ? runs : usual;
}

void usePrivateRuntimeFolder(QProcessEnvironment &env, const QString &path)
{
    QDir().mkpath(path);
    // Set after the folder is made, because mkpath leaves the permissions to the process's
    // defaults.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", path);
}

VirtualDisplay::VirtualDisplay()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    m_server = new QProcess;
    // Its log would fill a pipe that nobody reads, and the server would stop answering.
    m_server->setStandardErrorFile(QProcess::nullDevice());
    // Xvfb picks a free display number and writes it once it accepts connections. A
    // desktop's server never resets between two programs (its window manager stays
    // connected): without -noreset each program timed alone would wait for the server
    // to set itself up again (its keyboard map compiled afresh), tens of ms to each.
    m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-noreset")});
    // Reads on until the newline, since the number may arrive in pieces. When nothing comes, the
    // name stays empty and isRunning() is false, yet m_server is set and the destructor still ends
    // it.
    QByteArray number;
    while (!number.contains('\n') && m_server->waitForReadyRead(15000))
        number += m_server->readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return;
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

qint64 VirtualDisplay::processId() const
{
    return m_server ? m_server->processId() : 0;
}

VirtualDisplay::~VirtualDisplay()
{
    if (!m_server)
        return;
    // Asked to end first, so that the server can remove its lock and socket; killed only if it has
    // not gone in 5 seconds.
    m_server->terminate();
    if (!m_server->waitForFinished(5000)) {
        m_server->kill();
        m_server->waitForFinished(5000);
    }
    delete m_server;
}

SessionBus::SessionBus(const QProcessEnvironment &env)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return;
    // The daemon's output, and that of every service it starts (which inherits it), goes
    // to the null device: in a pipe that nobody reads it would fill, and the bus would
    // stop answering. The address comes through a pipe of its own, read once.
    int addressPipe[2];
    // Both ends close on exec, so no other program started from here inherits them and holds the
    // pipe open.
    if (::pipe2(addressPipe, O_CLOEXEC) != 0)
        return;
    const int addressOut = addressPipe[1];
    m_daemon = new QProcess;
    m_daemon->setProcessEnvironment(env);
    m_daemon->setStandardOutputFile(QProcess::nullDevice());
    m_daemon->setStandardErrorFile(QProcess::nullDevice());
    // Only the daemon keeps the pipe's end open past its start.
    m_daemon->setChildProcessModifier([addressOut] { ::fcntl(addressOut, F_SETFD, 0); });
    // With --nofork the daemon stays the process that QProcess started, so processId() and the
    // destructor reach the daemon itself.
    m_daemon->start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                             QStringLiteral("--print-address=%1").arg(addressOut)});
    ::close(addressOut);
    // This process has closed its own writing end by now; otherwise the read below would never see
    // the end of the pipe if the daemon died.
    QByteArray address;
    char chunk[256];
    pollfd in{addressPipe[0], POLLIN, 0};
    // Until the line is whole, or the daemon has gone without one (its end closes).
    while (!address.contains('\n')) {
        const int ready = ::poll(&in, 1, 10000);
        // A timeout (0) or a poll error (-1) is passed on as if read had returned it, so the two
        // checks below serve both calls.
        const ssize_t got = ready > 0 ? ::read(addressPipe[0], chunk, sizeof chunk) : ready;
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        address.append(chunk, got);
    }
    ::close(addressPipe[0]);
    m_address = QString::fromLocal8Bit(address.trimmed());
}

qint64 SessionBus::processId() const
{
    return m_daemon ? m_daemon->processId() : 0;
}

SessionBus::~SessionBus()
{
    if (!m_daemon)
        return;
    m_daemon->terminate();
    if (!m_daemon->waitForFinished(3000)) {
        m_daemon->kill();
        m_daemon->waitForFinished(3000);
    }
    delete m_daemon;
}

QProcessEnvironment onDisplay(QProcessEnvironment env, const VirtualDisplay &display, const SessionBus &bus)
{
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    // Toolkits that prefer Wayland would otherwise open their windows on the desktop, not on the
    // virtual display.
    env.remove("WAYLAND_DISPLAY");
    if (bus.isRunning())
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    return env;
}

Shown runUntilShown(const QString &program, const QStringList &arguments, QProcessEnvironment env, const QString &until)
{
    // The closing "ms" and newline make sure that the figure is whole: output cut off at
    // "processor: 85." does not match yet.
    static const QRegularExpression window(QStringLiteral("shown: .*\\nlibraries: (\\d+)\\nprocessor: ([0-9.]+) ms\\n"));
    // until goes into the pattern as it is, so it must be a plain word.
    const QRegularExpression drawn(until + QStringLiteral(": shown\\nprocessor: ([0-9.]+) ms\\n"));
    env.insert("OLVANE_ANNOUNCE_WINDOWS", until);
    Shown shown;
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    QByteArray out;
    while (p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        // All the output so far is matched again each time, as an announcement may be split
        // between reads.
        const QString text = QString::fromLocal8Bit(out);
        if (until != QLatin1String("quit")) {
            if (const QRegularExpressionMatch m = drawn.match(text); m.hasMatch()) {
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
    // The program's closing is waited for but not timed. If it hangs or exits with an error, the
    // run counts as failed even when the announcement came.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return shown;
}

bool measureStarts(const QString &bench, const QList<Launch> &programs, const QProcessEnvironment &env, int rounds,
                   Measured &m, const QString &until)
{
    const qsizetype n = programs.size();
    QList<QList<double>> times(n), cpu(n);
    // Cleared first, so a false return leaves no figures from an earlier call. ratios[0] stays
    // empty, as the floor is not compared with itself.
    m = Measured{};
    m.ratios = QList<QList<double>>(n);
    for (int round = 0; round < rounds; ++round) {
        QList<double> t(n);
        for (qsizetype k = 0; k < n; ++k) {
            // With three programs, round 1 runs 1, 2, 0. Times are stored by program, not by
            // place, so t[0] is the floor in every round.
            const qsizetype i = (round + k) % n;
            const Shown run = runUntilShown(programs[i].program, programs[i].arguments, env, until);
            if (run.ms < 0) {
                std::fprintf(stderr, "bench %s: %s did not announce %s\n", qPrintable(bench), qPrintable(programs[i].program),
                             until == QLatin1String("quit") ? "its window" : qPrintable(QStringLiteral("its %1").arg(until)));
                return false;
            }
            t[i] = run.ms;
            times[i] << t[i];
            cpu[i] << run.cpuMs;
        }
        // Waits for the whole round, because the floor may have run last.
        for (qsizetype i = 1; i < n; ++i)
            m.ratios[i] << t[i] / t[0];
    }
    for (qsizetype i = 0; i < n; ++i) {
        m.median << medianOf(times[i]);
        m.cpuMedian << medianOf(cpu[i]);
    }
    return true;
}

void reportStarts(const QString &name, const Measured &m, int program, int rounds, double target)
{
    reportBench(name, m.median[program], m.median[0], target);
    // The line above divides medians, while this spread comes from ratios taken within each round,
    // so the two need not agree exactly. program must be 1 or more, since the floor has no ratios.
    const auto [low, high] = middleHalf(m.ratios[program]);
    std::printf("bench %s: medians of %d rounds; the middle half of the rounds' ratios %.2f-%.2f; processor time "
                "%.2f (ours %.1f ms, floor %.1f ms); load average %.1f\n",
                qPrintable(name), rounds, low, high, m.cpuMedian[program] / m.cpuMedian[0], m.cpuMedian[program],
                m.cpuMedian[0], loadAverage());
    std::fflush(stdout);
}

void useBenchFolders(const QString &root)
{
    qputenv("OLVANE_HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("OLVANE_DRIVE_C", (root + QStringLiteral("/c")).toUtf8());
    qputenv("HOME", (root + QStringLiteral("/user")).toUtf8());
    // Only the user folder is created here; the other two are just named.
    QDir().mkpath(root + QStringLiteral("/user"));
}

qint64 heapInUse()
{
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    return 0;
}

double measuredInAChild(const QString &program, const QString &option, int count, bool *ok)
{
    QProcess child;
    child.start(program, {QStringLiteral("--") + option, QString::number(count)});
    *ok = child.waitForFinished(600000) && child.exitCode() == 0 && *ok;
    return child.readAllStandardOutput().trimmed().split('\n').last().toDouble();
}
