/*
 * Converts dates and times between their stored text, Qt's types and what users see or type.
 * Stored values are read through readDateTime, from which readDate and readTime take their half.
 * Displayed text is matched against a list of whole formats, while typed text is cut into parts
 * and pieced together with the help of a reference date. Unreadable input comes back as an invalid
 * value, so callers need to test isValid().
 */
#include "DateValues.h"

#include <QLocale>

namespace text {

QString storedDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString storedTime(const QTime &time, int daysAfterZero)
{
    // Half past midnight with daysAfterZero 1 gives "1899-12-31 00:30:00", which sorts after the
    // evening before it.
    return storedDateTime(QDateTime(kZeroDate.addDays(daysAfterZero), time));
}

QString storedDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime readDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    const QDate day = QDate::fromString(s.left(10), Qt::ISODate);
    if (day.isValid()) {
        const QString rest = s.mid(10).trimmed();
        if (rest.isEmpty())
            return QDateTime(day, QTime(0, 0));
        // Only the first eight characters count, so fractions of a second are dropped. A good day
        // with an unreadable time makes the whole value invalid rather than midnight.
        const QTime t = QTime::fromString(rest.left(8), Qt::ISODate);
        return t.isValid() ? QDateTime(day, t) : QDateTime();
    }
    const QTime t = QTime::fromString(s.left(8), Qt::ISODate);
    return t.isValid() ? QDateTime(kZeroDate, t) : QDateTime();
}

QDate readDate(const QVariant &value)
{
    return readDateTime(value).date();
}

QTime readTime(const QVariant &value)
{
    return readDateTime(value).time();
}

QString shortDateFormat()
{
    // "M/d/yy" becomes "M/d/yyyy"; without the check, a format that already has "yyyy" would get
    // eight.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, shortDateFormat());
}

QDate readDateText(const QString &text)
{
    const QString t = text.simplified();
    if (t.isEmpty())
        return {};
    const QLocale system;
    QStringList formats{shortDateFormat(), system.dateFormat(QLocale::ShortFormat), system.dateFormat(QLocale::LongFormat),
                        QStringLiteral("yyyy-MM-dd")};
    for (const char *f : {"d MMM-yyyy", "MMM d-yyyy", "d-MMM-yyyy", "MMM-d-yyyy", "d MMM yyyy", "MMM d yyyy"})
        formats << QString::fromLatin1(f);
    // The order settles ambiguous text: the system's own formats win, and the C locale then lets
    // English month names be read under any system language.
    for (const QLocale &locale : {system, QLocale::c()}) {
        for (const QString &format : formats) {
            const QDate d = locale.toDate(t, format);
            if (d.isValid())
                return d;
        }
    }
    return {};
}

namespace {

// The month a typed word names, 0 when none: the system's names and the C locale's,
// long or short, or a prefix of at least three letters.
int monthNamed(const QString &word)
{
    // Shorter prefixes are too ambiguous: "Ma" fits both March and May.
    if (word.size() < 3)
        return 0;
    for (const QLocale &locale : {QLocale(), QLocale::c()}) {
        for (int m = 1; m <= 12; ++m) {
            for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                if (locale.monthName(m, type).startsWith(word, Qt::CaseInsensitive)
                    || locale.standaloneMonthName(m, type).startsWith(word, Qt::CaseInsensitive))
                    return m;
            }
        }
    }
    return 0;
}

}  // namespace

QDate readTypedDate(const QString &text, bool dayFirst, const QDate &today, const QDate &reference)
{
    QStringList parts;
    QString part;
    // The added blank closes the last part. "29Feb1988" gives 29, Feb and 1988.
    for (const QChar c : text + QLatin1Char(' ')) {
        // A change between digits and letters parts too ("29Feb1988").
        if (c.isLetterOrNumber() && (part.isEmpty() || part.back().isDigit() == c.isDigit())) {
            part += c;
            continue;
        }
        if (!part.isEmpty())
            parts << part;
        part = c.isLetterOrNumber() ? QString(c) : QString();
    }
    if (parts.isEmpty() || parts.size() > 3)
        return {};
    int day = 0;
    int month = 0;
    // A month by name stands wherever it is typed; numbers keep the box's order.
    QList<int> numbers;
    for (const QString &p : parts) {
        bool isNumber = false;
        const int n = p.toInt(&isNumber);
        if (isNumber && p.size() <= 4)
            numbers << n;
        else if (const int named = monthNamed(p); named && !month)
            month = named;
        else
            return {};
    }
    int year = reference.year();
    if (parts.size() == 3) {
        if (parts.last().size() != 4 && parts.last().size() != 2)
            return {};
        // At most one part is a month name, so three parts leave at least two numbers here, and
        // taking the last leaves one beside a name or two without.
        year = numbers.takeLast();
        if (parts.last().size() == 2) {
            // With today in 2026, 88 becomes 2088 and then 1988, while 26 stays 2026.
            year += today.year() / 100 * 100;
            if (year > today.year())
                year -= 100;
        }
    }
    if (numbers.size() == 1 && !month && parts.size() == 1) {
        day = numbers[0];
        month = reference.month();
    } else if (month) {
        if (numbers.size() != 1)
            return {};
        day = numbers[0];
    } else {
        // Two numbers remain here, since a lone number and a named month were handled above.
        day = dayFirst ? numbers[0] : numbers[1];
        month = dayFirst ? numbers[1] : numbers[0];
    }
    // A day or month out of range, such as 31 February, makes the QDate invalid.
    return QDate(year, month, day);
}

}  // namespace text
