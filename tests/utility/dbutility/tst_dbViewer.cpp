// The viewer's rules as tables of cases: values shown and typed back, the field list,
// the filter by kind (text without regard to case, numbers by their leading number,
// dates and Yes/No by the stored value, never by shown text), the order of values and
// the filter lists' distinct values.
#include "utility/dbutility/dbViewer.h"

#include "common/text/DateValues.h"
#include "testutils.h"

#include <QDate>
#include <QTest>

#include <algorithm>

using namespace utility::viewer;

namespace {

// The field types are the DAO codes that tst_dbTypes names: 1 Yes/No, 4 long, 7 double, 8 date, 10
// text.
constexpr int kYesNo = 1;
constexpr int kLong = 4;
constexpr int kDouble = 7;
constexpr int kDate = 8;
constexpr int kText = 10;
constexpr int kOle = 11;

// The table that most tests here share. Every value is text, whatever the type of its field, and
// the tests name fields by position: 0 Name, 1 Age, 2 Born, 3 Member, 4 Weight.
Table people()
{
    outsidedb::Rows rows;
    rows.fields = {{QStringLiteral("Name"), kText, 20}, {QStringLiteral("Age"), kLong, 4},
                   {QStringLiteral("Born"), kDate, 8},  {QStringLiteral("Member"), kYesNo, 1},
                   {QStringLiteral("Weight"), kDouble, 8}};
    // The rows are chosen for what they share: two names equal but for case, one date stored both
    // with and without midnight, and one row without age, date and weight. Changing a value shifts
    // the results expected in several tests.
    rows.rows = {{"O'Brien", "41", "1984-02-29", "1", "70.5"},
                 {"ann lee", "7", "2018-12-16", "0", "12.5"},
                 {"Zoë", "", "", "1", ""},
                 {"Ann Lee", "41", "1984-02-29 00:00:00", "0", "12.5"}};
    // Record numbers differ from row positions and skip 13. Filtering and sorting give row
    // positions, 0 to 3, and not these numbers.
    rows.records = {10, 11, 12, 14};
    return fromRows(rows);
}

// Turns row positions into the values of the first field and keeps their order, so a failed
// comparison shows names and not numbers.
QStringList names(const Table &t, const QList<int> &rows)
{
    QStringList out;
    for (int r : rows)
        out << t.value(r, 0);
    return out;
}

}  // namespace

// Most slots check one function of the viewer against a small table built in memory or a single
// value; no database is opened. damagedNumbersReadOneWay checks that order, filter and list agree
// with each other.
class tst_dbViewer : public QObject {
    Q_OBJECT

private slots:
    void shownValues_data();
    void shownValues();
    void typedValues_data();
    void typedValues();
    void fieldLists_data();
    void fieldLists();
    void filters_data();
    void filters();
    void order();
    void distinctValues();
    void damagedNumbersReadOneWay();
};

void tst_dbViewer::shownValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("yes") << "C" << "1" << kYesNo << "True";
    // Both 1 and -1 are stored for yes, and both are shown as True.
    QTest::newRow("yes as -1") << "C" << "-1" << kYesNo << "True";
    QTest::newRow("no") << "C" << "0" << kYesNo << "False";
    // A missing value stays empty and is not shown as False.
    QTest::newRow("no value") << "C" << "" << kYesNo << "";
    // DAY stands for the short date, whose form depends on the region; the test puts it in once
    // the region is set.
    QTest::newRow("date") << "C" << "1984-02-29" << kDate << "DAY";
    QTest::newRow("date at midnight") << "C" << "1984-02-29 00:00:00" << kDate << "DAY";
    QTest::newRow("date and time") << "C" << "1984-02-29 09:30:05" << kDate << "DAY 09:30:05";
    QTest::newRow("time alone") << "C" << "09:30:00" << kDate << "09:30:00";
    QTest::newRow("number") << "C" << "12.50" << kDouble << "12.50";
    // Only the decimal sign follows the region; the zero at the end stays as it is stored.
    QTest::newRow("number, decimal comma") << "de_DE" << "12.50" << kDouble << "12,50";
    // Text that is not a number as a whole is shown untouched, even its point.
    QTest::newRow("damaged number") << "de_DE" << "1.5 kg" << kDouble << "1.5 kg";
    QTest::newRow("text") << "de_DE" << "O'Brien" << kText << "O'Brien";
}

void tst_dbViewer::shownValues()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(int, type);
    QFETCH(QString, shown);
    // The object needs a name, since a temporary would end with this statement. It comes before
    // shortDate so that the expected text and the shown one are written for the same region.
    const testing::Region region(locale);
    shown.replace("DAY", text::shortDate(QDate(1984, 2, 29)));
    QCOMPARE(displayValue(stored, type), shown);
    // A grid's values, each date put in its form once, read the same, also when asked
    // again and after other values.
    DisplayValues grid;
    QCOMPARE(grid(stored, type), shown);
    // A different date goes in between, so that a value kept from the first call cannot be
    // returned for it or mixed up with the next one.
    QCOMPARE(grid(QStringLiteral("2001-01-01"), kDate), text::shortDate(QDate(2001, 1, 1)));
    QCOMPARE(grid(stored, type), shown);
}

void tst_dbViewer::typedValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");  // "!" for refused
    QTest::newRow("short date") << "C" << "DAY" << kDate << "2026-12-16";
    QTest::newRow("ISO date") << "C" << "2026-12-16" << kDate << "2026-12-16";
    // Seconds that were not typed are stored as 00.
    QTest::newRow("date and time") << "C" << "DAY 09:30" << kDate << "2026-12-16 09:30:00";
    QTest::newRow("time") << "C" << "09:30:15" << kDate << "09:30:15";
    QTest::newRow("no date") << "C" << "next week" << kDate << "!";
    // Blank input is accepted and stored as an empty value, unlike text that is no date, which is
    // refused.
    QTest::newRow("empty date") << "C" << "  " << kDate << "";
    QTest::newRow("number") << "C" << "12.5" << kDouble << "12.5";
    QTest::newRow("whole number") << "C" << " 42 " << kLong << "42";
    QTest::newRow("no number") << "C" << "many" << kLong << "!";
    // In this region the comma groups thousands, and a single digit after it is no group, so the
    // input is refused and not read as 25 or 2.5.
    QTest::newRow("a comma is no point") << "C" << "2,5" << kDouble << "!";
    QTest::newRow("grouped") << "C" << "1,500.25" << kDouble << "1500.25";
    QTest::newRow("a period is a point") << "C" << "1.500" << kDouble << "1.5";
    QTest::newRow("decimal comma") << "de_DE" << "2,50" << kDouble << "2.5";
    // The period groups thousands here, but one digit is no group of three, so it is read as a
    // decimal point. In the next row 1.500 does form a group and becomes 1500, while the C region
    // reads the same text as 1.5.
    QTest::newRow("a period under a decimal comma") << "de_DE" << "2.5" << kDouble << "2.5";
    QTest::newRow("grouped as the region writes it") << "de_DE" << "1.500" << kDouble << "1500";
    QTest::newRow("grouped with decimals") << "de_DE" << "1.500,25" << kDouble << "1500.25";
    // The decimal comma is read before the exponent: 1.5 x 1000 = 1500.
    QTest::newRow("exponent") << "de_DE" << "1,5e3" << kDouble << "1500";
    QTest::newRow("nan is no number") << "C" << "nan" << kDouble << "!";
    QTest::newRow("True") << "C" << "True" << kYesNo << "1";
    QTest::newRow("no") << "C" << "no" << kYesNo << "0";
    // Yes is always stored as 1, also when it is typed as -1.
    QTest::newRow("-1") << "C" << "-1" << kYesNo << "1";
    QTest::newRow("maybe") << "C" << "maybe" << kYesNo << "!";
    // Spaces are trimmed for dates and numbers but belong to the value of a text field.
    QTest::newRow("text as typed") << "C" << " O'Brien " << kText << " O'Brien ";
}

void tst_dbViewer::typedValues()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, type);
    QFETCH(QString, stored);
    const testing::Region region(locale);
    typed.replace("DAY", text::shortDate(QDate(2026, 12, 16)));
    const auto value = storedValue(typed, type);
    // An empty result means refused, which is different from an accepted empty value; the
    // exclamation mark keeps the two apart in the table.
    QCOMPARE(value ? *value : QStringLiteral("!"), stored);
    // What is shown reads back as it is stored.
    if (value && !value->isEmpty() && type != kText)
        QCOMPARE(storedValue(displayValue(*value, type), type), value);
}

void tst_dbViewer::fieldLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("fields");
    // Only an empty list means all fields. A list whose names are all unknown gives none, as the
    // last row shows.
    QTest::newRow("empty: all") << "" << QList<int>{0, 1, 2, 3, 4};
    // The result holds positions in the table, in the order in which the list names them.
    QTest::newRow("in the list's order") << "[Born],[Name]" << QList<int>{2, 0};
    QTest::newRow("unknown names left out") << "[Name],[Phone],[Age]" << QList<int>{0, 1};
    QTest::newRow("letters as written") << "[name]" << QList<int>{};
}

void tst_dbViewer::fieldLists()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, fields);
    QCOMPARE(fieldList(list, people().fields), fields);
}

void tst_dbViewer::filters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("text with a quote") << "Name" << "Text" << "O'Brien" << QStringList{"O'Brien"};
    QTest::newRow("text without regard to case") << "Name" << "Text" << "ANN LEE" << QStringList{"ann lee", "Ann Lee"};
    QTest::newRow("number") << "Age" << "Number" << "41" << QStringList{"O'Brien", "Ann Lee"};
    QTest::newRow("decimal number") << "Weight" << "Number" << "12.5" << QStringList{"ann lee", "Ann Lee"};
    // The value to look for is read like a stored one, by the number it begins with, here 7.
    QTest::newRow("leading number") << "Age" << "Number" << "7 years" << QStringList{"ann lee"};
    // The word reads as 0. Zoë's empty age is no value and not 0, so no row matches.
    QTest::newRow("no number is 0") << "Age" << "Number" << "none" << QStringList{};
    // Ann Lee has the same day stored with a midnight time and is not found: the filter compares
    // the stored value, while the order below treats the two as equal.
    QTest::newRow("date as stored") << "Born" << "Date" << "1984-02-29" << QStringList{"O'Brien"};
    QTest::newRow("yes") << "Member" << "Yes" << "1" << QStringList{"O'Brien", "Zoë"};
    QTest::newRow("no") << "Member" << "Yes" << "0" << QStringList{"ann lee", "Ann Lee"};
    // The value is only compared and never becomes part of a statement, so its quote and the words
    // after it mean nothing.
    QTest::newRow("shown text of Yes/No is no value") << "Member" << "Yes" << "True' OR 1=1" << QStringList{};
    QTest::newRow("no kind: every row") << "Name" << "" << "x" << QStringList{"O'Brien", "ann lee", "Zoë", "Ann Lee"};
}

void tst_dbViewer::filters()
{
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QStringList, rows);
    const Table t = people();
    QCOMPARE(names(t, filteredRows(t, Filter{field, kind, value})), rows);
    // No filter at all keeps all four rows, as an empty kind does.
    QCOMPARE(filteredRows(t, std::nullopt).size(), 4);
}

// Empty values first, text without regard to case, numbers by value, dates by date;
// equal values keep the table's order.
void tst_dbViewer::order()
{
    const Table t = people();
    // The first two are equal without regard to case, so they stay in table order, row 1 before
    // row 3.
    QCOMPARE(names(t, sortedRows(t, 0)), (QStringList{"ann lee", "Ann Lee", "O'Brien", "Zoë"}));
    // By value 7 comes before 41; compared as text it would come after.
    QCOMPARE(names(t, sortedRows(t, 1)), (QStringList{"Zoë", "ann lee", "O'Brien", "Ann Lee"}));
    // The date with midnight equals the plain one, so O'Brien and Ann Lee keep their table order
    // ahead of the later date.
    QCOMPARE(names(t, sortedRows(t, 2)), (QStringList{"Zoë", "O'Brien", "Ann Lee", "ann lee"}));
}

// A damaged file's text in a number field is read one way by the order, the filter and
// the lists: by the number it begins with, 0 when none ("nan", "inf" and "infinity"
// are no numbers); blank text is no value, as an empty field.
void tst_dbViewer::damagedNumbersReadOneWay()
{
    outsidedb::Rows rows;
    rows.fields = {{QStringLiteral("Name"), kText, 20}, {QStringLiteral("Age"), kLong, 4}};
    // Read as numbers, row by row: 41, 0, 7, 7, none, 1, 0, none, 0, 0, -3. The 1 is from "1,5e",
    // where reading stops at the comma.
    rows.rows = {{"Ann", "41"},  {"Bo", "seven"}, {"Cy", "7 years"},   {"Di", "7"},     {"Ed", ""},
                 {"Flo", "1,5e"}, {"Gus", "nan"},  {"Hal", "  "},       {"Ida", "-inf"}, {"Jo", "infinity"},
                 {"Kit", "-3"}};
    rows.records = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Table t = fromRows(rows);
    QCOMPARE(names(t, sortedRows(t, 1)),
             (QStringList{"Ed", "Hal", "Kit", "Bo", "Gus", "Ida", "Jo", "Flo", "Cy", "Di", "Ann"}));
    QCOMPARE(names(t, filteredRows(t, Filter{"Age", "Number", "7"})), (QStringList{"Cy", "Di"}));
    QCOMPARE(names(t, filteredRows(t, Filter{"Age", "Number", "0"})), (QStringList{"Bo", "Gus", "Ida", "Jo"}));
    QCOMPARE(names(t, filteredRows(t, Filter{"Age", "Number", "1"})), (QStringList{"Flo"}));
    // The value looked for follows the same rule: "nan" is read as 0 and finds the rows that 0
    // finds.
    QCOMPARE(names(t, filteredRows(t, Filter{"Age", "Number", "nan"})), (QStringList{"Bo", "Gus", "Ida", "Jo"}));
    // A blank value looks for the rows without a value, and these are not among the rows found for
    // 0.
    QCOMPARE(names(t, filteredRows(t, Filter{"Age", "Number", " "})), (QStringList{"Ed", "Hal"}));
    // Each entry of the list picks the rows the order puts together; a value that is
    // none has no entry.
    const QStringList entries = utility::viewer::distinctValues(t, 1);
    // Each number is listed once, by the text of the first row that has it: "seven" stands for the
    // four rows read as 0 and "7 years" for both rows read as 7.
    QCOMPARE(entries, (QStringList{"-3", "seven", "1,5e", "7 years", "41"}));
    // Gathers the rows found by every entry. Repeats are kept, so a row found by two entries would
    // show up in the comparison.
    QList<int> listed;
    for (const QString &entry : entries)
        listed << filteredRows(t, Filter{"Age", "Number", entry});
    std::sort(listed.begin(), listed.end());
    // Rows 4 and 7 are missing because they have no value; each of the other nine is found exactly
    // once.
    QCOMPARE(listed, (QList<int>{0, 1, 2, 3, 5, 6, 8, 9, 10}));
}

void tst_dbViewer::distinctValues()
{
    const Table t = people();
    // The qualifier reaches the function that the slot of the same name hides. "ann lee" stands
    // for both spellings, being the first in the table.
    QCOMPARE(utility::viewer::distinctValues(t, 0), (QStringList{"ann lee", "O'Brien", "Zoë"}));
    QCOMPARE(utility::viewer::distinctValues(t, 1), (QStringList{"7", "41"}));
    // The list holds the stored values, not the shown True and False, because the filter compares
    // stored values.
    QCOMPARE(utility::viewer::distinctValues(t, 3), (QStringList{"0", "1"}));
    // Zoë's missing weight gives no entry, and 12.5, stored twice, gives one.
    QCOMPARE(utility::viewer::distinctValues(t, 4), (QStringList{"12.5", "70.5"}));
}

QTEST_MAIN(tst_dbViewer)
#include "tst_dbViewer.moc"
