/*
 * Drives the whole calculator form as a user would, through its named buttons, boxes and lists,
 * and reads the results from its labels and from the stored household. Every test builds a sandbox
 * first and a form after it; the sandbox gathers the prompts and exit codes that the tests
 * compare. Ages are expected as counted to 16 December 2026. Tests that type or click with the
 * mouse show the form and wait for it, while the others call click() on a form that is never
 * shown. Where stored data matters, a second form built on the same sandbox stands for the next
 * start.
 */
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/DateBox.h"
#include "common/ui/YearCalendar.h"
#include "diary/calculator/Form5.h"
#include "diary/module/Module1.h"
#include "householdDriver.h"
#include "testutils.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using diary::Form5;
using testing::control;

class tst_Form5 : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. The expected texts hold English month and
    // weekday names, so the default locale is fixed before a form is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void startsAtTheCalendar();
    void views_data();
    void views();
    void daysOverFromTheShownYear();
    void ageFromTheFamilyList();
    void memberWithoutABirthdayHasNoAge_data();
    void memberWithoutABirthdayHasNoAge();
    void laterFirstDateIsRefused();
    void typedDatesAreCalculated();
    void typedYears_data();
    void typedYears();
    void emptyHouseholdIsNamedFromTheAgeView();
    void householdIsCompletedFromTheAgeView();
    void weekdayOfADate();
    void closingEndsTheProgram();
    void helpTip();
};

void tst_Form5::startsAtTheCalendar()
{
    // Declared before the form so that it is destroyed after it; the form never outlives the
    // sandbox it runs in.
    testing::Sandbox sandbox;
    Form5 form;
    auto *cboYear = control<QComboBox>(&form, "cboYear");
    QVERIFY(cboYear);
    QCOMPARE(form.windowTitle(), QStringLiteral("Date Difference"));
    // One entry for each year from 1900 to 2099, both included, so entry i holds 1900 + i.
    QCOMPARE(cboYear->count(), 200);
    QCOMPARE(cboYear->itemText(0), QStringLiteral("1900"));
    QCOMPARE(cboYear->itemText(199), QStringLiteral("2099"));
    QCOMPARE(cboYear->currentText(), QStringLiteral("2026"));
    QCOMPARE(control<ui::YearCalendar>(&form, "SSYear1")->date(), QDate(2026, 12, 16));
    // The count of days starts at 1 January of the calendar's year, not at the calendar's own
    // date.
    QCOMPARE(control<QDateEdit>(&form, "dtpFrom")->date(), QDate(2026, 1, 1));
    // Without the main frame the date boxes show the month first.
    QCOMPARE(control<ui::DateBox>(&form, "dtpicker1")->displayFormat(), QStringLiteral("MMM-dd-yyyy"));
    // Every view is one click away.
    for (QWidget *w : std::initializer_list<QWidget *>{
             cboYear, control<ui::YearCalendar>(&form, "SSYear1"), control<QToolButton>(&form, "cmdCalaender"),
             control<QToolButton>(&form, "cmdCalc"), control<QToolButton>(&form, "cmdDiff"),
             control<QPushButton>(&form, "cmdMyAge"), control<QPushButton>(&form, "cmdBornDay")})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    // isHidden is used because this form is never shown: isVisible would be false for every child,
    // whereas isHidden tells which ones were hidden on purpose.
    for (QWidget *w : std::initializer_list<QWidget *>{
             control<QFrame>(&form, "SSPanel1"), control<QFrame>(&form, "SSPanel2"), control<QLabel>(&form, "Label3")})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
}

void tst_Form5::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("days over") << "cmdCalc" << QStringList{"SSYear1", "Label3"}
                               << QStringList{"cboYear", "SSPanel1", "SSPanel2"};
    // The age view and the difference view share SSPanel1 and dtpicker1; only the second date and
    // its label set them apart, so those are listed as hidden here and as shown in the next row.
    QTest::newRow("age") << "cmdMyAge" << QStringList{"SSPanel1", "dtpicker1", "cmdDiff", "cmdBornDay"}
                         << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel2", "Label2", "dtpicker2"};
    QTest::newRow("difference") << "cmdDiff" << QStringList{"SSPanel1", "dtpicker1", "Label2", "dtpicker2", "cmdMyAge"}
                                << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel2"};
    QTest::newRow("born which day") << "cmdBornDay" << QStringList{"SSPanel2", "cmdDiff", "cmdMyAge"}
                                    << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel1"};
    // The form already starts in this view, so the row proves something only because the test
    // leaves it first: Label3 has to disappear again and cboYear has to come back.
    QTest::newRow("calendar again") << "cmdCalaender" << QStringList{"cboYear", "SSYear1", "cmdDiff", "cmdBornDay"}
                                    << QStringList{"Label3", "SSPanel1", "SSPanel2"};
}

void tst_Form5::views()
{
    QFETCH(QString, view);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    testing::Sandbox sandbox;
    Form5 form;
    control<QToolButton>(&form, "cmdCalc")->click();  // from another view
    // Some of the view buttons are QToolButton and others QPushButton; looking them up by their
    // common base class lets one column name either kind.
    form.findChild<QAbstractButton *>(view)->click();
    for (const QString &name : shown)
        QVERIFY2(!form.findChild<QWidget *>(name)->isHidden(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(form.findChild<QWidget *>(name)->isHidden(), qPrintable(name));
}

void tst_Form5::daysOverFromTheShownYear()
{
    testing::Sandbox sandbox;
    Form5 form;
    auto *SSYear1 = control<ui::YearCalendar>(&form, "SSYear1");
    QVERIFY(SSYear1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<QToolButton>(&form, "cmdCalc")->click();
    testing::pickWithTheMouse(control<QComboBox>(&form, "cboYear"), "2024");
    // Choosing a year changes only the year: the calendar stays on 16 December, while the start of
    // the count goes to 1 January 2024.
    QCOMPARE(SSYear1->date(), QDate(2024, 12, 16));
    QCOMPARE(control<QDateEdit>(&form, "dtpFrom")->date(), QDate(2024, 1, 1));
    // A click on a day counts from the first of January of the year shown.
    SSYear1->resize(SSYear1->sizeHint());
    // dayRect is asked only after the resize, because the place of a day depends on the size of
    // the calendar.
    const QRect dec31 = SSYear1->dayRect(QDate(2024, 12, 31));
    QTest::mouseClick(SSYear1, Qt::LeftButton, {}, dec31.center());
    // 2024 has 366 days, and the first one counts as 0, so its last day is 365.
    QCOMPARE(control<QLabel>(&form, "Label3")->text(), QStringLiteral("365 days"));
    // The calendar's own year buttons move the count's start with it.
    SSYear1->findChild<QToolButton *>("nextYear")->click();
    QCOMPARE(control<QDateEdit>(&form, "dtpFrom")->date(), QDate(2025, 1, 1));
    // The year list follows the calendar as well, so the two agree whichever of them was used to
    // change the year.
    QCOMPARE(control<QComboBox>(&form, "cboYear")->currentText(), QStringLiteral("2025"));
    // The rectangle is asked for again because the calendar now shows 2025, where the days fall on
    // other weekdays.
    QTest::mouseClick(SSYear1, Qt::LeftButton, {}, SSYear1->dayRect(QDate(2025, 1, 1)).center());
    QCOMPARE(control<QLabel>(&form, "Label3")->text(), QStringLiteral("0 days"));
}

void tst_Form5::ageFromTheFamilyList()
{
    testing::Sandbox sandbox;
    {
        // The inner scope lets go of this database handle before the form is built, so the row is
        // already in place when the form fills its list.
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "insert into CNT_USER (Name, Spouse, Kid1, Kid2, M_BD, Sp_BD, Kid2_BD) "
                                             "values ('Ann', 'Bob', '', 'Cid', '1980-06-15', '2000-03-15', NULL)"));
    }
    Form5 form;
    auto *DbList2 = control<QListWidget>(&form, "DbList2");
    QVERIFY(DbList2);
    QStringList names;
    for (int i = 0; i < DbList2->count(); ++i)
        names << DbList2->item(i)->text();
    // The empty Kid1 leaves no gap in the list, so a row number is not a column number: Cid is
    // Kid2 but stands in row 2. The extra parentheses keep the commas in the braces from splitting
    // the macro's arguments.
    QCOMPARE(names, (QStringList{"Ann", "Bob", "Cid"}));
    control<QPushButton>(&form, "cmdMyAge")->click();
    QCOMPARE(control<QLabel>(&form, "Label1")->text(), QStringLiteral("B'Date"));
    control<QPushButton>(&form, "CmdSelect")->click();
    QVERIFY(!DbList2->isHidden());
    DbList2->setCurrentRow(1);
    // setCurrentRow only moves the selection and does not emit itemClicked, so the signal is
    // emitted by hand to stand for the user's click.
    emit DbList2->itemClicked(DbList2->item(1));
    QCOMPARE(control<ui::DateBox>(&form, "dtpicker1")->date(), QDate(2000, 3, 15));
    // 26 years lead to 15 March 2026, 9 months to 15 December, and one day to the 16th. The months
    // label below gives the same span as 26 * 12 + 9 = 321.
    QCOMPARE(control<QLabel>(&form, "lblYearMonth")->text(), QStringLiteral("26 Year -9 Months -1 Days "));
    QCOMPARE(control<QLabel>(&form, "lblMonths")->text(), QStringLiteral("321    Months "));
    // The list stays open after a choice, so another member can be clicked without pressing
    // CmdSelect again; later tests rely on this.
    QVERIFY(!DbList2->isHidden());
}

void tst_Form5::memberWithoutABirthdayHasNoAge_data()
{
    QTest::addColumn<QString>("before");  // what the box held before the member was clicked
    // The two rows leave different remains behind: here the labels hold a finished age, in the
    // next row the box holds a date that belongs to nobody in the list.
    QTest::newRow("another member's age shown") << "member";
    QTest::newRow("a date typed between two dates") << "difference";
}

// A member of the household without a birthday is said to have none, and no age is
// shown: neither the age of the member shown before nor that of a date left in the box,
// not even when Calculate is pressed under the member's name.
void tst_Form5::memberWithoutABirthdayHasNoAge()
{
    QFETCH(QString, before);
    testing::Sandbox sandbox;
    Form5 form;
    auto *DbList2 = control<QListWidget>(&form, "DbList2");
    auto *lblYearMonth = control<QLabel>(&form, "lblYearMonth");
    auto *dtpicker1 = control<ui::DateBox>(&form, "dtpicker1");
    QVERIFY(DbList2 && lblYearMonth && dtpicker1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QPushButton>(&form, "cmdMyAge"), Qt::LeftButton);
    // An empty date stands for a member without a birthday. The order decides where each one is
    // stored: the third entry, Bo, ends up in Kid1, which the end of the test reads back.
    QVERIFY(testing::fillHousehold(control<QPushButton>(&form, "cmdHousehold"),
                                   {{"Kim", QDate(1990, 3, 15)}, {"Lee", QDate(2000, 2, 29)}, {"Bo", {}}}));
    const auto clickMember = [&](const QString &name) {
        // value(0) gives a null pointer when no item has that name, so the check below can report
        // the missing name.
        const QListWidgetItem *item = DbList2->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY2(item, qPrintable(name));
        // A list view takes mouse clicks on its viewport, and visualItemRect is given in the
        // viewport's coordinates, so both must be used together.
        QTest::mouseClick(DbList2->viewport(), Qt::LeftButton, {}, DbList2->visualItemRect(item).center());
    };
    if (before == "member") {
        QTest::mouseClick(control<QPushButton>(&form, "CmdSelect"), Qt::LeftButton);
        clickMember("Lee");
        // Counted from 29 February 2000, the ninth month ends on 29 November 2026, and 17 days
        // remain to 16 December.
        QCOMPARE(lblYearMonth->text(), QStringLiteral("26 Year -9 Months -17 Days "));
    } else {
        QTest::mouseClick(control<QToolButton>(&form, "cmdDiff"), Qt::LeftButton);
        dtpicker1->setFocus(Qt::TabFocusReason);
        // Selecting everything first makes the typed text replace the old date instead of being
        // added to it. The Tab key below then leaves the box, and the new date is checked only
        // after that.
        QTest::keyClick(dtpicker1, Qt::Key_A, Qt::ControlModifier);
        testing::typeKeys(dtpicker1, "Jun-01-1970");
        QTest::keyClick(dtpicker1, Qt::Key_Tab);
        QCOMPARE(dtpicker1->date(), QDate(1970, 6, 1));
        QTest::mouseClick(control<QPushButton>(&form, "cmdMyAge"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&form, "CmdSelect"), Qt::LeftButton);
    }
    // Nothing has been said so far, so in both rows Bo's message is the first one and the message
    // after Calculate the second.
    QVERIFY(sandbox.prompts.messages().isEmpty());
    clickMember("Bo");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"No birthday is recorded for Bo, so no age can be shown."});
    QVERIFY(dtpicker1->isEmpty());
    QCOMPARE(dtpicker1->displayText(), QString());
    // Kept as a function because it is needed twice: after the click on Bo, and again after
    // Calculate, which must not bring an age back.
    const auto noAge = [&] {
        for (QLabel *result : {lblYearMonth, control<QLabel>(&form, "lblMonths"), control<QLabel>(&form, "lblDays"),
                               control<QLabel>(&form, "lblWeeks")})
            QVERIFY2(result->text().isEmpty(), qPrintable(result->objectName()));
    };
    noAge();
    QTest::mouseClick(control<QPushButton>(&form, "Command1"), Qt::LeftButton);
    // value(1) gives an empty string when there is no second message, so the comparison fails with
    // a readable result instead of reading past the end.
    QCOMPARE(sandbox.prompts.messages().value(1),
             QStringLiteral("There is no birthday to count an age from: give one in B'Date or choose a member who has one."));
    noAge();
    // The next member with a birthday is counted again.
    clickMember("Kim");
    QCOMPARE(dtpicker1->value(), QDate(1990, 3, 15));
    QCOMPARE(lblYearMonth->text(), QStringLiteral("36 Year -9 Months -1 Days "));
    // Still the two messages about Bo: choosing Kim adds none.
    QCOMPARE(sandbox.prompts.messages().size(), 2);

    // Bo is still stored without a birthday: picking the member changed nothing.
    Form5 again;
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select Kid1, Kid1_BD from CNT_USER");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Kid1"), QStringLiteral("Bo"));
    // The missing birthday is stored as NULL, not as some date that stands for none.
    QVERIFY(row->value("Kid1_BD").isNull());
}

// A birth date after today is refused, and the next age is still counted to today.
void tst_Form5::laterFirstDateIsRefused()
{
    testing::Sandbox sandbox;
    Form5 form;
    auto *dtpicker1 = control<ui::DateBox>(&form, "dtpicker1");
    auto *Command1 = control<QPushButton>(&form, "Command1");
    auto *lblYearMonth = control<QLabel>(&form, "lblYearMonth");
    QVERIFY(dtpicker1 && Command1 && lblYearMonth);
    control<QPushButton>(&form, "cmdMyAge")->click();
    // After 16 December 2026, and so in the future for this test.
    dtpicker1->setDate(QDate(2027, 1, 1));
    Command1->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"The birth date should not be later than today."});
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Information);
    // A refused date leaves the result empty; no age is shown beside the message.
    QCOMPARE(lblYearMonth->text(), QString());
    dtpicker1->setDate(QDate(1990, 6, 1));
    Command1->click();
    // 36 years and 6 months lead to 1 December 2026, and 15 days remain to the 16th.
    QCOMPARE(lblYearMonth->text(), QStringLiteral("36 Year -6 Months -15 Days "));

    // Between two dates, a later first date moves the second to it.
    control<QToolButton>(&form, "cmdDiff")->click();
    // The same label reads B'Date in the age view; here the box below it holds the first of two
    // dates.
    QCOMPARE(control<QLabel>(&form, "Label1")->text(), QStringLiteral("From"));
    dtpicker1->setDate(QDate(2030, 1, 1));
    Command1->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Last date should be greater than first date"));
    // Unlike a birth date after today, which is only refused, this case also changes a box: the
    // second date takes over the first one's value.
    QCOMPARE(control<ui::DateBox>(&form, "dtpicker2")->date(), QDate(2030, 1, 1));
    // Setting the boxes is not enough for a new result; the labels are compared only after
    // Command1 is pressed again.
    dtpicker1->setDate(QDate(2026, 1, 31));
    control<ui::DateBox>(&form, "dtpicker2")->setDate(QDate(2026, 3, 1));
    Command1->click();
    QCOMPARE(lblYearMonth->text(), QStringLiteral("0 Year -1 Months -1 Days "));
    QCOMPARE(control<QLabel>(&form, "lblDays")->text(), QStringLiteral("29  Days "));
}

// Dates typed into the two boxes, as the boxes show them or with numbers, are the dates
// calculated; a text that is no date is said and leaves the box as it was.
void tst_Form5::typedDatesAreCalculated()
{
    testing::Sandbox sandbox;
    Form5 form;
    auto *dtpicker2 = control<ui::DateBox>(&form, "dtpicker2");
    QVERIFY(dtpicker2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QToolButton>(&form, "cmdDiff"), Qt::LeftButton);
    // Types as a user does: enter the box, select its whole text, type over it and leave with Tab.
    // Leaving matters, since a text that is no date has to be reported without any button being
    // pressed.
    const auto typeInto = [](ui::DateBox *box, const QString &text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing::typeKeys(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    typeInto(control<ui::DateBox>(&form, "dtpicker1"), "Feb-29-1988");
    // With numbers the month comes first as well, so this is 1 March and not 3 January.
    typeInto(dtpicker2, "03/01/2028");
    QTest::mouseClick(control<QPushButton>(&form, "Command1"), Qt::LeftButton);
    QCOMPARE(control<ui::DateBox>(&form, "dtpicker1")->date(), QDate(1988, 2, 29));
    QCOMPARE(dtpicker2->date(), QDate(2028, 3, 1));
    QCOMPARE(control<QLabel>(&form, "lblYearMonth")->text(), QStringLiteral("40 Year -0 Months -1 Days "));
    // 40 * 365 = 14600, plus the 10 leap days from 1992 to 2028, plus one day from 29 February to
    // 1 March.
    QCOMPARE(control<QLabel>(&form, "lblDays")->text(), QStringLiteral("14611  Days "));
    QVERIFY(sandbox.prompts.messages().isEmpty());

    // No year has a 30 February. The message must quote the text as typed, and the box goes back
    // to the date it held, written in its own format.
    typeInto(dtpicker2, "Feb-30-2027");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("Feb-30-2027"));
    QCOMPARE(dtpicker2->date(), QDate(2028, 3, 1));
    QCOMPARE(dtpicker2->text(), QStringLiteral("Mar-01-2028"));
}

void tst_Form5::typedYears_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");  // the calendar's year afterwards
    QTest::addColumn<bool>("said");
    QTest::newRow("a year of the list") << "1988" << 1988 << false;
    // The list ends at 2099, so a proper number can still be refused; the next row is refused for
    // not being a number at all. Either way the calendar stays in 2026.
    QTest::newRow("past the list") << "2150" << 2026 << true;
    QTest::newRow("no year") << "next" << 2026 << true;
}

// A year typed into the year list moves the calendar; one the list does not hold is
// said, and the box shows the calendar's year again.
void tst_Form5::typedYears()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(bool, said);
    testing::Sandbox sandbox;
    Form5 form;
    auto *cboYear = control<QComboBox>(&form, "cboYear");
    QVERIFY(cboYear);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    cboYear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cboYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cboYear, typed);
    // The typed year is confirmed with Return; the calendar is compared only after that.
    QTest::keyClick(cboYear, Qt::Key_Return);
    QCOMPARE(control<ui::YearCalendar>(&form, "SSYear1")->year(), shown);
    QCOMPARE(cboYear->currentText(), QString::number(shown));
    // Counting the messages also proves that an accepted year is taken silently.
    QCOMPARE(sandbox.prompts.messages().size(), said ? 1 : 0);
    if (said)
        QVERIFY(sandbox.prompts.messages()[0].contains(typed));
}

// With nobody in the household the family list is no dead end: the household is named
// from beside it, and the next start lists it too.
void tst_Form5::emptyHouseholdIsNamedFromTheAgeView()
{
    testing::Sandbox sandbox;
    {
        // This form is destroyed at the end of the inner scope, before the second one is built, so
        // the second can know the names only from what was stored.
        Form5 form;
        auto *cmdHousehold = control<QPushButton>(&form, "cmdHousehold");
        auto *DbList2 = control<QListWidget>(&form, "DbList2");
        QVERIFY(cmdHousehold && DbList2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(control<QPushButton>(&form, "cmdMyAge"), Qt::LeftButton);
        // With nobody to choose there is no button for choosing; it may be clicked further down
        // only because the household has been filled by then.
        QVERIFY(control<QPushButton>(&form, "CmdSelect")->isHidden());
        QVERIFY(!cmdHousehold->isHidden());
        // The apostrophe is there on purpose: it would end a quoted SQL text early if the name
        // were put into a statement unchanged. The name is compared again after the restart.
        QVERIFY(testing::fillHousehold(cmdHousehold, {{"Ann O'Neill", QDate(1990, 6, 1)}, {"Bob", {}}}));
        QVERIFY(!cmdHousehold->isHidden());
        QTest::mouseClick(control<QPushButton>(&form, "CmdSelect"), Qt::LeftButton);
        QVERIFY(!DbList2->isHidden());
        QTest::mouseClick(DbList2->viewport(), Qt::LeftButton, {}, DbList2->visualItemRect(DbList2->item(0)).center());
        QCOMPARE(control<QLabel>(&form, "lblYearMonth")->text(), QStringLiteral("36 Year -6 Months -15 Days "));
    }
    Form5 again;
    // Bob is listed although he has no birthday; being in the list depends on the name alone.
    QCOMPARE(control<QListWidget>(&again, "DbList2")->count(), 2);
    QCOMPARE(control<QListWidget>(&again, "DbList2")->item(0)->text(), QStringLiteral("Ann O'Neill"));
    QVERIFY(!control<QPushButton>(&again, "cmdHousehold")->isHidden());
}

// Once the household is named, a missing birthday and a new member are still given from
// beside the family list, and are counted and stored.
void tst_Form5::householdIsCompletedFromTheAgeView()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // Bob is stored without Sp_BD, the gap this test fills in, and both kid columns are left
        // out, so there is room for a new member.
        QVERIFY(db::execute(database->sql(),
                            "insert into CNT_USER (Name, Spouse, M_BD) values ('Ann', 'Bob', '1990-06-01')"));
    }
    {
        Form5 form;
        auto *DbList2 = control<QListWidget>(&form, "DbList2");
        QVERIFY(DbList2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(control<QPushButton>(&form, "cmdMyAge"), Qt::LeftButton);
        QVERIFY(!control<QPushButton>(&form, "CmdSelect")->isHidden());
        QVERIFY(!control<QPushButton>(&form, "cmdHousehold")->isHidden());
        // Ann is given again with the values she already has, since the entries are matched by
        // position: Bob comes second and Cid takes the next place.
        QVERIFY(testing::fillHousehold(
            control<QPushButton>(&form, "cmdHousehold"),
            {{"Ann", QDate(1990, 6, 1)}, {"Bob", QDate(1995, 1, 10)}, {"Cid", QDate(2020, 12, 1)}}));
        QStringList names;
        for (int i = 0; i < DbList2->count(); ++i)
            names << DbList2->item(i)->text();
        // The open form lists Cid at once, without being built again.
        QCOMPARE(names, (QStringList{"Ann", "Bob", "Cid"}));
        QTest::mouseClick(control<QPushButton>(&form, "CmdSelect"), Qt::LeftButton);
        QTest::mouseClick(DbList2->viewport(), Qt::LeftButton, {}, DbList2->visualItemRect(DbList2->item(1)).center());
        QCOMPARE(control<ui::DateBox>(&form, "dtpicker1")->value(), QDate(1995, 1, 10));
        // 31 years and 11 months lead from 10 January 1995 to 10 December 2026, and 6 days remain.
        // Cid's sixth birthday was on 1 December, which leaves no full month and 15 days.
        QCOMPARE(control<QLabel>(&form, "lblYearMonth")->text(), QStringLiteral("31 Year -11 Months -6 Days "));
        QTest::mouseClick(DbList2->viewport(), Qt::LeftButton, {}, DbList2->visualItemRect(DbList2->item(2)).center());
        QCOMPARE(control<QLabel>(&form, "lblYearMonth")->text(), QStringLiteral("6 Year -0 Months -15 Days "));
        QVERIFY(sandbox.prompts.messages().isEmpty());
    }
    Form5 again;
    QCOMPARE(control<QListWidget>(&again, "DbList2")->count(), 3);
    // Read from the database rather than from the form: Bob must still be the spouse, now with a
    // date, and Cid must be in the first kid columns.
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select Spouse, Sp_BD, Kid1, Kid1_BD from CNT_USER");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Spouse"), QStringLiteral("Bob"));
    QCOMPARE(text::readDate(row->value("Sp_BD")), QDate(1995, 1, 10));
    QCOMPARE(db::fieldText(*row, "Kid1"), QStringLiteral("Cid"));
    QCOMPARE(text::readDate(row->value("Kid1_BD")), QDate(2020, 12, 1));
}

void tst_Form5::weekdayOfADate()
{
    testing::Sandbox sandbox;
    Form5 form;
    control<QPushButton>(&form, "cmdBornDay")->click();
    control<QCalendarWidget>(&form, "SSDateCombo2")->setSelectedDate(QDate(2026, 12, 15));
    control<QPushButton>(&form, "dxColorBtn1")->click();
    // The weekday appears after dxColorBtn1 is pressed; the line before it only selects the date.
    // 16 December 2026 is a Wednesday, so the 15th is a Tuesday.
    QCOMPARE(control<QLabel>(&form, "lblWeekDays")->text(), QStringLiteral("Tuesday"));
    control<QPushButton>(&form, "SSCommand2")->click();
    QVERIFY(control<QFrame>(&form, "SSPanel2")->isHidden());
}

void tst_Form5::closingEndsTheProgram()
{
    testing::Sandbox sandbox;
    Form5 form;
    QTest::keyClick(&form, Qt::Key_Escape);
    // The sandbox records the exit code while the test itself runs on, so a second way of closing
    // can be tried below.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    Form5 second;
    control<QPushButton>(&second, "cmdClose")->click();
    // Both forms share one sandbox, so the second exit is added to the first: Escape and the
    // button each end with code 0, once.
    QCOMPARE(sandbox.process.exits, (QList<int>{0, 0}));
}

void tst_Form5::helpTip()
{
    testing::Sandbox sandbox;
    Form5 form;
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack and the tip can be read right away without showing the form.
    QApplication::sendEvent(control<QToolButton>(&form, "CmdHelp"), &enter);
    QVERIFY(control<QToolButton>(&form, "CmdHelp")->toolTip().startsWith("Date Difference:"));
}

// Supplies main with the application object, which must exist before any widget is built. The moc
// file is included because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Form5)
#include "tst_Form5.moc"
