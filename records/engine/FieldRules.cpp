#include "FieldRules.h"

#include <QLocale>

#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace records {

QString trimmedText(const QString &text)
{
    return text.trimmed();
}

double numericValue(const QString &text)
{
    // Nothing beyond what a double holds is stored.
    const double n = text::leadingTypedNumber(text);
    return std::isfinite(n) ? n : 0;
}

QString joinedDescription(const QStringList &parts)
{
    QStringList named;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            named << part.trimmed();
    return named.join(QStringLiteral(", "));
}

QString amountPattern(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("######") : QStringLiteral("######.0");
}

QString formatAmount(const QVariant &value, bool nationalDateFormat)
{
    // What is stored is shown: a stored number is read as it is, never through a text
    // that might be in exponent form.
    double number = 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
        || value.typeId() == QMetaType::LongLong)
        number = value.toDouble();
    else if (!value.isNull())
        number = text::leadingStoredNumber(value.toString());
    return text::formatKeepingDecimals(number, amountPattern(nationalDateFormat));
}

QVariant storedDateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(text::storedDate(date)) : QVariant();
}

int FilterNumericKey(int keyCode, const QString &currentText)
{
    if (keyCode == 8 || (keyCode >= '0' && keyCode <= '9'))
        return keyCode;
    if (keyCode <= 0 || keyCode >= 0x10000 || !text::isTypedPoint(QChar(keyCode)))
        return 0;
    // One of the region's points; a period ahead of it may group thousands where the
    // region's point is another ("1.500,75"), so it never keeps the point from coming.
    const QString point = QLocale().decimalPoint();
    const bool regionPoint = QString(QChar(keyCode)) == point;
    if (currentText.contains(point))
        return 0;
    if (!regionPoint && point != QLatin1String(".") && keyCode == '.')
        return keyCode;
    return std::any_of(currentText.begin(), currentText.end(), text::isTypedPoint) && !regionPoint ? 0 : keyCode;
}

int DaysInMonth(int month, const QDate &today)
{
    switch (month) {
    case 2: return QDate::isLeapYear(today.year()) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

}  // namespace records
