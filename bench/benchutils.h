#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

// Runs f `repeat` times and gives the best time in milliseconds: the least disturbed
// run is the truest measure of the code itself.
double bestOfMs(int repeat, const std::function<void()> &f);

// Prints the one line that every benchmark prints.
void reportBench(const QString &name, double oursMs, double floorMs, double target);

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
