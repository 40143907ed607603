#include "Process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void RealProcess::exitNow(int code)
{
    std::fflush(nullptr);
    std::exit(code);
}

QDateTime RealProcess::now() const
{
    return QDateTime::currentDateTime();
}

}  // namespace platform
