/*
 * Checks the year calendar widget from outside, through its setters, its signals and its child
 * controls found by object name. A test builds its own Sandbox first and then a calendar, so no
 * state passes between tests that way. A date set or a day clicked goes in, and the checks read
 * back the cell geometry, the reported year, the day colours or the caption. Spies are attached
 * after the starting date is set, so they count just the step under test.
 */
#include "common/ui/YearCalendar.h"
#include "testutils.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

class tst_YearCalendar : public QObject {
    Q_OBJECT

private slots:
    void daysArePickedWhereTheyAreDrawn_data();
    void daysArePickedWhereTheyAreDrawn();
    void yearIsReportedWhenItChanges();
    void staysInsideItsRange();
    void dayStylesColourTheirDaysInEveryYear();
    void captions();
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
    // The calendar is not shown here, so it gets its preferred size by hand before dayRect and
    // dateAt are asked about cell positions.
    calendar.resize(calendar.sizeHint());
    calendar.setDate(day);
    QSignalSpy picked(&calendar, &ui::YearCalendar::dayPicked);
    const QRect cell = calendar.dayRect(day);
    QVERIFY(cell.isValid());
    // The two mappings must be each other's inverse: the centre of the cell given for a day leads
    // back to that day. The click below then takes the same point through the mouse handling.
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
    // May to July 2026 stays within one year, so the date changes without yearShown being raised.
    calendar.setDate(QDate(2026, 7, 7));
    QCOMPARE(years.size(), 0);
    calendar.findChild<QToolButton *>("previousYear")->click();
    // Going back a year keeps the month and day: 2026-07-07 becomes 2025-07-07.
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
    // A date past the end is moved to the last day allowed, not refused: 2150-01-01 gives
    // 2099-12-31.
    QCOMPARE(calendar.date(), QDate(2099, 12, 31));
}

void tst_YearCalendar::dayStylesColourTheirDaysInEveryYear()
{
    testing::Sandbox sandbox;
    ui::YearCalendar calendar("calendar");
    calendar.resize(calendar.sizeHint());
    calendar.setDate(QDate(2026, 3, 1));
    calendar.defineDayStyle("Red", Qt::red);
    calendar.setDayStyle(3, 5, "Red");
    // The style "None" leaves the day without a background, which reads as an invalid QColor.
    calendar.setDayStyle(3, 6, "None");
    QCOMPARE(calendar.dayBackground(QDate(2026, 3, 5)), QColor(Qt::red));
    QVERIFY(!calendar.dayBackground(QDate(2026, 3, 6)).isValid());
    // Another year shows the same days styled; a day of a year not shown has none.
    QVERIFY(!calendar.dayBackground(QDate(2027, 3, 5)).isValid());
    calendar.findChild<QToolButton *>("nextYear")->click();
    QCOMPARE(calendar.dayBackground(QDate(2027, 3, 5)), QColor(Qt::red));
    // The colour is what is drawn behind the day.
    const QImage drawn = calendar.grab().toImage();
    const QRect cell = calendar.dayRect(QDate(2027, 3, 5));
    // The point lies two pixels inside the cell's top left corner, so the cell's interior is
    // sampled.
    QCOMPARE(drawn.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    calendar.clearDayStyles();
    QVERIFY(!calendar.dayBackground(QDate(2027, 3, 5)).isValid());
    QCOMPARE(calendar.dayStyle(3, 5), QString());
}

void tst_YearCalendar::captions()
{
    testing::Sandbox sandbox;
    // Month names are expected in English. The default locale belongs to the whole process and is
    // set before the calendar is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::YearCalendar calendar("calendar");
    calendar.setDate(QDate(2026, 1, 1));
    calendar.setCaption("Birthdays");
    QCOMPARE(calendar.findChild<QLabel *>()->text(), QString("Birthdays  2026"));
    QCOMPARE(calendar.monthCaption(2), QString("February"));
    calendar.setMonthCaption(2, "February(Aquaris-Pisces)");
    QCOMPARE(calendar.monthCaption(2), QString("February(Aquaris-Pisces)"));
    calendar.setDate(QDate(2025, 1, 1));
    QCOMPARE(calendar.findChild<QLabel *>()->text(), QString("Birthdays  2025"));
}

QTEST_MAIN(tst_YearCalendar)
#include "tst_yearcalendar.moc"
