#pragma once

#include <QString>

// The four fixed rows of the slider window's "Quick" page: a whole number from 0 to
// 100 in the first unit and its value in the second, from the same unit definitions
// as the conversion table.
namespace utility {

enum class QuickRow { Miles, Kilograms, Celsius, SquareFeet };
constexpr QuickRow kQuickRows[] = {QuickRow::Miles, QuickRow::Kilograms, QuickRow::Celsius, QuickRow::SquareFeet};

struct QuickTexts {
    QString first;   // the position as a plain whole number
    QString second;  // the converted value to three decimals, the regional separator
};

// The second unit's value of a position.
double quickValue(QuickRow row, int position);
QuickTexts quickTexts(QuickRow row, int position);

}  // namespace utility
