/*
 * Checks the date arithmetic of the calculator without a window, comparing finished texts, so
 * blanks and units count as much as the numbers. Qt Test pairs each function ending in _data with
 * the test of the same name and runs that test once per row. The column names and types must
 * therefore match the QFETCH lines.
 */
#include "diary/calculator/DateDifference.h"

#include <QTest>

class tst_DateDifference : public QObject {
    Q_OBJECT

private slots:
    void differences_data();
    void differences();
    void daysOver_data();
    void daysOver();
};

// From, To, then the four texts the calculator shows.
void tst_DateDifference::differences_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("yearMonth");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("weeks");
    QTest::newRow("same day") << QDate(2026, 5, 5) << QDate(2026, 5, 5) << "0 Year -0 Months -0 Days "
                              << "0    Months " << "0  Days " << "0   Weeks";
    // February has no 31st, so the month ends on the 28th and 1 March is one day more.
    QTest::newRow("31 January to 1 March") << QDate(2026, 1, 31) << QDate(2026, 3, 1) << "0 Year -1 Months -1 Days "
                                           << "1    Months " << "29  Days " << "4   Weeks";
    // The month borrowed is January, 31 days long; February is not counted as 30.
    QTest::newRow("an age across February") << QDate(2000, 3, 15) << QDate(2026, 2, 10) << "25 Year -10 Months -26 Days "
                                            << "310    Months " << "9463  Days " << "1352   Weeks";
    // The 28th has not reached day 31, so no month is complete even though February is over.
    QTest::newRow("31 January to 28 February") << QDate(2026, 1, 31) << QDate(2026, 2, 28) << "0 Year -0 Months -28 Days "
                                               << "0    Months " << "28  Days " << "4   Weeks";
    QTest::newRow("into a leap day") << QDate(2024, 1, 31) << QDate(2024, 2, 29) << "0 Year -0 Months -29 Days "
                                     << "0    Months " << "29  Days " << "4   Weeks";
    // The days are 36 * 365 = 13140 plus the 9 leap days from 1992 to 2024.
    QTest::newRow("whole years") << QDate(1990, 6, 15) << QDate(2026, 6, 15) << "36 Year -0 Months -0 Days "
                                 << "432    Months " << "13149  Days " << "1878   Weeks";
    // 10 / 7 is 1.43 and gives 1 week; the next row's 11 / 7 is 1.57 and gives 2.
    QTest::newRow("10 days round down") << QDate(2026, 1, 1) << QDate(2026, 1, 11) << "0 Year -0 Months -10 Days "
                                        << "0    Months " << "10  Days " << "1   Weeks";
    QTest::newRow("11 days round up") << QDate(2026, 1, 1) << QDate(2026, 1, 12) << "0 Year -0 Months -11 Days "
                                      << "0    Months " << "11  Days " << "2   Weeks";
    // 1900 is no leap year but 2000 is: 200 * 365 + 49 leap days, less one, is 73048.
    QTest::newRow("1900 to 2099") << QDate(1900, 1, 1) << QDate(2099, 12, 31) << "199 Year -11 Months -30 Days "
                                  << "2399    Months " << "73048  Days " << "10435   Weeks";
}

void tst_DateDifference::differences()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, yearMonth);
    QFETCH(QString, months);
    QFETCH(QString, days);
    QFETCH(QString, weeks);
    const diary::DateDifference d = diary::CalculateDifference(from, to);
    QCOMPARE(d.yearMonthText(), yearMonth);
    QCOMPARE(d.monthsText(), months);
    QCOMPARE(d.daysText(), days);
    QCOMPARE(d.weeksText(), weeks);
}

void tst_DateDifference::daysOver_data()
{
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("text");
    QTest::newRow("the first itself") << QDate(2026, 1, 1) << "0 days";
    QTest::newRow("the last day") << QDate(2026, 12, 31) << "364 days";
    // 31 days of January and 28 of February; the starting day itself is not counted.
    QTest::newRow("after February") << QDate(2026, 3, 1) << "59 days";
}

void tst_DateDifference::daysOver()
{
    QFETCH(QDate, picked);
    QFETCH(QString, text);
    QCOMPARE(diary::DaysOverText(QDate(2026, 1, 1), picked), text);
}

QTEST_MAIN(tst_DateDifference)
#include "tst_DateDifference.moc"
