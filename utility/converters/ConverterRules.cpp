#include "ConverterRules.h"

#include "common/text/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace converters {

std::optional<double> readNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(value))
        return value;
    // The program's own writing of numbers is read too, whatever the region.
    const double plain = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(plain) ? std::optional<double>(plain) : std::nullopt;
}

double leadingValue(const QString &text)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("[ \\t]")));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(compact);
    if (!m.hasMatch())
        return 0;
    QString found = m.captured(0);
    found.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = found.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // An exponent too large for a number: the digits before it.
    return m.captured(1).toDouble();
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
