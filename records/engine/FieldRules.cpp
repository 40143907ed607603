#include "FieldRules.h"

#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"

namespace records {

QString trimmedText(const QString &text)
{
    return text.trimmed();
}

double numericValue(const QString &text)
{
    return text::leadingNumber(text);
}

QString plainText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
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
        number = text::leadingNumber(value.toString());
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
    if (keyCode == '.')
        return currentText.contains(QLatin1Char('.')) ? 0 : keyCode;
    return 0;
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
