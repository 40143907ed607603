// Insurance (its panel shown by hand, as no button shows it), property with its two
// area units, income tax with yearly incomes, ATM cards and bank lockers.
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/KeyPad.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace records::fixture;
using records::MdiPd;
using Answer = platform::Prompts::Answer;

namespace {

// Hands back the open handle so a test can add rows of its own. Tests that do so keep the handle
// in an inner block or a temporary, so it is let go before the window is built; the others ignore
// the result.
db::DatabasePtr household()
{
    auto database = db::openUserDatabase();
    seedHousehold(database);
    return database;
}

// The insurance panel made the visible kind, as no button of the window does.
void showInsurance(Mertle &m)
{
    // Frame6 is shown last, once the seven other panels are hidden, so it is the one left of these
    // eight. The effect does not outlast reopen(): insuranceFields calls this again after it.
    for (const char *f : {"Frame3", "Frame2", "Frame5", "Frame7", "FrameLocker", "FrameIT", "Frame8"})
        m.get(f)->hide();
    m.get("Frame6")->show();
}

// The highest ID is the policy just saved only because the calling test stores a single one. On an
// empty table max() still yields one row, holding NULL, and the result is 0.
qint64 insuranceId(const db::DatabasePtr &database)
{
    return db::firstRow(database->sql(), "select max(ID) from PDA_INSURANCE")->value(0).toLongLong();
}

}  // namespace

// Drives the window by control name and then checks the tables through a database handle. Where a
// test has a Sandbox, it is declared before the window, so the window is destroyed first. Qt Test
// runs a slot once per row of the slot with the same name plus _data, and the whole body, sandbox
// included, is built anew for each row.
class tst_Bank1_kinds : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The expected texts, such as "11.11", have a decimal point,
    // which a machine set to another locale could write as a comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test function and each data row, when the test's own locals are already
    // gone, so the shared MdiPd instance is not carried into the next run.
    void cleanup() { MdiPd::destroyInstance(); }

    void insuranceFields_data();
    void insuranceFields();
    void insuranceSchedule_data();
    void insuranceSchedule();
    void insuranceDelRemovesSelectedRowsOnlyAfterYes_data();
    void insuranceDelRemovesSelectedRowsOnlyAfterYes();
    void areaInTwoUnits_data();
    void areaInTwoUnits();
    void propertySaveKeepsTheUnusedColumns();
    void propertySaveStaysOnTheRecordSaved();
    void lockerSaveStaysOnTheItemSaved();
    void propertyTabsAreReadOnlyInViewMode();
    void incomeTax();
    void incomeRowNeedsThePersonsRecord();
    void yearsAddedInAnEditGoWithIt_data();
    void yearsAddedInAnEditGoWithIt();
    void atmCards();
    void cardCaptionsShowWhole();
    void lockers();
    void aTypedTermIsNoPick_data();
    void aTypedTermIsNoPick();
};

// An interval that is empty, zero or not a number is stored as 1 month, while "6" stays 6. The
// agent has another fallback: an empty box is stored as 0, not 1.
void tst_Bank1_kinds::insuranceFields_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("agentStored");
    QTest::newRow("empty interval") << "" << "12" << 1.0 << 12.0;
    QTest::newRow("zero") << "0" << "" << 1.0 << 0.0;
    QTest::newRow("letters") << "abc" << "" << 1.0 << 0.0;
    QTest::newRow("six") << "6" << "7" << 6.0 << 7.0;
}

void tst_Bank1_kinds::insuranceFields()
{
    QFETCH(QString, interval);
    QFETCH(QString, agent);
    QFETCH(double, months);
    QFETCH(double, agentStored);
    testing::Sandbox sandbox;
    household();
    Mertle m;
    showInsurance(m);
    // Add has to come up with Check1 ticked and InsDate1 already filled; neither is set by the
    // test. The expected date is a constant, so it cannot follow the machine's clock.
    m.tool("Add");
    QVERIFY(m.get<QCheckBox>("Check1")->isChecked());
    QCOMPARE(m.date("InsDate1")->value(), QDate(2026, 12, 16));
    m.pick("DBCPersonNameIns", "Asha");
    m.type("dbcins", "Life Assurance");
    m.type("txtpolicy", "4471");
    m.type("txtAgent", agent);
    m.type("Combo2", interval);
    m.get<ui::KeyPad>("KeyPad2")->setValue("2500");
    // A null QDate empties the date box. The column must then hold NULL, which the isNull() check
    // below tells apart from an empty text. The next due date is left alone and is stored as the
    // start date, 2026-12-16.
    m.date("SSDTLDP")->setValue(QDate());
    m.click("CmdSaveIns");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(m.label("LblView")->isVisibleTo(&m.w()));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Mofpymt, agent, LastDeposit, NextDue, Amount, nxdsch, Number "
                                                   "from PDA_INSURANCE");
    // The value() indexes follow the order of the select list, so a column added there must go at
    // its end or the numbers below shift.
    QCOMPARE(row->value(0).toDouble(), months);
    QCOMPARE(row->value(1).toDouble(), agentStored);
    QVERIFY(row->value(2).isNull());
    QCOMPARE(row->value(3).toString(), QStringLiteral("2026-12-16"));
    // The amount comes from the panel's own key pad.
    QCOMPARE(row->value(4).toDouble(), 2500.0);
    // Check1 was left ticked since Add, and the nxdsch column has to come back true.
    QVERIFY(db::asBool(row->value(5)));
    // The list is laid out by company and person.
    QCOMPARE(m.grid("GridIns")->ColCaption(1).trimmed(), QStringLiteral("Insurance Company"));
    QCOMPARE(m.grid("GridIns")->TextMatrix(1, 2), QStringLiteral("Asha"));
    // A Null interval shows "0".
    db::execute(database->sql(), "update PDA_INSURANCE set Mofpymt=NULL");
    // The update was made straight in the table, behind the window, so the window is opened again
    // to read the changed row.
    m.reopen();
    showInsurance(m);
    m.clickRow("GridIns", 1);
    QCOMPARE(m.combo("Combo2")->currentText(), QStringLiteral("0"));
}

// Two stored switches and one box on the panel act independently. With the switches off and the
// box ticked, only the IND entry is expected; with the switches on and the box unticked, only INS
// and INR.
void tst_Bank1_kinds::insuranceSchedule_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("remind");
    QTest::addColumn<bool>("updateToScheduler");
    QTest::newRow("all") << true << true << true;
    QTest::newRow("switches off, box ticked") << false << false << true;
    QTest::newRow("switches on, box unticked") << true << true << false;
}

void tst_Bank1_kinds::insuranceSchedule()
{
    QFETCH(bool, copy);
    QFETCH(bool, remind);
    QFETCH(bool, updateToScheduler);
    testing::Sandbox sandbox;
    {
        auto database = household();
        // Stored before the window is built, so the switches are in place by the time the policy
        // is saved.
        setScheduleSwitches(database, "Insurance", copy, remind);
    }
    Mertle m;
    showInsurance(m);
    m.tool("Add");
    m.pick("DBCPersonNameIns", "Asha");
    m.type("dbcins", "Northgate Life");
    m.type("txtpolicy", "4471");
    m.date("InsDate2")->setValue(QDate(2030, 3, 15));
    m.date("SSDTNDUE")->setValue(QDate(2027, 6, 10));
    // Set after Add, because Add ticks the box itself and would undo an earlier choice.
    m.get<QCheckBox>("Check1")->setChecked(updateToScheduler);
    m.click("CmdSaveIns");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const qint64 id = insuranceId(database);
    // A scheduler entry is found by a prefix and the policy's ID: policy 1 has INS1 for the
    // expiry, INR1 for the reminder and IND1 for the next due date. A change to the prefixes
    // breaks these lookups.
    const Entry expiry = scheduleEntry(database, QStringLiteral("INS%1").arg(id));
    QCOMPARE(expiry.count, copy ? 1 : 0);
    if (copy)
        QCOMPARE(expiry.desc, QStringLiteral("From Insurance  Expiry Date of Asha's Northgate Life 4471"));
    QCOMPARE(scheduleEntry(database, QStringLiteral("INR%1").arg(id)).count, remind ? 1 : 0);
    const Entry due = scheduleEntry(database, QStringLiteral("IND%1").arg(id));
    QCOMPARE(due.count, updateToScheduler ? 1 : 0);
    if (updateToScheduler) {
        // The entry falls 15 days ahead of the due date: 10 June 2027 less 15 days is 26 May 2027.
        // Date and text are compared only in the rows where an entry is expected.
        QCOMPARE(due.date, QDate(2027, 5, 26));
        QCOMPARE(due.desc, QStringLiteral("From Insurance  Next Due Date of Asha's Northgate Life 4471"));
    }
    // The policy deleted, its entries go with it.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    // Del asks before it deletes, so the answer must be queued before this call. The scheduler is
    // then counted as a whole, without a key, so an entry left under any of the three prefixes
    // fails the test.
    m.tool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_INSURANCE"), 0);
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

void tst_Bank1_kinds::insuranceDelRemovesSelectedRowsOnlyAfterYes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_Bank1_kinds::insuranceDelRemovesSelectedRowsOnlyAfterYes()
{
    QFETCH(bool, yes);
    testing::Sandbox sandbox;
    {
        auto database = household();
        // Three policies, so that the first and last can be selected with an unselected one
        // between them.
        for (const char *person : {"Asha", "Ravi", "Mira"})
            db::execute(database->sql(), "INSERT INTO PDA_INSURANCE (person, [insurance company]) VALUES (?, 'X')", {person});
    }
    Mertle m;
    showInsurance(m);
    // In list-box mode a click with Ctrl adds a single row to the selection. Rows 1 and 3 end up
    // selected and row 2 does not, which a plain range would not give.
    m.grid("GridIns")->setSelectionMode(ui::DataGrid::flexSelectionListBox);
    m.clickRow("GridIns", 1);
    m.clickCell("GridIns", 3, 1, Qt::ControlModifier);
    QVERIFY(m.grid("GridIns")->IsSelected(1));
    QVERIFY(m.grid("GridIns")->IsSelected(3));
    sandbox.prompts.answers.enqueue(yes ? Answer::Yes : Answer::No);
    m.tool("Del");
    auto database = db::openUserDatabase();
    // Yes removes the two selected rows and leaves one of three; No leaves all three.
    QCOMPARE(count(database, "select count(*) from PDA_INSURANCE"), yes ? 1 : 3);
}

// Nine square feet make one square yard. 100 feet give 100 / 9 = 11.111, shown as "11.11"; 5 feet
// give 0.5556, shown as ".56", without a leading zero. The last two columns are what the table
// must hold, unrounded where feet were typed.
void tst_Bank1_kinds::areaInTwoUnits_data()
{
    QTest::addColumn<QString>("box");  // "feet" or "yards"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("area2");
    QTest::newRow("100 ft") << "feet" << "100" << "11.11" << 100.0 << 100.0 / 9;
    QTest::newRow("5 ft") << "feet" << "5" << ".56" << 5.0 << 5.0 / 9;
    // Typed yards are turned into feet first: 1.234 * 9 = 11.106, shown as "11.11". That rounded
    // figure is what is stored as the area, and area2 is worked out from it, 11.11 / 9 = 1.2344,
    // so the 1.234 typed is not kept exactly.
    QTest::newRow("1.234 yd") << "yards" << "1.234" << "11.11" << 11.11 << 11.11 / 9;
    // The letters of "9a.x" are dropped and what remains counts as 9, so the other box shows 9 / 9
    // as "1.00".
    QTest::newRow("letters dropped") << "feet" << "9a.x" << "1.00" << 9.0 << 1.0;
    // Four hundred nines exceed the largest double, about 1.8e308. The result must be 0 in both
    // columns, not infinity.
    QTest::newRow("huge area") << "feet" << QString(400, '9') << ".00" << 0.0 << 0.0;
}

void tst_Bank1_kinds::areaInTwoUnits()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(double, area);
    QFETCH(double, area2);
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.click("CmdProperty");
    m.tool("Add");
    // Only one box is typed in; the other must be filled by the conversion.
    const QString typedBox = box == "feet" ? "TxtArea" : "txtareayd";
    const QString otherBox = box == "feet" ? "txtareayd" : "TxtArea";
    m.type(typedBox, typed);
    m.type("TxtLoc", "Hill Road");
    // Checked after TxtLoc has been typed, when the user has moved on from the area box. By then
    // the other box holds the converted figure and the box typed in is read-only.
    QCOMPARE(m.line(otherBox)->text(), other);
    QVERIFY(m.line(typedBox)->isReadOnly());
    m.click("CmdSavePR");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Area, area2 from PDA_LAND");
    // QCOMPARE allows doubles a tiny relative difference, so a quotient such as 100.0 / 9 need not
    // match to the last bit.
    QCOMPARE(row->value(0).toDouble(), area);
    QCOMPARE(row->value(1).toDouble(), area2);
    // Shown again, the stored numbers are not converted.
    if (area == 100.0) {
        // After the save the boxes show the stored row. The yards appear with 15 significant
        // digits, 11.1111111111111, instead of the two decimals seen while typing; converting
        // again would have brought "11.11" back.
        QCOMPARE(m.line("TxtArea")->text(), QStringLiteral("100"));
        QCOMPARE(m.line("txtareayd")->text(), QStringLiteral("11.1111111111111"));
        ui::DataGrid *grid = m.grid("GridPR");
        // The record is on row 2 of this grid, whereas the first policy in GridIns is on row 1.
        // The grid rounds the stored 11.111... to two decimals for display only.
        QCOMPARE(grid->TextDisplay(2, grid->ColIndex("Area2")), QStringLiteral("11.11"));
        QVERIFY(m.shown("LblExpiry"));
        QCOMPARE(m.label("LblExpiry")->text(), QStringLiteral("Sq.Yard"));
    }
}

void tst_Bank1_kinds::propertySaveKeepsTheUnusedColumns()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        // The columns unit, user2 and user3 are filled here and not touched through the form, so a
        // save that rewrote the whole row from the controls would lose them.
        db::execute(database->sql(), "INSERT INTO PDA_LAND (Location, unit, user2, user3, Area) "
                                     "VALUES ('Hill Road', 'acre', 'two', 'three', 50)");
    }
    Mertle m;
    m.click("CmdProperty");
    m.clickRow("GridPR", 2);
    m.tool("Edit");
    m.type("TxtLoc", "Lake Road");
    // A click toggles the box. The inserted row gave no value for registered, so a single click is
    // expected to turn it on.
    m.get<QCheckBox>("Regi")->click();
    m.click("CmdSavePR");
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Location, unit, user2, user3, registered, Area from PDA_LAND");
    QCOMPARE(row->value(0).toString(), QStringLiteral("Lake Road"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("acre"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("two"));
    QCOMPARE(row->value(3).toString(), QStringLiteral("three"));
    QVERIFY(db::asBool(row->value(4)));
    // The area was not edited, and must come through the save as the 50 that was inserted.
    QCOMPARE(row->value(5).toDouble(), 50.0);
    // Cancel shows the stored row again.
    m.tool("Edit");
    m.type("TxtLoc", "typed");
    m.click("CmdCancelPR");
    QCOMPARE(m.line("TxtLoc")->text(), QStringLiteral("Lake Road"));
}

// After a save the list stays on the record saved, so an Edit that follows edits it.
void tst_Bank1_kinds::propertySaveStaysOnTheRecordSaved()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        db::execute(database->sql(), "INSERT INTO PDA_LAND (Location) VALUES ('Hill Road'), ('Lake Road')");
    }
    Mertle m;
    m.click("CmdProperty");
    ui::DataGrid *grid = m.grid("GridPR");
    // Row 3 holds the second property. Starting from the second one matters: a list that jumped
    // back to its first record after the save would pass unnoticed if that were the record edited.
    m.clickRow("GridPR", 3);
    QCOMPARE(m.line("TxtLoc")->text(), QStringLiteral("Lake Road"));
    m.tool("Edit");
    m.type("TxtLoc", "Lake Road View");
    m.click("CmdSavePR");
    QCOMPARE(grid->TextMatrix(grid->Row(), grid->ColIndex("Location")), QStringLiteral("Lake Road View"));
    // No row is clicked between the save and this Edit, so it acts on whatever row the save left
    // current.
    m.tool("Edit");
    QCOMPARE(m.line("TxtLoc")->text(), QStringLiteral("Lake Road View"));
    m.type("TxtLoc", "Lake Road Views");
    m.click("CmdSavePR");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LAND where Location='Lake Road Views'"), 1);
    // Had the second edit landed on the wrong record, Hill Road would have been overwritten.
    QCOMPARE(count(database, "select count(*) from PDA_LAND where Location='Hill Road'"), 1);
}

void tst_Bank1_kinds::lockerSaveStaysOnTheItemSaved()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo) VALUES ('Asha', 'City Bank', '1')");
        // An item stored beforehand gives the list a wrong place to stop: a selection that fell
        // back to it would read "Cash" and not "Deeds".
        db::execute(database->sql(), "INSERT INTO PDA_LOCKER (BankName, Contents) VALUES ('City Bank', 'Cash')");
    }
    Mertle m;
    m.click("CmdLocker");
    m.choose("DBListLocker", "City Bank");
    m.tool("Add");
    m.type("TxtContents", "Deeds");
    m.click("CmdSaveLocker");
    auto *contents = m.get<QListWidget>("List1");
    // A failed QVERIFY returns from the test, so the next line does not read through a null item.
    QVERIFY(contents->currentItem());
    QCOMPARE(contents->currentItem()->text(), QStringLiteral("Deeds"));
    m.tool("Edit");
    QCOMPARE(m.combo("TxtContents")->currentText(), QStringLiteral("Deeds"));
    m.click("CmdCancelLocker");
}

void tst_Bank1_kinds::propertyTabsAreReadOnlyInViewMode()
{
    testing::Sandbox sandbox;
    // The household is not seeded, as this test looks only at whether the panels are enabled.
    Mertle m;
    m.click("CmdProperty");
    for (const char *tab : {"FramePR", "FramePRDetail", "FramePRRegistry"})
        QVERIFY(!m.get(tab)->isEnabled());
    m.tool("Add");
    QVERIFY(m.get("FramePRDetail")->isEnabled());
    QVERIFY(m.get("FramePRRegistry")->isEnabled());
}

void tst_Bank1_kinds::incomeTax()
{
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.click("CmdIT");
    // The list offers the people of the household in alphabetical order, although none of them has
    // an income-tax record yet.
    QCOMPARE(m.list("DBList2_0")->items(), (QStringList{"Asha", "Mira", "Ravi"}));
    m.tool("Add");
    // The person list is locked while a record is being added and freed by the save, so the choice
    // cannot move to someone else halfway.
    QVERIFY(!m.list("DBList2_0")->isEnabled());
    m.pick("DBCPersonNameIT", "Ravi");
    // The apostrophe must reach the table unchanged, which it would not if the text were pasted
    // bare into an SQL string. The remark on the next line is stored without its outer spaces.
    m.type("TPanNo", "AB'12");
    m.type("TxtRemarkIT", " note ");
    m.click("CmdSaveIT");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(m.list("DBList2_0")->isEnabled());
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select ID, PersonName, pan_no, Details from PDA_INCOMETAX");
    QCOMPARE(row->value(1).toString(), QStringLiteral("Ravi"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("AB'12"));
    QCOMPARE(row->value(3).toString(), QStringLiteral("note"));
    // The person list finds the record, and a year is filed under it.
    m.choose("DBList2_0", "Ravi");
    QCOMPARE(m.line("TPanNo")->text(), QStringLiteral("AB'12"));
    m.get<QTabWidget>("TabIT")->setCurrentIndex(1);
    // The year is in the table right after this click, with no save following, because the window
    // is in View Mode. During an edit its fate depends on how the edit ends, as
    // yearsAddedInAnEditGoWithIt shows.
    m.click("CmdAddIT");
    QCOMPARE(count(database, "select count(*) from PDA_INCOME where ID=?", {row->value(0)}), 1);
    ui::DataGrid *incomes = m.grid("GridIncome");
    QVERIFY(incomes->ColHidden(incomes->ColIndex("ID")));
    QCOMPARE(incomes->ColCaption(1).trimmed(), QStringLiteral("Year"));
    // Deleting the record leaves its incomes; the id is never given again.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.tool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_INCOMETAX"), 0);
    // The year left behind still carries the deleted record's ID. If Mira's new record were given
    // that ID, Ravi's income would appear as hers, hence the check below that her ID is greater.
    QCOMPARE(count(database, "select count(*) from PDA_INCOME"), 1);
    m.tool("Add");
    m.pick("DBCPersonNameIT", "Mira");
    m.click("CmdSaveIT");
    // The row variable was read before the deletion and still holds Ravi's old ID. Mira's is now
    // the only record in the table, so the first row is hers.
    QVERIFY(db::firstRow(database->sql(), "select ID from PDA_INCOMETAX")->value(0).toLongLong()
            > row->value(0).toLongLong());
}

void tst_Bank1_kinds::yearsAddedInAnEditGoWithIt_data()
{
    QTest::addColumn<QString>("button");  // how the edit ends
    QTest::addColumn<int>("years");       // the years then stored
    QTest::newRow("saved") << "CmdSaveIT" << 1;
    QTest::newRow("cancelled") << "CmdCancelIT" << 0;
}

// A year added while the income-tax record is edited is kept by its Save and taken away
// by its Cancel.
void tst_Bank1_kinds::yearsAddedInAnEditGoWithIt()
{
    QFETCH(QString, button);
    QFETCH(int, years);
    testing::Sandbox sandbox;
    // The handle from household() is a temporary, let go at the end of this statement, before the
    // window is built.
    db::execute(household()->sql(), "INSERT INTO PDA_INCOMETAX (PersonName, pan_no) VALUES ('Ravi', 'P1')");
    Mertle m;
    m.click("CmdIT");
    m.choose("DBList2_0", "Ravi");
    m.tool("Edit");
    auto *tabs = m.get<QTabWidget>("TabIT");
    // A real click on the tab, not setCurrentIndex(), which would switch pages even if the tab bar
    // were disabled during an edit.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    m.click("CmdAddIT");
    m.click(button);
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    // The window is opened anew before counting, so the count is of years that outlast the edit
    // and its window.
    m.reopen();
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_INCOME"), years);
}

void tst_Bank1_kinds::incomeRowNeedsThePersonsRecord()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        db::execute(database->sql(), "INSERT INTO PDA_INCOMETAX (PersonName) VALUES ('Asha')");
    }
    Mertle m;
    m.click("CmdIT");
    // Asha, who has a record, is chosen first so that there is one to forget. If the window still
    // held her ID after the move to Mira, the year would be filed under Asha.
    m.choose("DBList2_0", "Asha");
    m.choose("DBList2_0", "Mira");
    QCOMPARE(m.line("TPanNo")->text(), QString());
    m.click("CmdAddIT");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please save the income-tax record of Mira first."});
    auto database = db::openUserDatabase();
    // The count has no filter, so a year filed under either person would fail it.
    QCOMPARE(count(database, "select count(*) from PDA_INCOME"), 0);
}

// The card list's header shows each caption whole, the spaces it is centred with
// included: none is cut to its end ("mber").
void tst_Bank1_kinds::cardCaptionsShowWhole()
{
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.click("CmdCC");
    ui::DataGrid *grid = m.grid("GridCC");
    const QFontMetrics header(grid->horizontalHeader()->font());
    QStringList shown;
    // Starts after the fixed columns, which are not part of the card data.
    for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
        // logicalIndex() turns a position on screen into the header's own section number. The two
        // differ once columns have been moved.
        const int width = grid->horizontalHeader()->sectionSize(grid->horizontalHeader()->logicalIndex(col));
        if (grid->ColHidden(col) || width == 0)
            continue;
        shown << grid->ColCaption(col).trimmed();
        // Measured with the untrimmed caption, since its padding spaces take up width too.
        QVERIFY2(width >= header.horizontalAdvance(grid->ColCaption(col)), qPrintable(grid->ColCaption(col)));
    }
    // Names the columns expected, so the test cannot pass merely because the loop skipped them
    // all.
    QCOMPARE(shown, (QStringList{"Person Name", "Type", "Number"}));
}

void tst_Bank1_kinds::atmCards()
{
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.click("CmdAtm");
    m.tool("Add");
    QVERIFY(m.shown("CmdSaveATM"));
    m.pick("DBCPersonNameATM", "Mira");
    m.type("DBCNameATM", " City Bank ");
    m.type("TxtNumATM", "5555 4444");
    m.type("TxtPin", " 12345678");  // at most six characters
    // The leading space counts towards the six characters, so five digits fit. The save then trims
    // the space, and "12345" is what is kept.
    QCOMPARE(m.line("TxtPin")->text(), QStringLiteral(" 12345"));
    QCOMPARE(m.line("TxtPin")->echoMode(), QLineEdit::Password);
    // The box starts masked, and triggering its reveal action once shows the plain text.
    m.get<ui::MaskedBox>("TxtPin")->revealAction()->trigger();
    QCOMPARE(m.line("TxtPin")->echoMode(), QLineEdit::Normal);
    m.click("CmdSaveATM");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select [Bank Name], [Pin No], Number, [Person Name] from PDA_ATMCARD");
    QCOMPARE(row->value(0).toString(), QStringLiteral("City Bank"));
    // The column's value is looked up in the sandbox's secrets instead of being compared directly.
    // The optional makes a missing secret differ from an empty one.
    QCOMPARE(keptSecret(sandbox.secrets, row->value(1)), std::optional<QString>("12345"));
    QCOMPARE(row->value(3).toString(), QStringLiteral("Mira"));
    // The list never shows the number or the PIN.
    ui::DataGrid *grid = m.grid("GridAtm");
    QVERIFY(grid->ColHidden(grid->ColIndex("Pin No")));
    QVERIFY(grid->ColHidden(grid->ColIndex("Number")));
    QCOMPARE(grid->ColKey(1), QStringLiteral("Bank Name"));
    sandbox.prompts.answers.enqueue(Answer::No);
    m.tool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_ATMCARD"), 1);
}

void tst_Bank1_kinds::lockers()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        // The bank name is bound to the placeholder here, so its apostrophe needs no care; in the
        // literal SQL below it has to be doubled.
        for (const char *bank : {"City Bank", "Joe's Bank"})
            db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo) VALUES ('Asha', ?, '1')",
                        {bank});
        db::execute(database->sql(), "INSERT INTO PDA_LOCKER (BankName, Contents) VALUES "
                                     "('City Bank', 'Cash'), ('Joe''s Bank', 'Cash'), ('Joe''s Bank', 'Gold'), "
                                     "('Joe''s Bank', 'Gold')");
    }
    Mertle m;
    m.click("CmdLocker");
    QCOMPARE(m.list("DBListLocker")->items(), (QStringList{"City Bank", "Joe's Bank"}));
    // A bank name with an apostrophe lists its contents.
    m.choose("DBListLocker", "Joe's Bank");
    auto *contents = m.get<QListWidget>("List1");
    // One Cash and two Gold: equal items are listed separately, not merged.
    QCOMPARE(contents->count(), 3);
    // Edit "Cash" in one of the two banks that hold it.
    m.choose("List1", "Cash");
    m.tool("Edit");
    QCOMPARE(m.combo("TxtContents")->currentText(), QStringLiteral("Cash"));
    QVERIFY(!m.list("DBListLocker")->isEnabled());
    m.type("TxtContents", "Bonds");
    m.click("CmdSaveLocker");
    QVERIFY(!m.shown("TxtContents"));
    auto database = db::openUserDatabase();
    // "Cash" is held by both banks. An update that looked for the contents alone would have
    // changed this row as well.
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='City Bank' and Contents='Cash'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='Joe''s Bank' and Contents='Bonds'"), 1);
    // Delete one of two equal items: asked as every delete is; No keeps both, Yes takes one.
    m.choose("List1", "Gold");
    // Gold is chosen once, before the loop, so the selection has to survive the No for the second
    // Del to act on it. Deleting by bank and contents would take both Golds and leave 0 where 1 is
    // expected.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        sandbox.prompts.answers.enqueue(answer);
        m.tool("Del");
    }
    QCOMPARE(sandbox.prompts.messages(), (QStringList{"You want to Delete this Record", "You want to Delete this Record"}));
    // Emptied so that the later comparison of messages sees only the refusal of the empty box and
    // not these two questions.
    sandbox.prompts.asked.clear();
    m.reopen();
    database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where Contents='Gold'"), 1);
    m.click("CmdLocker");
    m.choose("DBListLocker", "Joe's Bank");
    // Fetched again because the earlier pointer was taken before reopen(). The bank now holds
    // Bonds and one Gold, hence 2; Deeds then makes it 3.
    contents = m.get<QListWidget>("List1");
    QCOMPARE(contents->count(), 2);
    // Adding stores a new item in the bank chosen in the bank list.
    m.tool("Add");
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    m.type("TxtContents", "Deeds");
    m.click("CmdSaveLocker");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='Joe''s Bank' and Contents='Deeds'"), 1);
    QCOMPARE(contents->count(), 3);
    // Adding with an empty contents box is refused, the mode kept.
    m.tool("Add");
    m.click("CmdSaveLocker");
    // The trailing space belongs to the message and is compared too.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Enter Contents "});
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    m.click("CmdCancelLocker");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(!m.shown("TxtContents"));
}

// All rows start on 31 January 2024: 12 months lead to 31 January 2025, 3 years to 2027 and 10
// years to 2034. An empty opener means the insurance panel, which has no button.
void tst_Bank1_kinds::aTypedTermIsNoPick_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("termBox");
    QTest::addColumn<QString>("startBox");
    QTest::addColumn<QString>("endBox");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QDate>("end");
    QTest::newRow("deposit months") << "CmdFD" << "Combo4" << "FdCmb1_0" << "FdCmb1_1" << "12" << QDate(2025, 1, 31);
    QTest::newRow("card years") << "CmdCC" << "Combo3" << "SSDateCombo1" << "SSDateCombo14" << "3" << QDate(2027, 1, 31);
    QTest::newRow("policy years") << "" << "Combo5" << "InsDate1" << "InsDate2" << "10" << QDate(2034, 1, 31);
}

// A term typed that happens to be an entry of the list, then left, sets no date: only
// a term picked from the list does, as the Tab out of the box would otherwise overwrite
// an end date the user set by hand.
void tst_Bank1_kinds::aTypedTermIsNoPick()
{
    QFETCH(QString, opener);
    QFETCH(QString, termBox);
    QFETCH(QString, startBox);
    QFETCH(QString, endBox);
    QFETCH(QString, term);
    QFETCH(QDate, end);
    testing::Sandbox sandbox;
    household();
    Mertle m;
    if (opener.isEmpty())
        showInsurance(m);
    else
        m.click(opener);
    m.tool("Add");
    m.date(startBox)->setValue(QDate(2024, 1, 31));
    // Differs from the end date of each data row, so a date set by the term cannot be mistaken for
    // it.
    const QDate byHand(2031, 6, 1);
    m.date(endBox)->setValue(byHand);
    m.type(termBox, term);
    // Tab takes the focus out of the box, the moment at which typed text could be taken for a
    // pick.
    QTest::keyClick(m.get(termBox), Qt::Key_Tab);
    QCOMPARE(m.date(endBox)->value(), byHand);
    // Clears the current entry first, so that the pick below is a change even if the typed text
    // had already matched that entry.
    m.combo(termBox)->setCurrentIndex(-1);
    m.pick(termBox, term);
    QCOMPARE(m.date(endBox)->value(), end);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_Bank1_kinds)
#include "tst_Bank1_kinds.moc"
