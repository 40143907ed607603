/*
 * Checks the timetable's time rules: reading typed times and durations, the from and to choices
 * offered, whether a period's two times fit together, and the filling of a day with periods of
 * equal length. The table-driven tests each take their rows from the _data function of the same
 * name, while the lists at load have one fixed result. Times are compared as QTime values where
 * the rule works on times, and as text where the exact wording offered to the user matters.
 */
#include "diary/timetable/TimetableRules.h"

#include <QLocale>
#include <QTest>

using diary::AutoFillPeriod;

class tst_TimetableRules : public QObject {
    Q_OBJECT

private slots:
    // The expected texts use English AM and PM, so the default locale is set before any test
    // parses or formats a time.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typedTimes_data();
    void typedTimes();
    void listsAtLoad();
    void listsOfANewPeriod_data();
    void listsOfANewPeriod();
    void periodTimes_data();
    void periodTimes();
    void autoFill_data();
    void autoFill();
};

void tst_TimetableRules::typedTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");  // invalid: no time
    QTest::newRow("list form") << "08:00 AM" << QTime(8, 0);
    QTest::newRow("noon") << "12:00 PM" << QTime(12, 0);
    QTest::newRow("midnight") << "12:00 AM" << QTime(0, 0);
    QTest::newRow("lower case, no blank") << "8:45pm" << QTime(20, 45);
    QTest::newRow("24-hour") << "14:00" << QTime(14, 0);
    QTest::newRow("seconds") << "09:15:30 AM" << QTime(9, 15, 30);
    // Hour 00 is accepted together with am, although the list form writes midnight as 12:00 AM.
    QTest::newRow("duration form") << "00:45am" << QTime(0, 45);
    // An hour above 12 is good only without a marker: 14:00 parses, 13:00 PM does not.
    QTest::newRow("13 with PM") << "13:00 PM" << QTime();
    QTest::newRow("not a time") << "soon" << QTime();
    QTest::newRow("empty") << "" << QTime();
}

void tst_TimetableRules::typedTimes()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto parsed = diary::ParseTimeText(text);
    // A failed QCOMPARE leaves the function, so parsed is read below only when a time was both
    // expected and found.
    QCOMPARE(parsed.has_value(), time.isValid());
    if (parsed)
        QCOMPARE(*parsed, time);
}

void tst_TimetableRules::listsAtLoad()
{
    const QStringList from = diary::LoadFromTimes();
    // Half-hour steps alone would reach only 05:30 PM with 24 entries, so the steps must widen
    // after the 12:30 PM at index 13. The ten entries left fit one an hour from 01:00 PM to 10:00
    // PM.
    QCOMPARE(from.size(), 24);
    QCOMPARE(from.first(), QStringLiteral("06:00 AM"));
    QCOMPARE(from[11], QStringLiteral("11:30 AM"));
    QCOMPARE(from[12], QStringLiteral("12:00 PM"));
    QCOMPARE(from[13], QStringLiteral("12:30 PM"));
    QCOMPARE(from.last(), QStringLiteral("10:00 PM"));
    const QStringList to = diary::LoadToTimes();
    QCOMPARE(to.size(), 23);
    QCOMPARE(to.first(), QStringLiteral("06:30 AM"));
}

// After the last period's end: noon is offered as noon, never as midnight.
void tst_TimetableRules::listsOfANewPeriod_data()
{
    QTest::addColumn<QTime>("lastEnd");  // invalid: no periods
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    // The minutes of the last end are dropped for the from list, so 9:45 offers 09:00 AM first;
    // the to list starts an hour later. Both stop at 08:00 PM.
    QTest::newRow("morning") << QTime(9, 45)
                             << QStringList{"09:00 AM", "10:00 AM", "11:00 AM", "12:00 PM", "01:00 PM", "02:00 PM",
                                            "03:00 PM", "04:00 PM", "05:00 PM", "06:00 PM", "07:00 PM", "08:00 PM"}
                             << QStringList{"10:00 AM", "11:00 AM", "12:00 PM", "01:00 PM", "02:00 PM", "03:00 PM",
                                            "04:00 PM", "05:00 PM", "06:00 PM", "07:00 PM", "08:00 PM"};
    QTest::newRow("just after noon") << QTime(12, 30)
                                     << QStringList{"12:00 PM", "01:00 PM", "02:00 PM", "03:00 PM", "04:00 PM",
                                                    "05:00 PM", "06:00 PM", "07:00 PM", "08:00 PM"}
                                     << QStringList{"01:00 PM", "02:00 PM", "03:00 PM", "04:00 PM", "05:00 PM",
                                                    "06:00 PM", "07:00 PM", "08:00 PM"};
    QTest::newRow("evening") << QTime(19, 15) << QStringList{"07:00 PM", "08:00 PM"} << QStringList{"08:00 PM"};
    // The hour 21 already lies past the closing 08:00 PM entry, which leaves both lists empty.
    QTest::newRow("late") << QTime(21, 0) << QStringList{} << QStringList{};
    const QStringList day{"06:00 AM", "07:00 AM", "08:00 AM", "09:00 AM", "10:00 AM", "11:00 AM", "12:00 PM", "01:00 PM",
                          "02:00 PM", "03:00 PM", "04:00 PM", "05:00 PM", "06:00 PM", "07:00 PM", "08:00 PM"};
    // With no period to follow, both lists cover the whole day and the to list isn't moved on by
    // an hour.
    QTest::newRow("no periods") << QTime() << day << day;
}

void tst_TimetableRules::listsOfANewPeriod()
{
    QFETCH(QTime, lastEnd);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    // An invalid QTime stands for "no periods" in the table and becomes nullopt here, which keeps
    // it apart from a real end at midnight.
    const auto lists = diary::NewPeriodLists(lastEnd.isValid() ? std::optional<QTime>(lastEnd) : std::nullopt);
    QCOMPARE(lists.from, from);
    QCOMPARE(lists.to, to);
}

void tst_TimetableRules::periodTimes_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("valid");
    QTest::newRow("morning") << QTime(8, 0) << QTime(8, 45) << true;
    QTest::newRow("up to noon") << QTime(11, 0) << QTime(12, 0) << true;
    QTest::newRow("eleven to nine is no exception") << QTime(11, 0) << QTime(9, 0) << false;
    QTest::newRow("afternoon backwards") << QTime(14, 0) << QTime(13, 0) << false;
    // Midnight as the end counts as the close of the day, though 00:00 is less than 23:00 as a
    // clock time. Any other end before its start is refused, as the 11:00 to 9:00 row shows.
    QTest::newRow("ends at midnight") << QTime(23, 0) << QTime(0, 0) << true;
    QTest::newRow("no length") << QTime(10, 0) << QTime(10, 0) << true;
}

void tst_TimetableRules::periodTimes()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, valid);
    QCOMPARE(diary::PeriodTimesValid(from, to), valid);
}

void tst_TimetableRules::autoFill_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<int>("existing");
    QTest::addColumn<QStringList>("periods");  // "08:00-08:45", a day mark "+" when past midnight
    // To limits where a period may start, not where it ends: 08:45 is before 09:00, so that period
    // is written and runs to 09:30. The next would start at 09:30, and filling stops.
    QTest::newRow("last one may end after To") << QTime(8, 0) << QTime(9, 0) << "00:45" << 0
                                               << QStringList{"08:00-08:45", "08:45-09:30"};
    QTest::newRow("From at To writes nothing") << QTime(9, 0) << QTime(9, 0) << "00:30" << 0 << QStringList{};
    // Nine one-hour periods would fit before 17:00, but 8 exist already and the limit is 10, so
    // two are written.
    QTest::newRow("up to ten periods") << QTime(8, 0) << QTime(17, 0) << "01:00" << 8
                                       << QStringList{"08:00-09:00", "09:00-10:00"};
    // The duration is read on a 12-hour clock, where 12:00 means zero hours. The start then never
    // moves towards To, and only the limit ends the filling: 10 - 7 = 3 periods.
    QTest::newRow("a zero duration fills the term") << QTime(8, 0) << QTime(9, 0) << "12:00" << 7
                                                    << QStringList{"08:00-08:00", "08:00-08:00", "08:00-08:00"};
    // The second period ends at 01:00 on the next day. Its date has to be kept, since 01:00 as a
    // bare clock time would again be before 23:59 and filling would go on.
    QTest::newRow("stops past midnight") << QTime(21, 0) << QTime(23, 59) << "02:00" << 0
                                         << QStringList{"21:00-23:00", "23:00-01:00+"};
}

void tst_TimetableRules::autoFill()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, duration);
    QFETCH(int, existing);
    QFETCH(QStringList, periods);
    const auto length = diary::ParseDuration(duration);
    // Must come before length is dereferenced, as a failed QVERIFY returns from the function.
    QVERIFY(length);
    QStringList written;
    // Periods lie on 30 December 1899, so an end with a later date has crossed midnight and gets
    // the "+".
    for (const AutoFillPeriod &p : diary::AutoFillPeriods(from, to, *length, existing, 10))
        written << p.start.toString("HH:mm") + "-" + p.end.toString("HH:mm")
                       + (p.end.date() > QDate(1899, 12, 30) ? "+" : "");
    QCOMPARE(written, periods);
    // Doesn't depend on the row: hour 13 is outside the 12-hour form that durations use.
    QVERIFY(!diary::ParseDuration("13:00"));
}

QTEST_MAIN(tst_TimetableRules)
#include "tst_TimetableRules.moc"
