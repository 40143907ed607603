/*
 * Moves dates by calendar periods through QDate and shows them in the windows' patterns, which
 * formatDate first passes through datePattern to suit QLocale.
 */
#include "DatePeriods.h"

#include <QLocale>

namespace text {

QDate addCalendarMonths(const QDate &date, int months)
{
    // QDate keeps the day where the target month has it and takes its last day otherwise.
    return date.addMonths(months);
}

QDate addCalendarYears(const QDate &date, int years)
{
    return date.addYears(years);
}

QString datePattern(const QString &pattern)
{
    QString out;
    // Lower-casing first lets mixed case form one run: "Mmm DD-YYYY" becomes "MMM dd-yyyy". Months
    // must end up as capital M, because a small m means minutes in Qt's formats; other characters
    // pass through in lower case.
    const QString p = pattern.toLower();
    for (qsizetype i = 0; i < p.size();) {
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run] == p[i])
            ++run;
        const QChar c = p[i];
        if (c == QLatin1Char('m'))
            out += QString(run, QLatin1Char('M'));
        else if (c == QLatin1Char('d') || c == QLatin1Char('y'))
            out += QString(run, c);
        else
            out += p.mid(i, run);
        i += run;
    }
    return out;
}

QString nationalDatePattern(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
}

QString formatDate(const QDate &date, const QString &pattern)
{
    return date.isValid() ? QLocale().toString(date, datePattern(pattern)) : QString();
}

}  // namespace text
