#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// A helper program of ours run to its end for the answer it writes to standard output:
// the way to keep a library that may crash or loop on bad input out of the program.
struct HelperAnswer {
    enum class Outcome {
        Finished,    // exited by itself; exitCode and output hold what it gave
        NotStarted,  // missing or not executable
        Crashed,     // ended by a signal
        TimedOut,    // still running at the time limit, and killed
        TooLong,     // wrote more than the output limit, and killed
        Stopped,     // stopped by the caller, and killed
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QByteArray output;
};

// Starts program with arguments as given (no shell), waits for it at most timeoutMs
// and reads at most maxOutput bytes of its answer; its standard error is dropped.
HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput);
// The same, handing the answer to take in chunks as the helper writes them, so that a
// long answer is read while it is being written; the answer's output stays empty.
// take says whether to go on: false stops the helper. It is also handed an empty
// chunk now and then while the helper is silent, so that a caller can stop a wait.
HelperAnswer runHelper(const QString &program, const QStringList &arguments, int timeoutMs, qint64 maxOutput,
                       const std::function<bool(QByteArrayView chunk)> &take);

}  // namespace platform
