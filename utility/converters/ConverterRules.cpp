/*
 * Reads typed numbers, does the conversion window's arithmetic, words its messages and result
 * lines, and finds a free spot for a panel. Input passes through readNumber, so a refusal and an
 * accepted value rest on the same reading. Results come back as text, mostly rounded to even
 * before formatting. The functions keep no state, so they can be called in any order.
 */
#include "ConverterRules.h"

#include "common/text/NumberFormat.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace utility {

std::optional<double> readNumber(const QString &text)
{
    return text::typedNumber(text);
}

namespace {

// "type one such as 2.5", with the region's point and a period where they differ.
QString numberExample()
{
    // Where the region writes a comma this gives "2,5 or 2.5"; where it writes a period the second
    // form is dropped.
    QString example = text::formatGeneral(2.5);
    if (example != QLatin1String("2.5"))
        example += QStringLiteral(" or 2.5");
    return QStringLiteral("type one such as ") + example;
}

}  // namespace

QString valueRefusal(const QString &text)
{
    if (readNumber(text))
        return QString();
    return QStringLiteral("The value \"%1\" is not a number: %2.").arg(text.trimmed(), numberExample());
}

Measure readMeasure(const QString &name, const QString &text)
{
    // Blank input is tested first so that it gets its own wording instead of being quoted as a bad
    // number.
    if (text.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("The %1 cannot be left blank.").arg(name)};
    const std::optional<double> value = readNumber(text);
    if (!value)
        return {std::nullopt, QStringLiteral("The %1 \"%2\" is not a number: %3.").arg(name, text.trimmed(), numberExample())};
    // Zero passes, and so does an infinite value.
    if (*value < 0)
        return {std::nullopt, QStringLiteral("The %1 cannot be below 0.").arg(name)};
    return {value, QString()};
}

QPoint freePlace(const QSize &size, const QRect &bounds, const QPoint &anchor, const QList<QRect> &obstacles,
                 const QList<QRect> &yielding)
{
    // The nearest free place lies at the anchor or against an edge of an obstacle or
    // of the bounds, on each axis.
    QList<int> xs{anchor.x(), bounds.left(), bounds.right() + 1 - size.width()};
    // QRect's bottom() is the last row inside, hence the + 1: bounds of 0 to 99 and a height of 30
    // give 70.
    QList<int> ys{anchor.y(), bounds.top(), bounds.bottom() + 1 - size.height()};
    for (const QRect &o : obstacles + yielding) {
        xs << o.left() - size.width() << o.right() + 1;
        ys << o.top() - size.height() << o.bottom() + 1;
    }
    // Disjoint rectangles intersect in an empty one and add 0; ground shared by two obstacles
    // counts twice.
    const auto covered = [](const QRect &place, const QList<QRect> &rects) {
        qint64 area = 0;
        for (const QRect &o : rects) {
            const QRect common = place.intersected(o);
            area += qint64(common.width()) * common.height();
        }
        return area;
    };
    std::optional<std::tuple<qint64, qint64, qint64>> best;
    // Stays the answer when no candidate fits inside the bounds.
    QPoint chosen = anchor;
    for (int x : std::as_const(xs)) {
        for (int y : std::as_const(ys)) {
            const QRect place(QPoint(x, y), size);
            if (!bounds.contains(place))
                continue;
            const qint64 dx = x - anchor.x();
            const qint64 dy = y - anchor.y();
            const std::tuple<qint64, qint64, qint64> score{covered(place, obstacles), covered(place, yielding),
                                                           dx * dx + dy * dy};
            // Tuples compare left to right: obstacle cover, then yielding cover, then squared
            // distance. On a tie the earlier candidate stays.
            if (!best || score < *best) {
                best = score;
                chosen = place.topLeft();
            }
        }
    }
    return chosen;
}

QString resultLine(const QString &valueText, const QString &from, double result, const QString &to)
{
    return valueText + QLatin1Char(' ') + from + QStringLiteral(" = ") + text::formatGeneral(result) + QStringLiteral("  ")
           + to;
}

QString rateLine(const QString &unit, double price, double value, double converted)
{
    // At 20 per metre, 2.5 metres make 50; spread over 250 cm that is 0.2 per cm.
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
    // Floating-point literals matter here: 4 / 3 in integers would be 1.
    return 4.0 / 3.0 * std::numbers::pi * radius * radius * radius;
}

}  // namespace utility
