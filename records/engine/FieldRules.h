#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// The window-free rules of the record kinds' entry fields: how a typed text becomes a
// stored value and how a stored value is shown again.
namespace records {

// Texts are stored without leading and trailing blanks.
QString trimmedText(const QString &text);

// The numeric value of a typed text: its leading number in the region's form or with a
// period, 0 when there is none.
double numericValue(const QString &text);

// A record named by its fields, the empty ones left out ("Asha, City Bank, 1001").
QString joinedDescription(const QStringList &parts);

// The amount format of the national flag: whole numbers, or one decimal without it.
QString amountPattern(bool nationalDateFormat);
// A stored amount as the amount boxes and lists show it (Null reads as 0).
QString formatAmount(const QVariant &value, bool nationalDateFormat);

// A date box's value as stored: ISO text, or Null for no date.
QVariant storedDateOrNull(const QDate &date);

// The key filter of the amount and number fields: Backspace and digits pass, a decimal
// point (the region's or a period) passes while the text holds none; every other key
// becomes 0 (dropped).
int FilterNumericKey(int keyCode, const QString &currentText);

// The number of days of a month in the year of today (Gregorian leap years); months
// outside 1 to 12 have 31.
int DaysInMonth(int month, const QDate &today);

// True as the records' Yes/No fields store it.
inline QVariant yesNo(bool value)
{
    return value ? -1 : 0;
}

}  // namespace records
