/*
 * Checks the list of dates that RepeatDates builds from a frequency, a first day, a last day and
 * an optional weekday name. Qt Test pairs occurrences_data with occurrences by name, so the table
 * is filled first and the check then runs once per row. The expected lists are written out in
 * full, which pins order, both ends and empty results. A separate test covers a century of days,
 * too long to write out.
 */
#include "diary/taskdialog/RepeatRules.h"
#include "testutils.h"

class tst_RepeatRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the weekday names in the rows meet an
    // English default locale on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void occurrences_data();
    void occurrences();
    void spanBeyondSixteenBits();
};

// Every occurrence from From up to and including To.
void tst_RepeatRules::occurrences_data()
{
    // Each row streams its values in this column order, and QFETCH finds them again by the same
    // name and type.
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QList<QDate>>("dates");
    const QDate jan3(2005, 1, 3);
    QTest::newRow("weekly, To on an occurrence")
        << "Weekly" << jan3 << QDate(2005, 1, 31) << ""
        << QList<QDate>{jan3, QDate(2005, 1, 10), QDate(2005, 1, 17), QDate(2005, 1, 24), QDate(2005, 1, 31)};
    // The first date moves forward from Monday 3 January to Friday 7 January; From itself is left
    // out because it isn't a Friday.
    QTest::newRow("weekly on Fridays from a Monday: Fridays only")
        << "Weekly" << jan3 << QDate(2005, 1, 31) << "Friday"
        << QList<QDate>{QDate(2005, 1, 7), QDate(2005, 1, 14), QDate(2005, 1, 21), QDate(2005, 1, 28)};
    QTest::newRow("weekly on Tuesdays from a Friday")
        << "Weekly" << QDate(2026, 12, 18) << QDate(2027, 1, 5) << "Tuesday"
        << QList<QDate>{QDate(2026, 12, 22), QDate(2026, 12, 29), QDate(2027, 1, 5)};
    QTest::newRow("weekly on the weekday of From") << "Weekly" << jan3 << QDate(2005, 1, 12) << "monday"
                                                    << QList<QDate>{jan3, QDate(2005, 1, 10)};
    QTest::newRow("weekly on a day no week has: every seventh day")
        << "Weekly" << jan3 << QDate(2005, 1, 12) << "Funday" << QList<QDate>{jan3, QDate(2005, 1, 10)};
    QTest::newRow("weekly on a weekday that To comes before")
        << "Weekly" << jan3 << QDate(2005, 1, 5) << "Friday" << QList<QDate>{};
    QTest::newRow("daily across a month end and 29 February")
        << "Daily" << QDate(2024, 2, 27) << QDate(2024, 3, 1) << ""
        << QList<QDate>{QDate(2024, 2, 27), QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1)};
    QTest::newRow("bi-weekly") << "Bi-Weekly" << jan3 << QDate(2005, 2, 1) << ""
                               << QList<QDate>{jan3, QDate(2005, 1, 17), QDate(2005, 1, 31)};
    QTest::newRow("bi-monthly across a year")
        << "Bi-Monthly" << QDate(2005, 11, 15) << QDate(2006, 5, 15) << ""
        << QList<QDate>{QDate(2005, 11, 15), QDate(2006, 1, 15), QDate(2006, 3, 15), QDate(2006, 5, 15)};
    // Steps of 60 days would give 13 February after 15 December; calendar months keep the 15th.
    QTest::newRow("bi-monthly by calendar months, not 60 days")
        << "Bi-Monthly" << QDate(2005, 12, 15) << QDate(2006, 4, 20) << ""
        << QList<QDate>{QDate(2005, 12, 15), QDate(2006, 2, 15), QDate(2006, 4, 15)};
    // Each date counts from From, not from the date before it: stepping on from 28 February would
    // give 28 March and lose the 31st.
    QTest::newRow("monthly from the 31st keeps the 31st")
        << "Monthly" << QDate(2026, 1, 31) << QDate(2026, 5, 31) << ""
        << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30), QDate(2026, 5, 31)};
    // Three steps of 365 days would land on 9 March 2008, because that span contains a 29
    // February.
    QTest::newRow("yearly by calendar years")
        << "Annualy" << QDate(2005, 3, 10) << QDate(2008, 3, 15) << ""
        << QList<QDate>{QDate(2005, 3, 10), QDate(2006, 3, 10), QDate(2007, 3, 10), QDate(2008, 3, 10)};
    QTest::newRow("yearly from 29 February")
        << "Annualy" << QDate(2024, 2, 29) << QDate(2028, 3, 1) << ""
        << QList<QDate>{QDate(2024, 2, 29), QDate(2025, 2, 28), QDate(2026, 2, 28), QDate(2027, 2, 28), QDate(2028, 2, 29)};
    QTest::newRow("From equal to To: one day") << "Monthly" << jan3 << jan3 << "" << QList<QDate>{jan3};
    QTest::newRow("To before From: none") << "Daily" << jan3 << QDate(2005, 1, 2) << "" << QList<QDate>{};
    QTest::newRow("unknown frequency: none") << "Hourly" << jan3 << QDate(2005, 2, 1) << "" << QList<QDate>{};
}

void tst_RepeatRules::occurrences()
{
    QFETCH(QString, frequency);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, weekday);
    QFETCH(QList<QDate>, dates);
    QCOMPARE(diary::RepeatDates(frequency, from, to, weekday), dates);
}

// A span of more days than a 16-bit count holds gives every day.
void tst_RepeatRules::spanBeyondSixteenBits()
{
    const QList<QDate> days = diary::RepeatDates("Daily", QDate(1910, 1, 1), QDate(2010, 1, 1), QString());
    // daysTo leaves out the first day, hence the one added: 36525 + 1 = 36526 dates, above the
    // signed 16-bit maximum of 32767.
    QCOMPARE(days.size(), int(QDate(1910, 1, 1).daysTo(QDate(2010, 1, 1))) + 1);
    QCOMPARE(days.last(), QDate(2010, 1, 1));
}

QTEST_MAIN(tst_RepeatRules)
#include "tst_RepeatRules.moc"
