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

class tst_Form5 : public QObject {
    Q_OBJECT

private slots:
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
    testing::Sandbox sandbox;
    Form5 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Date Difference"));
    QCOMPARE(form.cboYear->count(), 200);
    QCOMPARE(form.cboYear->itemText(0), QStringLiteral("1900"));
    QCOMPARE(form.cboYear->itemText(199), QStringLiteral("2099"));
    QCOMPARE(form.cboYear->currentText(), QStringLiteral("2026"));
    QCOMPARE(form.SSYear1->date(), QDate(2026, 12, 16));
    QCOMPARE(form.dtpFrom->date(), QDate(2026, 1, 1));
    // Without the main frame the date boxes show the month first.
    QCOMPARE(form.dtpicker1->displayFormat(), QStringLiteral("MMM-dd-yyyy"));
    // Every view is one click away.
    for (QWidget *w : std::initializer_list<QWidget *>{form.cboYear, form.SSYear1, form.cmdCalaender, form.cmdCalc,
                                                       form.cmdDiff, form.cmdMyAge, form.cmdBornDay})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    for (QWidget *w : std::initializer_list<QWidget *>{form.SSPanel1, form.SSPanel2, form.Label3})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
}

void tst_Form5::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("days over") << "cmdCalc" << QStringList{"SSYear1", "Label3"}
                               << QStringList{"cboYear", "SSPanel1", "SSPanel2"};
    QTest::newRow("age") << "cmdMyAge" << QStringList{"SSPanel1", "dtpicker1", "cmdDiff", "cmdBornDay"}
                         << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel2", "Label2", "dtpicker2"};
    QTest::newRow("difference") << "cmdDiff" << QStringList{"SSPanel1", "dtpicker1", "Label2", "dtpicker2", "cmdMyAge"}
                                << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel2"};
    QTest::newRow("born which day") << "cmdBornDay" << QStringList{"SSPanel2", "cmdDiff", "cmdMyAge"}
                                    << QStringList{"cboYear", "SSYear1", "Label3", "SSPanel1"};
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
    form.cmdCalc->click();  // from another view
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.cmdCalc->click();
    testing::pickWithTheMouse(form.cboYear, "2024");
    QCOMPARE(form.SSYear1->date(), QDate(2024, 12, 16));
    QCOMPARE(form.dtpFrom->date(), QDate(2024, 1, 1));
    // A click on a day counts from the first of January of the year shown.
    form.SSYear1->resize(form.SSYear1->sizeHint());
    const QRect dec31 = form.SSYear1->dayRect(QDate(2024, 12, 31));
    QTest::mouseClick(form.SSYear1, Qt::LeftButton, {}, dec31.center());
    QCOMPARE(form.Label3->text(), QStringLiteral("365 days"));
    // The calendar's own year buttons move the count's start with it.
    form.SSYear1->findChild<QToolButton *>("nextYear")->click();
    QCOMPARE(form.dtpFrom->date(), QDate(2025, 1, 1));
    QCOMPARE(form.cboYear->currentText(), QStringLiteral("2025"));
    QTest::mouseClick(form.SSYear1, Qt::LeftButton, {}, form.SSYear1->dayRect(QDate(2025, 1, 1)).center());
    QCOMPARE(form.Label3->text(), QStringLiteral("0 days"));
}

void tst_Form5::ageFromTheFamilyList()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "insert into CNT_USER (Name, Spouse, Kid1, Kid2, M_BD, Sp_BD, Kid2_BD) "
                                             "values ('Ann', 'Bob', '', 'Cid', '1980-06-15', '2000-03-15', NULL)"));
    }
    Form5 form;
    QStringList names;
    for (int i = 0; i < form.DbList2->count(); ++i)
        names << form.DbList2->item(i)->text();
    QCOMPARE(names, (QStringList{"Ann", "Bob", "Cid"}));
    form.cmdMyAge->click();
    QCOMPARE(form.Label1->text(), QStringLiteral("B'Date"));
    form.CmdSelect->click();
    QVERIFY(!form.DbList2->isHidden());
    form.DbList2->setCurrentRow(1);
    emit form.DbList2->itemClicked(form.DbList2->item(1));
    QCOMPARE(form.dtpicker1->date(), QDate(2000, 3, 15));
    QCOMPARE(form.lblYearMonth->text(), QStringLiteral("26 Year -9 Months -1 Days "));
    QCOMPARE(form.lblMonths->text(), QStringLiteral("321    Months "));
    QVERIFY(!form.DbList2->isHidden());
}

void tst_Form5::memberWithoutABirthdayHasNoAge_data()
{
    QTest::addColumn<QString>("before");  // what the box held before the member was clicked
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.cmdMyAge, Qt::LeftButton);
    QVERIFY(testing::fillHousehold(form.cmdHousehold,
                                   {{"Kim", QDate(1990, 3, 15)}, {"Lee", QDate(2000, 2, 29)}, {"Bo", {}}}));
    const auto clickMember = [&](const QString &name) {
        const QListWidgetItem *item = form.DbList2->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY2(item, qPrintable(name));
        QTest::mouseClick(form.DbList2->viewport(), Qt::LeftButton, {}, form.DbList2->visualItemRect(item).center());
    };
    if (before == "member") {
        QTest::mouseClick(form.CmdSelect, Qt::LeftButton);
        clickMember("Lee");
        QCOMPARE(form.lblYearMonth->text(), QStringLiteral("26 Year -9 Months -17 Days "));
    } else {
        QTest::mouseClick(form.cmdDiff, Qt::LeftButton);
        form.dtpicker1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.dtpicker1, Qt::Key_A, Qt::ControlModifier);
        testing::typeKeys(form.dtpicker1, "Jun-01-1970");
        QTest::keyClick(form.dtpicker1, Qt::Key_Tab);
        QCOMPARE(form.dtpicker1->date(), QDate(1970, 6, 1));
        QTest::mouseClick(form.cmdMyAge, Qt::LeftButton);
        QTest::mouseClick(form.CmdSelect, Qt::LeftButton);
    }
    QVERIFY(sandbox.prompts.messages().isEmpty());
    clickMember("Bo");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"No birthday is recorded for Bo, so no age can be shown."});
    QVERIFY(form.dtpicker1->isEmpty());
    QCOMPARE(form.dtpicker1->displayText(), QString());
    const auto noAge = [&] {
        for (QLabel *result : {form.lblYearMonth, form.lblMonths, form.lblDays, form.lblWeeks})
            QVERIFY2(result->text().isEmpty(), qPrintable(result->objectName()));
    };
    noAge();
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().value(1),
             QStringLiteral("There is no birthday to count an age from: give one in B'Date or choose a member who has one."));
    noAge();
    // The next member with a birthday is counted again.
    clickMember("Kim");
    QCOMPARE(form.dtpicker1->value(), QDate(1990, 3, 15));
    QCOMPARE(form.lblYearMonth->text(), QStringLiteral("36 Year -9 Months -1 Days "));
    QCOMPARE(sandbox.prompts.messages().size(), 2);

    // Bo is still stored without a birthday: picking the member changed nothing.
    Form5 again;
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select Kid1, Kid1_BD from CNT_USER");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Kid1"), QStringLiteral("Bo"));
    QVERIFY(row->value("Kid1_BD").isNull());
}

// A birth date after today is refused, and the next age is still counted to today.
void tst_Form5::laterFirstDateIsRefused()
{
    testing::Sandbox sandbox;
    Form5 form;
    form.cmdMyAge->click();
    form.dtpicker1->setDate(QDate(2027, 1, 1));
    form.Command1->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"The birth date should not be later than today."});
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Information);
    QCOMPARE(form.lblYearMonth->text(), QString());
    form.dtpicker1->setDate(QDate(1990, 6, 1));
    form.Command1->click();
    QCOMPARE(form.lblYearMonth->text(), QStringLiteral("36 Year -6 Months -15 Days "));

    // Between two dates, a later first date moves the second to it.
    form.cmdDiff->click();
    QCOMPARE(form.Label1->text(), QStringLiteral("From"));
    form.dtpicker1->setDate(QDate(2030, 1, 1));
    form.Command1->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Last date should be greater than first date"));
    QCOMPARE(form.dtpicker2->date(), QDate(2030, 1, 1));
    form.dtpicker1->setDate(QDate(2026, 1, 31));
    form.dtpicker2->setDate(QDate(2026, 3, 1));
    form.Command1->click();
    QCOMPARE(form.lblYearMonth->text(), QStringLiteral("0 Year -1 Months -1 Days "));
    QCOMPARE(form.lblDays->text(), QStringLiteral("29  Days "));
}

// Dates typed into the two boxes, as the boxes show them or with numbers, are the dates
// calculated; a text that is no date is said and leaves the box as it was.
void tst_Form5::typedDatesAreCalculated()
{
    testing::Sandbox sandbox;
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.cmdDiff, Qt::LeftButton);
    const auto typeInto = [](ui::DateBox *box, const QString &text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing::typeKeys(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    typeInto(form.dtpicker1, "Feb-29-1988");
    typeInto(form.dtpicker2, "03/01/2028");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QCOMPARE(form.dtpicker1->date(), QDate(1988, 2, 29));
    QCOMPARE(form.dtpicker2->date(), QDate(2028, 3, 1));
    QCOMPARE(form.lblYearMonth->text(), QStringLiteral("40 Year -0 Months -1 Days "));
    QCOMPARE(form.lblDays->text(), QStringLiteral("14611  Days "));
    QVERIFY(sandbox.prompts.messages().isEmpty());

    typeInto(form.dtpicker2, "Feb-30-2027");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("Feb-30-2027"));
    QCOMPARE(form.dtpicker2->date(), QDate(2028, 3, 1));
    QCOMPARE(form.dtpicker2->text(), QStringLiteral("Mar-01-2028"));
}

void tst_Form5::typedYears_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");  // the calendar's year afterwards
    QTest::addColumn<bool>("said");
    QTest::newRow("a year of the list") << "1988" << 1988 << false;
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.cboYear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.cboYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.cboYear, typed);
    QTest::keyClick(form.cboYear, Qt::Key_Return);
    QCOMPARE(form.SSYear1->year(), shown);
    QCOMPARE(form.cboYear->currentText(), QString::number(shown));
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
        Form5 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.cmdMyAge, Qt::LeftButton);
        QVERIFY(form.CmdSelect->isHidden());
        QVERIFY(!form.cmdHousehold->isHidden());
        QVERIFY(testing::fillHousehold(form.cmdHousehold, {{"Ann O'Neill", QDate(1990, 6, 1)}, {"Bob", {}}}));
        QVERIFY(!form.cmdHousehold->isHidden());
        QTest::mouseClick(form.CmdSelect, Qt::LeftButton);
        QVERIFY(!form.DbList2->isHidden());
        QTest::mouseClick(form.DbList2->viewport(), Qt::LeftButton, {}, form.DbList2->visualItemRect(form.DbList2->item(0)).center());
        QCOMPARE(form.lblYearMonth->text(), QStringLiteral("36 Year -6 Months -15 Days "));
    }
    Form5 again;
    QCOMPARE(again.DbList2->count(), 2);
    QCOMPARE(again.DbList2->item(0)->text(), QStringLiteral("Ann O'Neill"));
    QVERIFY(!again.cmdHousehold->isHidden());
}

// Once the household is named, a missing birthday and a new member are still given from
// beside the family list, and are counted and stored.
void tst_Form5::householdIsCompletedFromTheAgeView()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(),
                            "insert into CNT_USER (Name, Spouse, M_BD) values ('Ann', 'Bob', '1990-06-01')"));
    }
    {
        Form5 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.cmdMyAge, Qt::LeftButton);
        QVERIFY(!form.CmdSelect->isHidden());
        QVERIFY(!form.cmdHousehold->isHidden());
        QVERIFY(testing::fillHousehold(form.cmdHousehold,
                                       {{"Ann", QDate(1990, 6, 1)}, {"Bob", QDate(1995, 1, 10)}, {"Cid", QDate(2020, 12, 1)}}));
        QStringList names;
        for (int i = 0; i < form.DbList2->count(); ++i)
            names << form.DbList2->item(i)->text();
        QCOMPARE(names, (QStringList{"Ann", "Bob", "Cid"}));
        QTest::mouseClick(form.CmdSelect, Qt::LeftButton);
        QTest::mouseClick(form.DbList2->viewport(), Qt::LeftButton, {}, form.DbList2->visualItemRect(form.DbList2->item(1)).center());
        QCOMPARE(form.dtpicker1->value(), QDate(1995, 1, 10));
        QCOMPARE(form.lblYearMonth->text(), QStringLiteral("31 Year -11 Months -6 Days "));
        QTest::mouseClick(form.DbList2->viewport(), Qt::LeftButton, {}, form.DbList2->visualItemRect(form.DbList2->item(2)).center());
        QCOMPARE(form.lblYearMonth->text(), QStringLiteral("6 Year -0 Months -15 Days "));
        QVERIFY(sandbox.prompts.messages().isEmpty());
    }
    Form5 again;
    QCOMPARE(again.DbList2->count(), 3);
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
    form.cmdBornDay->click();
    form.SSDateCombo2->setSelectedDate(QDate(2026, 12, 15));
    form.dxColorBtn1->click();
    QCOMPARE(form.lblWeekDays->text(), QStringLiteral("Tuesday"));
    form.SSCommand2->click();
    QVERIFY(form.SSPanel2->isHidden());
}

void tst_Form5::closingEndsTheProgram()
{
    testing::Sandbox sandbox;
    Form5 form;
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    Form5 second;
    second.cmdClose->click();
    QCOMPARE(sandbox.process.exits, (QList<int>{0, 0}));
}

void tst_Form5::helpTip()
{
    testing::Sandbox sandbox;
    Form5 form;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.CmdHelp, &enter);
    QVERIFY(form.CmdHelp->toolTip().startsWith("Date Difference:"));
}

QTEST_MAIN(tst_Form5)
#include "tst_Form5.moc"
