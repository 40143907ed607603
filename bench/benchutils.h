#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <utility>

// Runs f `repeat` times and gives the best time in milliseconds: the least disturbed
// run is the truest measure of the code itself.
double bestOfMs(int repeat, const std::function<void()> &f);

// Prints the one line that every benchmark prints.
void reportBench(const QString &name, double oursMs, double floorMs, double target);

// The median of a set of measures (-1 for none), and the bounds of its middle half
// (the lower and upper quartiles): how far the runs of a noisy measure spread.
double medianOf(QList<double> values);
std::pair<double, double> middleHalf(QList<double> values);

// The machine's load average over the last minute: a figure measured while other work
// ran is read with it.
double loadAverage();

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
