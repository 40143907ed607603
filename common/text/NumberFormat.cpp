#include "NumberFormat.h"

#include <QRegularExpression>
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

}  // namespace text
