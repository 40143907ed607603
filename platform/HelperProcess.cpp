#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace platform {

HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput)
{
    QByteArray output;
    HelperAnswer answer =
        runHelper(program, arguments, timeoutMs, maxOutput, [&](QByteArrayView chunk) { output += chunk; });
    if (answer.outcome == HelperAnswer::Outcome::Finished)
        answer.output = std::move(output);
    return answer;
}

HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput,
                       const std::function<void(QByteArrayView chunk)> &take)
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
        return answer;
    };
    qint64 taken = 0;
    const auto takeWaiting = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        taken += chunk.size();
        if (taken > maxOutput)
            return false;
        if (!chunk.isEmpty())
            take(chunk);
        return true;
    };
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return stop(HelperAnswer::Outcome::TimedOut);
        // False once the helper has closed its output or ended: then only its end is awaited.
        if (!process.waitForReadyRead(int(deadline.remainingTime())) && process.state() != QProcess::NotRunning
            && !process.waitForFinished(int(deadline.remainingTime())))
            return stop(HelperAnswer::Outcome::TimedOut);
        if (!takeWaiting())
            return stop(HelperAnswer::Outcome::TooLong);
    }
    if (!takeWaiting())
        return stop(HelperAnswer::Outcome::TooLong);
    if (process.exitStatus() == QProcess::CrashExit) {
        answer.outcome = HelperAnswer::Outcome::Crashed;
        return answer;
    }
    answer.outcome = HelperAnswer::Outcome::Finished;
    answer.exitCode = process.exitCode();
    return answer;
}

}  // namespace platform
