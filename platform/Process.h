#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLockFile;

namespace platform {

// The running process and the clock.
class Process {
public:
    virtual ~Process() = default;
    // Ends the program at once: no window's close step runs.
    virtual void exitNow(int code = 0) = 0;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    // Claims the one running copy for a key (a program and its program folder): false
    // while another running copy holds it. A claim left behind by a copy that ended
    // without letting go (a crash) is taken over. The claim lasts as long as the process.
    virtual bool claimSingleInstance(const QString &key) = 0;
};

// Work that must be done however the program ends, so that its files are left whole:
// run once, in the order added, by the real process's exitNow and by the program's
// own end.
void atProgramEnd(std::function<void()> step);
void runProgramEndSteps();

class RealProcess : public Process {
public:
    RealProcess();
    ~RealProcess() override;
    void exitNow(int code) override;
    QDateTime now() const override;
    bool claimSingleInstance(const QString &key) override;

private:
    std::vector<std::unique_ptr<QLockFile>> m_claims;
};

}  // namespace platform
