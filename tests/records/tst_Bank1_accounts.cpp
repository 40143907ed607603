// Bank accounts, fixed deposits, credit cards, life policies and premium payments.
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace recordsfixture;
using Answer = platform::Prompts::Answer;

namespace {

db::DatabasePtr household(bool national = true)
{
    auto database = db::openUserDatabase();
    seedHousehold(database, national);
    return database;
}

qint64 addDeposit(const db::DatabasePtr &database, const QString &item, const QString &person, double amount,
                  const QString &expiry = QString())
{
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, dtofexpiry) VALUES (?, ?, ?, ?, ?)",
                {item, person, QStringLiteral("City Bank"), amount, expiry.isEmpty() ? QVariant() : QVariant(expiry)});
    return db::firstRow(database->sql(), "select max(ID) from PDA_MASTER")->value(0).toLongLong();
}

qint64 addPolicy(const db::DatabasePtr &database, const QString &person, const QString &number, double premium)
{
    db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (PERSON, PolicyNo, PolicyName, PremAmount) VALUES (?, ?, ?, ?)",
                {person, number, QStringLiteral("Term ") + number, premium});
    return db::firstRow(database->sql(), "select max(id) from PDA_LIFEINSURANCE")->value(0).toLongLong();
}

void choosePerson(Bank1 &w, const QString &name)
{
    w.DBList2[1]->setText(name);
    w.DBList2_Click(1);
}

}  // namespace

class tst_Bank1_accounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { MdiPd::destroyInstance(); }

    void bankAccountRoundTrip();
    void passwordCopyAddsARowEachTime();
    void amountsKeepTheirStoredValue_data();
    void amountsKeepTheirStoredValue();
    void previousAndNextStopAtTheEnds();
    void pickersListTheirRows_data();
    void pickersListTheirRows();
    void depositsAndTheirSchedule();
    void maturityFromPeriod_data();
    void maturityFromPeriod();
    void depositNumberBoxEditsTheNumber();
    void cardNumbersSurviveDigitForDigit_data();
    void cardNumbersSurviveDigitForDigit();
    void cardsTakeNoAmountFromTheDepositPanel();
    void cardScheduleRowsBySwitches_data();
    void cardScheduleRowsBySwitches();
    void policies();
    void policyCancelPutsTheGridBack();
    void lifePolicyDelRemovesItsPayments();
    void paymentAddNeedsAPolicy();
    void paymentSavePostsAndSchedules();
    void paymentSaveWithoutCopyToPmPostsNothing();
    void paymentCancelAfterAddLeavesNoRow();
};

void tst_Bank1_accounts::bankAccountRoundTrip()
{
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.TBank->clickTool("Add");
    QCOMPARE(w.LblView->text(), QStringLiteral("Add Mode"));
    QVERIFY(sandbox.sound.played.last().endsWith("Add.wav"));
    QCOMPARE(w.sscmb1->value(), QDate(2026, 12, 16));
    w.DBCPersonName_GotFocus();
    QCOMPARE(w.DBCPersonName->items(), (QStringList{"", "Asha", "Mira", "Ravi"}));
    w.DBCPersonName->setEditText("Asha");
    w.DBCName->setEditText("City Bank ");
    w.TxtAccount->setText(" 1001 ");
    w.TxtBid->setText("secret");
    w.txtamt->setText("12.5");
    sandbox.prompts.answers.enqueue(Answer::No);
    w.Cmdsave->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select PersonName, BankName, AccountNo, Amount, PWID, Openingdate from PDA_BANK");
    QCOMPARE(row->value(1).toString(), QStringLiteral("City Bank"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("1001"));
    QCOMPARE(row->value(3).toDouble(), 12.5);
    QCOMPARE(row->value(4).toString(), QStringLiteral("secret"));
    QCOMPARE(row->value(5).toString(), QStringLiteral("2026-12-16"));
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Do you want to copy to Passwords and Codes"));
    // The panel shows the internet password masked, and the list never shows it.
    QCOMPARE(w.TxtBid->echoMode(), QLineEdit::Password);
    QVERIFY(w.Grid1->ColHidden(w.Grid1->ColIndex("PWID")));

    w.TBank->clickTool("Edit");
    w.TxtAccount->setText("1002");
    w.cmdcancel->click();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='1001'"), 1);

    sandbox.prompts.answers.enqueue(Answer::No);
    w.TBank->clickTool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w.TBank->clickTool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 0);
}

void tst_Bank1_accounts::passwordCopyAddsARowEachTime()
{
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.TBank->clickTool("Add");
    w.DBCPersonName->setEditText("Ravi");
    w.DBCName->setEditText("Post Office");
    w.TxtAccount->setText("77");
    w.TxtBid->setText("pw1");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w.Cmdsave->click();
    w.TBank->clickTool("Edit");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w.Cmdsave->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_PASSWORD where pw_type='Bank' and Name='Ravi' and pw='pw1' "
                             "and Remarks='Password of Post Office'"),
             2);
}

void tst_Bank1_accounts::amountsKeepTheirStoredValue_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12.5 national") << 12.5 << true << "13";
    QTest::newRow("12.5 not national") << 12.5 << false << "12.5";
    QTest::newRow("12345.6 national") << 12345.6 << true << "12346";
    QTest::newRow("12345.6 not national") << 12345.6 << false << "12345.6";
    QTest::newRow("0 national") << 0.0 << true << "";
    QTest::newRow("0 not national") << 0.0 << false << ".0";
}

// An edit that leaves the amount box alone keeps the stored amount, whatever the box shows.
void tst_Bank1_accounts::amountsKeepTheirStoredValue()
{
    QFETCH(double, stored);
    QFETCH(bool, national);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    {
        auto database = household(national);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES ('Asha', 'X', '1', ?)",
                    {stored});
        addDeposit(database, "Fixed Deposit", "Asha", stored);
    }
    Bank1 w;
    QCOMPARE(w.txtamt->text(), shown);
    w.TBank->clickTool("Edit");
    w.TxtAccount->setText("2");
    sandbox.prompts.answers.enqueue(Answer::No);
    w.Cmdsave->click();
    w.CmdFD->click();
    w.RecEditFD();
    QCOMPARE(w.TxtAmount->currentText(), shown);
    w.TBank->clickTool("Edit");
    w.TxtRemark->setPlainText("changed note");
    w.CmdSaveFD->click();
    auto database = db::openUserDatabase();
    QCOMPARE(db::firstRow(database->sql(), "select Amount from PDA_BANK where AccountNo='2'")->value(0).toDouble(), stored);
    QCOMPARE(db::firstRow(database->sql(), "select Amount, remark from PDA_MASTER")->value(0).toDouble(), stored);
    QCOMPARE(db::firstRow(database->sql(), "select remark from PDA_MASTER")->value(0).toString(), QStringLiteral("changed note"));
}

void tst_Bank1_accounts::previousAndNextStopAtTheEnds()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        for (const char *account : {"1", "2"})
            db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, AccountNo) VALUES ('Asha', ?)", {account});
    }
    Bank1 w;
    w.RecPrevious();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"You are on the First Record"});
    w.RecNext();
    QCOMPARE(w.TxtAccount->text(), QStringLiteral("2"));
    w.RecNext();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("You are on the Last Record"));
    QCOMPARE(w.TxtAccount->text(), QStringLiteral("2"));
    QCOMPARE(MdiPd::instance().LblRecord->text(), QStringLiteral("2 of 2"));
}

void tst_Bank1_accounts::pickersListTheirRows_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QStringList>("banks");
    QTest::newRow("national: every bank") << true
                                          << QStringList{"City Bank", "Cooperative Bank", "Post Office", "Savings Bank"};
    QTest::newRow("not national: the rows marked C") << false << QStringList{"City Bank", "Savings Bank"};
}

void tst_Bank1_accounts::pickersListTheirRows()
{
    QFETCH(bool, national);
    QFETCH(QStringList, banks);
    testing::Sandbox sandbox;
    household(national);
    Bank1 w;
    w.DBCNameATM_GotFocus();
    QCOMPARE(w.DBCNameATM->items(), banks);
    w.DBCName_GotFocus();
    QStringList unsorted = w.DBCName->items();
    unsorted.sort();
    QCOMPARE(unsorted, banks);
    // An apostrophe typed into the bank picker becomes a backquote; the person picker takes no key.
    w.TBank->clickTool("Add");
    w.DBCName->setEditText(QString());
    QTest::keyClicks(w.DBCName, "O'Hara");
    QCOMPARE(w.DBCName->currentText(), QStringLiteral("O`Hara"));
    w.DBCPersonName->setEditText(QString());
    QTest::keyClicks(w.DBCPersonName, "Zed");
    QCOMPARE(w.DBCPersonName->currentText(), QString());
}

void tst_Bank1_accounts::depositsAndTheirSchedule()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        setScheduleSwitches(database, "Fixed Deposit", true, true);
    }
    Bank1 w;
    w.CmdFD->click();
    w.TBank->clickTool("Add");
    QCOMPARE(w.CurrentItem, QStringLiteral("Deposit"));
    w.DBCPersonNameFD->setEditText("Asha");
    w.DBCNameFD->setEditText("City Bank");
    w.TxtAmount->setEditText("5000");
    w.FdCmb1[0]->setValue(QDate(2026, 3, 15));
    w.FdCmb1[1]->setValue(QDate(2027, 3, 15));
    w.txtnumber->setEditText("7.25");
    w.CmdSaveFD->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select ID, Item, Intrestrate, dtofexpiry from PDA_MASTER");
    const qint64 id = row->value(0).toLongLong();
    QCOMPARE(row->value(1).toString(), QStringLiteral("Deposit"));
    QCOMPARE(row->value(2).toDouble(), 7.25);
    QCOMPARE(w.GridFD->Rows(), 2);
    Entry expiry = scheduleEntry(database, QStringLiteral("FD%1").arg(id));
    QCOMPARE(expiry.count, 1);
    QCOMPARE(expiry.date, QDate(2027, 3, 15));
    QCOMPARE(expiry.desc, QStringLiteral("From Fixed Deposit  Expiry Date of Asha's Fixed Diposit   "));
    QCOMPARE(expiry.categ1, QStringLiteral("Home"));
    QCOMPARE(scheduleEntry(database, QStringLiteral("FDR%1").arg(id)).date, QDate(2027, 2, 13));
    // Saved again: the same rows, updated; the diary's done mark stays.
    db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1 where frm=?", {QStringLiteral("FD%1").arg(id)});
    w.TBank->clickTool("Edit");
    w.FdCmb1[1]->setValue(QDate(2027, 4, 1));
    w.CmdSaveFD->click();
    expiry = scheduleEntry(database, QStringLiteral("FD%1").arg(id));
    QCOMPARE(expiry.count, 1);
    QCOMPARE(expiry.date, QDate(2027, 4, 1));
    QVERIFY(expiry.done);
    // The switches off: a save removes the rows.
    setScheduleSwitches(database, "Fixed Deposit", false, false);
    w.TBank->clickTool("Edit");
    w.CmdSaveFD->click();
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

void tst_Bank1_accounts::maturityFromPeriod_data()
{
    QTest::addColumn<QDate>("issue");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("maturity");
    QTest::newRow("twelve months") << QDate(2024, 1, 31) << "12" << QDate(2025, 1, 31);
    QTest::newRow("to a leap day") << QDate(2023, 11, 30) << "3" << QDate(2024, 2, 29);
    QTest::newRow("no period") << QDate(2024, 5, 15) << "" << QDate(2024, 5, 15);
}

void tst_Bank1_accounts::maturityFromPeriod()
{
    QFETCH(QDate, issue);
    QFETCH(QString, period);
    QFETCH(QDate, maturity);
    testing::Sandbox sandbox;
    Bank1 w;
    w.CmdFD->click();
    w.TBank->clickTool("Add");
    w.Combo4->setEditText(period);
    w.FdCmb1[1]->setValue(QDate(2030, 1, 1));
    w.FdCmb1[0]->setValue(issue);
    QCOMPARE(w.FdCmb1[1]->value(), maturity);
    // Choosing a period from the list does the same.
    w.FdCmb1[1]->setValue(QDate(2030, 1, 1));
    w.Combo4_Click();
    QCOMPARE(w.FdCmb1[1]->value(), maturity);
}

void tst_Bank1_accounts::depositNumberBoxEditsTheNumber()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addDeposit(database, "Fixed Deposit", "Asha", 100);
    }
    Bank1 w;
    w.CmdFD->click();
    w.RecEditFD();
    w.TBank->clickTool("Edit");
    w.Text1->setText("FD-7731");
    w.TxtRemark->setPlainText("renew");
    w.CmdSaveFD->click();
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Number, remark, Item from PDA_MASTER");
    QCOMPARE(row->value(0).toString(), QStringLiteral("FD-7731"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("renew"));
    // An edited deposit keeps its Item.
    QCOMPARE(row->value(2).toString(), QStringLiteral("Fixed Deposit"));
}

void tst_Bank1_accounts::cardNumbersSurviveDigitForDigit_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("16 digits") << "4111111111111111";
    QTest::newRow("19 digits") << "6011000990139424123";
}

void tst_Bank1_accounts::cardNumbersSurviveDigitForDigit()
{
    QFETCH(QString, number);
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.CmdCC->click();
    w.TBank->clickTool("Add");
    QCOMPARE(w.CurrentItem, QStringLiteral("Credit Card"));
    w.DBCPersonNameCC->setEditText("Asha");
    w.DBCType->setEditText("Visa");
    QTest::keyClicks(w.TxtNumberC, number + "x");  // letters are dropped
    w.CmdSaveCC->click();
    // The card is not offered to the passwords table.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    auto database = db::openUserDatabase();
    QCOMPARE(db::firstRow(database->sql(), "select Number from PDA_MASTER")->value(0).toString(), number);
    QCOMPARE(count(database, "select count(*) from PDA_PASSWORD"), 0);
    w.RecEditCC();
    QCOMPARE(w.TxtNumberC->text(), number);
    QCOMPARE(w.TxtNumberC->echoMode(), QLineEdit::Password);
    const int col = w.GridCC->ColIndex("Number");
    QVERIFY(w.GridCC->ColMasked(col));
    w.CmdRevealCC->click();
    QVERIFY(!w.GridCC->ColMasked(col));
    QCOMPARE(w.GridCC->TextDisplay(1, col), number);
}

void tst_Bank1_accounts::cardsTakeNoAmountFromTheDepositPanel()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addDeposit(database, "Credit Card", "Ravi", 750);
    }
    Bank1 w;
    w.TxtAmount->setEditText("99999");
    w.CmdCC->click();
    w.RecEditCC();
    w.TBank->clickTool("Edit");
    w.CmdSaveCC->click();
    w.TBank->clickTool("Add");
    w.DBCPersonNameCC->setEditText("Asha");
    w.CmdSaveCC->click();
    auto database = db::openUserDatabase();
    QCOMPARE(db::firstRow(database->sql(), "select Amount from PDA_MASTER where [Person Name]='Ravi'")->value(0).toDouble(), 750.0);
    QVERIFY(db::firstRow(database->sql(), "select Amount from PDA_MASTER where [Person Name]='Asha'")->value(0).isNull());
}

void tst_Bank1_accounts::cardScheduleRowsBySwitches_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("remind");
    QTest::newRow("both") << true << true;
    QTest::newRow("expiry only") << true << false;
    QTest::newRow("reminder only") << false << true;
    QTest::newRow("neither") << false << false;
}

void tst_Bank1_accounts::cardScheduleRowsBySwitches()
{
    QFETCH(bool, copy);
    QFETCH(bool, remind);
    testing::Sandbox sandbox;
    {
        auto database = household();
        setScheduleSwitches(database, "Credit Cards", copy, remind);
    }
    Bank1 w;
    w.CmdCC->click();
    w.TBank->clickTool("Add");
    w.DBCPersonNameCC->setEditText("Mira");
    w.SSDateCombo1->setValue(QDate(2024, 2, 29));
    w.Combo3->setEditText("3");
    w.Combo3_Click();
    QCOMPARE(w.SSDateCombo14->value(), QDate(2027, 2, 28));
    w.CmdSaveCC->click();
    w.TBank->clickTool("Edit");
    w.CmdSaveCC->click();
    auto database = db::openUserDatabase();
    const qint64 id = db::firstRow(database->sql(), "select ID from PDA_MASTER")->value(0).toLongLong();
    QCOMPARE(scheduleEntry(database, QStringLiteral("CC%1").arg(id)).count, copy ? 1 : 0);
    QCOMPARE(scheduleEntry(database, QStringLiteral("CCR%1").arg(id)).count, remind ? 1 : 0);
    if (copy)
        QCOMPARE(scheduleEntry(database, QStringLiteral("CC%1").arg(id)).desc,
                 QStringLiteral("From Credit Cards  Expiry Date of Mira's Credit Card "));
}

void tst_Bank1_accounts::policies()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Ravi", "P-2", 300);
        addPolicy(database, "Asha", "P-1", 100);
    }
    Bank1 w;
    w.CmdLI->click();
    // Until a person is chosen the grid shows every person's policies, by person.
    QCOMPARE(w.GrdPolicy->Rows(), 3);
    QCOMPARE(w.GrdPolicy->ColCaption(1), QStringLiteral("Policy No"));
    QCOMPARE(w.GrdPolicy->ColKey(1), QStringLiteral("PolicyNo"));
    QCOMPARE(w.GrdPolicy->ColKey(4), QStringLiteral("IssDate"));
    QCOMPARE(w.GrdPolicy->ColCaption(5), QStringLiteral("Maturity Date"));
    QCOMPARE(w.GrdPolicy->TextMatrix(1, 1), QStringLiteral("P-1"));
    // Add without a person: refused, back to view mode, no sound.
    w.TBank->clickTool("Add");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please select a person"});
    QVERIFY(w.TBank->tool("Add")->isVisible());
    QVERIFY(sandbox.sound.played.isEmpty());
    choosePerson(w, "Ravi");
    QCOMPARE(w.Label9->text(), QStringLiteral("Ravi's Policy"));
    QCOMPARE(w.GrdPolicy->Rows(), 2);
    w.TBank->clickTool("Add");
    QCOMPARE(w.LblView->text(), QStringLiteral("Add Mode"));
    QVERIFY(!w.PolicySave->isHidden());
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PERSON='Ravi'"), 2);
    // The date pickers lie over the date cells in edit mode.
    w.GrdPolicy->setRow(2);
    w.GrdPolicy->setCol(4);
    w.GrdPolicy_Click();
    QVERIFY(!w.Date1->isHidden());
    QVERIFY(w.Date2->isHidden());
    QCOMPARE(w.Date1->geometry(), w.GrdPolicy->cellGeometry(2, 4));
    w.Date1->setValue(QDate(2020, 5, 1));
    QCOMPARE(w.GrdPolicy->TextMatrix(2, 4), QStringLiteral("2020-05-01"));
    QCOMPARE(w.GrdPolicy->ColComboList(w.GrdPolicy->ColIndex("PremType")), QStringLiteral("|Monthly|Quarterly|Annual"));
    w.PolicySave->click();
    QCOMPARE(w.LblView->text(), QStringLiteral("View Mode"));
    QVERIFY(!w.PolicyEditing);
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where IssDate='2020-05-01'"), 1);
}

void tst_Bank1_accounts::policyCancelPutsTheGridBack()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 100);
    }
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Asha");
    // Cancel after Add: the added policy goes.
    w.TBank->clickTool("Add");
    w.PolicyCancel->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    // Cancel after Edit: typed cells return to what they held.
    w.TBank->clickTool("Edit");
    QCOMPARE(w.LblView->text(), QStringLiteral("Edit Mode"));
    QVERIFY(w.GrdPolicy->setCellValue(1, w.GrdPolicy->ColIndex("PolicyNo"), "changed"));
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PolicyNo='changed'"), 1);
    w.PolicyCancel->click();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PolicyNo='P-1'"), 1);
    QCOMPARE(w.GrdPolicy->TextMatrix(1, 1), QStringLiteral("P-1"));
    QVERIFY(sandbox.sound.played.last().endsWith("Cancel.wav"));
}

void tst_Bank1_accounts::lifePolicyDelRemovesItsPayments()
{
    testing::Sandbox sandbox;
    qint64 kept = 0;
    {
        auto database = household();
        const qint64 id = addPolicy(database, "Asha", "P-1", 100);
        kept = addPolicy(database, "Asha", "P-9", 100);
        db::execute(database->sql(), "INSERT INTO PDA_LIC (PID, Premium) VALUES (?, 100), (?, 100), (?, 50)", {id, id, kept});
    }
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Asha");
    w.GrdPolicy->setRow(1);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w.TBank->clickTool("Del");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to delete this policy and all its details?"});
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC where PID=?", {kept}), 1);
}

void tst_Bank1_accounts::paymentAddNeedsAPolicy()
{
    testing::Sandbox sandbox;
    household();
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Mira");
    w.PaymentAdd->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please select a policy from the list"});
    QVERIFY(sandbox.sound.played.last().endsWith("Add.wav"));
    w.PaymentEdit->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("There are no records to edit"));
    QVERIFY(w.PaymentSave->isHidden());
}

void tst_Bank1_accounts::paymentSavePostsAndSchedules()
{
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
        setScheduleSwitches(database, "Life Insurance", true, false, "Family", "Events");
        db::execute(database->sql(), "UPDATE PM_SETUP SET CopyToPM=-1, Account='Cash', \"User\"='Asha' "
                                     "WHERE MODULE='Life Insurance'");
    }
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Asha");
    w.VSFlexGrid2->setRow(1);
    w.PaymentAdd->click();
    QVERIFY(!w.PaymentSave->isHidden());
    QCOMPARE(w.GrdPayment->Rows(), 2);
    const int row = 1;
    QCOMPARE(w.GrdPayment->TextMatrix(row, w.GrdPayment->ColIndex("Premium")), QStringLiteral("120"));
    w.GrdPayment->setRow(row);
    w.GrdPayment->setCol(w.GrdPayment->ColIndex("DueDate"));
    w.GrdPayment_Click();
    QVERIFY(!w.Date3->isHidden());
    w.Date3->setValue(QDate(2027, 6, 10));
    w.PaymentSave->click();
    auto database = db::openUserDatabase();
    const qint64 id = db::firstRow(database->sql(), "select ID from PDA_LIC")->value(0).toLongLong();
    const QString key = QStringLiteral("LIC%1").arg(id);
    QCOMPARE(posting.log, (QStringList{"TransactionKey=" + key, "AccountName=Cash", "UserName=Asha",
                                       "Category=Life Insurance", "Description=Premium Paid for Insurance policy of Asha",
                                       "DataFolder=" + sandbox.programFolder(), "TransactionDate=2026-12-16",
                                       "Amount=120", "Post"}));
    QCOMPARE(w.lblUsername->text(), QStringLiteral("Asha"));
    Entry entry = scheduleEntry(database, key);
    QCOMPARE(entry.count, 1);
    QCOMPARE(entry.date, QDate(2027, 6, 10));
    QCOMPARE(entry.desc, QStringLiteral("Premium Paid for Insurance policy of Asha of 120"));
    QCOMPARE(entry.categ1, QStringLiteral("Family"));
    // Saved again: one entry, updated in place with its done mark; a second posting
    // under the same key.
    db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1");
    w.PaymentEdit->click();
    w.PaymentSave->click();
    entry = scheduleEntry(database, key);
    QCOMPARE(entry.count, 1);
    QVERIFY(entry.done);
    QCOMPARE(posting.log.count("TransactionKey=" + key), 2);
}

void tst_Bank1_accounts::paymentSaveWithoutCopyToPmPostsNothing()
{
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
    }
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Asha");
    w.VSFlexGrid2->setRow(1);
    w.PaymentAdd->click();
    w.PaymentSave->click();
    QVERIFY(posting.log.isEmpty());
    QCOMPARE(w.lblUsername->text(), QStringLiteral("UserName"));
    // Without the diary link no schedule row is written.
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

void tst_Bank1_accounts::paymentCancelAfterAddLeavesNoRow()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
    }
    Bank1 w;
    w.CmdLI->click();
    choosePerson(w, "Asha");
    w.VSFlexGrid2->setRow(1);
    w.PaymentAdd->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    w.PaymentCancel->click();
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 0);
    QVERIFY(!w.PolicyEditing);
}

QTEST_MAIN(tst_Bank1_accounts)
#include "tst_Bank1_accounts.moc"
