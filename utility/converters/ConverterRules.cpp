#include "ConverterRules.h"

#include "common/text/NumberFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace converters {

std::optional<double> readNumber(const QString &text)
{
    return text::typedNumber(text);
}

double leadingValue(const QString &text)
{
    // Blanks inside count for nothing, and a "D" may stand for the exponent's "E".
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("[ \\t]")));
    compact.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('E'));
    return text::leadingTypedNumber(compact);
}

QString resultLine(const QString &valueText, const QString &from, double result, const QString &to)
{
    return valueText + QLatin1Char(' ') + from + QStringLiteral(" = ") + text::formatGeneral(result) + QStringLiteral("  ")
           + to;
}

QString rateLine(const QString &unit, double price, double value, double converted)
{
    return QStringLiteral("Rate per ") + unit + QStringLiteral(" = ")
           + text::formatGeneral(text::roundHalfEven(price * value / converted, 2));
}

QString listLine(const QString &unit, int blanks, double converted)
{
    return unit + QString(blanks, QLatin1Char(' ')) + text::formatGeneral(text::roundHalfEven(converted, 5));
}

QString gridLine(double value, const QString &unit)
{
    return text::formatGeneral(text::roundHalfEven(value, 5)) + QLatin1Char(' ') + unit;
}

std::optional<double> radiusOf(double measure, const QString &choice)
{
    if (choice == QLatin1String("Radius"))
        return measure;
    if (choice == QLatin1String("Diameter"))
        return measure / 2;
    if (choice == QLatin1String("Circumference"))
        return measure / (2 * std::numbers::pi);
    return std::nullopt;
}

double circleArea(double radius)
{
    return std::numbers::pi * radius * radius;
}

double cylinderVolume(double radius, double length)
{
    return std::numbers::pi * radius * radius * length;
}

double sphereVolume(double radius)
{
    return 4.0 / 3.0 * std::numbers::pi * radius * radius * radius;
}

}  // namespace converters
