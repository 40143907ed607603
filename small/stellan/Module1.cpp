#include "Module1.h"

#include "common/text/NumberFormat.h"

#include <cmath>
#include <limits>

namespace small {

std::optional<int> SpeedToTime(const QString &speed)
{
    if (speed == QLatin1String("Fast"))
        return 800;
    if (speed == QLatin1String("Medium"))
        return 1200;
    if (speed == QLatin1String("Slow"))
        return 1600;
    const double rounded = std::nearbyint(text::leadingStoredNumber(speed));  // the default mode rounds halves to even
    if (!(rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return int(rounded);
}

}  // namespace small
