#include "Process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::vector<std::function<void()>> &endSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void atProgramEnd(std::function<void()> step)
{
    endSteps().push_back(std::move(step));
}

void runProgramEndSteps()
{
    // Taken out first: a step that ends the program itself does not run them again.
    const std::vector<std::function<void()>> steps = std::exchange(endSteps(), {});
    for (const auto &step : steps)
        step();
}

RealProcess::RealProcess() = default;
RealProcess::~RealProcess() = default;

void RealProcess::exitNow(int code)
{
    // At once: no window's close step and no static
    // destructors, which would run after the libraries they rely on are gone.
    runProgramEndSteps();
    std::fflush(nullptr);
    m_claims.clear();  // lets the next copy start without taking a stale claim over
    std::_Exit(code);
}

QDateTime RealProcess::now() const
{
    return QDateTime::currentDateTime();
}

bool RealProcess::claimSingleInstance(const QString &key)
{
    // The user's runtime folder: private to the user and emptied at log-out.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/olvane-") + QString::fromLatin1(hash)
                                            + QStringLiteral(".lock"));
    // A running copy holds its claim however long it runs; only a copy that is gone
    // (its process no longer there) leaves a claim to take over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_claims.push_back(std::move(lock));
    return true;
}

}  // namespace platform
