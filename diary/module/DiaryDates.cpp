/*
 * Date arithmetic on QDate, with text wrappers that parse first and give an empty string when
 * parsing fails.
 */
#include "DiaryDates.h"

#include "common/text/DateValues.h"

#include <QLocale>

namespace diary {

QDate Mnth(const QDate &date)
{
    return date.addMonths(1);
}

QDate mnth2(const QDate &date)
{
    return date.addMonths(2);
}

static QString monthDayYear(const QDate &d)
{
    return QStringLiteral("%1-%2-%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString mnthyr(const QString &dateText)
{
    const QDate d = text::readDateText(dateText);
    return d.isValid() ? monthDayYear(Mnth(d)) : QString();
}

QString MNTHCNV(const QString &dateText)
{
    const QDate d = text::readDateText(dateText);
    if (!d.isValid())
        return QString();
    // 5 March 2026 becomes "3-5-2026", while a text for 16 March 2026 comes back exactly as it was
    // passed in.
    return d.day() < 13 ? monthDayYear(d) : dateText;
}

QString MNTH10(const QString &dateText)
{
    const QDate d = text::readDateText(dateText);
    return d.isValid() ? text::shortDate(d.addDays(10)) : QString();
}

// The start day itself counts: from a Wednesday, "Wednesday" gives that same day and "Monday" the
// day five later. Seven steps reach every weekday, so a real weekday name is found before the
// final fallback.
QDate FindDay(const QDate &date, const QString &weekday)
{
    const QString wanted = weekday.trimmed();
    for (int i = 0; i <= 7; ++i) {
        const QDate d = date.addDays(i);
        const int day = d.dayOfWeek();
        if (QLocale().dayName(day, QLocale::LongFormat).compare(wanted, Qt::CaseInsensitive) == 0
            || QLocale::c().dayName(day, QLocale::LongFormat).compare(wanted, Qt::CaseInsensitive) == 0)
            return d;
    }
    return date.addDays(7);
}

}  // namespace diary
