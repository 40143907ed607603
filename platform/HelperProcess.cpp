/*
 * Runs a program under a time limit and an output limit and reports how it ended. The collecting
 * runHelper wraps the streaming one, whose loop alternates between waiting briefly for output and
 * handing what came to take, until the helper ends or a limit or the caller stops it.
 */
#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <optional>

namespace platform {

HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput)
{
    QByteArray output;
    HelperAnswer answer =
        runHelper(program, arguments, timeoutMs, maxOutput, [&](QByteArrayView chunk) {
            output += chunk;
            return true;
        });
    // Output gathered before a crash, a limit or a stop is dropped, so a partial answer does not
    // reach the caller.
    if (answer.outcome == HelperAnswer::Outcome::Finished)
        answer.output = std::move(output);
    return answer;
}

HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput,
                       const std::function<bool(QByteArrayView chunk)> &take)
{
    // How long a silent helper is waited for before the caller is asked again.
    constexpr int kSliceMs = 100;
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
        // Waits for the kill to take effect, so the helper does not outlive the call.
        process.waitForFinished(-1);
        answer.outcome = outcome;
        return answer;
    };
    qint64 taken = 0;
    std::optional<HelperAnswer::Outcome> ended;
    const auto takeWaiting = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        taken += chunk.size();
        // The chunk that crosses the limit is not handed on: with maxOutput 10, chunks of 6 and 5
        // bytes make 11, and take sees only the first. Exactly 10 bytes pass.
        if (taken > maxOutput)
            ended = HelperAnswer::Outcome::TooLong;
        else if (!take(chunk))
            ended = HelperAnswer::Outcome::Stopped;
        return !ended;
    };
    const auto slice = [&] { return int(qMin<qint64>(deadline.remainingTime(), kSliceMs)); };
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return stop(HelperAnswer::Outcome::TimedOut);
        // False once the helper has closed its output or ended, or is silent for a
        // slice: then its end is awaited for a slice.
        if (!process.waitForReadyRead(slice()) && process.state() != QProcess::NotRunning)
            process.waitForFinished(slice());
        if (!takeWaiting())
            return stop(*ended);
    }
    // Collects what the helper wrote just before it ended, which the loop may not have read. A
    // refusal by take still makes the outcome Stopped.
    if (!takeWaiting())
        return stop(*ended);
    if (process.exitStatus() == QProcess::CrashExit) {
        answer.outcome = HelperAnswer::Outcome::Crashed;
        return answer;
    }
    answer.outcome = HelperAnswer::Outcome::Finished;
    answer.exitCode = process.exitCode();
    return answer;
}

}  // namespace platform
