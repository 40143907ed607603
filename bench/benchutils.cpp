#include "benchutils.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The picture library and the components live beside the programs, not beside the
// benchmarks: every benchmark finds them where the programs do.
[[maybe_unused]] const bool pluginsFound = [] {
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
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void reportBench(const QString &name, double oursMs, double floorMs, double target)
{
    const double ratio = floorMs > 0 ? oursMs / floorMs : 0;
    std::printf("bench %s: ratio %.2f (target <= %.2f) ours %.1f ms floor %.1f ms\n", qPrintable(name), ratio, target,
                oursMs, floorMs);
    std::fflush(stdout);
}

double medianOf(QList<double> values)
{
    if (values.isEmpty())
        return -1;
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
    return {values[n / 4], values[n - 1 - n / 4]};
}

double loadAverage()
{
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

VirtualDisplay::VirtualDisplay()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    m_server = new QProcess;
    // Xvfb picks a free display number and writes it once it accepts connections. A
    // desktop's server never resets between two programs (its window manager stays
    // connected): without -noreset each program timed alone would wait for the server
    // to set itself up again (its keyboard map compiled afresh), tens of ms to each.
    m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-noreset")});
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
    m_daemon = new QProcess;
    m_daemon->setProcessEnvironment(env);
    m_daemon->start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                             QStringLiteral("--print-address=1")});
    QByteArray address;
    while (!address.contains('\n') && m_daemon->waitForReadyRead(10000))
        address += m_daemon->readAllStandardOutput();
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
