#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The texts and figures of the "Conversions" window: every number in the general
// format (15 significant digits, the regional decimal separator), list values to five
// decimal places and prices to two, halves to the even neighbour.
namespace utility {

// A value box read in the region's number format or with a period; nothing when it is
// no number, infinite when it is beyond a double.
std::optional<double> readNumber(const QString &text);
// Why a value typed for the conversion is refused; empty when it is a number.
QString valueRefusal(const QString &text);

// A calculator's measure, read as a value box is: a number of 0 or more, or the reason
// it is refused, which names the measure ("length of the square").
struct Measure {
    std::optional<double> value;
    QString refusal;
};
Measure readMeasure(const QString &name, const QString &text);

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

// Where a panel of the size given stands within bounds: the place nearest the anchor
// (its top-left corner there at best) that covers none of the obstacles; where every
// place covers some, the one that covers least of them, and of those that may yield
// only where that is not enough.
QPoint freePlace(const QSize &size, const QRect &bounds, const QPoint &anchor, const QList<QRect> &obstacles,
                 const QList<QRect> &yielding = {});

double circleArea(double radius);
double cylinderVolume(double radius, double length);
double sphereVolume(double radius);

}  // namespace utility
