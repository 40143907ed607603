// The window-free rules of the financial records: key filters, numbers read from
// texts, amount and area formats, days of a month, dates plus a period.
#include "common/text/DatePeriods.h"
#include "common/text/NumberFormat.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"
#include "testutils.h"

// Table-driven throughout: Qt Test calls each slot ending in _data first, then runs the slot of
// the same name once for every row. A column name has to match its QFETCH exactly, in spelling and
// type, or the test fails at run time.
class tst_recordsRules : public QObject {
    Q_OBJECT

private slots:
    void filterNumericKey_data();
    void filterNumericKey();
    void numericValue_data();
    void numericValue();
    void amounts_data();
    void amounts();
    void areaFormat_data();
    void areaFormat();
    void daysInMonth_data();
    void daysInMonth();
    void datePlusPeriod_data();
    void datePlusPeriod();
};

// The text is what the field already holds when the key arrives. A key that is let through comes
// back as its own code, one that is refused comes back as 0.
void tst_recordsRules::filterNumericKey_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("digit") << "C" << int('7') << "12" << int('7');
    // 8 is the code of the backspace. It has to pass whatever the text holds, or a typed number
    // could not be corrected.
    QTest::newRow("backspace") << "C" << 8 << "12.5" << 8;
    QTest::newRow("first point") << "C" << int('.') << "12" << int('.');
    // The text already has its decimal point, so the same key that passed for "12" gives 0 here.
    QTest::newRow("second point") << "C" << int('.') << "12.5" << 0;
    QTest::newRow("minus") << "C" << int('-') << "" << 0;
    QTest::newRow("comma") << "C" << int(',') << "1" << 0;
    QTest::newRow("letter") << "C" << int('a') << "" << 0;
    QTest::newRow("apostrophe") << "C" << 39 << "" << 0;
    QTest::newRow("decimal comma") << "de_DE" << int(',') << "1" << int(',');
    QTest::newRow("a period under a decimal comma") << "de_DE" << int('.') << "1" << int('.');
    // The period groups thousands there: "1.500,75" is typed as it is written.
    QTest::newRow("a comma after a grouping period") << "de_DE" << int(',') << "1.500" << int(',');
    // A grouping period may be repeated, as in "1.500.000", so the rule of one point from the C
    // locale does not hold here.
    QTest::newRow("periods grouping millions") << "de_DE" << int('.') << "1.500" << int('.');
    // After the decimal comma no group can follow, so the period is refused although it passes in
    // the rows before.
    QTest::newRow("a period after a comma") << "de_DE" << int('.') << "1,5" << 0;
}

void tst_recordsRules::filterNumericKey()
{
    QFETCH(QString, locale);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, result);
    // FilterNumericKey is given no locale, so the one of the row reaches it only through this
    // object, which has to be built before the call.
    const testing::Region region(locale);
    QCOMPARE(records::FilterNumericKey(key, text), result);
}

// The number at the start of the text counts and what follows is ignored. A text without a number
// gives 0, the same as a written zero, so callers cannot tell the two apart by the result.
void tst_recordsRules::numericValue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("number") << "C" << "7.25" << 7.25;
    QTest::newRow("leading number") << "C" << "12 B" << 12.0;
    QTest::newRow("point first") << "C" << ".5" << 0.5;
    QTest::newRow("sign") << "C" << "-3" << -3.0;
    QTest::newRow("blanks around") << "C" << "  45  " << 45.0;
    QTest::newRow("no number") << "C" << "Agent" << 0.0;
    QTest::newRow("empty") << "C" << "" << 0.0;
    // 400 nines lie beyond the largest double, about 1.8e308. The result is 0 and not infinity,
    // which would spoil every sum it entered.
    QTest::newRow("too large") << "C" << QString(400, '9') << 0.0;
    QTest::newRow("a comma ends it") << "C" << "2,5" << 2.0;
    QTest::newRow("decimal comma") << "de_DE" << "2,5" << 2.5;
    // The period has two readings in this locale: a decimal point in "2.5", a group separator in
    // "1.500,75". A change to one of them must keep the other.
    QTest::newRow("a period under a decimal comma") << "de_DE" << "2.5" << 2.5;
    QTest::newRow("grouped as the region writes it") << "de_DE" << "1.500,75 EUR" << 1500.75;
}

void tst_recordsRules::numericValue()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    const testing::Region region(locale);
    QCOMPARE(records::numericValue(text), value);
}

// The two patterns differ only where the value has no decimals of its own: 1250 gives "1250" or
// "1250,0", and zero gives an empty text or ".0".
void tst_recordsRules::amounts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("shown");
    // What is stored is shown: the national pattern gives no decimals, and the value its own.
    QTest::newRow("12.5 whole") << "C" << 12.5 << true << "12.5";
    QTest::newRow("12.5 one decimal") << "C" << 12.5 << false << "12.5";
    QTest::newRow("12345.6 whole") << "C" << 12345.6 << true << "12345.6";
    QTest::newRow("1500.75 whole") << "C" << 1500.75 << true << "1500.75";
    QTest::newRow("1500.75 one decimal") << "C" << 1500.75 << false << "1500.75";
    // A double cannot hold 1e23 exactly; the nearest one is 99999999999999991611392. The expected
    // text is the shortest number that reads back as the same double, filled up with zeros and
    // without an exponent.
    QTest::newRow("too large to type, stored by another program") << "C" << 1e23 << true << "100000000000000000000000";
    QTest::newRow("12345.6 one decimal") << "C" << 12345.6 << false << "12345.6";
    QTest::newRow("0 whole") << "C" << 0.0 << true << "";
    QTest::newRow("0 one decimal") << "C" << 0.0 << false << ".0";
    QTest::newRow("1250 whole") << "C" << 1250.0 << true << "1250";
    QTest::newRow("negative") << "C" << -2.5 << true << "-2.5";
    QTest::newRow("decimal comma") << "de_DE" << 1500.75 << true << "1500,75";
    QTest::newRow("decimal comma, one decimal") << "de_DE" << 1250.0 << false << "1250,0";
}

void tst_recordsRules::amounts()
{
    QFETCH(QString, locale);
    QFETCH(double, amount);
    QFETCH(bool, national);
    QFETCH(QString, shown);
    const testing::Region region(locale);
    QCOMPARE(records::formatAmount(amount, national), shown);
}

// The # places are optional and the two 0 places are fixed, so 5 / 9 = 0.5555 becomes ".56" with
// no zero before the point.
void tst_recordsRules::areaFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("100 ft in yards") << 100.0 / 9 << "11.11";
    QTest::newRow("5 ft in yards") << 5.0 / 9 << ".56";
    QTest::newRow("1.234 yd in feet") << 1.234 * 9 << "11.11";
    QTest::newRow("half") << 0.5 << ".50";
    QTest::newRow("zero") << 0.0 << ".00";
    // The double nearest to 1.005 lies a little below it, so rounding the binary value would give
    // "1.00". The half has to be judged on the decimal digits.
    QTest::newRow("half away from zero") << 1.005 << "1.01";
    QTest::newRow("carry") << 9.999 << "10.00";
    // Nine digits before the point against eight places in the pattern: the digit too many is
    // kept.
    QTest::newRow("large") << 123456789.0 << "123456789.00";
}

void tst_recordsRules::areaFormat()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(text::formatDigits(value, "########.00"), shown);
}

// Of today only the year matters, and only for February: asked in July 2024, month 2 still has 29
// days.
void tst_recordsRules::daysInMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::newRow("February 2024") << 2 << QDate(2024, 7, 1) << 29;
    QTest::newRow("February 2025") << 2 << QDate(2025, 2, 1) << 28;
    // 2100 divides by 100 but not by 400 and is no leap year; 2000 in the next row divides by 400
    // and is one.
    QTest::newRow("February 2100") << 2 << QDate(2100, 2, 1) << 28;
    QTest::newRow("February 2000") << 2 << QDate(2000, 2, 1) << 29;
    QTest::newRow("April") << 4 << QDate(2025, 1, 1) << 30;
    QTest::newRow("November") << 11 << QDate(2025, 1, 1) << 30;
    QTest::newRow("December") << 12 << QDate(2025, 1, 1) << 31;
    // A month outside 1 to 12 gives 31 instead of an error.
    QTest::newRow("zero") << 0 << QDate(2025, 1, 1) << 31;
    QTest::newRow("thirteen") << 13 << QDate(2025, 1, 1) << 31;
}

void tst_recordsRules::daysInMonth()
{
    QFETCH(int, month);
    QFETCH(QDate, today);
    QFETCH(int, days);
    QCOMPARE(records::DaysInMonth(month, today), days);
    // The module's form reads today from the clock.
    testing::Sandbox sandbox;
    // With the clock set to the date of the row both forms must agree. On the real clock the
    // February rows would depend on the year of the run.
    sandbox.process.clock = QDateTime(today, QTime(9, 0));
    QCOMPARE(records::DaysInMonth(month), days);
}

// A day the target month lacks falls back to its last day: 31 January plus one month is 28
// February 2023.
void tst_recordsRules::datePlusPeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("to");
    QTest::newRow("month to February's end") << QDate(2023, 1, 31) << 1 << 0 << QDate(2023, 2, 28);
    QTest::newRow("three months to a leap day") << QDate(2023, 11, 30) << 3 << 0 << QDate(2024, 2, 29);
    // The months are added in one step. Going month by month would pass through February and lose
    // the 31st.
    QTest::newRow("twelve months") << QDate(2024, 1, 31) << 12 << 0 << QDate(2025, 1, 31);
    QTest::newRow("no months") << QDate(2024, 5, 15) << 0 << 0 << QDate(2024, 5, 15);
    QTest::newRow("leap day plus three years") << QDate(2024, 2, 29) << 0 << 3 << QDate(2027, 2, 28);
    QTest::newRow("leap day plus ten years") << QDate(2004, 2, 29) << 0 << 10 << QDate(2014, 2, 28);
    QTest::newRow("leap day plus four years") << QDate(2004, 2, 29) << 0 << 4 << QDate(2008, 2, 29);
    QTest::newRow("plain years") << QDate(2024, 5, 15) << 0 << 3 << QDate(2027, 5, 15);
}

void tst_recordsRules::datePlusPeriod()
{
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QDate, to);
    // Months are added first and years second. A row leaves at least one of the two at zero, which
    // must hand the date on unchanged.
    QCOMPARE(text::addCalendarYears(text::addCalendarMonths(from, months), years), to);
}

QTEST_MAIN(tst_recordsRules)
#include "tst_recordsRules.moc"
