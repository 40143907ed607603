#pragma once

#include <QDate>
#include <QString>

// Dates plus a period, and the date display formats of the record windows.
namespace text {

// The same day of the month so many calendar months later, or the last day of the
// target month when it is shorter (31 January plus 1 month is the last day of February).
QDate addCalendarMonths(const QDate &date, int months);

// The same day and month so many years later; 29 February becomes 28 February in a
// year without it.
QDate addCalendarYears(const QDate &date, int years);

// A display pattern as the windows give it ("DD MMM-YYYY", "mmm dd-yyyy", "dd MMM-yyyy")
// as a date format: days dd, month names MMM, years yyyy, whatever their letter case.
QString datePattern(const QString &pattern);

// The day-first or month-first display pattern of the national flag.
QString nationalDatePattern(bool nationalDateFormat);

// A date shown in a pattern of the windows; an invalid date gives the empty text.
QString formatDate(const QDate &date, const QString &pattern);

}  // namespace text
