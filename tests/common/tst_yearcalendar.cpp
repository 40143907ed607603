#include "common/ui/YearCalendar.h"
#include "testutils.h"

#include <QSignalSpy>
#include <QToolButton>

class tst_YearCalendar : public QObject {
    Q_OBJECT

private slots:
    void daysArePickedWhereTheyAreDrawn_data();
    void daysArePickedWhereTheyAreDrawn();
    void yearIsReportedWhenItChanges();
    void staysInsideItsRange();
};

void tst_YearCalendar::daysArePickedWhereTheyAreDrawn_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("first of the year") << QDate(2026, 1, 1);
    QTest::newRow("a Sunday") << QDate(2026, 3, 1);
    QTest::newRow("leap day") << QDate(2024, 2, 29);
    QTest::newRow("last of the year") << QDate(2026, 12, 31);
}

void tst_YearCalendar::daysArePickedWhereTheyAreDrawn()
{
    QFETCH(QDate, day);
    testing::Sandbox sandbox;
    ui::YearCalendar calendar("calendar");
    calendar.resize(calendar.sizeHint());
    calendar.setDate(day);
    QSignalSpy picked(&calendar, &ui::YearCalendar::dayPicked);
    const QRect cell = calendar.dayRect(day);
    QVERIFY(cell.isValid());
    QCOMPARE(calendar.dateAt(cell.center()), day);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, cell.center());
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked[0][0].toDate(), day);
    // Between the months there is no day.
    QVERIFY(!calendar.dateAt(QPoint(1, 1)).isValid());
}

void tst_YearCalendar::yearIsReportedWhenItChanges()
{
    testing::Sandbox sandbox;
    ui::YearCalendar calendar("calendar");
    calendar.setDate(QDate(2026, 5, 5));
    QSignalSpy years(&calendar, &ui::YearCalendar::yearShown);
    calendar.setDate(QDate(2026, 7, 7));
    QCOMPARE(years.size(), 0);
    calendar.findChild<QToolButton *>("previousYear")->click();
    QCOMPARE(calendar.date(), QDate(2025, 7, 7));
    QCOMPARE(years.size(), 1);
    QCOMPARE(years[0][0].toInt(), 2025);
}

void tst_YearCalendar::staysInsideItsRange()
{
    testing::Sandbox sandbox;
    ui::YearCalendar calendar("calendar");
    calendar.setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    calendar.setDate(QDate(2099, 6, 1));
    QVERIFY(!calendar.findChild<QToolButton *>("nextYear")->isEnabled());
    calendar.setDate(QDate(2150, 1, 1));
    QCOMPARE(calendar.date(), QDate(2099, 12, 31));
}

QTEST_MAIN(tst_YearCalendar)
#include "tst_yearcalendar.moc"
