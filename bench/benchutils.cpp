#include "benchutils.h"

#include <cstdio>
#include <limits>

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
