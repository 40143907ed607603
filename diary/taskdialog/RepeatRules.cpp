/*
 * Turns a repeat's frequency, From and To dates and weekday into the dates it falls on.
 * RepeatDates takes a frequency's place in RepeatFrequencies as its case number, so that list and
 * the switch must keep the same order.
 */
#include "RepeatRules.h"

#include "diary/module/DiaryDates.h"

namespace diary {

const QStringList &RepeatFrequencies()
{
    static const QStringList list{QStringLiteral("Daily"),   QStringLiteral("Weekly"),     QStringLiteral("Bi-Weekly"),
                                  QStringLiteral("Monthly"), QStringLiteral("Bi-Monthly"), QStringLiteral("Annualy")};
    return list;
}

const QStringList &RepeatWeekdays()
{
    static const QStringList list{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                  QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                  QStringLiteral("Saturday")};
    return list;
}

QList<QDate> RepeatDates(const QString &frequency, const QDate &from, const QDate &to, const QString &weekday)
{
    QList<QDate> dates;
    const QStringList &frequencies = RepeatFrequencies();
    int kind = -1;
    for (int i = 0; i < frequencies.size() && kind < 0; ++i)
        if (frequencies[i].compare(frequency.trimmed(), Qt::CaseInsensitive) == 0)
            kind = i;
    if (kind < 0 || !from.isValid() || !to.isValid())
        return dates;
    QDate d = from;
    // A weekly repeat on a named weekday falls on that weekday only, the first time too.
    // A name that is no weekday's leaves every seventh day.
    const bool onWeekday = kind == 1 && !weekday.trimmed().isEmpty() && FindDay(from, weekday) != from.addDays(7);
    if (onWeekday)
        d = FindDay(from, weekday);
    for (int k = 1; d <= to; ++k) {
        dates << d;
        switch (kind) {
        case 0: d = d.addDays(1); break;
        // d already is the weekday, so the search for the next one starts a day later.
        case 1: d = onWeekday ? FindDay(d.addDays(1), weekday) : d.addDays(7); break;
        case 2: d = d.addDays(14); break;
        // Counting k from From keeps the day: from 31 January in a common year, k = 1 gives 28
        // February and k = 2 gives 31 March, where stepping on from 28 February would give 28
        // March.
        case 3: d = from.addMonths(k); break;
        case 4: d = from.addMonths(2 * k); break;
        case 5: d = from.addYears(k); break;
        }
    }
    return dates;
}

}  // namespace diary
