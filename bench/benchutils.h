#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Runs f `repeat` times and gives the best time in milliseconds: the least disturbed
// run is the truest measure of the code itself.
double bestOfMs(int repeat, const std::function<void()> &f);

// Prints the one line that every benchmark prints.
void reportBench(const QString &name, double oursMs, double floorMs, double target);
// The same line for a measure of memory, in bytes.
void reportBytes(const QString &name, double ours, double floor, double target);

// The median of a set of measures (-1 for none), and the bounds of its middle half
// (the lower and upper quartiles): how far the runs of a noisy measure spread.
double medianOf(QList<double> values);
std::pair<double, double> middleHalf(QList<double> values);

// The machine's load average over the last minute: a figure measured while other work
// ran is read with it.
double loadAverage();

// How many runs a benchmark makes: OLVANE_BENCH_RUNS where set, else its own number.
int benchRuns(int usual);

// A program folder, drive C and an empty home of the benchmark's own under root, named
// before the application is made: a window that starts at the home folder finds no
// documents folder there.
void useBenchFolders(const QString &root);

// The bytes of the heap in use, after malloc has given back what it keeps free.
qint64 heapInUse();

// The process's resident bytes, as the kernel counts them.
double residentBytes();

// A measure taken in a process of its own, so that one size's memory tells nothing of
// another's: the program run with "--<option> <count>" prints it on its last line.
// ok becomes false when that run fails.
double measuredInAChild(const QString &program, const QString &option, int count, bool *ok);

// Programs started with env keep their runtime files in a folder of their own at path,
// which only its owner may enter, as the session's is.
void usePrivateRuntimeFolder(QProcessEnvironment &env, const QString &path);

class QProcess;

// A virtual X server (Xvfb) on a free display number, for the benchmarks that measure
// on a real X server; it is ended, by its process, when this goes. Not running when
// Xvfb is not installed.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return !m_name.isEmpty(); }
    // ":N", for DISPLAY.
    QString name() const { return m_name; }
    qint64 processId() const;

private:
    QProcess *m_server = nullptr;
    QString m_name;
};

// A session bus of the benchmark's own, as a desktop has (started where dbus-daemon is
// installed): programs that find none try to start one of their own on every start.
// It is ended, by its process, when this goes.
class SessionBus {
public:
    explicit SessionBus(const QProcessEnvironment &env);
    ~SessionBus();
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    // For DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return m_address; }
    qint64 processId() const;

private:
    QProcess *m_daemon = nullptr;
    QString m_address;
};

// The environment of programs run on the display: its name, the X platform, and the
// session bus where one runs.
QProcessEnvironment onDisplay(QProcessEnvironment env, const VirtualDisplay &display, const SessionBus &bus);

// One run of a program until it says its window is shown (OLVANE_ANNOUNCE_WINDOWS=quit),
// its window drawn ("drawn") or its content there ("content"), then ends by itself: timed to the announcement, not
// to its end, as how long a program takes to close is no part of its start.
struct Shown {
    double ms = -1;      // from the start to the announcement; < 0 when it made none
    int libraries = -1;  // mapped by the first window
    double cpuMs = -1;   // processor time by then, as the program counts it: steadier on a busy machine
};
Shown runUntilShown(const QString &program, const QStringList &arguments, QProcessEnvironment env,
                    const QString &until = QStringLiteral("quit"));

// A program to start, with its command line.
struct Launch {
    QString program;
    QStringList arguments;
};

// Medians of the programs' runs, the first being the floor.
struct Measured {
    QList<double> median, cpuMedian;
    QList<QList<double>> ratios;  // each round's time over the floor's
};

// The rounds: each program once, the one starting a round rotating, so that neither a
// noisy moment of the machine nor the place in the round favours one of them. False,
// said, when a program did not announce what it was to.
bool measureStarts(const QString &bench, const QList<Launch> &programs, const QProcessEnvironment &env, int rounds,
                   Measured &m, const QString &until = QStringLiteral("quit"));

// The bench line of one program against the floor, then the spread of the rounds' ratios,
// the processor time and the load average.
void reportStarts(const QString &name, const Measured &m, int program, int rounds, double target);
