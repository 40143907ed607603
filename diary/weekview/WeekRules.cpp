/*
 * Holds the date arithmetic and text building of the week view as functions that keep no state
 * between calls. Periods and targets are answered as yes or no for a given time or day. Expiry
 * texts are driven by a table: expirySources says which fields and words make up a description,
 * and expiryDescription fills them in from one row, so a further kind of expiry needs only another
 * entry there.
 */
#include "WeekRules.h"

#include "common/db/Recordset.h"
#include "common/text/NumberFormat.h"
#include "diary/module/DiaryDates.h"

#include <QLocale>
#include <QSqlRecord>

namespace diary::weekview {

QDate mondayOf(const QDate &date)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days and a
    // Sunday 6.
    return date.addDays(1 - date.dayOfWeek());
}

QString weekCaption(const QDate &monday)
{
    const QLocale locale;
    return QStringLiteral("Zuvi From ") + locale.toString(monday, QStringLiteral("dd-MMM")) + QStringLiteral("To ")
           + locale.toString(monday.addDays(6), QStringLiteral("dd-MMM"));
}

QString pageMonthCaption(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("yy-MMMM"));
}

QString dayCaption(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("MMM dd "));
}

QString taskDetail(const QSqlRecord &task)
{
    const auto field = [&task](const char *name) { return db::fieldText(task, QString::fromLatin1(name)); };
    // The separators are written even around empty fields. A full row reads like "1   Home Repair
    // - Ann - Fix tap".
    return field("priority") + QStringLiteral("   ") + field("categ1") + QLatin1Char(' ') + field("categ2")
           + QStringLiteral(" - ") + field("person") + QStringLiteral(" - ") + field("Desc");
}

PeriodTimes periodTimes(Period period)
{
    // The shown range and the listed range differ on purpose of use: the afternoon scale starts at
    // 12:30 but lists from 12:00. Noon is listed in both morning and afternoon, while 18:00 is in
    // the afternoon only, as the evening leaves out its lower bound.
    switch (period) {
    case Period::Morning:
        return {QTime(6, 0), QTime(12, 30), QTime(6, 0), QTime(12, 0)};
    case Period::Afternoon:
        return {QTime(12, 30), QTime(18, 0), QTime(12, 0), QTime(18, 0)};
    case Period::Evening:
        return {QTime(18, 0), QTime(23, 30), QTime(18, 0), QTime(), false};
    case Period::Day:
        break;
    }
    return {QTime(6, 0), QTime(22, 0), QTime(), QTime()};
}

bool inPeriod(Period period, const QTime &time)
{
    // A task without a valid time is in no period, not even in the whole day, which has no bounds.
    if (!time.isValid())
        return false;
    const PeriodTimes p = periodTimes(period);
    if (p.from.isValid() && (p.fromIncluded ? time < p.from : time <= p.from))
        return false;
    return !p.to.isValid() || time <= p.to;
}

bool targetFallsOn(const Target &target, const QDate &day)
{
    switch (target.kind) {
    case 0:
        return true;
    case 1:
        // The day matches when looking up the named weekday from that day gives the same day back.
        return FindDay(day, target.weekday) == day;
    case 2: {
        // A divisor of 0 or none names no day, nor one past the days of a month.
        const std::optional<double> stored = text::storedNumber(target.divisor.toString());
        // The range is tested before rounding, and a value such as 0.4 rounds to 0, so the test
        // below for a divisor above 0 is still needed to keep the modulo from dividing by zero.
        const int divisor = stored && *stored > 0 && *stored <= 31 ? qRound(*stored) : 0;
        // A divisor of 10 falls on the 10th, 20th and 30th; the count starts anew each month.
        return divisor > 0 && day.day() % divisor == 0;
    }
    default:
        return false;
    }
}

QDate birthdayIn(const QDate &born, int year)
{
    if (!born.isValid())
        return {};
    // QDate(year, 2, 29) would be an invalid date in a common year. Born on 29 February 2000, the
    // birthday is 28 February in 2023 and 29 February in 2024.
    if (born.month() == 2 && born.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, born.month(), born.day());
}

const QList<ExpirySource> &expirySources()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<ExpirySource> sources{
        {QStringLiteral("PDA_AUTO"), QStringLiteral("Ins_Date_Exp"),
         {QStringLiteral("Expiry of Insurance "), QStringLiteral("$Make"), QStringLiteral(" - "), QStringLiteral("$Model")}},
        {QStringLiteral("PDA_INSURANCE"), QStringLiteral("Expiry"),
         {QStringLiteral("Expiry of "), QStringLiteral("$Group"), QStringLiteral(" Insurance of "), QStringLiteral("$Person"),
          QStringLiteral(" - "), QStringLiteral("$Insurance Company"), QStringLiteral(" - "), QStringLiteral("$Policy")}},
        {QStringLiteral("PDA_MASTER"), QStringLiteral("DtofExpiry"),
         {QStringLiteral("Expiry of "), QStringLiteral("$Item"), QStringLiteral(" of "), QStringLiteral("$Person Name")}},
        {QStringLiteral("PDA_MEMBERSHIP"), QStringLiteral("Date_exp"),
         {QStringLiteral("Expiry of Membership of "), QStringLiteral("$Personname"), QStringLiteral(" - "),
          QStringLiteral("$Type"), QStringLiteral(" "), QStringLiteral("$Name")}},
        {QStringLiteral("PDA_PASSPORT"), QStringLiteral("Date_Exp"),
         {QStringLiteral("Expiry of Passport of "), QStringLiteral("$personname"), QStringLiteral(" PPNo. "),
          QStringLiteral("$pp_number")}},
        {QStringLiteral("PDA_USERPDATA"), QStringLiteral("Expiry_date"),
         {QStringLiteral("Expiry of "), QStringLiteral("$ITEM"), QStringLiteral(" of "), QStringLiteral("$Person")}},
        {QStringLiteral("PDA_VISA"), QStringLiteral("Date_Expiry"),
         {QStringLiteral("Expiry of Visa of "), QStringLiteral("$Personname"), QStringLiteral(" "),
          QStringLiteral("$CountryName")}},
        {QStringLiteral("pda_subscription"), QStringLiteral("Dt Expiry"),
         {QStringLiteral("Expiry of Subscription of "), QStringLiteral("$Name")}},
    };
    return sources;
}

QString expiryDescription(const ExpirySource &source, const QSqlRecord &row, const QDate &expiry)
{
    QString text;
    for (const QString &part : source.parts) {
        if (!part.startsWith(QLatin1Char('$'))) {
            text += part;
            continue;
        }
        // Field names as the tables spell them, found without regard to case.
        const QString wanted = part.mid(1);
        // The first field that matches is used. A field the row does not have adds nothing, and
        // the texts around it remain.
        for (int i = 0; i < row.count(); ++i)
            if (row.fieldName(i).compare(wanted, Qt::CaseInsensitive) == 0) {
                text += db::fieldText(row, row.fieldName(i));
                break;
            }
    }
    return text + QStringLiteral(" on ") + QLocale().toString(expiry, QStringLiteral("MMM-dd"));
}

}  // namespace diary::weekview
