#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// The running process and the clock.
class Process {
public:
    virtual ~Process() = default;
    // Ends the program at once: no window's close step runs.
    virtual void exitNow(int code = 0) = 0;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class RealProcess : public Process {
public:
    void exitNow(int code) override;
    QDateTime now() const override;
};

}  // namespace platform
