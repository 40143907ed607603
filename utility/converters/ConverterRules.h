#pragma once

#include <QString>
#include <optional>

// The texts and figures of the "Conversions" window: every number in the general
// format (15 significant digits, the regional decimal separator), list values to five
// decimal places and prices to two, halves to the even neighbour.
namespace converters {

// A value box read in the region's number format or with a period; nothing when it is
// no number, infinite when it is beyond a double.
std::optional<double> readNumber(const QString &text);
// The number a text begins with, as a calculator box is read: blanks skipped, the
// region's decimal separator or a period as the point, an exponent allowed; 0 where
// it begins with none.
double leadingValue(const QString &text);

// "2.5 metre = 250  cm"
QString resultLine(const QString &valueText, const QString &from, double result, const QString &to);
// "Rate per cm = 50": the price of one unit of what a price per from-unit buys.
QString rateLine(const QString &unit, double price, double value, double converted);
// "cm     250": a list line, the unit, the given blanks and the value to five places.
QString listLine(const QString &unit, int blanks, double converted);
// "250 cm": a calculator's grid line, the value to five places, a blank and the unit.
QString gridLine(double value, const QString &unit);

// The radius of a measure read as "Radius", "Diameter" or "Circumference" (exactly so);
// nothing for any other choice.
std::optional<double> radiusOf(double measure, const QString &choice);

double circleArea(double radius);
double cylinderVolume(double radius, double length);
double sphereVolume(double radius);

}  // namespace converters
