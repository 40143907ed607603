/*
 * Data-driven Qt Test cases check the week view's plain rules: the Monday a day's week starts on,
 * the captions, the periods of the day, the days a target falls on, birthdays in a given year and
 * the texts of expiries. A method ending in _data fills a table of named rows, and Qt Test then
 * runs the method of the same name without that ending once per row, which reads its columns by
 * name. No window or database is opened; the one shared setting is the default locale, set before
 * the first case.
 */
#include "diary/weekview/WeekRules.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace diary::weekview;

class tst_WeekRules : public QObject {
    Q_OBJECT

private slots:
    // The expected captions hold English month names such as Dec, so the locale is pinned here and
    // does not depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void weekAndCaptions_data();
    void weekAndCaptions();
    void periods_data();
    void periods();
    void targets_data();
    void targets();
    void birthdays_data();
    void birthdays();
    void expiryDescriptions();
};

void tst_WeekRules::weekAndCaptions_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("monday");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("leftMonth");
    QTest::addColumn<QString>("rightMonth");
    QTest::newRow("a Sunday belongs to the week before") << QDate(2026, 12, 20) << QDate(2026, 12, 14)
                                                          << "Zuvi From 14-DecTo 20-Dec" << "26-December" << "26-December";
    QTest::newRow("a Monday starts its week") << QDate(2026, 12, 14) << QDate(2026, 12, 14) << "Zuvi From 14-DecTo 20-Dec"
                                              << "26-December" << "26-December";
    // 28 December plus six days is 3 January 2027, so the two pages carry different months and
    // years.
    QTest::newRow("a week across two months and years") << QDate(2026, 12, 31) << QDate(2026, 12, 28)
                                                         << "Zuvi From 28-DecTo 03-Jan" << "26-December" << "27-January";
}

void tst_WeekRules::weekAndCaptions()
{
    QFETCH(QDate, day);
    QFETCH(QDate, monday);
    QCOMPARE(mondayOf(day), monday);
    // QTEST reads the expected value from the named column of the current row, which is why these
    // columns are not fetched above.
    QTEST(weekCaption(monday), "week");
    QTEST(pageMonthCaption(monday), "leftMonth");
    QTEST(pageMonthCaption(monday.addDays(6)), "rightMonth");
    QCOMPARE(dayCaption(QDate(2026, 3, 5)), QString("Mar 05 "));
}

void tst_WeekRules::periods_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("morning");
    QTest::addColumn<bool>("afternoon");
    QTest::addColumn<bool>("evening");
    QTest::newRow("05:59 in none") << QTime(5, 59) << false << false << false;
    QTest::newRow("06:00 morning") << QTime(6, 0) << true << false << false;
    // Noon counts for two periods at once, while 18:00 is still afternoon only and the evening
    // starts a minute later.
    QTest::newRow("12:00 morning and afternoon") << QTime(12, 0) << true << true << false;
    QTest::newRow("18:00 afternoon only") << QTime(18, 0) << false << true << false;
    QTest::newRow("18:01 evening") << QTime(18, 1) << false << false << true;
    QTest::newRow("23:45 evening") << QTime(23, 45) << false << false << true;
}

void tst_WeekRules::periods()
{
    QFETCH(QTime, time);
    QTEST(inPeriod(Period::Morning, time), "morning");
    QTEST(inPeriod(Period::Afternoon, time), "afternoon");
    QTEST(inPeriod(Period::Evening, time), "evening");
    // The day view's range always runs forwards.
    for (Period p : {Period::Day, Period::Morning, Period::Afternoon, Period::Evening})
        QVERIFY(periodTimes(p).shownFirst < periodTimes(p).shownLast);
}

void tst_WeekRules::targets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("weekday");
    // A QVariant lets a row hold no value, a number or text, the forms a database column can give.
    QTest::addColumn<QVariant>("divisor");
    QTest::addColumn<QList<int>>("days");  // days of the month, in the week from 29 December 2025
    const QList<int> all{29, 30, 31, 1, 2, 3, 4};
    QTest::newRow("every day") << 0 << "" << QVariant() << all;
    QTest::newRow("a weekday") << 1 << "Wednesday" << QVariant() << QList<int>{31};
    QTest::newRow("a weekday in any letter case") << 1 << "friday" << QVariant() << QList<int>{2};
    QTest::newRow("no weekday") << 1 << "" << QVariant() << QList<int>{};
    QTest::newRow("not a weekday") << 1 << "Moonday" << QVariant() << QList<int>{};
    // The day of the month is divided, not a count from the Monday: 30, 2 and 4 fall, while the
    // neighbours 31 and 1 both do not.
    QTest::newRow("every second day of the month across the month's end") << 2 << "" << QVariant(2) << QList<int>{30, 2, 4};
    QTest::newRow("a divisor of 0 names no day") << 2 << "" << QVariant(0) << QList<int>{};
    QTest::newRow("no divisor") << 2 << "" << QVariant() << QList<int>{};
    QTest::newRow("a divisor stored as text") << 2 << "" << QVariant(QStringLiteral(" 2 ")) << QList<int>{30, 2, 4};
    // Qt's conversion from text to double accepts nan, so a successful conversion alone does not
    // make a usable divisor.
    QTest::newRow("nan is no divisor") << 2 << "" << QVariant(QStringLiteral("nan")) << QList<int>{};
    QTest::newRow("a divisor past any month's days") << 2 << "" << QVariant(1e300) << QList<int>{};
    // Monday would match as kind 1 and a divisor of 1 as kind 2, so the empty result shows that
    // the kind decides.
    QTest::newRow("another kind") << 3 << "Monday" << QVariant(1) << QList<int>{};
}

void tst_WeekRules::targets()
{
    QFETCH(int, kind);
    QFETCH(QString, weekday);
    QFETCH(QVariant, divisor);
    QFETCH(QList<int>, days);
    const Target target{"Walk", kind, weekday, divisor};
    QList<int> falls;
    for (int i = 0; i < 7; ++i) {
        const QDate day = QDate(2025, 12, 29).addDays(i);
        if (targetFallsOn(target, day))
            falls << day.day();
    }
    QCOMPARE(falls, days);
}

void tst_WeekRules::birthdays_data()
{
    QTest::addColumn<QDate>("born");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("day");
    QTest::newRow("an ordinary day") << QDate(1970, 3, 5) << 2026 << QDate(2026, 3, 5);
    QTest::newRow("29 February in a common year") << QDate(2000, 2, 29) << 2026 << QDate(2026, 2, 28);
    QTest::newRow("29 February in a leap year") << QDate(2000, 2, 29) << 2028 << QDate(2028, 2, 29);
    // birthdayIn gives a date even for a year before the birth; a caller that wants only people
    // already born has to check that itself.
    QTest::newRow("before the birth") << QDate(2030, 7, 1) << 2026 << QDate(2026, 7, 1);
}

void tst_WeekRules::birthdays()
{
    QFETCH(QDate, born);
    QFETCH(int, year);
    QTEST(birthdayIn(born, year), "day");
}

void tst_WeekRules::expiryDescriptions()
{
    QCOMPARE(expirySources().size(), 8);
    const ExpirySource &insurance = expirySources()[1];
    QCOMPARE(insurance.table, QString("PDA_INSURANCE"));
    QSqlRecord row;
    // The fields must exist before the values are set, since QSqlRecord ignores setValue for a
    // name it does not hold.
    for (const char *name : {"Group", "person", "insurance company", "policy"})
        row.append(QSqlField(name, QMetaType(QMetaType::QString)));
    row.setValue("Group", "Health");
    row.setValue("person", "Alex");
    row.setValue("insurance company", "Mutual");
    row.setValue("policy", "P-7");
    QCOMPARE(expiryDescription(insurance, row, QDate(2026, 12, 16)),
             QString("Expiry of Health Insurance of Alex - Mutual - P-7 on Dec-16"));
    // A part that is Null reads as empty; the rest stays.
    row.setNull("person");
    // The text around a part is kept when the part is Null, so two spaces remain after "of".
    QCOMPARE(expiryDescription(insurance, row, QDate(2026, 3, 1)),
             QString("Expiry of Health Insurance of  - Mutual - P-7 on Mar-01"));
}

// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(tst_WeekRules)
#include "tst_WeekRules.moc"
