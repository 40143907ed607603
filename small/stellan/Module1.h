#pragma once

#include <QString>
#include <optional>

namespace small {

// The transition time in milliseconds for a speed's text: "Fast" 800, "Medium" 1200,
// "Slow" 1600, compared with case; any other text its leading number (0 where it has
// none) rounded to a whole number, halves to the even one. Nothing when that number
// does not fit 16 bits: no time can be given, and the tick is skipped.
std::optional<int> SpeedToTime(const QString &speed);

}  // namespace small
