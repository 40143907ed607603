#pragma once

#include <QDate>
#include <QString>

// The date calculator's arithmetic: the difference between two dates in years, months
// and days, and in whole months, days and weeks.
namespace diary {

struct DateDifference {
    int years = 0;
    int months = 0;
    int days = 0;
    qint64 totalMonths = 0;
    qint64 totalDays = 0;
    qint64 weeks = 0;  // the days divided by 7, to the nearest

    // The four result texts as the calculator shows them.
    QString yearMonthText() const;  // "25 Year -10 Months -26 Days "
    QString monthsText() const;     // "310    Months "
    QString daysText() const;       // "29  Days "
    QString weeksText() const;      // "4   Weeks"
};

// From the first date to a second one not before it. When the second date's day lies
// before the first's, a month is borrowed: the month before the second date, with its
// real length (February has 28 or 29 days); a first day past that month's end counts
// from its last day.
DateDifference CalculateDifference(const QDate &from, const QDate &to);

// The days from start to picked, as the days-over view shows them: "364 days".
QString DaysOverText(const QDate &start, const QDate &picked);

}  // namespace diary
