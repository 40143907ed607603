#include "benchutils.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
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

VirtualDisplay::VirtualDisplay()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    m_server = new QProcess;
    // Xvfb picks a free display number and writes it once it accepts connections.
    m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
