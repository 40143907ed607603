/*
 * Builds the where and order text of the schedule list from the saved filter. BuildScheduleFilter
 * drives it, adding the done state, priority, types, date and categories in that order. The three
 * condition functions each turn one saved choice into a piece of SQL and give nothing for a text
 * they do not know, so that piece is left out and the rest still applies. Values travel beside the
 * text in a Statement and must stay in the order of its question marks.
 */
#include "ScheduleFilter.h"

#include "common/db/Recordset.h"
#include "common/text/DateValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace diary {

QDate RangeStartDate = text::kZeroDate;
QDate RangeEndDate = text::kZeroDate;

namespace {

// The double quotes belong to the text: they make Date a column name wherever it is inserted.
const QString kDate = QStringLiteral("\"Date\"");

Statement between(const QDate &a, const QDate &b)
{
    // Either bound may come first in the choice; the range runs from the earlier.
    const QDate from = qMin(a, b);
    // SQL's between matches nothing when its first bound is the later one. With today 16 December
    // 2026 and -30 days, the bounds become 16 November and 16 December.
    const QDate to = qMax(a, b);
    return {QStringLiteral(" %1 between ? and ?").arg(kDate), {text::storedDate(from), text::storedDate(to)}};
}

Statement monthOf(int month, int year)
{
    // Month and year are integers written straight into the text, so there are no values to bind.
    return {QStringLiteral(" month(%1)=%2 and year(%1)=%3").arg(kDate).arg(month).arg(year), {}};
}

Statement yearOf(int year)
{
    return {QStringLiteral(" year(%1)=%2").arg(kDate).arg(year), {}};
}

// A date as a stored condition writes it between # marks: "16 Dec-2026", "12/16/2026"
// (month first, as such literals are read), "2026-12-16", "16-Dec-2026".
QDate literalDate(const QString &text)
{
    const QString t = text.simplified();
    // The C locale goes first so that English month names are read whatever the system's language;
    // the system's own names are tried next. In "3/4/2026" the month comes first, which gives 4
    // March.
    for (const QLocale &locale : {QLocale::c(), QLocale()}) {
        for (const char *format : {"d MMM-yyyy", "d-MMM-yyyy", "d MMM yyyy", "M/d/yyyy", "yyyy-M-d"}) {
            const QDate d = locale.toDate(t, QString::fromLatin1(format));
            if (d.isValid())
                return d;
        }
    }
    return {};
}

bool isSet(const QSqlRecord &row, const char *field)
{
    return db::asBool(row.value(QString::fromLatin1(field)));
}

// Appends a piece to the condition: after joiner when it holds something already,
// else after the opening word.
void append(Statement &c, const QString &joiner, const QString &opening, const Statement &piece)
{
    // Text and values grow together here. Adding one without the other would shift every later
    // value onto the wrong question mark.
    c.sql += (c.sql.trimmed().isEmpty() ? opening : joiner) + piece.sql;
    c.values += piece.values;
}

}  // namespace

QString PriorityCondition(const QString &choice)
{
    // Only these exact texts reach the SQL, so the quoted value is one of four digits. The paired
    // choices contain a bare "or", so a caller must put the result in brackets before joining it
    // to anything.
    if (choice == QLatin1String("1") || choice == QLatin1String("2") || choice == QLatin1String("3")
        || choice == QLatin1String("4"))
        return QStringLiteral(" priority = '%1' ").arg(choice);
    if (choice == QLatin1String("1 & 2"))
        return QStringLiteral(" priority = '1' or priority = '2' ");
    if (choice == QLatin1String("3 & 4"))
        return QStringLiteral(" priority = '3' or priority = '4'  ");
    return QString();
}

std::optional<Statement> DateRangeCondition(const QString &choice, const QDate &today)
{
    const int month = today.month();
    const int year = today.year();
    if (choice == QLatin1String("Today"))
        return Statement{QStringLiteral(" %1 = ?").arg(kDate), {text::storedDate(today)}};
    const struct {
        const char *choice;
        int days;
    } ranges[] = {
        {"Next 10 Days", 10},       {"Next 15 Days", 15},        {"Next 30 Days", 30},   {"Previous 30 Days", -30},
        {"Previous 90 Days", -90},  {"Previous 365 Days", -365}, {"Last 6 Months", -180},
    };
    // Both ends belong to the range: "Next 10 Days" on 16 December runs to 26 December, eleven
    // dates in all. "Last 6 Months" is a fixed 180 days, not calendar months.
    for (const auto &r : ranges)
        if (choice == QLatin1String(r.choice))
            return between(today, today.addDays(r.days));
    if (choice == QLatin1String("Current Month"))
        return monthOf(month, year);
    // January has no earlier month in its own year, so in January 2027 this asks for month 12 of
    // 2026.
    if (choice == QLatin1String("Last Month(1-31)"))
        return month == 1 ? monthOf(12, year - 1) : monthOf(month - 1, year);
    if (choice == QLatin1String("Current Year"))
        return yearOf(year);
    if (choice == QLatin1String("Last Year(Jan-Dec)"))
        return yearOf(year - 1);
    if (choice == QLatin1String("Date Range"))
        return between(RangeStartDate, RangeEndDate);
    return std::nullopt;
}

// Each pattern is anchored at both ends, so a text with anything extra before or after a known
// form is refused. Only the captured dates, numbers and comparison sign are used to write a new
// condition. "[date] = #12/16/2026#" becomes "Date" = ? with 16 December 2026 bound.
std::optional<Statement> StoredDateCondition(const QString &stored)
{
    const QString s = stored.simplified();
    const auto opts = QRegularExpression::CaseInsensitiveOption;
    const QString date = QStringLiteral(R"(\[?date\]?)");
    static const QRegularExpression betweenForm(
        QStringLiteral(R"(^\(?\s*%1\s+between\s+#([^#]+)#\s+and\s+#([^#]+)#\s*\)?$)").arg(date), opts);
    static const QRegularExpression compareForm(
        QStringLiteral(R"(^\(?\s*%1\s*(<>|<=|>=|=|<|>)\s*#([^#]+)#\s*\)?$)").arg(date), opts);
    static const QRegularExpression monthForm(
        QStringLiteral(R"(^\(?\s*month\(\s*%1\s*\)\s*=\s*(\d{1,2})\s+and\s+year\(\s*%1\s*\)\s*=\s*(\d{4})\s*\)?$)").arg(date),
        opts);
    static const QRegularExpression yearForm(QStringLiteral(R"(^\(?\s*year\(\s*%1\s*\)\s*=\s*(\d{4})\s*\)?$)").arg(date),
                                             opts);

    if (const auto m = betweenForm.match(s); m.hasMatch()) {
        const QDate a = literalDate(m.captured(1));
        const QDate b = literalDate(m.captured(2));
        if (a.isValid() && b.isValid())
            return between(a, b);
        return std::nullopt;
    }
    if (const auto m = compareForm.match(s); m.hasMatch()) {
        const QDate d = literalDate(m.captured(2));
        if (!d.isValid())
            return std::nullopt;
        // The sign can go into the text because the pattern admits only six comparison operators;
        // the date is bound.
        return Statement{QStringLiteral(" %1 %2 ?").arg(kDate, m.captured(1)), {text::storedDate(d)}};
    }
    if (const auto m = monthForm.match(s); m.hasMatch()) {
        // The pattern takes one or two digits, so 0 and 13 to 99 get this far and are turned away
        // here.
        const int month = m.captured(1).toInt();
        if (month < 1 || month > 12)
            return std::nullopt;
        return monthOf(month, m.captured(2).toInt());
    }
    if (const auto m = yearForm.match(s); m.hasMatch())
        return yearOf(m.captured(1).toInt());
    return std::nullopt;
}

// The first row by rowid holds the settings, and each later row holds one category choice. The
// same query is read on for the second part, so the settings are copied into a record before it
// moves. A table without rows gives no filter at all.
std::optional<Statement> BuildScheduleFilter(const db::DatabasePtr &database, const QDate &today)
{
    if (!database)
        return std::nullopt;
    QSqlQuery q(database->sql());
    if (!q.exec(QStringLiteral("select * from ov_filter order by rowid")) || !q.next())
        return std::nullopt;
    const QSqlRecord settings = q.record();
    Statement c;

    // Three outcomes: "Done" lists finished rows, "Both" adds no condition, and any other text,
    // blank included, lists unfinished ones. The coalesce counts a Null in the column as not done.
    const QString done = db::fieldText(settings, QStringLiteral("Done"));
    if (done == QLatin1String("Done"))
        c.sql = QStringLiteral(" where coalesce(\"Done\",0) <> 0 ");
    else if (done != QLatin1String("Both"))
        c.sql = QStringLiteral(" where coalesce(\"Done\",0) = 0 ");

    // A stored choice outside the list adds nothing, not an empty clause.
    const QString priority = db::fieldText(settings, QStringLiteral("priority"));
    if (priority != QLatin1String("All") && !priority.trimmed().isEmpty()) {
        // The brackets around the piece matter for "1 & 2": "and" binds tighter than "or", so
        // without them the done condition would apply to priority 1 only.
        const QString p = PriorityCondition(priority);
        if (!p.isEmpty())
            append(c, QStringLiteral("  and  "), QStringLiteral("  Where  "), {QLatin1Char('(') + p + QLatin1Char(')'), {}});
    }

    // The first type switched on uses its opening text and later ones the text starting with "or".
    // The first entry has no following text, so it must stay at the top of the table. With bday
    // and Exp set, the list reads Birthday or Anniversary or Expiry.
    const struct {
        const char *column;
        const char *first;
        const char *following;
    } types[] = {
        {"Zuvi", "type like 'Zuvi' ", nullptr},
        {"bday", " type like 'Birthday' or type like 'Anniversary'", " or type like 'Birthday' or type like 'Anniversary'"},
        {"Exp", " type like 'Expiry'", " or type like 'Expiry'"},
        {"holiday", " type like 'Holiday'", " or type like 'Holiday'"},
        {"Others", " type like 'Others'", " or  type like 'Others'"},
    };
    QString t;
    for (const auto &type : types)
        if (isSet(settings, type.column))
            t += QString::fromLatin1(t.isEmpty() || !type.following ? type.first : type.following);
    if (!t.isEmpty())
        c.sql += (c.sql.isEmpty() ? QStringLiteral(" Where ( ") : QStringLiteral(" And ( ")) + t + QStringLiteral(" )");

    const QString datesql = db::fieldText(settings, QStringLiteral("datesql"));
    std::optional<Statement> dateCondition;
    // The DateRange flag decides how datesql is read: as a stored condition when set, else as the
    // name of a choice resolved against today.
    if (isSet(settings, "DateRange"))
        dateCondition = StoredDateCondition(datesql);
    else if (datesql.trimmed() != QLatin1String("All") && !datesql.trimmed().isEmpty())
        dateCondition = DateRangeCondition(datesql, today);
    if (dateCondition)
        append(c, QStringLiteral(" And "), QStringLiteral("  Where  "), *dateCondition);

    // The two lists are collected apart because their values must follow the order of the finished
    // text: all categories first, then all subcategories. Rows Home/Repairs and Home/Garden give
    // two categ1 tests and two categ2 tests, bound as Home, Home, Repairs, Garden.
    Statement first;
    Statement second;
    auto add = [](Statement &list, const char *column, const QString &value) {
        if (!list.sql.isEmpty())
            list.sql += QStringLiteral(" or ");
        list.sql += QStringLiteral("%1 = ?").arg(QLatin1String(column));
        list.values << value.trimmed();
    };
    while (q.next()) {
        const QSqlRecord row = q.record();
        const QString cat1 = db::fieldText(row, QStringLiteral("cat1"));
        const QString cat2 = db::fieldText(row, QStringLiteral("cat2"));
        if (cat1 != QLatin1String("All") && !cat1.trimmed().isEmpty())
            add(first, "categ1", cat1);
        if (cat2 != QLatin1String("All") && !cat2.trimmed().isEmpty())
            add(second, "categ2", cat2);
    }
    // Subcategories are applied only when at least one category was chosen. The condition is
    // therefore never empty at the inner append, which is why its opening word can be blank.
    if (!first.sql.isEmpty()) {
        append(c, QStringLiteral(" And "), QStringLiteral("  Where  "), {QLatin1Char('(') + first.sql + QLatin1Char(')'), first.values});
        if (!second.sql.isEmpty())
            append(c, QStringLiteral(" And "), QString(), {QLatin1Char('(') + second.sql + QLatin1Char(')'), second.values});
    }
    // Added even when no condition was made, so the result can always follow the select directly.
    c.sql += QStringLiteral(" order by \"Date\"");
    return c;
}

}  // namespace diary
