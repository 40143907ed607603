#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace platform {

HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput)
{
    HelperAnswer answer;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(timeoutMs);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return answer;

    const auto stop = [&](HelperAnswer::Outcome outcome) {
        process.kill();
        process.waitForFinished(-1);
        answer.outcome = outcome;
        answer.output.clear();
        return answer;
    };
    const auto take = [&] {
        answer.output += process.readAllStandardOutput();
        return answer.output.size() <= maxOutput;
    };
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return stop(HelperAnswer::Outcome::TimedOut);
        // False once the helper has closed its output or ended: then only its end is awaited.
        if (!process.waitForReadyRead(int(deadline.remainingTime())) && process.state() != QProcess::NotRunning
            && !process.waitForFinished(int(deadline.remainingTime())))
            return stop(HelperAnswer::Outcome::TimedOut);
        if (!take())
            return stop(HelperAnswer::Outcome::TooLong);
    }
    if (!take())
        return stop(HelperAnswer::Outcome::TooLong);
    if (process.exitStatus() == QProcess::CrashExit) {
        answer.outcome = HelperAnswer::Outcome::Crashed;
        answer.output.clear();
        return answer;
    }
    answer.outcome = HelperAnswer::Outcome::Finished;
    answer.exitCode = process.exitCode();
    return answer;
}

}  // namespace platform
