// Insurance (through the window's members), property with its two area units, income
// tax with yearly incomes, ATM cards and bank lockers.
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace recordsfixture;
using Answer = platform::Prompts::Answer;

namespace {

db::DatabasePtr household()
{
    auto database = db::openUserDatabase();
    seedHousehold(database);
    return database;
}

// The insurance panel made the visible kind, as no button of the window does.
void showInsurance(Bank1 &w)
{
    for (QWidget *f : {w.Frame3, w.Frame2, w.Frame5, w.Frame7, w.FrameLocker, w.FrameIT, w.Frame8})
        f->hide();
    w.Frame6->show();
}

// Types into an area box as the user does: the box has the focus.
void typeArea(QLineEdit *box, const QString &text)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    box->clear();
    QTest::keyClicks(box, text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

qint64 insuranceId(const db::DatabasePtr &database)
{
    return db::firstRow(database->sql(), "select max(ID) from PDA_INSURANCE")->value(0).toLongLong();
}

}  // namespace

class tst_Bank1_kinds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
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
    void propertyTabsAreReadOnlyInViewMode();
    void incomeTax();
    void incomeRowNeedsThePersonsRecord();
    void atmCards();
    void lockers();
};

void tst_Bank1_kinds::insuranceFields_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("agentStored");
    QTest::newRow("empty interval") << "" << "12 B" << 1.0 << 12.0;
    QTest::newRow("zero") << "0" << "Agent" << 1.0 << 0.0;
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
    Bank1 w;
    showInsurance(w);
    w.TBank->clickTool("Add");
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(w.InsDate1->value(), QDate(2026, 12, 16));
    w.DBCPersonNameIns->setEditText("Asha");
    w.dbcins->setEditText("Life Assurance");
    w.txtpolicy->setText("4471");
    w.txtAgent->setText(agent);
    w.Combo2->setEditText(interval);
    w.KeyPad2->setValue("2500");
    w.SSDTLDP->setValue(QDate());
    w.CmdSaveIns->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    QVERIFY(w.LblView->isVisibleTo(&w));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Mofpymt, agent, LastDeposit, NextDue, Amount, nxdsch, Number "
                                                   "from PDA_INSURANCE");
    QCOMPARE(row->value(0).toDouble(), months);
    QCOMPARE(row->value(1).toDouble(), agentStored);
    QVERIFY(row->value(2).isNull());
    QCOMPARE(row->value(3).toString(), QStringLiteral("2026-12-16"));
    // The amount comes from the panel's own key pad.
    QCOMPARE(row->value(4).toDouble(), 2500.0);
    QVERIFY(db::asBool(row->value(5)));
    // The list is laid out by company and person.
    QCOMPARE(w.GridIns->ColCaption(1).trimmed(), QStringLiteral("Insurance Company"));
    QCOMPARE(w.GridIns->TextMatrix(1, 2), QStringLiteral("Asha"));
    // A Null interval shows "0".
    db::execute(database->sql(), "update PDA_INSURANCE set Mofpymt=NULL");
    w.DataLi->refresh();
    w.RecEditIns();
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("0"));
}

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
        setScheduleSwitches(database, "Insurance", copy, remind);
    }
    Bank1 w;
    showInsurance(w);
    w.RecAddIns();
    w.DBCPersonNameIns->setEditText("Asha");
    w.dbcins->setEditText("Northgate Life");
    w.txtpolicy->setText("4471");
    w.InsDate2->setValue(QDate(2030, 3, 15));
    w.SSDTNDUE->setValue(QDate(2027, 6, 10));
    w.Check1->setChecked(updateToScheduler);
    QVERIFY(w.RecSaveIns());
    auto database = db::openUserDatabase();
    const qint64 id = insuranceId(database);
    const Entry expiry = scheduleEntry(database, QStringLiteral("INS%1").arg(id));
    QCOMPARE(expiry.count, copy ? 1 : 0);
    if (copy)
        QCOMPARE(expiry.desc, QStringLiteral("From Insurance  Expiry Date of Asha's Northgate Life 4471"));
    QCOMPARE(scheduleEntry(database, QStringLiteral("INR%1").arg(id)).count, remind ? 1 : 0);
    const Entry due = scheduleEntry(database, QStringLiteral("IND%1").arg(id));
    QCOMPARE(due.count, updateToScheduler ? 1 : 0);
    if (updateToScheduler) {
        QCOMPARE(due.date, QDate(2027, 5, 26));
        QCOMPARE(due.desc, QStringLiteral("From Insurance  Next Due Date of Asha's Northgate Life 4471"));
    }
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
        for (const char *person : {"Asha", "Ravi", "Mira"})
            db::execute(database->sql(), "INSERT INTO PDA_INSURANCE (person, [insurance company]) VALUES (?, 'X')", {person});
    }
    Bank1 w;
    showInsurance(w);
    w.GridIns->setSelectionMode(ui::DataGrid::flexSelectionListBox);
    w.GridIns->setRow(1);
    w.GridIns->setSelected(1, true);
    w.GridIns->setSelected(3, true);
    sandbox.prompts.answers.enqueue(yes ? Answer::Yes : Answer::No);
    w.TBank->clickTool("Del");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_INSURANCE"), yes ? 1 : 3);
}

void tst_Bank1_kinds::areaInTwoUnits_data()
{
    QTest::addColumn<QString>("box");  // "feet" or "yards"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("area2");
    QTest::newRow("100 ft") << "feet" << "100" << "11.11" << 100.0 << 100.0 / 9;
    QTest::newRow("5 ft") << "feet" << "5" << ".56" << 5.0 << 5.0 / 9;
    QTest::newRow("1.234 yd") << "yards" << "1.234" << "11.11" << 11.11 << 11.11 / 9;
    QTest::newRow("letters dropped") << "feet" << "9a.x" << "1.00" << 9.0 << 1.0;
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
    Bank1 w;
    w.CmdProperty->click();
    w.TBank->clickTool("Add");
    QLineEdit *typedBox = box == "feet" ? w.TxtArea : w.txtareayd;
    QLineEdit *otherBox = box == "feet" ? w.txtareayd : w.TxtArea;
    typeArea(typedBox, typed);
    QCOMPARE(otherBox->text(), other);
    QVERIFY(typedBox->isReadOnly());
    w.TxtLoc->setText("Hill Road");
    w.CmdSavePR->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Area, area2 from PDA_LAND");
    QCOMPARE(row->value(0).toDouble(), area);
    QCOMPARE(row->value(1).toDouble(), area2);
    // Shown again, the stored numbers are not converted.
    if (area == 100.0) {
        QCOMPARE(w.TxtArea->text(), QStringLiteral("100"));
        QCOMPARE(w.txtareayd->text(), QStringLiteral("11.1111111111111"));
        QCOMPARE(w.GridPR->TextDisplay(2, w.GridPR->ColIndex("Area2")), QStringLiteral("11.11"));
        QVERIFY(!w.LblExpiry->isHidden());
        QCOMPARE(w.LblExpiry->text(), QStringLiteral("Sq.Yard"));
    }
}

void tst_Bank1_kinds::propertySaveKeepsTheUnusedColumns()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        db::execute(database->sql(), "INSERT INTO PDA_LAND (Location, unit, user2, user3, Area) "
                                     "VALUES ('Hill Road', 'acre', 'two', 'three', 50)");
    }
    Bank1 w;
    w.CmdProperty->click();
    w.RecEditPR();
    w.TBank->clickTool("Edit");
    w.TxtLoc->setText("Lake Road");
    w.Regi->setChecked(true);
    w.CmdSavePR->click();
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Location, unit, user2, user3, registered, Area from PDA_LAND");
    QCOMPARE(row->value(0).toString(), QStringLiteral("Lake Road"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("acre"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("two"));
    QCOMPARE(row->value(3).toString(), QStringLiteral("three"));
    QVERIFY(db::asBool(row->value(4)));
    QCOMPARE(row->value(5).toDouble(), 50.0);
    // Cancel shows the stored row again.
    w.TBank->clickTool("Edit");
    w.TxtLoc->setText("typed");
    w.CmdCancelPR->click();
    QCOMPARE(w.TxtLoc->text(), QStringLiteral("Lake Road"));
}

void tst_Bank1_kinds::propertyTabsAreReadOnlyInViewMode()
{
    testing::Sandbox sandbox;
    Bank1 w;
    w.CmdProperty->click();
    for (QWidget *tab : {static_cast<QWidget *>(w.FramePR), static_cast<QWidget *>(w.FramePRDetail),
                         static_cast<QWidget *>(w.FramePRRegistry)})
        QVERIFY(!tab->isEnabled());
    w.TBank->clickTool("Add");
    QVERIFY(w.FramePRDetail->isEnabled());
    QVERIFY(w.FramePRRegistry->isEnabled());
}

void tst_Bank1_kinds::incomeTax()
{
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.CmdIT->click();
    QCOMPARE(w.DBList2[0]->items(), (QStringList{"", "Asha", "Mira", "Ravi"}));
    w.TBank->clickTool("Add");
    QVERIFY(!w.DBList2[0]->isEnabled());
    w.DBCPersonNameIT->setEditText("Ravi");
    QTest::keyClicks(w.TPanNo, "AB'12");
    w.TxtRemarkIT->setPlainText(" note ");
    w.CmdSaveIT->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    QVERIFY(w.DBList2[0]->isEnabled());
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select ID, PersonName, pan_no, Details from PDA_INCOMETAX");
    QCOMPARE(row->value(2).toString(), QStringLiteral("AB`12"));
    QCOMPARE(row->value(3).toString(), QStringLiteral("note"));
    // The person list finds the record, and a year is filed under it.
    w.DBList2[0]->setText("Ravi");
    w.DBList2_Click(0);
    QCOMPARE(w.TPanNo->text(), QStringLiteral("AB`12"));
    QCOMPARE(w.TxtIt->text(), row->value(0).toString());
    w.CmdAddIT->click();
    QCOMPARE(count(database, "select count(*) from PDA_INCOME where ID=?", {row->value(0)}), 1);
    QVERIFY(w.GridIncome->ColHidden(w.GridIncome->ColIndex("ID")));
    QCOMPARE(w.GridIncome->ColCaption(1).trimmed(), QStringLiteral("Year"));
    // Deleting the record leaves its incomes; the id is never given again.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w.TBank->clickTool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_INCOMETAX"), 0);
    QCOMPARE(count(database, "select count(*) from PDA_INCOME"), 1);
    w.TBank->clickTool("Add");
    w.DBCPersonNameIT->setEditText("Mira");
    w.CmdSaveIT->click();
    QVERIFY(db::firstRow(database->sql(), "select ID from PDA_INCOMETAX")->value(0).toLongLong()
            > row->value(0).toLongLong());
}

void tst_Bank1_kinds::incomeRowNeedsThePersonsRecord()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        db::execute(database->sql(), "INSERT INTO PDA_INCOMETAX (PersonName) VALUES ('Asha')");
    }
    Bank1 w;
    w.CmdIT->click();
    w.DBList2[0]->setText("Asha");
    w.DBList2_Click(0);
    w.DBList2[0]->setText("Mira");
    w.DBList2_Click(0);
    QCOMPARE(w.TxtIt->text(), QString());
    w.CmdAddIT->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please save the income-tax record of Mira first."});
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_INCOME"), 0);
}

void tst_Bank1_kinds::atmCards()
{
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.CmdAtm->click();
    w.TBank->clickTool("Add");
    QVERIFY(!w.CmdSaveATM->isHidden());
    w.DBCPersonNameATM->setEditText("Mira");
    w.DBCNameATM->setEditText(" City Bank ");
    w.TxtNumATM->setText("5555 4444");
    QTest::keyClicks(w.TxtPin, " 12345678");  // at most six characters
    QCOMPARE(w.TxtPin->text(), QStringLiteral(" 12345"));
    QCOMPARE(w.TxtPin->echoMode(), QLineEdit::Password);
    w.TxtPin->revealAction()->trigger();
    QCOMPARE(w.TxtPin->echoMode(), QLineEdit::Normal);
    w.CmdSaveATM->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select [Bank Name], [Pin No], Number from PDA_ATMCARD");
    QCOMPARE(row->value(0).toString(), QStringLiteral("City Bank"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("12345"));
    // The list never shows the number or the PIN.
    QVERIFY(w.GridAtm->ColHidden(w.GridAtm->ColIndex("Pin No")));
    QVERIFY(w.GridAtm->ColHidden(w.GridAtm->ColIndex("Number")));
    QCOMPARE(w.GridAtm->ColKey(1), QStringLiteral("Bank Name"));
    sandbox.prompts.answers.enqueue(Answer::No);
    w.TBank->clickTool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_ATMCARD"), 1);
}

void tst_Bank1_kinds::lockers()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        for (const char *bank : {"City Bank", "Joe's Bank"})
            db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo) VALUES ('Asha', ?, '1')",
                        {bank});
        db::execute(database->sql(), "INSERT INTO PDA_LOCKER (BankName, Contents) VALUES "
                                     "('City Bank', 'Cash'), ('Joe''s Bank', 'Cash'), ('Joe''s Bank', 'Gold'), "
                                     "('Joe''s Bank', 'Gold')");
    }
    Bank1 w;
    w.CmdLocker->click();
    QCOMPARE(w.DBListLocker->items(), (QStringList{"City Bank", "Joe's Bank"}));
    // A bank name with an apostrophe lists its contents.
    w.DBListLocker->setText("Joe's Bank");
    w.DBListLocker_Click();
    QCOMPARE(w.List1->count(), 3);
    // Edit "Cash" in one of the two banks that hold it.
    w.List1->setCurrentRow(0);
    w.TBank->clickTool("Edit");
    QCOMPARE(w.TxtContents->currentText(), QStringLiteral("Cash"));
    QVERIFY(!w.DBListLocker->isEnabled());
    w.TxtContents->setEditText("Bonds");
    w.CmdSaveLocker->click();
    QVERIFY(w.TxtContents->isHidden());
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='City Bank' and Contents='Cash'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='Joe''s Bank' and Contents='Bonds'"), 1);
    // Delete one of two equal items: one row goes, without a question.
    for (int i = 0; i < w.List1->count(); ++i)
        if (w.List1->item(i)->text() == "Gold") {
            w.List1->setCurrentRow(i);
            break;
        }
    w.TBank->clickTool("Del");
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where Contents='Gold'"), 1);
    QCOMPARE(w.List1->count(), 2);
    // Adding stores a new item in the bank chosen in the bank list.
    w.TBank->clickTool("Add");
    QCOMPARE(w.LblView->text(), QStringLiteral("Add Mode"));
    w.TxtContents->setEditText("Deeds");
    w.CmdSaveLocker->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='Joe''s Bank' and Contents='Deeds'"), 1);
    QCOMPARE(w.List1->count(), 3);
    // Adding with an empty contents box is refused, the mode kept.
    w.TBank->clickTool("Add");
    w.CmdSaveLocker->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Enter Contents "});
    QCOMPARE(w.LblView->text(), QStringLiteral("Add Mode"));
    w.CmdCancelLocker->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    QVERIFY(w.TxtContents->isHidden());
}

QTEST_MAIN(tst_Bank1_kinds)
#include "tst_Bank1_kinds.moc"
