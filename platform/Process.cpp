#include "Process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void RealProcess::exitNow(int code)
{
    // At once: no window's close step and no static
    // destructors, which would run after the libraries they rely on are gone.
    std::fflush(nullptr);
    std::_Exit(code);
}

QDateTime RealProcess::now() const
{
    return QDateTime::currentDateTime();
}

}  // namespace platform
