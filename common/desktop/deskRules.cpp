/*
 * Makes the desktop's texts and the schedule row for a note out of plain values, without touching
 * a window or the database. A single flag picks the order of day and month in both date patterns;
 * clockLine uses the short one itself, while the long one is for the notes' grid.
 */
#include "deskRules.h"

#include "common/text/DatePeriods.h"

#include <QLocale>
#include <QRegularExpression>

namespace desk {

QString clockDatePattern(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yy") : QStringLiteral("MMM dd-yy");
}

QString noteDatePattern(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
}

QString clockLine(const QDateTime &now, bool nationalDateFormat)
{
    // The locale's long time form without its time zone, so the seconds show.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    // A format such as "HH:mm:ss t" becomes "HH:mm:ss ", and trimmed() below removes the blank
    // left at the end.
    pattern.replace(zone, QStringLiteral(" "));
    const QString time = QLocale().toString(now.time(), pattern.trimmed());
    return time + QStringLiteral("      ") + text::formatDate(now.date(), clockDatePattern(nationalDateFormat));
}

QString heading(const QString &firstName)
{
    return firstName + QStringLiteral(" 's") + QStringLiteral(" Executive Desktop");
}

schedule::Entry scheduleEntry(const QDate &noteDate, const QString &noteText)
{
    schedule::Entry e;
    e.categ1 = QStringLiteral("Undefined");
    e.categ2 = QStringLiteral("Undefined");
    e.priority = QStringLiteral("3");
    e.type = QStringLiteral("Desktop Zuvi");
    e.date = noteDate;
    e.desc = noteText;
    return e;
}

}  // namespace desk
