#include "NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace text {

double leadingNumber(const QString &text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsFrom = i;
    bool point = false;
    qsizetype digits = 0;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            ++digits;
        } else if (s[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || i == digitsFrom)
        return 0;
    bool ok = false;
    const double value = s.left(i).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString formatDigits(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);

    // Decimal rounding of the number as written, so that 1.005 rounds up like 1.015:
    // three more places first take the binary noise off, then halves go away from zero.
    QString digits = QString::number(std::abs(value), 'f', decimals + 3);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString whole = digits.left(dot);
    QString fraction = digits.mid(dot + 1);
    const bool roundUp = fraction.at(decimals) >= QLatin1Char('5');
    fraction.truncate(decimals);
    QString all = whole + fraction;
    if (roundUp) {
        qsizetype k = all.size() - 1;
        for (; k >= 0; --k) {
            if (all[k] == QLatin1Char('9')) {
                all[k] = QLatin1Char('0');
            } else {
                all[k] = QChar(all[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            all.prepend(QLatin1Char('1'));
    }
    whole = all.left(all.size() - decimals);
    fraction = all.right(decimals);
    // A placeholder shows a digit only where it counts: no leading zeros.
    while (!whole.isEmpty() && whole.at(0) == QLatin1Char('0'))
        whole.remove(0, 1);
    const bool zero = whole.isEmpty() && !fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString result = decimals > 0 ? whole + QLatin1Char('.') + fraction : whole;
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString formatKeepingDecimals(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    if (std::abs(value) >= 1e15) {
        // Beyond what a double holds exactly: its 15 significant digits, then zeros.
        const QString e = QString::number(std::abs(value), 'e', 14);
        const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
        const QString digits = e.left(1) + e.mid(2, 14) + QString(exponent - 14, QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    }
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int given = point < 0 ? 0 : int(pattern.size() - point - 1);
    // The value's own decimals, within 15 significant digits (a sum's binary noise beyond).
    const int magnitude = value == 0 ? 0 : int(std::floor(std::log10(std::abs(value))));
    QString own = QString::number(std::abs(value), 'f', std::max(0, 14 - magnitude));
    if (own.contains(QLatin1Char('.'))) {
        while (own.endsWith(QLatin1Char('0')))
            own.chop(1);
        if (own.endsWith(QLatin1Char('.')))
            own.chop(1);
    }
    const qsizetype dot = own.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(own.size() - dot - 1);
    if (decimals <= given)
        return formatDigits(value, pattern);
    return formatDigits(value, QStringLiteral("#.") + QString(decimals, QLatin1Char('#')));
}

std::optional<double> exactNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    QString digits = t;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (t.contains(QLatin1Char('.')))
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
    if (digits.size() > 15)
        return std::nullopt;
    return t.toDouble();
}

namespace {

// Whether a character can stand in a number the user types: a digit, a sign, an
// exponent, the period, or the region's decimal or group separator.
bool numberCharacter(QChar c, const QLocale &region)
{
    return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') || c == QLatin1Char('-')
           || c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('.')
           || region.decimalPoint() == c || region.groupSeparator() == c || region.negativeSign() == c;
}

}  // namespace

std::optional<double> typedNumber(const QString &text)
{
    const QString t = text.trimmed();
    const QLocale region;
    // Only a number's characters: the readers below would also take "inf" and "nan".
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [&region](QChar c) { return numberCharacter(c, region); }))
        return std::nullopt;
    bool ok = false;
    const double inRegion = region.toDouble(t, &ok);
    if (ok)
        return inRegion;
    // The period, whatever the region; a comma is no group separator here.
    QLocale period = QLocale::c();
    period.setNumberOptions(QLocale::RejectGroupSeparator);
    const double plain = period.toDouble(t, &ok);
    if (ok)
        return plain;
    // A number too large for a double is read as infinite, and nothing else is.
    if (std::isinf(inRegion))
        return inRegion;
    if (std::isinf(plain))
        return plain;
    return std::nullopt;
}

double leadingTypedNumber(const QString &text)
{
    const QString t = text.trimmed();
    const QLocale region;
    qsizetype end = 0;
    // A longer run is no number anyone typed, and is not read character by character.
    constexpr qsizetype kLongestNumber = 400;
    while (end < t.size() && end < kLongestNumber && numberCharacter(t[end], region))
        ++end;
    // The longest beginning that reads as a number: "2,5e" is 2.5, "1-2" is 1.
    for (; end > 0; --end)
        if (const std::optional<double> n = typedNumber(t.left(end)))
            return *n;
    return 0;
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    // 'g' keeps 15 significant digits, drops trailing zeros and turns to exponent form
    // exactly from 1E+15 and below 1E-4.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // The digits as written with 15 significant digits ("d.dddddddddddddde-XX"), so that
    // 0.125 rounds as 0.125 and not as the binary value just below it.
    const QString written = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = written.indexOf(QLatin1Char('e'));
    const int exponent = written.mid(e + 1).toInt();
    const QString digits = written.left(e).remove(QLatin1Char('.'));
    const int keep = exponent + 1 + decimals;  // the digits that stay
    if (keep >= digits.size())
        return value;
    if (keep < 0)
        return 0;
    const QString dropped = digits.mid(keep);
    const bool past = dropped.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    const qint64 kept = keep > 0 ? digits.left(keep).toLongLong() : 0;
    const bool up = dropped[0] > QLatin1Char('5') || (dropped[0] == QLatin1Char('5') && (past || kept % 2 == 1));
    // Read back from its decimal form: the double nearest the rounded value.
    const double rounded = QStringLiteral("%1e%2").arg(kept + (up ? 1 : 0)).arg(exponent + 1 - keep).toDouble();
    return value < 0 ? -rounded : rounded;
}

}  // namespace text
