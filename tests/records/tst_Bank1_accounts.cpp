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

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace records::fixture;
using records::MdiPd;
using Answer = platform::Prompts::Answer;

namespace {

// Opens the user database and fills it through seedHousehold. The callers create their Sandbox
// first, and some drop the returned handle at once because what they need is the seeded data, not
// the connection. The national flag is passed on to the seeding and changes what the window shows
// later: which banks a picker lists, and how a zero amount appears.
db::DatabasePtr household(bool national = true)
{
    auto database = db::openUserDatabase();
    seedHousehold(database, national);
    return database;
}

// Puts one row straight into PDA_MASTER, the table that deposits and credit cards share. The item
// text decides which panel lists the row, so the same helper serves "Fixed Deposit" and "Credit
// Card". The ID returned is the highest in the table, which is the new row as long as IDs rise and
// nothing else inserts in between.
qint64 addDeposit(const db::DatabasePtr &database, const QString &item, const QString &person, double amount,
                  const QString &expiry = QString())
{
    // An omitted expiry is bound as a null QVariant, so the column holds NULL and not an empty
    // string.
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, dtofexpiry) VALUES (?, ?, ?, ?, ?)",
                {item, person, QStringLiteral("City Bank"), amount, expiry.isEmpty() ? QVariant() : QVariant(expiry)});
    return db::firstRow(database->sql(), "select max(ID) from PDA_MASTER")->value(0).toLongLong();
}

// Puts one policy into PDA_LIFEINSURANCE and returns its id, read back as the highest one. The
// policy name is built from the number: "P-1" becomes "Term P-1", the text the delete question is
// later expected to show.
qint64 addPolicy(const db::DatabasePtr &database, const QString &person, const QString &number, double premium)
{
    db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (PERSON, PolicyNo, PolicyName, PremAmount) VALUES (?, ?, ?, ?)",
                {person, number, QStringLiteral("Term ") + number, premium});
    return db::firstRow(database->sql(), "select max(id) from PDA_LIFEINSURANCE")->value(0).toLongLong();
}

}  // namespace

// Drives the bank, deposit, card and life policy panels through Mertle and checks the outcome in
// the database. A typical test creates a Sandbox, seeds rows, builds Mertle, queues the answers to
// coming questions, then clicks and reads the tables back through its own handle. Qt Test pairs a
// slot with the slot of the same name plus "_data" and runs it once for each row given there, so
// the two names must change together. Tests share no rows or windows, so a new one has to seed
// what it needs.
class tst_Bank1_accounts : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The expected texts, such as "12345.6", use a decimal point,
    // so the locale is pinned and not taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test, and after each data row of a data-driven one. MdiPd is a single shared
    // instance, so it is destroyed here to keep the mode, selection and panels of one run out of
    // the next.
    void cleanup() { MdiPd::destroyInstance(); }

    void bankAccountRoundTrip();
    void passwordCopyAddsARowEachTime();
    void amountsKeepTheirStoredValue_data();
    void amountsKeepTheirStoredValue();
    void numbersThatCannotBeStoredAreRefused_data();
    void numbersThatCannotBeStoredAreRefused();
    void saveStaysOnTheRecordSaved();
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
    void everySaveWritesTheOpenCell_data();
    void everySaveWritesTheOpenCell();
    void lifePolicyDelRemovesItsPayments();
    void paymentAddNeedsAPolicy();
    void paymentSavePostsAndSchedules();
    void paymentSaveWithoutCopyToPmPostsNothing();
    void paymentCancelAfterAddLeavesNoRow();
};

// Follows one account through add, cancelled edit, refused delete and confirmed delete. Each stage
// starts from the row the one before left behind, so the order of the steps matters.
void tst_Bank1_accounts::bankAccountRoundTrip()
{
    // Declared before m because locals are destroyed in reverse order: the sandbox, with its
    // recorded prompts, sounds and secrets, outlasts the window driver that uses it.
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.tool("Add");
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    QVERIFY(sandbox.sound.played.last().endsWith("Add.wav"));
    // The test never types this date; Add fills it in. The stored Openingdate below and the
    // TransactionDate in paymentSavePostsAndSchedules expect the same day, so the three belong
    // together.
    QCOMPARE(m.date("sscmb1")->value(), QDate(2026, 12, 16));
    m.focus("DBCPersonName");
    QCOMPARE(m.picker("DBCPersonName")->items(), (QStringList{"Asha", "Mira", "Ravi"}));
    m.pick("DBCPersonName", "Asha");
    // The spaces around the bank name and account number are deliberate: the stored values are
    // expected without them, " 1001 " becoming "1001".
    m.type("DBCName", "City Bank ");
    m.type("TxtAccount", " 1001 ");
    m.type("TxtBid", "secret");
    m.type("txtamt", "12.5");
    // The answer has to be queued before the click, because the question about copying to the
    // passwords is asked while the save is still running.
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    // The row is read through a handle of the test's own, so the checks concern what was stored
    // and not what the window still holds.
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select PersonName, BankName, AccountNo, Amount, PWID, Openingdate from PDA_BANK");
    QCOMPARE(row->value(0).toString(), QStringLiteral("Asha"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("City Bank"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("1001"));
    QCOMPARE(row->value(3).toDouble(), 12.5);
    // The internet password is kept in the desktop's secret store, not in the file.
    QCOMPARE(keptSecret(sandbox.secrets, row->value(4)), std::optional<QString>("secret"));
    QCOMPARE(row->value(5).toString(), QStringLiteral("2026-12-16"));
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Do you want to copy to Passwords and Codes"));
    // The panel shows the internet password masked, and the list never shows it.
    QCOMPARE(m.line("TxtBid")->echoMode(), QLineEdit::Password);
    QVERIFY(m.grid("Grid1")->ColHidden(m.grid("Grid1")->ColIndex("PWID")));

    m.tool("Edit");
    // The edit is given up before saving, so the account must still be found under its old number,
    // 1001.
    m.type("TxtAccount", "1002");
    m.click("cmdcancel");
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='1001'"), 1);

    // Del asks first. The same command is given twice, and only the Yes may take the row away; the
    // count of 1 after No shows that the question is obeyed.
    sandbox.prompts.answers.enqueue(Answer::No);
    m.tool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.tool("Del");
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 0);
}

// Saves the same account twice and accepts the copy both times. A save adds a new PDA_PASSWORD row
// and does not look for an earlier one to update, so two rows are expected.
void tst_Bank1_accounts::passwordCopyAddsARowEachTime()
{
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.tool("Add");
    m.pick("DBCPersonName", "Ravi");
    m.type("DBCName", "Post Office");
    m.type("TxtAccount", "77");
    m.type("TxtBid", "pw1");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.click("Cmdsave");
    // The password is not typed again before the second save. The second copy can hold "pw1" only
    // if Edit brings back the real password and not its masked form.
    m.tool("Edit");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.click("Cmdsave");
    auto database = db::openUserDatabase();
    QSqlQuery copies(database->sql());
    QVERIFY(copies.exec("select pw from PDA_PASSWORD where pw_type='Bank' and Name='Ravi' "
                        "and Remarks='Password of Post Office'"));
    // This local hides the fixture's count() function for the rest of the test. The loop checks
    // nothing when the query finds no row, so the comparison with 2 after it is what proves that
    // both copies were seen.
    int count = 0;
    for (; copies.next(); ++count)
        QCOMPARE(keptSecret(sandbox.secrets, copies.value(0)), std::optional<QString>("pw1"));
    QCOMPARE(count, 2);
}

// Each row gives a stored amount, the national setting and the text expected in the box. The
// setting matters only for zero: the box is empty when national and shows ".0" otherwise, while
// 12.5 and 12345.6 read the same either way.
void tst_Bank1_accounts::amountsKeepTheirStoredValue_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12.5 national") << 12.5 << true << "12.5";
    QTest::newRow("12.5 not national") << 12.5 << false << "12.5";
    QTest::newRow("12345.6 national") << 12345.6 << true << "12345.6";
    QTest::newRow("1500.75 national") << 1500.75 << true << "1500.75";
    QTest::newRow("12345.6 not national") << 12345.6 << false << "12345.6";
    QTest::newRow("0 national") << 0.0 << true << "";
    QTest::newRow("0 not national") << 0.0 << false << ".0";
}

// The amount box shows what is stored, and an edit that leaves it alone keeps it.
void tst_Bank1_accounts::amountsKeepTheirStoredValue()
{
    QFETCH(double, stored);
    QFETCH(bool, national);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    {
        // The same amount goes into an account and a deposit, so one data row covers both panels.
        // The block releases the setup handle before the window is built.
        auto database = household(national);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES ('Asha', 'X', '1', ?)",
                    {stored});
        addDeposit(database, "Fixed Deposit", "Asha", stored);
    }
    Mertle m;
    QCOMPARE(m.line("txtamt")->text(), shown);
    m.tool("Edit");
    // Only the account number changes. The amount box is left alone, so the save has to turn its
    // displayed text back into the stored number, including "" or ".0" for zero.
    m.type("TxtAccount", "2");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    m.click("CmdFD");
    m.clickRow("GridFD", 1);
    QCOMPARE(m.combo("TxtAmount")->currentText(), shown);
    m.tool("Edit");
    m.type("TxtRemark", "changed note");
    m.click("CmdSaveFD");
    auto database = db::openUserDatabase();
    // QCOMPARE allows doubles a relative difference of about 1e-12. A changed last bit passes, but
    // a value cut to the displayed digits, such as 12345 for 12345.6, does not.
    QCOMPARE(db::firstRow(database->sql(), "select Amount from PDA_BANK where AccountNo='2'")->value(0).toDouble(), stored);
    QCOMPARE(db::firstRow(database->sql(), "select Amount, remark from PDA_MASTER")->value(0).toDouble(), stored);
    QCOMPARE(db::firstRow(database->sql(), "select remark from PDA_MASTER")->value(0).toString(), QStringLiteral("changed note"));
}

// Two ways a number can fail: text that is no number at all, and one with more digits than a
// double can carry, which would be stored as a different value. The third column is the field name
// the message must contain.
void tst_Bank1_accounts::numbersThatCannotBeStoredAreRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("interest in letters") << "txtnumber" << "abc" << "Interest rate";
    QTest::newRow("amount beyond fifteen digits") << "TxtAmount" << "99999999999999999999999" << "Amount";
}

// A deposit whose number cannot mean what was typed is refused, naming the field, and
// kept pending with what was typed; mended, it is saved and shown as stored.
void tst_Bank1_accounts::numbersThatCannotBeStoredAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    testing::Sandbox sandbox;
    household(true);
    {
        // The block ends the first Mertle before a second one is built below, so the later check
        // of the amount box starts from a new driver and a newly chosen row.
        Mertle m;
        m.click("CmdFD");
        m.tool("Add");
        m.pick("DBCPersonNameFD", "Asha");
        m.type("DBCNameFD", "City Bank");
        m.type("TxtAmount", "1500.75");
        m.type("txtnumber", "7.25");
        m.date("FdCmb1_0")->setValue(QDate(2026, 3, 15));
        m.date("FdCmb1_1")->setValue(QDate(2027, 3, 15));
        // Both boxes already hold good values. Only the one under test is emptied and given the
        // bad text, so the other cannot be the cause of the refusal.
        m.combo(box)->setEditText(QString());
        m.type(box, typed);
        m.click("CmdSaveFD");
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages()[0].startsWith("The record was not saved."));
        QVERIFY(sandbox.prompts.messages()[0].contains(named));
        // A refusal leaves Add Mode on and the table empty. The same pending deposit can then be
        // mended and saved without a second Add.
        QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
        QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_MASTER"), 0);
        m.combo(box)->setEditText(QString());
        // Puts back the good value of whichever box was spoiled, so both data rows end with the
        // same deposit: 1500.75 at 7.25.
        m.type(box, box == "TxtAmount" ? "1500.75" : "7.25");
        m.click("CmdSaveFD");
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    }
    Mertle m;
    m.click("CmdFD");
    m.clickRow("GridFD", 1);
    QCOMPARE(m.combo("TxtAmount")->currentText(), QStringLiteral("1500.75"));
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select Amount, Intrestrate from PDA_MASTER");
    QCOMPARE(row->value(0).toDouble(), 1500.75);
    QCOMPARE(row->value(1).toDouble(), 7.25);
}

// After a save the list stays on the record saved, so an Edit that follows edits it.
void tst_Bank1_accounts::saveStaysOnTheRecordSaved()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        // Two other accounts are needed so that a list falling back to its first row after the
        // save would land on Asha's account and be noticed.
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES "
                                     "('Asha', 'City Bank', '1001', 10), ('Ravi', 'Post Office', '2002', 20)");
    }
    Mertle m;
    m.tool("Add");
    m.pick("DBCPersonName", "Mira");
    m.type("DBCName", "Union Bank");
    m.type("TxtAccount", "3003");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    ui::DataGrid *grid = m.grid("Grid1");
    // Row() is the grid's current row. Reading the account number there shows where the list
    // stands after the save, without assuming where the new record sorts.
    QCOMPARE(grid->TextMatrix(grid->Row(), grid->ColIndex("AccountNo")), QStringLiteral("3003"));
    m.tool("Edit");
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("3003"));
    m.line("TxtAccount")->clear();
    m.type("TxtAccount", "3004");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where PersonName='Mira' and AccountNo='3004'"), 1);
    // Looks for 3003 or 3004 under the other two people, which is where the number would turn up
    // if the edit had gone to the wrong record.
    QCOMPARE(count(database, "select count(*) from PDA_BANK where PersonName<>'Mira' and AccountNo like '300%'"), 0);
}

// With two accounts, one step reaches the end. Previous on the first record and Next on the last
// each give a message and leave the record where it is.
void tst_Bank1_accounts::previousAndNextStopAtTheEnds()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        for (const char *account : {"1", "2"})
            db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, AccountNo) VALUES ('Asha', ?)", {account});
    }
    Mertle m;
    m.menu("MnuPrevious");
    // Comparing the whole list shows that exactly one message has appeared and that opening the
    // window raised none.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"You are on the First Record"});
    m.menu("MnuNext");
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("2"));
    m.menu("MnuNext");
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("You are on the Last Record"));
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("2"));
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "LblRecord")->text(), QStringLiteral("2 of 2"));
}

// The expected banks are in alphabetical order, because one picker is compared exactly as listed
// and the other only after sorting.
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
    Mertle m;
    m.click("CmdAtm");
    m.focus("DBCNameATM");
    // Order counts here. The DBCName list below is sorted before it is compared, so there only the
    // set of banks matters.
    QCOMPARE(m.picker("DBCNameATM")->items(), banks);
    m.click("CmdBank");
    m.tool("Add");
    m.focus("DBCName");
    QStringList unsorted = m.picker("DBCName")->items();
    unsorted.sort();
    QCOMPARE(unsorted, banks);
    // An apostrophe typed into the bank picker stays as typed; the person picker takes no key.
    m.type("DBCName", "O'Hara");
    QCOMPARE(m.picker("DBCName")->currentText(), QStringLiteral("O'Hara"));
    m.type("DBCPersonName", "Zed");
    QCOMPARE(m.picker("DBCPersonName")->currentText(), QString());
}

// Takes one deposit through three saves, with both schedule switches on, then with a new expiry
// date, then with the switches off. The schedule rows are found by keys built from the deposit's
// ID: FD plus the ID for the expiry, FDR plus the ID for the reminder.
void tst_Bank1_accounts::depositsAndTheirSchedule()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        setScheduleSwitches(database, "Fixed Deposit", true, true);
    }
    Mertle m;
    m.click("CmdFD");
    m.tool("Add");
    m.pick("DBCPersonNameFD", "Asha");
    m.type("DBCNameFD", "City Bank");
    m.type("TxtAmount", "5000");
    m.date("FdCmb1_0")->setValue(QDate(2026, 3, 15));
    m.date("FdCmb1_1")->setValue(QDate(2027, 3, 15));
    m.type("txtnumber", "7.25");
    m.click("CmdSaveFD");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select ID, Item, Intrestrate, dtofexpiry from PDA_MASTER");
    const qint64 id = row->value(0).toLongLong();
    // A deposit added in the window gets the Item "Deposit". One seeded as "Fixed Deposit" keeps
    // that text when edited, as depositNumberBoxEditsTheNumber checks.
    QCOMPARE(row->value(1).toString(), QStringLiteral("Deposit"));
    QCOMPARE(row->value(2).toDouble(), 7.25);
    // Rows() includes the heading row, so one deposit makes 2. For the same reason clickRow with 1
    // means the first record.
    QCOMPARE(m.grid("GridFD")->Rows(), 2);
    Entry expiry = scheduleEntry(database, QStringLiteral("FD%1").arg(id));
    QCOMPARE(expiry.count, 1);
    QCOMPARE(expiry.date, QDate(2027, 3, 15));
    // Compared character for character, including the double space near the start and the three at
    // the end.
    QCOMPARE(expiry.desc, QStringLiteral("From Fixed Deposit  Expiry Date of Asha's Fixed Diposit   "));
    QCOMPARE(expiry.categ1, QStringLiteral("Home"));
    // The reminder falls 30 days before the expiry: from 15 March 2027, 15 days back is 28
    // February and 15 more is 13 February.
    QCOMPARE(scheduleEntry(database, QStringLiteral("FDR%1").arg(id)).date, QDate(2027, 2, 13));
    // Saved again: the same rows, updated; the diary's done mark stays.
    db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1 where frm=?", {QStringLiteral("FD%1").arg(id)});
    m.tool("Edit");
    m.date("FdCmb1_1")->setValue(QDate(2027, 4, 1));
    m.click("CmdSaveFD");
    expiry = scheduleEntry(database, QStringLiteral("FD%1").arg(id));
    QCOMPARE(expiry.count, 1);
    QCOMPARE(expiry.date, QDate(2027, 4, 1));
    QVERIFY(expiry.done);
    // The switches off: a save removes the rows.
    setScheduleSwitches(database, "Fixed Deposit", false, false);
    m.tool("Edit");
    m.click("CmdSaveFD");
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

// Periods are in months. Adding 3 to 30 November 2023 would give 30 February 2024, which is cut
// back to the 29th, the last day of that month. An empty period counts as none, and maturity
// equals the issue date.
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
    Mertle m;
    m.click("CmdFD");
    m.tool("Add");
    m.type("Combo4", period);
    // Maturity is first set to an unrelated date, so a box that is never recalculated cannot pass.
    // The issue date is set last because its change is what must work out the maturity.
    m.date("FdCmb1_1")->setValue(QDate(2030, 1, 1));
    m.date("FdCmb1_0")->setValue(issue);
    QCOMPARE(m.date("FdCmb1_1")->value(), maturity);
    // Choosing a period from the list does the same.
    if (!period.isEmpty()) {
        m.date("FdCmb1_1")->setValue(QDate(2030, 1, 1));
        // A combo box reports a new index only when the index changes. Clearing it first makes
        // picking the same period count as a change; an empty period has no list entry to pick, so
        // that row skips this part.
        m.combo("Combo4")->setCurrentIndex(-1);
        m.pick("Combo4", period);
        QCOMPARE(m.date("FdCmb1_1")->value(), maturity);
    }
}

void tst_Bank1_accounts::depositNumberBoxEditsTheNumber()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addDeposit(database, "Fixed Deposit", "Asha", 100);
    }
    Mertle m;
    m.click("CmdFD");
    m.clickRow("GridFD", 1);
    m.tool("Edit");
    // Text1 is the deposit's number box: what is typed here must arrive in the Number column,
    // which addDeposit leaves unset.
    m.type("Text1", "FD-7731");
    m.type("TxtRemark", "renew");
    m.click("CmdSaveFD");
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select Number, remark, Item from PDA_MASTER");
    QCOMPARE(row->value(0).toString(), QStringLiteral("FD-7731"));
    QCOMPARE(row->value(1).toString(), QStringLiteral("renew"));
    // An edited deposit keeps its Item.
    QCOMPARE(row->value(2).toString(), QStringLiteral("Fixed Deposit"));
}

// Whole numbers are exact in a double only up to 2^53, about 9.0e15. The 16-digit number is below
// that, but the 19-digit one is far above it and odd, so a trip through a double would change its
// last digits. The number has to stay text all the way.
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
    Mertle m;
    m.click("CmdCC");
    m.tool("Add");
    m.pick("DBCPersonNameCC", "Asha");
    m.type("DBCType", "Visa");
    m.type("TxtNumberC", number + "x");  // letters are dropped
    m.click("CmdSaveCC");
    // The card is not offered to the passwords table.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    auto database = db::openUserDatabase();
    QCOMPARE(db::firstRow(database->sql(), "select Number, Item from PDA_MASTER")->value(0).toString(), number);
    QCOMPARE(db::firstRow(database->sql(), "select Item from PDA_MASTER")->value(0).toString(), QStringLiteral("Credit Card"));
    QCOMPARE(count(database, "select count(*) from PDA_PASSWORD"), 0);
    m.clickRow("GridCC", 1);
    // text() returns the real characters whatever the echo mode, so the box can be masked on
    // screen and still be checked digit for digit.
    QCOMPARE(m.line("TxtNumberC")->text(), number);
    QCOMPARE(m.line("TxtNumberC")->echoMode(), QLineEdit::Password);
    ui::DataGrid *grid = m.grid("GridCC");
    const int col = grid->ColIndex("Number");
    QVERIFY(grid->ColMasked(col));
    // The column is masked until this button is clicked. After that TextDisplay, the text as
    // shown, must equal the full number.
    m.click("CmdRevealCC");
    QVERIFY(!grid->ColMasked(col));
    QCOMPARE(grid->TextDisplay(1, col), number);
}

// Cards and deposits share PDA_MASTER and its Amount column, but the amount box belongs to the
// deposit panel. A card save must leave that column as it was: 750 for the edited card, and NULL
// rather than 0 for the new one.
void tst_Bank1_accounts::cardsTakeNoAmountFromTheDepositPanel()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addDeposit(database, "Credit Card", "Ravi", 750);
    }
    Mertle m;
    // The deposit panel's amount box holds an amount when the cards are saved.
    m.click("CmdFD");
    m.tool("Add");
    m.type("TxtAmount", "99999");
    m.click("CmdCancelFD");
    m.click("CmdCC");
    m.clickRow("GridCC", 1);
    m.tool("Edit");
    m.click("CmdSaveCC");
    m.tool("Add");
    m.pick("DBCPersonNameCC", "Asha");
    m.click("CmdSaveCC");
    auto database = db::openUserDatabase();
    QCOMPARE(db::firstRow(database->sql(), "select Amount from PDA_MASTER where [Person Name]='Ravi'")->value(0).toDouble(), 750.0);
    QVERIFY(db::firstRow(database->sql(), "select Amount from PDA_MASTER where [Person Name]='Asha'")->value(0).isNull());
}

// The two switches are independent, so the four combinations are covered: copy governs the expiry
// row and remind the reminder row.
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
    Mertle m;
    m.click("CmdCC");
    m.tool("Add");
    m.pick("DBCPersonNameCC", "Mira");
    // Combo3 counts years from the date set here. Three years from 29 February 2024 would be 29
    // February 2027, which does not exist, so the expiry becomes the 28th.
    m.date("SSDateCombo1")->setValue(QDate(2024, 2, 29));
    m.pick("Combo3", "3");
    QCOMPARE(m.date("SSDateCombo14")->value(), QDate(2027, 2, 28));
    m.click("CmdSaveCC");
    // The second save without changes shows that a schedule row is reused. If each save inserted
    // one, the counts below would be 2.
    m.tool("Edit");
    m.click("CmdSaveCC");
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
        // Ravi goes in before Asha, so finding Asha's P-1 in the first row below proves that the
        // grid sorts by person and not by order of entry.
        addPolicy(database, "Ravi", "P-2", 300);
        addPolicy(database, "Asha", "P-1", 100);
    }
    Mertle m;
    m.click("CmdLI");
    ui::DataGrid *grid = m.grid("GrdPolicy");
    // Until a person is chosen the grid shows every person's policies, by person.
    QCOMPARE(grid->Rows(), 3);
    // A column has a caption for the reader and a key for the code. Other tests find columns by
    // key through ColIndex, so captions can be reworded without touching them.
    QCOMPARE(grid->ColCaption(1), QStringLiteral("Policy No"));
    QCOMPARE(grid->ColKey(1), QStringLiteral("PolicyNo"));
    QCOMPARE(grid->ColKey(4), QStringLiteral("IssDate"));
    QCOMPARE(grid->ColCaption(5), QStringLiteral("Maturity Date"));
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("P-1"));
    // Add without a person: refused, back to view mode, no sound.
    m.tool("Add");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please select a person"});
    QVERIFY(m.toolbar()->tool("Add")->isVisible());
    QVERIFY(sandbox.sound.played.isEmpty());
    m.choose("DBList2_1", "Ravi");
    QCOMPARE(m.label("Label9")->text(), QStringLiteral("Ravi's Policy"));
    QCOMPARE(grid->Rows(), 2);
    m.tool("Add");
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    QVERIFY(m.shown("PolicySave"));
    auto database = db::openUserDatabase();
    // Add writes the new policy to the table at once, before any Save. That is why cancelling an
    // Add has to delete a row, as policyCancelPutsTheGridBack checks.
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PERSON='Ravi'"), 2);
    // The date pickers lie over the date cells in edit mode.
    m.clickCell("GrdPolicy", 2, 4);
    QVERIFY(m.shown("Date1"));
    QVERIFY(!m.shown("Date2"));
    // Over the cell, and wide enough for the date it shows.
    const QRect cell = grid->cellGeometry(2, 4);
    const QRect picker = m.date("Date1")->geometry();
    QCOMPARE(picker.topLeft(), cell.topLeft());
    QCOMPARE(picker.height(), cell.height());
    QVERIFY(picker.width() >= qMax(cell.width(), m.date("Date1")->sizeHint().width()));
    m.date("Date1")->setValue(QDate(2020, 5, 1));
    // Setting the picker writes the date into the cell beneath it as year-month-day text, the same
    // form that is searched for in the table after the save.
    QCOMPARE(grid->TextMatrix(2, 4), QStringLiteral("2020-05-01"));
    QCOMPARE(grid->ColComboList(grid->ColIndex("PremType")), QStringLiteral("|Monthly|Quarterly|Annual"));
    m.click("PolicySave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(!m.shown("PolicySave"));
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where IssDate='2020-05-01'"), 1);
}

void tst_Bank1_accounts::everySaveWritesTheOpenCell_data()
{
    QTest::addColumn<QString>("save");
    QTest::newRow("the window's menu") << "menu";
    QTest::newRow("the Save button") << "button";
    QTest::newRow("the question of a way out") << "question";
}

// A policy number typed in the new row's cell, its editor still open, and Save: the cell
// is written before the policy is stored, whichever way Save comes.
void tst_Bank1_accounts::everySaveWritesTheOpenCell()
{
    QFETCH(QString, save);
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Ravi", "P-2", 300);
        addPolicy(database, "Asha", "P-1", 100);
    }
    {
        Mertle m;
        m.click("CmdLI");
        m.choose("DBList2_1", "Ravi");
        m.tool("Add");
        ui::DataGrid *grid = m.grid("GrdPolicy");
        // The added policy is the last row; the heading counts in Rows(), hence the minus one.
        const int row = grid->Rows() - 1;
        m.clickCell("GrdPolicy", row, grid->ColIndex("PolicyNo"));
        // The first key goes to the grid itself and must open the cell's editor. The rest goes to
        // the widget that then has the focus, which is checked to lie inside the grid so the keys
        // cannot land elsewhere.
        QTest::keyClick(grid->viewport(), Qt::Key_P);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, "-9");
        if (save == "menu") {
            m.menu("MnuSave");
        } else if (save == "button") {
            QTest::mouseClick(m.button("PolicySave"), Qt::LeftButton);
        } else {
            // Another person would load other policies over the one being added.
            sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
            // Changing the person during an Add raises one question, and Yes saves the pending
            // policy before the other list is loaded.
            m.choose("DBList2_1", "Asha");
            QCOMPARE(sandbox.prompts.asked.size(), 1);
        }
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    }
    // Searching under Ravi also shows, in the question case, that the policy stayed with the
    // person it was added for and did not move to Asha.
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_LIFEINSURANCE where PERSON='Ravi' and PolicyNo='P-9'"),
             1);
}

// Cancel has two different jobs because the grid writes straight to the table: after Add it
// removes the inserted row, and after Edit it puts the old cell values back.
void tst_Bank1_accounts::policyCancelPutsTheGridBack()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 100);
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    // Cancel after Add: the added policy goes.
    m.tool("Add");
    m.click("PolicyCancel");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    // Cancel after Edit: typed cells return to what they held.
    m.tool("Edit");
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    ui::DataGrid *grid = m.grid("GrdPolicy");
    QVERIFY(grid->setCellValue(1, grid->ColIndex("PolicyNo"), "changed"));
    // The typed value is already in the table before Save, so the cancel that follows has to
    // restore the stored row and not merely redraw the grid.
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PolicyNo='changed'"), 1);
    m.click("PolicyCancel");
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PolicyNo='P-1'"), 1);
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("P-1"));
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
        // Two payments belong to the policy being deleted and one to the other. Only the last may
        // remain, which the closing checks establish by total and by PID.
        db::execute(database->sql(), "INSERT INTO PDA_LIC (PID, Premium) VALUES (?, 100), (?, 100), (?, 50)", {id, id, kept});
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.clickRow("GrdPolicy", 1);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.tool("Del");
    // The question names the policy.
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"Do you want to delete this policy and all its details?\n\nAsha, P-1, Term P-1"});
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC where PID=?", {kept}), 1);
}

void tst_Bank1_accounts::paymentAddNeedsAPolicy()
{
    testing::Sandbox sandbox;
    household();
    Mertle m;
    m.click("CmdLI");
    // Mira has no policies in the seeded data, so there is nothing to select and no payment to
    // edit.
    m.choose("DBList2_1", "Mira");
    m.click("PaymentAdd");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Please select a policy from the list"});
    // The Add sound plays here even though the payment is refused, unlike the refused policy Add
    // in policies(), which stays silent.
    QVERIFY(sandbox.sound.played.last().endsWith("Add.wav"));
    m.click("PaymentEdit");
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("There are no records to edit"));
    QVERIFY(!m.shown("PaymentSave"));
}

// One payment save has two effects: a posting, recorded line by line by PostingDouble, and a diary
// entry. Both use LIC plus the payment's ID as key, but they treat a repeated save differently.
void tst_Bank1_accounts::paymentSavePostsAndSchedules()
{
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
        // The last two arguments give the schedule categories. "Family" must come back as categ1,
        // where the deposit test, which passes none, finds "Home".
        setScheduleSwitches(database, "Life Insurance", true, false, "Family", "Events");
        // Switches posting on for this module, with -1 for true, and supplies the account and user
        // names expected in the posting log. Without this update nothing is posted, as the next
        // test shows.
        db::execute(database->sql(), "UPDATE PM_SETUP SET CopyToPM=-1, Account='Cash', \"User\"='Asha' "
                                     "WHERE MODULE='Life Insurance'");
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.get<QTabWidget>("PolicyTabs")->setCurrentIndex(1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentAdd");
    QVERIFY(m.shown("PaymentSave"));
    ui::DataGrid *grid = m.grid("GrdPayment");
    QCOMPARE(grid->Rows(), 2);
    // The new payment takes its premium from the selected policy, 120 here, so nothing has to be
    // typed.
    QCOMPARE(grid->TextMatrix(1, grid->ColIndex("Premium")), QStringLiteral("120"));
    m.clickCell("GrdPayment", 1, grid->ColIndex("DueDate"));
    QVERIFY(m.shown("Date3"));
    m.date("Date3")->setValue(QDate(2027, 6, 10));
    m.click("PaymentSave");
    auto database = db::openUserDatabase();
    const qint64 id = db::firstRow(database->sql(), "select ID from PDA_LIC")->value(0).toLongLong();
    const QString key = QStringLiteral("LIC%1").arg(id);
    // The list is compared in order, so the properties must be set in this sequence and Post must
    // come last. The posting carries 2026-12-16, while the diary entry below takes the due date,
    // 10 June 2027.
    QCOMPARE(posting.log, (QStringList{"TransactionKey=" + key, "AccountName=Cash", "UserName=Asha",
                                       "Category=Life Insurance", "Description=Premium Paid for Insurance policy of Asha",
                                       "DataFolder=" + sandbox.programFolder(), "TransactionDate=2026-12-16",
                                       "Amount=120", "Post"}));
    QCOMPARE(m.label("lblUsername")->text(), QStringLiteral("Asha"));
    Entry entry = scheduleEntry(database, key);
    QCOMPARE(entry.count, 1);
    QCOMPARE(entry.date, QDate(2027, 6, 10));
    QCOMPARE(entry.desc, QStringLiteral("Premium Paid for Insurance policy of Asha of 120"));
    QCOMPARE(entry.categ1, QStringLiteral("Family"));
    // Saved again: one entry, updated in place with its done mark; a second posting
    // under the same key.
    db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1");
    m.click("PaymentEdit");
    m.click("PaymentSave");
    entry = scheduleEntry(database, key);
    QCOMPARE(entry.count, 1);
    QVERIFY(entry.done);
    QCOMPARE(posting.log.count("TransactionKey=" + key), 2);
}

// The same steps as the test before, but with PM_SETUP left as seeded. The payment is still saved,
// while both the posting and the diary entry must stay away.
void tst_Bank1_accounts::paymentSaveWithoutCopyToPmPostsNothing()
{
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.get<QTabWidget>("PolicyTabs")->setCurrentIndex(1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentAdd");
    m.click("PaymentSave");
    QVERIFY(posting.log.isEmpty());
    QVERIFY(m.label("lblUsername")->text().isEmpty());  // no placeholder shown as a name
    // Without the diary link no schedule row is written.
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

// Like a policy, a payment is inserted as soon as Add is clicked, so the count is 1 before any
// save. Cancel has to delete that row and leave the edit state, which hides PaymentSave again.
void tst_Bank1_accounts::paymentCancelAfterAddLeavesNoRow()
{
    testing::Sandbox sandbox;
    {
        auto database = household();
        addPolicy(database, "Asha", "P-1", 120);
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.get<QTabWidget>("PolicyTabs")->setCurrentIndex(1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentAdd");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    m.click("PaymentCancel");
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 0);
    QVERIFY(!m.shown("PaymentSave"));
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file
// has to be included after it because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(tst_Bank1_accounts)
#include "tst_Bank1_accounts.moc"
