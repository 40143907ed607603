/*
 * Splits the span between two dates into years, months and days and formats the results; the text
 * methods do no date arithmetic of their own.
 */
#include "DateDifference.h"

#include <QtMath>

namespace diary {

QString DateDifference::yearMonthText() const
{
    return QStringLiteral("%1 Year -%2 Months -%3 Days ").arg(years).arg(months).arg(days);
}

QString DateDifference::monthsText() const
{
    return QStringLiteral("%1    Months ").arg(totalMonths);
}

QString DateDifference::daysText() const
{
    return QStringLiteral("%1  Days ").arg(totalDays);
}

QString DateDifference::weeksText() const
{
    return QStringLiteral("%1   Weeks").arg(weeks);
}

DateDifference CalculateDifference(const QDate &from, const QDate &to)
{
    DateDifference r;
    int month = to.month();
    if (to.day() >= from.day()) {
        r.days = to.day() - from.day();
    } else {
        const int borrowed = to.addMonths(-1).daysInMonth();
        // From 31 January to 1 March 2024, February lends 29 days, 29 - 31 is held at 0, and the
        // result is 1 month 1 day.
        r.days = to.day() + qMax(borrowed - from.day(), 0);
        month -= 1;
    }
    if (month >= from.month()) {
        r.months = month - from.month();
        r.years = to.year() - from.year();
    } else {
        r.months = month + 12 - from.month();
        // From 15 December 2023 to 10 January 2024 the borrow leaves month at 0, so months is 0 +
        // 12 - 12 = 0 and years 0.
        r.years = to.year() - from.year() - 1;
    }
    r.totalMonths = qint64(r.years) * 12 + r.months;
    r.totalDays = from.daysTo(to);
    r.weeks = qRound64(double(r.totalDays) / 7.0);
    return r;
}

QString DaysOverText(const QDate &start, const QDate &picked)
{
    return QStringLiteral("%1 days").arg(start.daysTo(picked));
}

}  // namespace diary
