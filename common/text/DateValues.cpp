#include "DateValues.h"

#include <QLocale>

namespace text {

QString storedDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString storedTime(const QTime &time, int daysAfterZero)
{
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
    for (const QLocale &locale : {system, QLocale::c()}) {
        for (const QString &format : formats) {
            const QDate d = locale.toDate(t, format);
            if (d.isValid())
                return d;
        }
    }
    return {};
}

}  // namespace text
