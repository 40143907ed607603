/*
 * Checks how the rows of ov_filter become the where and order by text, with bound values, that
 * picks entries from ovs_schedular. The condition builders are first tried alone on tables of
 * choices, their text compared to the last space. BuildScheduleFilter is then run on a sandboxed
 * user database, both for its exact statement and for the entries the statement selects. The
 * current day is handed in as an argument, so the expected dates hold whenever the tests run.
 * Tests that use the database make their Sandbox before opening it and write their filter rows
 * before building.
 */
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "diary/module/ScheduleFilter.h"
#include "testutils.h"

#include <QSqlQuery>

namespace {

// The schedule's dates are set relative to this day, while many expected values are literals
// worked out from it: 30 days back is 2026-11-16. Moving it means working those out again.
const QDate kToday(2026, 12, 16);

// One row of ov_filter. The fields are QVariant so that a column can be null, which the filter
// treats as a value of its own: a null Done selects the open entries. Rows are built by position,
// so the order of the fields must match the initialisers below.
struct FilterRow {
    QVariant done, priority, zuvi, bday, exp, holiday, others, datesql, dateRange, cat1, cat2;
};

// Makes the given rows the whole filter, in list order. The first row holds the settings and later
// ones the categories wanted. QVERIFY returns from this helper only: a failed insert marks the
// test as failed, but the caller runs on.
void writeFilter(const db::DatabasePtr &database, const QList<FilterRow> &rows)
{
    // builtStatementText writes four filters into one database; a row left from the one before
    // would be read as part of the next.
    QVERIFY(db::execute(database->sql(), "delete from ov_filter"));
    for (const FilterRow &r : rows)
        QVERIFY(db::execute(database->sql(),
                            "insert into ov_filter (Done, priority, Zuvi, bday, Exp, holiday, Others, datesql, DateRange, "
                            "cat1, cat2) values (?,?,?,?,?,?,?,?,?,?,?)",
                            {r.done, r.priority, r.zuvi, r.bday, r.exp, r.holiday, r.others, r.datesql, r.dateRange,
                             r.cat1, r.cat2}));
}

// A schedule of entries that each filter picks from: description, date, type,
// priority, done, first and second category.
void writeSchedule(const db::DatabasePtr &database)
{
    // The rows sit on the edges the filters must get right: 30 days ago is 16 November and inside
    // "Previous 30 Days", 31 days ago is 15 November and outside it. They are not in date order,
    // so a result in date order shows that the statement's order by works.
    const struct {
        const char *desc;
        QDate date;
        const char *type;
        const char *priority;
        bool done;
        const char *categ1;
        const char *categ2;
    } rows[] = {
        {"open task today", kToday, "Zuvi", "1", false, "Home", "Repairs"},
        {"done task today", kToday, "Zuvi", "2", true, "Work", "Meetings"},
        {"open task 30 days ago", kToday.addDays(-30), "Zuvi", "2", false, "Children's", "School"},
        {"open task 31 days ago", kToday.addDays(-31), "Zuvi", "3", false, "Home", "Bills"},
        {"birthday next week", kToday.addDays(7), "Birthday", "3", false, "Family", "Events"},
        {"expiry last year", QDate(2025, 3, 1), "Expiry", "3", false, "Bank", "Deposits"},
        {"other in November", QDate(2026, 11, 20), "Others", "4", false, "Home", "Repairs"},
    };
    // Done is stored as -1 or 0; the filter's own test is only whether it differs from 0, with
    // null counted as 0.
    for (const auto &r : rows)
        QVERIFY(db::execute(database->sql(),
                            "insert into OVS_SCHEDULAR (\"Desc\", \"Date\", \"Type\", priority, \"Done\", categ1, categ2) "
                            "values (?,?,?,?,?,?,?)",
                            {r.desc, text::storedDate(r.date), r.type, r.priority, r.done ? -1 : 0, r.categ1, r.categ2}));
}

// Runs the filter behind a plain select and gives the descriptions in result order. A statement
// that fails to prepare or to run gives a marker text no test expects, so it can't pass for a
// filter that selects nothing.
QStringList selected(const db::DatabasePtr &database, const diary::Statement &filter)
{
    QSqlQuery q(database->sql());
    if (!q.prepare("select * from ovs_schedular " + filter.sql)) {
        qWarning("%s", qPrintable(filter.sql));
        return {"(bad statement)"};
    }
    // Values are bound by position, so a Statement must list them in the order of the question
    // marks in its text.
    for (const QVariant &v : filter.values)
        q.addBindValue(v);
    if (!q.exec())
        return {"(failed)"};
    QStringList out;
    while (q.next())
        out << q.value("Desc").toString();
    return out;
}

}  // namespace

// Lets QList<FilterRow> be a column of test data. The macro belongs at global scope, which is why
// it stands after the unnamed namespace.
Q_DECLARE_METATYPE(FilterRow)

class tst_ScheduleFilter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each test with its data by name, the test's name plus _data, so the two must
    // be renamed together.
    void priorityConditions_data();
    void priorityConditions();
    void dateChoices_data();
    void dateChoices();
    void storedDateConditions_data();
    void storedDateConditions();
    void builtStatementText();
    void filtersSelectTheirRows_data();
    void filtersSelectTheirRows();
    void unreadableFilterGivesNothing();
};

// A pair of priorities is joined by a bare "or"; BuildScheduleFilter puts the brackets round it,
// without which "and" would bind tighter and let other entries in. Choices match exactly: " 1"
// with its leading blank gives no condition, just as "5" does.
void tst_ScheduleFilter::priorityConditions_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("condition");
    QTest::newRow("1") << "1" << " priority = '1' ";
    QTest::newRow("4") << "4" << " priority = '4' ";
    QTest::newRow("1 & 2") << "1 & 2" << " priority = '1' or priority = '2' ";
    // The two blanks at the end are part of the expected text.
    QTest::newRow("3 & 4") << "3 & 4" << " priority = '3' or priority = '4'  ";
    QTest::newRow("5") << "5" << "";
    QTest::newRow("blanks count") << " 1" << "";
}

void tst_ScheduleFilter::priorityConditions()
{
    QFETCH(QString, choice);
    QFETCH(QString, condition);
    QCOMPARE(diary::PriorityCondition(choice), condition);
}

// Each choice's condition on 16 December 2026, and on 15 January 2026 for the month
// before; a range's dates come in order whichever bound the choice names first.
void tst_ScheduleFilter::dateChoices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("Today") << "Today" << kToday << " \"Date\" = ?" << QVariantList{"2026-12-16"};
    QTest::newRow("Next 10 Days") << "Next 10 Days" << kToday << " \"Date\" between ? and ?"
                                  << QVariantList{"2026-12-16", "2026-12-26"};
    QTest::newRow("Previous 30 Days") << "Previous 30 Days" << kToday << " \"Date\" between ? and ?"
                                      << QVariantList{"2026-11-16", "2026-12-16"};
    // Six months are counted as 180 days: 16 December back to 19 June. Calendar months would give
    // 16 June.
    QTest::newRow("Last 6 Months") << "Last 6 Months" << kToday << " \"Date\" between ? and ?"
                                   << QVariantList{"2026-06-19", "2026-12-16"};
    // Month and year are written into the text as numbers, so there is nothing to bind.
    QTest::newRow("Current Month") << "Current Month" << kToday << " month(\"Date\")=12 and year(\"Date\")=2026"
                                   << QVariantList{};
    QTest::newRow("Last Month in March") << "Last Month(1-31)" << QDate(2026, 3, 5)
                                         << " month(\"Date\")=2 and year(\"Date\")=2026" << QVariantList{};
    // The month before January is December, and the year must step back with it, from 2026 to
    // 2025.
    QTest::newRow("Last Month in January") << "Last Month(1-31)" << QDate(2026, 1, 15)
                                           << " month(\"Date\")=12 and year(\"Date\")=2025" << QVariantList{};
    QTest::newRow("Last Year") << "Last Year(Jan-Dec)" << kToday << " year(\"Date\")=2025" << QVariantList{};
    // This choice names no dates of its own, and both bounds come out as one fixed day.
    QTest::newRow("Date Range") << "Date Range" << kToday << " \"Date\" between ? and ?"
                                << QVariantList{"1899-12-30", "1899-12-30"};
}

void tst_ScheduleFilter::dateChoices()
{
    QFETCH(QString, choice);
    QFETCH(QDate, today);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    const auto condition = diary::DateRangeCondition(choice, today);
    QVERIFY(condition);
    QCOMPARE(condition->sql, sql);
    QCOMPARE(condition->values, values);
    // Choices are case-sensitive, and an unknown one gives no condition at all rather than an
    // empty one. The builder can then leave the clause out.
    QVERIFY(!diary::DateRangeCondition("today", today));
}

// A stored date condition is read, never run: the forms the filter offers give a
// condition of our own with bound dates, anything else gives none.
void tst_ScheduleFilter::storedDateConditions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sql");  // "" for none
    QTest::addColumn<QVariantList>("values");
    // The later day is named first, and the dates are put in order before binding: SQL's between
    // finds nothing when its lower bound is the greater.
    QTest::newRow("between, dd MMM-yyyy") << "[date] between #16 Dec-2026# and #01 Dec-2026#"
                                          << " \"Date\" between ? and ?" << QVariantList{"2026-12-01", "2026-12-16"};
    QTest::newRow("equal, month first") << "[date] = #12/16/2026#" << " \"Date\" = ?" << QVariantList{"2026-12-16"};
    // Round brackets, capitals and a missing pair of square brackets are accepted, and the
    // comparison sign is kept.
    QTest::newRow("later than, ISO") << "(DATE >= #2026-01-31#)" << " \"Date\" >= ?" << QVariantList{"2026-01-31"};
    QTest::newRow("month and year") << " month(date)=2 and year(date)=2026" << " month(\"Date\")=2 and year(\"Date\")=2026"
                                    << QVariantList{};
    QTest::newRow("year") << "YEAR(DATE)=2025" << " year(\"Date\")=2025" << QVariantList{};
    // The whole text has to fit a known form. A valid beginning with more after it gives no
    // condition.
    QTest::newRow("anything more is not run") << "[date] = #12/16/2026# or 1=1" << "" << QVariantList{};
    QTest::newRow("a statement") << "1=1; delete from OVS_SCHEDULAR" << "" << QVariantList{};
    QTest::newRow("not a date") << "[date] = #soon#" << "" << QVariantList{};
    QTest::newRow("blank") << "" << "" << QVariantList{};
}

void tst_ScheduleFilter::storedDateConditions()
{
    QFETCH(QString, stored);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    const auto condition = diary::StoredDateCondition(stored);
    // Text that must be refused is fully checked by this line; the comparisons below apply only
    // where a condition exists.
    QCOMPARE(condition.has_value(), !sql.isEmpty());
    if (condition) {
        QCOMPARE(condition->sql, sql);
        QCOMPARE(condition->values, values);
    }
}

void tst_ScheduleFilter::builtStatementText()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    // The type flags set to -1, here Zuvi and Exp, are joined with "or" inside one pair of
    // brackets; those at 0 are left out. "Current Year" becomes 2026 from kToday and is written
    // into the text, so no value is bound.
    writeFilter(database, {{"Done", "1", -1, 0, -1, 0, 0, "Current Year", 0, QVariant(), QVariant()}});
    const auto filter = diary::BuildScheduleFilter(database, kToday);
    QVERIFY(filter);
    QCOMPARE(filter->sql, QStringLiteral(" where coalesce(\"Done\",0) <> 0   and  ( priority = '1' ) And ( type like 'Zuvi' "
                                         " or type like 'Expiry' ) And  year(\"Date\")=2026 order by \"Date\""));
    QVERIFY(filter->values.isEmpty());

    // "Both" and "All" limit nothing, so only the order is left.
    writeFilter(database, {{"Both", "All", 0, 0, 0, 0, 0, "All", 0, QVariant(), QVariant()}});
    QCOMPARE(diary::BuildScheduleFilter(database, kToday)->sql, QStringLiteral(" order by \"Date\""));
    // Whichever clause comes first opens with "Where" and the next is joined with "And". Here the
    // type leads, because neither Done nor priority gives a clause.
    writeFilter(database, {{"Both", "All", 0, 0, 0, 0, -1, "Today", 0, QVariant(), QVariant()}});
    QCOMPARE(diary::BuildScheduleFilter(database, kToday)->sql,
             QStringLiteral(" Where (  type like 'Others' ) And  \"Date\" = ? order by \"Date\""));
    // A stored choice outside the list adds nothing, not an empty clause.
    writeFilter(database, {{"Both", "7", 0, 0, 0, 0, 0, "Someday", 0, QVariant(), QVariant()}});
    QCOMPARE(diary::BuildScheduleFilter(database, kToday)->sql, QStringLiteral(" order by \"Date\""));
}

void tst_ScheduleFilter::filtersSelectTheirRows_data()
{
    QTest::addColumn<QList<FilterRow>>("filter");
    QTest::addColumn<QStringList>("rows");
    // The base the other rows vary. Its null Done keeps the finished task out, while "All" and the
    // zeros limit nothing.
    const FilterRow open{QVariant(), "All", 0, 0, 0, 0, 0, "All", 0, QVariant(), QVariant()};
    QTest::newRow("open entries, date order")
        << QList<FilterRow>{open}
        << QStringList{"expiry last year", "open task 31 days ago", "open task 30 days ago", "other in November",
                       "open task today", "birthday next week"};
    FilterRow done12 = open;
    done12.done = "Done";
    done12.priority = "1 & 2";
    QTest::newRow("done, priority 1 or 2") << QList<FilterRow>{done12} << QStringList{"done task today"};
    FilterRow previous = open;
    // The span is 16 November to 16 December with both ends in it. The birthday on 23 December is
    // past its end.
    previous.datesql = "Previous 30 Days";
    QTest::newRow("previous 30 days, both ends") << QList<FilterRow>{previous}
                                                 << QStringList{"open task 30 days ago", "other in November",
                                                                "open task today"};
    FilterRow types = open;
    types.bday = -1;
    types.exp = -1;
    QTest::newRow("birthdays and expiries") << QList<FilterRow>{types}
                                            << QStringList{"expiry last year", "birthday next week"};
    FilterRow stored = open;
    // With this flag set, datesql is read as a stored condition instead of as the name of a
    // choice. The range starts on 1 November, so the entry of 15 November is now in.
    stored.dateRange = -1;
    stored.datesql = "[date] between #16 Dec-2026# and #01 Nov-2026#";
    QTest::newRow("stored range") << QList<FilterRow>{stored}
                                  << QStringList{"open task 31 days ago", "open task 30 days ago", "other in November",
                                                 "open task today"};
    // The settings row's own categories count for nothing; a value is trimmed.
    FilterRow withCategory = open;
    withCategory.cat1 = "Work";
    // A category row after the settings row. "All" as the second category takes each subcategory
    // of Home, here both Repairs and Bills.
    const FilterRow home{QVariant(), QVariant(), 0, 0, 0, 0, 0, QVariant(), 0, " Home ", "All"};
    QTest::newRow("first category") << QList<FilterRow>{withCategory, home}
                                    << QStringList{"open task 31 days ago", "other in November", "open task today"};
    // Both categories must match, so the Home entry under Bills drops out.
    const FilterRow homeRepairs{QVariant(), QVariant(), 0, 0, 0, 0, 0, QVariant(), 0, "Home", "Repairs"};
    QTest::newRow("first and second category") << QList<FilterRow>{open, homeRepairs}
                                                << QStringList{"other in November", "open task today"};
    // A name with an apostrophe travels as a value and matches itself.
    const FilterRow children{QVariant(), QVariant(), 0, 0, 0, 0, 0, QVariant(), 0, "Children's", QVariant()};
    QTest::newRow("apostrophe") << QList<FilterRow>{open, children} << QStringList{"open task 30 days ago"};
    // A second category needs a first.
    const FilterRow onlySecond{QVariant(), QVariant(), 0, 0, 0, 0, 0, QVariant(), 0, "All", "Bills"};
    QTest::newRow("second categories alone add nothing")
        << QList<FilterRow>{open, onlySecond}
        << QStringList{"expiry last year", "open task 31 days ago", "open task 30 days ago", "other in November",
                       "open task today", "birthday next week"};
}

void tst_ScheduleFilter::filtersSelectTheirRows()
{
    QFETCH(QList<FilterRow>, filter);
    QFETCH(QStringList, rows);
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    writeSchedule(database);
    writeFilter(database, filter);
    const auto statement = diary::BuildScheduleFilter(database, kToday);
    QVERIFY(statement);
    // The order counts as well as the entries.
    QCOMPARE(selected(database, *statement), rows);
}

// An empty filter table or a null database gives no statement, which differs from a filter that
// limits nothing: that one still gives an order by. Callers must test the result before using it.
void tst_ScheduleFilter::unreadableFilterGivesNothing()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    QVERIFY(!diary::BuildScheduleFilter(database, kToday));  // no rows
    QVERIFY(!diary::BuildScheduleFilter(nullptr, kToday));
}

QTEST_MAIN(tst_ScheduleFilter)
#include "tst_ScheduleFilter.moc"
