// The Financial Record window used as a person uses it: records of every kind, edited,
// added and deleted through the window's controls alone (kind buttons, list clicks,
// toolbar, pop-up menu, Save and Cancel buttons, close button), with other kinds visited
// between the steps; then the window is closed and opened again and what is stored is
// checked.
#include "common/db/RecordSource.h"
#include "records/engine/FieldBinding.h"
#include "records/frame/MdiPd.h"
#include "householdDriver.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTimer>

#include <optional>

using namespace records::fixture;
using records::MdiPd;
using Answer = platform::Prompts::Answer;

namespace {

// One record of every kind the buttons show.
void seedEveryKind(const db::DatabasePtr &database)
{
    seedHousehold(database);
    db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) "
                                 "VALUES ('Asha', 'City Bank', '1111', 100)");
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, Number, remark) "
                                 "VALUES ('Fixed Deposit', 'Ravi', 'City Bank', 5000, 'FD-1', 'first')");
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Type, Number) "
                                 "VALUES ('Credit Card', 'Asha', 'Post Office', 'Visa', '4111111111111111')");
    db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], Number) "
                                 "VALUES ('Mira', 'City Bank', '5555')");
    db::execute(database->sql(), "INSERT INTO PDA_LAND (Location, Area) VALUES ('Hill Road', 90)");
    db::execute(database->sql(), "INSERT INTO PDA_INCOMETAX (PersonName, pan_no) VALUES ('Asha', 'P1')");
}

// Every kind still holds its one record, each of its own kind.
void checkEveryKindKept(const db::DatabasePtr &database)
{
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where Item='Fixed Deposit'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where Item='Credit Card'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_MASTER"), 2);
    QCOMPARE(count(database, "select count(*) from PDA_ATMCARD"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LAND"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_INCOMETAX"), 1);
}

// Shows a kind and makes its first record the current one, as a click on it does.
void showRecord(Mertle &m, const QString &kindButton)
{
    m.click(kindButton);
    if (kindButton == "CmdIT")
        m.choose("DBList2_0", "Asha");
    else if (kindButton != "CmdLocker")
        m.clickRow(kindButton == "CmdBank"       ? "Grid1"
                   : kindButton == "CmdFD"       ? "GridFD"
                   : kindButton == "CmdCC"       ? "GridCC"
                   : kindButton == "CmdAtm"      ? "GridAtm"
                                                 : "GridPR",
                   kindButton == "CmdProperty" ? 2 : 1);
}

// A date typed into the picker that lies over a date cell of the payments once the cell
// is clicked.
void typePaymentDate(Mertle &m, int row, const char *key, const char *picker, const QString &date)
{
    ui::DataGrid *payments = m.grid("GrdPayment");
    m.clickCell("GrdPayment", row, payments->ColIndex(key));
    QVERIFY(m.shown(picker));
    QTest::mouseClick(m.date(picker)->findChild<QLineEdit *>(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Mertle::typeKeys(QApplication::focusWidget(), date);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

QString saveButtonOf(const QString &kindButton)
{
    return kindButton == "CmdBank"       ? "Cmdsave"
           : kindButton == "CmdFD"       ? "CmdSaveFD"
           : kindButton == "CmdCC"       ? "CmdSaveCC"
           : kindButton == "CmdAtm"      ? "CmdSaveATM"
           : kindButton == "CmdProperty" ? "CmdSavePR"
                                         : "CmdSaveIT";
}

}  // namespace

class tst_Bank1_scenarios : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { MdiPd::destroyInstance(); }

    void editKeepsEveryRecordsKind_data();
    void editKeepsEveryRecordsKind();
    void textsKeepWholeAndTypingHoldsTheLimit_data();
    void textsKeepWholeAndTypingHoldsTheLimit();
    void householdNamedBesideTheEmptyPersonList();
    void memberAddedBesideTheNamedPersonList();
    void householdButtonStandsClearOfItsList_data();
    void householdButtonStandsClearOfItsList();
    void menuActsOnTheKindShown();
    void menuSaveEndsAddModeAsTheButtonDoes();
    void unusableRecordsFileIsSaid_data();
    void unusableRecordsFileIsSaid();
    void readOnlyRecordsFileIsShownAndKept_data();
    void readOnlyRecordsFileIsShownAndKept();
    void refusedWritesAreSaid_data();
    void refusedWritesAreSaid();
    void paymentSaveWithoutAPaymentStoresNothing();
    void aPaymentNeedsADate_data();
    void aPaymentNeedsADate();
    void everyWayOutAsksAboutThePendingRecord_data();
    void everyWayOutAsksAboutThePendingRecord();
    void deleteTakesTheRecordsDiaryEntries_data();
    void deleteTakesTheRecordsDiaryEntries();
    void lockerItemNeedsItsBank();
    void lockerNeedsABankAccountFirst();
    void lockerItemTypedOverTheContentsIsStored_data();
    void lockerItemTypedOverTheContentsIsStored();
    void paymentCancelTakesBackEveryAddedRow();
    void aPolicyGoesWithItsPayments_data();
    void aPolicyGoesWithItsPayments();
    void policyCellsTakeOnlyWhatTheyCanMean();
    void emptyListsShowTheirCaptions_data();
    void emptyListsShowTheirCaptions();
    void datesTypedAreStoredAsTyped_data();
    void datesTypedAreStoredAsTyped();
    void passwordsAndPinsLiveInTheSecretStore();
    void manySecretsMoveToTheStoreAtTheFirstStart();
    void withoutASecretStoreTheyStayInTheFile();
    void secretsTheStoreDoesNotGiveAreSaidAndKept();
    void secretsNotGivenAreSaidWithWhy_data();
    void secretsNotGivenAreSaidWithWhy();
    void aLockedStoreTakesNoSecretInTheClear();
    void secretsOfTheStoreAreNotTypedIntoTheFile();
    void subtotalsTotalTheAmountsShown_data();
    void subtotalsTotalTheAmountsShown();
    void escapeInAnEntryLeavesTheEntryNotTheWindow_data();
    void escapeInAnEntryLeavesTheEntryNotTheWindow();
    void anotherRecordFromTheMenuAsksFirst_data();
    void anotherRecordFromTheMenuAsksFirst();
    void cancelShowsTheStoredRecordAgain();
    void guardSaveRefusesWhatSaveRefuses();
    void revealingASecretChangesNothing();
    void paymentsBeingEditedAskFirst_data();
    void paymentsBeingEditedAskFirst();
    void busyFileKeepsTheRecordUntilItIsFree_data();
    void busyFileKeepsTheRecordUntilItIsFree();
    void editOfARecordDeletedMeanwhile_data();
    void editOfARecordDeletedMeanwhile();
};

void tst_Bank1_scenarios::editKeepsEveryRecordsKind_data()
{
    QTest::addColumn<QString>("before");  // the kind visited first
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("edit");    // "toolbar", "menu" or "double click"
    QTest::addColumn<QString>("tabs");    // the tab set whose second page holds the box, or ""
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("save");    // "button" or "menu"
    QTest::addColumn<QString>("stored");  // counts the edited record, of its own kind

    QTest::newRow("deposit note, after the cards") << "CmdCC" << "CmdFD" << "toolbar" << "TabFD" << "TxtRemark"
                                                   << "renewed" << "button"
                                                   << "select count(*) from PDA_MASTER where Item='Fixed Deposit' "
                                                      "and remark='renewed' and Number='FD-1'";
    QTest::newRow("card type, after the deposits") << "CmdFD" << "CmdCC" << "menu" << "" << "DBCType" << "Amex"
                                                   << "menu"
                                                   << "select count(*) from PDA_MASTER where Item='Credit Card' "
                                                      "and Type='Amex' and Number='4111111111111111'";
    QTest::newRow("account number, after the ATM cards") << "CmdAtm" << "CmdBank" << "double click" << "" << "TxtAccount"
                                                         << "2222" << "button"
                                                         << "select count(*) from PDA_BANK where AccountNo='2222'";
    QTest::newRow("ATM number, after the accounts") << "CmdBank" << "CmdAtm" << "menu" << "" << "TxtNumATM" << "7777"
                                                    << "menu"
                                                    << "select count(*) from PDA_ATMCARD where Number='7777' "
                                                       "and [Person Name]='Mira'";
    QTest::newRow("property location, after income tax") << "CmdIT" << "CmdProperty" << "toolbar" << "" << "TxtLoc"
                                                         << "Lake Road" << "button"
                                                         << "select count(*) from PDA_LAND where Location='Lake Road'";
    QTest::newRow("tax number, after the property") << "CmdProperty" << "CmdIT" << "menu" << "" << "TPanNo" << "P2"
                                                    << "menu"
                                                    << "select count(*) from PDA_INCOMETAX where pan_no='P2' "
                                                       "and PersonName='Asha'";
}

void tst_Bank1_scenarios::editKeepsEveryRecordsKind()
{
    QFETCH(QString, before);
    QFETCH(QString, kind);
    QFETCH(QString, edit);
    QFETCH(QString, tabs);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, save);
    QFETCH(QString, stored);
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, before);
    // The kind's first record is the current one when its button shows it.
    m.click(kind);
    if (kind == "CmdIT")
        m.choose("DBList2_0", "Asha");
    if (edit == "toolbar")
        m.tool("Edit");
    else if (edit == "menu")
        m.menu("MnuEdit");
    else
        m.doubleClickRow(kind == "CmdBank" ? "Grid1" : "GridAtm", 1);
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    if (!tabs.isEmpty())
        m.tab(tabs, 1);
    m.type(box, typed);
    sandbox.prompts.answers.enqueue(Answer::No);  // the accounts' offer to copy the password
    if (save == "button")
        m.click(saveButtonOf(kind));
    else
        m.menu("MnuSave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    showRecord(m, before);
    m.click("SSCommand2");
    QCOMPARE(sandbox.process.exits, QList<int>{0});

    m.reopen();
    auto database = db::openUserDatabase();
    checkEveryKindKept(database);
    QCOMPARE(count(database, stored), 1);
    // The deposit's Number box shows the deposit's own number.
    showRecord(m, "CmdFD");
    QCOMPARE(m.line("Text1")->text(), QStringLiteral("FD-1"));
}

void tst_Bank1_scenarios::textsKeepWholeAndTypingHoldsTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("seed");    // a stored text longer than its box lets the user type
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("append");     // typed at the end of what the box holds, else in its place
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // counts the record as it must be stored
    QTest::addColumn<QString>("shownBox");
    QTest::addColumn<QString>("shown");   // what that box shows when the window opens again

    const QString location = QStringLiteral("Plot 42, Green Valley Estate, 北区 North Road");
    QTest::newRow("property location stored longer, the address edited")
        << "CmdProperty" << "UPDATE PDA_LAND SET Location='" + location + "'" << "TxtAdd" << false << "Lane 5"
        << "select count(*) from PDA_LAND where Address='Lane 5' and Location='" + location + "'" << "TxtLoc"
        << location;
    const QString address = QStringLiteral("Flat 12B, Lotus Towers, Sector 18, Old City");
    QTest::newRow("property address stored longer, typed at its end")
        << "CmdProperty" << "UPDATE PDA_LAND SET Address='" + address + "'" << "TxtAdd" << true << "X"
        << "select count(*) from PDA_LAND where Address='" + address + "'" << "TxtAdd" << address;
    QTest::newRow("tax number typed past its limit, counted in characters")
        << "CmdIT" << "" << "TPanNo" << false << QStringLiteral("TAX-9/日本東京都港区芝公園四丁目二番八号")
        << QStringLiteral("select count(*) from PDA_INCOMETAX where pan_no='TAX-9/日本東京都港区芝公園四丁目二'")
        << "TPanNo" << QStringLiteral("TAX-9/日本東京都港区芝公園四丁目二");
    QTest::newRow("ATM number stored longer, the note edited")
        << "CmdAtm" << "UPDATE PDA_ATMCARD SET Number='4000 1234 5678 9010 9999'" << "TxtDetails" << false
        << QStringLiteral("TAX-9/日本")
        << QStringLiteral("select count(*) from PDA_ATMCARD where Details='TAX-9/日本' and Number='4000 1234 5678 9010 9999'")
        << "TxtNumATM" << "4000 1234 5678 9010 9999";
}

// A box takes as many characters as its field holds while the user types; a longer text
// stored before (by an earlier edition of the records, another program) is shown and
// saved whole.
void tst_Bank1_scenarios::textsKeepWholeAndTypingHoldsTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(QString, seed);
    QFETCH(QString, box);
    QFETCH(bool, append);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownBox);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedEveryKind(database);
        if (!seed.isEmpty())
            QVERIFY(db::execute(database->sql(), seed));
    }
    Mertle m;
    showRecord(m, "CmdCC");
    showRecord(m, kind);
    m.tool("Edit");
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    if (append) {
        m.focus(box);
        QTest::keyClick(m.get(box), Qt::Key_End, Qt::ControlModifier);
        Mertle::typeKeys(m.get(box), typed);
    } else {
        m.type(box, typed);
    }
    m.click(saveButtonOf(kind));
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    showRecord(m, "CmdBank");
    m.reopen();
    QCOMPARE(count(db::openUserDatabase(), stored), 1);
    showRecord(m, kind);
    QCOMPARE(records::controlText(m.get(shownBox)), shown);
}

void tst_Bank1_scenarios::householdButtonStandsClearOfItsList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");
    QTest::newRow("accounts") << "CmdBank" << "DBCPersonName";
    QTest::newRow("income tax list") << "CmdIT" << "DBList2_0";
    QTest::newRow("income tax box") << "CmdIT" << "DBCPersonNameIT";
    QTest::newRow("life insurance") << "CmdLI" << "DBList2_1";
}

// On a fresh install the Household button beside a person list hides none of the list.
void tst_Bank1_scenarios::householdButtonStandsClearOfItsList()
{
    QFETCH(QString, kind);
    QFETCH(QString, list);
    testing::Sandbox sandbox;
    Mertle m;
    m.click(kind);
    QWidget *people = m.get(list);
    QPushButton *household = m.button("cmdHousehold_" + list);
    QVERIFY(household->isVisible());
    const QRect listArea(people->mapTo(&m.w(), QPoint(0, 0)), people->size());
    const QRect buttonArea(household->mapTo(&m.w(), QPoint(0, 0)), household->size());
    QVERIFY2(!listArea.intersects(buttonArea), qPrintable(QStringLiteral("%1 over %2").arg(
                                                  QString::number(buttonArea.y()), QString::number(listArea.y()))));
}

void tst_Bank1_scenarios::menuActsOnTheKindShown()
{
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, "CmdCC");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.menu("MnuDelete");
    // The question names the card, and the card is what goes.
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"You want to Delete this Record\n\nAsha, Visa, Credit Card, Post Office"});
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where Item='Credit Card'"), 0);
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    // Kinds without a list to step through, and a window in view mode, offer what they can.
    m.click("CmdLocker");
    m.menu("MnuNext");
    m.click("CmdIT");
    m.menu("MnuPrevious");
    m.menu("MnuSave");
    m.menu("MnuCancel");
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    // Adding from the menu adds to the kind shown.
    m.click("CmdAtm");
    m.menu("MnuAdd");
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    m.pick("DBCPersonNameATM", "Ravi");
    m.menu("MnuSave");
    QCOMPARE(count(database, "select count(*) from PDA_ATMCARD where [Person Name]='Ravi'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
}

void tst_Bank1_scenarios::menuSaveEndsAddModeAsTheButtonDoes()
{
    testing::Sandbox sandbox;
    seedHousehold(db::openUserDatabase());
    Mertle m;
    m.menu("MnuAdd");
    m.type("TxtAccount", "3333");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.menu("MnuSave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(m.button("CmdFD")->isEnabled());
    QVERIFY(m.toolbar()->tool("Add")->isVisible());
    // Esc closes the window again.
    QTest::keyClick(&m.w(), Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    m.reopen();
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_BANK where AccountNo='3333'"), 1);
}

void tst_Bank1_scenarios::unusableRecordsFileIsSaid_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");  // what the messages say is wrong
    QTest::addColumn<QString>("add");     // "toolbar" or "menu"
    QTest::newRow("damaged, toolbar") << "damaged" << "the file is damaged or is not a database" << "toolbar";
    QTest::newRow("read-only, menu") << "read-only" << "the file is read-only" << "menu";
}

// A records file that cannot be written is said at start, and Add is refused at once with
// the same reason, before anything is typed that could not be kept. The setup of a damaged
// file is refused the same way; that of a read-only file is shown, its changes refused
// there.
void tst_Bank1_scenarios::unusableRecordsFileIsSaid()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    QFETCH(QString, add);
    testing::Sandbox sandbox;
    const QString path = sandbox.programFolder() + "/vazazuzada.dll";
    std::optional<testing::ReadOnlyDatabase> readOnlyDatabase;
    if (problem == "damaged") {
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'x'));
    } else {
        seedEveryKind(db::openUserDatabase());
        readOnlyDatabase.emplace("file");
        QVERIFY(readOnlyDatabase->isReadOnly());
    }
    Mertle m;
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QString verb = problem == "damaged" ? "cannot be opened" : "can only be read";
    QVERIFY(sandbox.prompts.messages().first().contains("vazazuzada.dll " + verb + ": " + reason));
    if (add == "toolbar")
        m.tool("Add");
    else
        m.menu("MnuAdd");
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    const QString refusal = problem == "damaged" ? "cannot be opened" : "cannot be written";
    QVERIFY(sandbox.prompts.messages().last().contains("vazazuzada.dll " + refusal + ": " + reason));
    QVERIFY(sandbox.prompts.messages().last().contains("No record can be added"));
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(m.toolbar()->tool("Add")->isVisible());
    QVERIFY(!m.shown("Cmdsave"));
    QVERIFY(sandbox.sound.played.isEmpty());
    bool setupOpened = false;
    QTimer::singleShot(0, [&setupOpened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            setupOpened = true;
            modal->close();
        }
    });
    m.tool("DD_Function");
    if (problem == "damaged") {
        QVERIFY(!setupOpened);
        QCOMPARE(sandbox.prompts.messages().size(), 3);
        QVERIFY(sandbox.prompts.messages().last().contains("vazazuzada.dll cannot be opened: " + reason));
        QVERIFY(sandbox.prompts.messages().last().contains("The setup cannot be changed"));
    } else {
        QVERIFY(setupOpened);
        QCOMPARE(sandbox.prompts.messages().size(), 2);
    }
    QVERIFY(m.toolbar()->isEnabled());
}

void tst_Bank1_scenarios::readOnlyRecordsFileIsShownAndKept_data()
{
    QTest::addColumn<QString>("readOnly");  // what is made read-only
    QTest::addColumn<QString>("reason");
    QTest::newRow("the file") << "file" << "the file is read-only";
    QTest::newRow("its folder") << "folder" << "its folder is read-only";
}

// A records file that can be read but not written shows every kind's records; adding,
// editing and deleting are refused before anything is asked or typed, and the file is
// left exactly as it was, with no log made beside it in a folder that takes none.
void tst_Bank1_scenarios::readOnlyRecordsFileIsShownAndKept()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, reason);
    testing::Sandbox sandbox;
    const QString path = sandbox.programFolder() + "/vazazuzada.dll";
    seedEveryKind(db::openUserDatabase());
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        Mertle m;
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY2(sandbox.prompts.messages().first().contains("vazazuzada.dll can only be read: " + reason),
                 qPrintable(sandbox.prompts.messages().first()));
        QVERIFY(sandbox.prompts.messages().first().endsWith("nothing can be saved in it until this is put right."));
        const QList<std::pair<QString, QString>> shownKinds{
            {"CmdBank", "Grid1"}, {"CmdFD", "GridFD"}, {"CmdCC", "GridCC"}, {"CmdAtm", "GridAtm"}};
        for (const auto &[kindButton, gridName] : shownKinds) {
            showRecord(m, kindButton);
            ui::DataGrid *grid = m.grid(gridName);
            QCOMPARE(grid->Rows() - grid->FixedRows(), 1);
            for (const auto &[tool, refused] : {std::pair{"Edit", "No record can be changed"},
                                                std::pair{"Del", "No record can be deleted"},
                                                std::pair{"Add", "No record can be added"}}) {
                const int said = sandbox.prompts.asked.size();
                m.tool(tool);
                QCOMPARE(sandbox.prompts.asked.size(), said + 1);
                const QString message = sandbox.prompts.messages().last();
                QVERIFY2(message.contains("vazazuzada.dll cannot be written: " + reason) && message.contains(refused),
                         qPrintable(kindButton + ": " + message));
                QCOMPARE(m.mode(), QStringLiteral("View Mode"));
                QVERIFY(!m.shown("Cmdsave"));
            }
            QCOMPARE(grid->Rows() - grid->FixedRows(), 1);
        }
        QVERIFY(sandbox.sound.played.isEmpty());
    }
    db::Database::closeAll();
    if (readOnly == "folder") {
        QVERIFY(!QFile::exists(path + "-wal"));
        QVERIFY(!QFile::exists(path + "-shm"));
    }
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    checkEveryKindKept(db::openUserDatabase());
}

void tst_Bank1_scenarios::refusedWritesAreSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("action");  // "edit" or "delete"
    QTest::addColumn<QString>("box");     // what an edit types into
    QTest::newRow("deposit edit") << "CmdFD" << "PDA_MASTER" << "edit" << "TxtAmount";
    QTest::newRow("card delete") << "CmdCC" << "PDA_MASTER" << "delete" << "";
    QTest::newRow("ATM card edit") << "CmdAtm" << "PDA_ATMCARD" << "edit" << "TxtNumATM";
    QTest::newRow("property delete") << "CmdProperty" << "PDA_LAND" << "delete" << "";
    QTest::newRow("income tax edit") << "CmdIT" << "PDA_INCOMETAX" << "edit" << "TPanNo";
}

// The database refuses the write (a file locked past the busy time, a full disk).
void tst_Bank1_scenarios::refusedWritesAreSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, action);
    QFETCH(QString, box);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedEveryKind(database);
        QVERIFY(db::execute(database->sql(), QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                                 .arg(action == "edit" ? "UPDATE" : "DELETE", table)));
    }
    Mertle m;
    m.click(kind);
    if (kind == "CmdIT")
        m.choose("DBList2_0", "Asha");
    if (action == "edit") {
        m.tool("Edit");
        m.type(box, "9999");
        m.click(saveButtonOf(kind));
        QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
        QCOMPARE(records::controlText(m.get(box)), QStringLiteral("9999"));
        QVERIFY(sandbox.prompts.messages().last().startsWith("The record was not saved."));
        QVERIFY(sandbox.prompts.messages().last().contains("disk full"));
    } else {
        sandbox.prompts.answers.enqueue(Answer::Yes);
        m.tool("Del");
        QVERIFY(sandbox.prompts.messages().last().startsWith("The record was not deleted."));
    }
    m.reopen();
    checkEveryKindKept(db::openUserDatabase());
}

void tst_Bank1_scenarios::paymentSaveWithoutAPaymentStoresNothing()
{
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (PERSON, PolicyNo, PolicyName, PremAmount) "
                                     "VALUES ('Asha', 'P-1', 'Term', 120)");
        setScheduleSwitches(database, "Life Insurance", true, false);
        db::execute(database->sql(), "UPDATE PM_SETUP SET CopyToPM=-1, Account='Cash' WHERE MODULE='Life Insurance'");
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.tab("PolicyTabs", 1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentEdit");
    QVERIFY(m.shown("PaymentSave"));
    m.click("PaymentSave");
    QVERIFY(!m.shown("PaymentSave"));
    QVERIFY(posting.log.isEmpty());
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 0);
}

void tst_Bank1_scenarios::aPaymentNeedsADate_data()
{
    QTest::addColumn<QString>("key");     // the date cell given, in the end
    QTest::addColumn<QString>("picker");
    QTest::newRow("its due date") << "DueDate" << "Date3";
    QTest::newRow("the date it was paid") << "DatePaid" << "Date4";
}

// A premium payment that names neither its due date nor the date it was paid is refused,
// by the Save button and by the Save of the close box's question alike; given either
// date it is stored.
void tst_Bank1_scenarios::aPaymentNeedsADate()
{
    QFETCH(QString, key);
    QFETCH(QString, picker);
    testing::Sandbox sandbox;
    PostingDouble posting;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo, PolicyName, PremAmount) "
                                     "VALUES (3, 'Asha', 'P-1', 'Term', 120)");
    }
    const QString refused = "The payment was not saved: enter its Due Date or its Date Paid.";
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.tab("PolicyTabs", 1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentAdd");
    // The premium typed over the policy's.
    ui::DataGrid *payments = m.grid("GrdPayment");
    const QPoint premium = payments->viewport()->mapFrom(payments, payments->cellGeometry(1, payments->ColIndex("Premium")).center());
    QTest::mouseClick(payments->viewport(), Qt::LeftButton, {}, premium);
    QTest::mouseDClick(payments->viewport(), Qt::LeftButton, {}, premium);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && payments->isAncestorOf(editor));
    editor->selectAll();
    Mertle::typeKeys(editor, "150");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    m.click("PaymentSave");
    QCOMPARE(sandbox.prompts.messages(), QStringList{refused});
    QVERIFY(m.shown("PaymentSave"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.w().close();
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QCOMPARE(sandbox.prompts.messages().last(), refused);
    QVERIFY(m.w().isVisible());
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(posting.log.isEmpty());
    typePaymentDate(m, 1, key.toLatin1(), picker.toLatin1(), "15 Jan-2027");
    m.click("PaymentSave");
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(!m.shown("PaymentSave"));
    m.reopen();
    QCOMPARE(count(db::openUserDatabase(),
                   QString("select count(*) from PDA_LIC where PID=3 and Premium=150 and \"%1\"='2027-01-15'").arg(key)),
             1);
}

void tst_Bank1_scenarios::everyWayOutAsksAboutThePendingRecord_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("account");  // typed into the new account
    QTest::addColumn<int>("answer");       // to "Save it before the window closes?"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("stored");       // accounts stored with the typed number
    const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
    QTest::newRow("close button, save") << "button" << "5555" << yes << true << 1;
    QTest::newRow("close button, discard") << "button" << "5555" << no << true << 0;
    QTest::newRow("close button, stay") << "button" << "5555" << cancel << false << 0;
    QTest::newRow("menu Close, save") << "menu" << "5555" << yes << true << 1;
    QTest::newRow("menu Close, discard") << "menu" << "5555" << no << true << 0;
    QTest::newRow("close box, stay") << "box" << "5555" << cancel << false << 0;
    QTest::newRow("close box, save refused") << "box" << "" << yes << false << 0;
}

void tst_Bank1_scenarios::everyWayOutAsksAboutThePendingRecord()
{
    QFETCH(QString, way);
    QFETCH(QString, account);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, stored);
    testing::Sandbox sandbox;
    seedHousehold(db::openUserDatabase());
    Mertle m;
    m.tool("Add");
    m.pick("DBCPersonName", "Mira");
    m.type("TxtAccount", account);
    sandbox.prompts.answers.enqueue(Answer(answer));
    sandbox.prompts.answers.enqueue(Answer::No);  // the offer to copy the password
    if (way == "button")
        m.click("SSCommand2");
    else if (way == "menu")
        m.menu("MnuClose");
    else
        m.w().close();
    QCOMPARE(sandbox.prompts.messages().first(),
             QStringLiteral("The Bank record you are adding or editing is not saved.\n\nSave it?"));
    QCOMPARE(sandbox.process.exits, closes ? QList<int>{0} : QList<int>{});
    if (!closes) {
        QVERIFY(m.w().isVisible());
        QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
        QCOMPARE(m.picker("DBCPersonName")->currentText(), QStringLiteral("Mira"));
    }
    m.reopen();
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_BANK where PersonName='Mira'"), stored);
}

void tst_Bank1_scenarios::deleteTakesTheRecordsDiaryEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("gone");  // the keys whose entries go with the record
    QTest::newRow("deposit") << "CmdFD" << QStringList{"FD1", "FDR1"};
    QTest::newRow("credit card") << "CmdCC" << QStringList{"CC2", "CCR2"};
    QTest::newRow("life policy") << "CmdLI" << QStringList{"LIC7"};
}

void tst_Bank1_scenarios::deleteTakesTheRecordsDiaryEntries()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, gone);
    testing::Sandbox sandbox;
    const QStringList keys{"FD1", "FDR1", "CC2", "CCR2", "LIC7", "Scheduler"};
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (ID, Item, [Person Name]) VALUES (1, 'Fixed Deposit', 'Ravi')");
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (ID, Item, [Person Name]) VALUES (2, 'Credit Card', 'Asha')");
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo) VALUES (3, 'Asha', 'P-1')");
        db::execute(database->sql(), "INSERT INTO PDA_LIC (ID, PID, Premium) VALUES (7, 3, 100)");
        for (const QString &key : keys)
            db::execute(database->sql(), "INSERT INTO OVS_SCHEDULAR (frm, Desc, Type) VALUES (?, 'entry', 'Expiry')", {key});
    }
    Mertle m;
    m.click(kind);
    if (kind == "CmdLI") {
        m.choose("DBList2_1", "Asha");
        m.clickRow("GrdPolicy", 1);
    }
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.tool("Del");
    m.reopen();
    auto database = db::openUserDatabase();
    for (const QString &key : keys)
        QCOMPARE(scheduleEntry(database, key).count, gone.contains(key) ? 0 : 1);
}

void tst_Bank1_scenarios::lockerItemNeedsItsBank()
{
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    m.click("CmdLocker");
    m.tool("Add");
    m.type("TxtContents", "Gold");
    m.click("CmdSaveLocker");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Choose the bank whose locker holds this item in the Bank Name list."});
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    m.choose("DBListLocker", "City Bank");
    m.click("CmdSaveLocker");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LOCKER where BankName='City Bank' and Contents='Gold'"), 1);
}

void tst_Bank1_scenarios::lockerItemTypedOverTheContentsIsStored_data()
{
    QTest::addColumn<QString>("tool");    // "Add" or "Edit"
    QTest::addColumn<QStringList>("stored");  // City Bank's items after the save
    QTest::newRow("added") << "Add" << QStringList{"Cash", "Grandma's ring"};
    QTest::newRow("edited") << "Edit" << QStringList{"Grandma's ring"};
}

// The user clicks the Contents pane, where the items are listed, and types the item
// there: it lands in the contents box and is stored.
void tst_Bank1_scenarios::lockerItemTypedOverTheContentsIsStored()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, stored);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedEveryKind(database);
        db::execute(database->sql(), "INSERT INTO PDA_LOCKER (BankName, Contents) VALUES ('City Bank', 'Cash')");
    }
    Mertle m;
    m.click("CmdAtm");
    m.click("CmdLocker");
    m.choose("DBListLocker", "City Bank");
    m.choose("List1", "Cash");
    m.tool(tool);
    QListWidget *contents = m.get<QListWidget>("List1");
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->viewport()->rect().center());
    if (tool == "Edit") {
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Backspace);
    }
    QTest::keyClicks(static_cast<QWidget *>(nullptr), "Grandma's ring");
    m.click("CmdSaveLocker");
    QCOMPARE(sandbox.prompts.messages(), QStringList());
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.click("CmdBank");
    m.reopen();
    QStringList items;
    auto database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    q.exec("select Contents from PDA_LOCKER where BankName='City Bank' order by rowid");
    while (q.next())
        items << q.value(0).toString();
    QCOMPARE(items, stored);
}

// A policy's amount typed as a word, and a policy maturing before its issue, are refused
// with the column named; what can be stored is, and the grid stays in edit mode until then.
void tst_Bank1_scenarios::policyCellsTakeOnlyWhatTheyCanMean()
{
    testing::Sandbox sandbox;
    seedHousehold(db::openUserDatabase());
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Ravi");
    m.tool("Add");
    ui::DataGrid *grid = m.grid("GrdPolicy");
    const int row = grid->Rows() - 1;
    // A cell's text typed into its editor; false when no editor opened.
    auto typeInto = [&](const char *key, const QString &text) {
        m.clickCell("GrdPolicy", row, grid->ColIndex(key));
        // The first key opens the cell's editor with that key typed in it.
        Mertle::typeKeys(grid, text.left(1));
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == grid || !grid->isAncestorOf(editor))
            return false;
        Mertle::typeKeys(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once the key is done; a refusal is said after.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    };
    QVERIFY(typeInto("PolicyNo", "L'Oréal-Ω"));
    QVERIFY(typeInto("Amount", "abc"));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().startsWith("Amount cannot hold \"abc\""));
    QCOMPARE(grid->TextMatrix(row, grid->ColIndex("Amount")), QString());
    QVERIFY(typeInto("PremAmount", "12x"));
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages().last().startsWith("Prem. Amt. cannot hold \"12x\""));
    QVERIFY(typeInto("Amount", "1500.75"));
    m.clickCell("GrdPolicy", row, grid->ColIndex("IssDate"));
    m.date("Date1")->setValue(QDate(2024, 2, 29));
    m.clickCell("GrdPolicy", row, grid->ColIndex("MatDate"));
    m.date("Date2")->setValue(QDate(2020, 1, 1));
    m.click("PolicySave");
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(sandbox.prompts.messages().last().contains("Maturity Date of policy \"L'Oréal-Ω\" comes before its Issue Date"));
    // The cells' refusals are the window's messages, titled as its others are.
    for (const auto &asked : std::as_const(sandbox.prompts.asked))
        QCOMPARE(asked.title, QStringLiteral("Olvane Dazoreri Vidurus"));
    QVERIFY(m.shown("PolicySave"));
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    m.clickCell("GrdPolicy", row, grid->ColIndex("MatDate"));
    m.date("Date2")->setValue(QDate(2034, 2, 28));
    m.click("PolicySave");
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.click("CmdBank");
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE where PERSON='Ravi' and PolicyNo='L''Oréal-Ω' "
                             "and Amount=1500.75 and PremAmount is null and IssDate='2024-02-29' and MatDate='2034-02-28'"),
             1);
}

void tst_Bank1_scenarios::datesTypedAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("keys");    // typed into the empty purchase date; Tab as "\t"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("said");       // a message says the text is no date
    QTest::newRow("29 February of a leap year") << "29 Feb-2024\t" << "2024-02-29" << false;
    QTest::newRow("29 February of another year") << "29 Feb-2023\t" << "" << true;
    // Tab leaves the empty box, which keeps no date.
    QTest::newRow("Tab past it") << "\t" << "" << false;
}

// A date typed into an empty box with the keys is the date stored, or is said to be none.
void tst_Bank1_scenarios::datesTypedAreStoredAsTyped()
{
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(bool, said);
    testing::Sandbox sandbox;
    Mertle m;
    m.click("CmdProperty");
    m.tool("Add");
    m.type("TxtLoc", "Hill Road");
    m.type("TxtArea", "5000.5");
    m.tab("TabPR", 1);
    ui::DateBox *box = m.date("SSDate1");
    m.focus("SSDate1");
    QVERIFY(box->isEmpty());
    for (const QChar c : keys) {
        if (c == '\t')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QCOMPARE(sandbox.prompts.messages().size(), said ? 1 : 0);
    if (said)
        QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane Dazoreri Vidurus"));
    else
        QVERIFY(QApplication::focusWidget() != box);
    m.click("CmdSavePR");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.reopen();
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select [Dt Purchased] from PDA_LAND where Location='Hill Road'");
    QVERIFY(row);
    QCOMPARE(row->value(0).toString(), stored);
    // The square yards, stored unrounded, show from their first digit in their narrow box.
    m.click("CmdProperty");
    m.clickRow("GridPR", 2);
    QVERIFY(m.line("txtareayd")->text().startsWith("555.6111"));
    QCOMPARE(m.line("txtareayd")->cursorPosition(), 0);
}

void tst_Bank1_scenarios::emptyListsShowTheirCaptions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("grid");
    QTest::newRow("accounts") << "CmdBank" << "Grid1";
    QTest::newRow("deposits") << "CmdFD" << "GridFD";
    QTest::newRow("credit cards") << "CmdCC" << "GridCC";
    QTest::newRow("ATM cards") << "CmdAtm" << "GridAtm";
    QTest::newRow("property") << "CmdProperty" << "GridPR";
}

// A kind with nothing stored yet lists under the captions it shows once it holds a
// record, not under the names of its fields ("PersonName", "ID", "Item").
void tst_Bank1_scenarios::emptyListsShowTheirCaptions()
{
    QFETCH(QString, kind);
    QFETCH(QString, grid);
    testing::Sandbox sandbox;
    auto shownCaptions = [&](Mertle &m) {
        m.click(kind);
        ui::DataGrid *g = m.grid(grid);
        QStringList captions;
        for (int c = g->FixedCols(); c < g->Cols(); ++c)
            if (!g->ColHidden(c) && g->ColWidth(c) > 0)
                captions << g->ColCaption(c).trimmed();
        return captions;
    };
    QStringList empty;
    {
        Mertle m;
        empty = shownCaptions(m);
    }
    MdiPd::destroyInstance();
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    QCOMPARE(empty, shownCaptions(m));
}

// Lockers are kept at the banks of the accounts: with none recorded, the empty list says
// so and Add is refused with the same words before an item is typed.
void tst_Bank1_scenarios::lockerNeedsABankAccountFirst()
{
    testing::Sandbox sandbox;
    seedHousehold(db::openUserDatabase());
    {
        Mertle m;
        m.click("CmdLocker");
        QVERIFY(m.label("LblNoContents")->isVisible());
        QVERIFY(m.label("LblNoContents")->text().startsWith("No bank account is recorded yet"));
        m.menu("MnuAdd");
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages().first().startsWith("No bank account is recorded yet"));
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
        QVERIFY(!m.shown("CmdSaveLocker"));
        QVERIFY(sandbox.sound.played.isEmpty());
        // An account recorded, the locker at its bank takes an item.
        m.click("CmdBank");
        m.tool("Add");
        m.pick("DBCPersonName", "Ravi");
        m.type("DBCName", "L'Oréal Bank");
        m.type("TxtAccount", "77");
        sandbox.prompts.answers.enqueue(Answer::No);  // the offer to copy the password
        m.click("Cmdsave");
        m.click("CmdLocker");
        QCOMPARE(m.label("LblNoContents")->text(), QStringLiteral("Choose a bank to see what its locker holds."));
        m.choose("DBListLocker", "L'Oréal Bank");
        m.tool("Add");
        QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
        m.type("TxtContents", "Grandma's ring");
        m.click("CmdSaveLocker");
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    }
    MdiPd::destroyInstance();
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_LOCKER where BankName='L''Oréal Bank' "
                                           "and Contents='Grandma''s ring'"),
             1);
}

void tst_Bank1_scenarios::aPolicyGoesWithItsPayments_data()
{
    QTest::addColumn<QString>("end");  // how the new policy's add ends
    QTest::newRow("saved, then deleted") << "delete";
    QTest::newRow("cancelled") << "cancel";
}

// A policy added is listed on the payments' page at once, and takes a payment there; when
// the policy goes (deleted, or its add cancelled), its payments and their diary entries
// go with it, and the other policies keep theirs.
void tst_Bank1_scenarios::aPolicyGoesWithItsPayments()
{
    QFETCH(QString, end);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo, PolicyName, PremAmount) "
                                     "VALUES (3, 'Asha', 'P-1', 'Term', 120)");
        db::execute(database->sql(), "INSERT INTO PDA_LIC (ID, PID, PolicyNo, Premium) VALUES (7, 3, 'P-1', 120)");
        db::execute(database->sql(), "INSERT INTO OVS_SCHEDULAR (frm, Desc, Type) VALUES ('LIC7', 'premium', 'Expiry')");
        setScheduleSwitches(database, "Life Insurance", true, false);
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.tool("Add");
    ui::DataGrid *policies = m.grid("GrdPolicy");
    const int row = policies->Rows() - 1;
    m.clickCell("GrdPolicy", row, policies->ColIndex("PolicyNo"));
    Mertle::typeKeys(policies, "P");
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && policies->isAncestorOf(editor));
    Mertle::typeKeys(editor, "-9");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (end == "delete")
        m.click("PolicySave");
    m.tab("PolicyTabs", 1);
    ui::DataGrid *listed = m.grid("VSFlexGrid2");
    int newRow = -1;
    for (int r = listed->FixedRows(); r < listed->Rows(); ++r)
        if (listed->TextMatrix(r, listed->ColIndex("PolicyNo")) == "P-9")
            newRow = r;
    QVERIFY2(newRow > 0, "the new policy is listed with the payments");
    m.clickRow("VSFlexGrid2", newRow);
    m.click("PaymentAdd");
    typePaymentDate(m, 1, "DueDate", "Date3", "15 Jan-2027");
    m.click("PaymentSave");
    auto database = db::openUserDatabase();
    const qint64 policy = db::firstRow(database->sql(), "select id from PDA_LIFEINSURANCE where PolicyNo='P-9'")
                              ->value(0)
                              .toLongLong();
    QCOMPARE(count(database, "select count(*) from PDA_LIC where PID=?", {policy}), 1);
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm like 'LIC*'"), 2);
    m.tab("PolicyTabs", 0);
    if (end == "delete") {
        for (int r = policies->FixedRows(); r < policies->Rows(); ++r)
            if (policies->TextMatrix(r, policies->ColIndex("PolicyNo")) == "P-9")
                m.clickRow("GrdPolicy", r);
        sandbox.prompts.answers.enqueue(Answer::Yes);
        m.tool("Del");
    } else {
        m.click("PolicyCancel");
    }
    m.reopen();
    database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIFEINSURANCE"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC where ID=7 and PID=3"), 1);
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm like 'LIC*'"), 1);
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm='LIC7'"), 1);
}

void tst_Bank1_scenarios::paymentCancelTakesBackEveryAddedRow()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo, PolicyName, PremAmount) "
                                     "VALUES (3, 'Asha', 'P-1', 'Term', 120)");
        db::execute(database->sql(), "INSERT INTO PDA_LIC (PID, PolicyNo, Premium) VALUES (3, 'P-1', 100)");
    }
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.tab("PolicyTabs", 1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentAdd");
    m.click("PaymentAdd");
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_LIC"), 3);
    // While the payments are edited, the policy list is not: a click there opens nothing.
    m.tab("PolicyTabs", 0);
    m.clickCell("GrdPolicy", 1, m.grid("GrdPolicy")->ColIndex("IssDate"));
    QVERIFY(!m.shown("Date1"));
    QCOMPARE(m.grid("GrdPolicy")->Editable(), int(ui::DataGrid::flexEDNone));
    m.tab("PolicyTabs", 1);
    m.click("PaymentCancel");
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_LIC"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_LIC where Premium=100"), 1);
}

namespace {

// Whether the records file, with its write-ahead log, holds a text anywhere.
bool fileHolds(const testing::Sandbox &sandbox, const QByteArray &text)
{
    for (const char *suffix : {"", "-wal"}) {
        QFile f(sandbox.programFolder() + "/vazazuzada.dll" + suffix);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            return true;
    }
    return false;
}

QVariant stored(const QString &sql)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(), sql);
    return row ? row->value(0) : QVariant();
}

}  // namespace

void tst_Bank1_scenarios::passwordsAndPinsLiveInTheSecretStore()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) "
                                     "VALUES ('Asha', 'City Bank', '1111', 'old-pw')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], [Pin No]) "
                                     "VALUES ('Mira', 'City Bank', '4321')");
        db::execute(database->sql(), "INSERT INTO PDA_PASSWORD (pw_type, Name, pw) VALUES ('Bank', 'Asha', 'x9')");
    }
    Mertle m;
    // What the file held in clear moved to the store when the window opened.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(keptSecret(sandbox.secrets, stored("select PWID from PDA_BANK")), std::optional<QString>("old-pw"));
    QCOMPARE(keptSecret(sandbox.secrets, stored("select [Pin No] from PDA_ATMCARD")), std::optional<QString>("4321"));
    QCOMPARE(keptSecret(sandbox.secrets, stored("select pw from PDA_PASSWORD")), std::optional<QString>("x9"));
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("old-pw"));
    // An edit that leaves the password alone leaves its entry alone.
    const QVariant marker = stored("select PWID from PDA_BANK");
    m.tool("Edit");
    m.type("TxtAccount", "1112");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    QCOMPARE(stored("select PWID from PDA_BANK"), marker);
    QCOMPARE(sandbox.secrets.stored.size(), 3);
    // A new password replaces the entry, and its copy among the passwords is kept as it is.
    m.tool("Edit");
    m.type("TxtBid", "new-pw");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.click("Cmdsave");
    QCOMPARE(keptSecret(sandbox.secrets, stored("select PWID from PDA_BANK")), std::optional<QString>("new-pw"));
    QCOMPARE(keptSecret(sandbox.secrets, stored("select pw from PDA_PASSWORD where pw_type='Bank' and Name='Asha' "
                                                "and Remarks='Password of City Bank'")),
             std::optional<QString>("new-pw"));
    QCOMPARE(sandbox.secrets.stored.size(), 4);
    // The ATM card's PIN, shown from the store and changed.
    m.click("CmdAtm");
    m.clickRow("GridAtm", 1);
    QCOMPARE(m.line("TxtPin")->text(), QStringLiteral("4321"));
    m.tool("Edit");
    m.type("TxtPin", "9876");
    m.click("CmdSaveATM");

    m.reopen();
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("new-pw"));
    QCOMPARE(keptSecret(sandbox.secrets, stored("select [Pin No] from PDA_ATMCARD")), std::optional<QString>("9876"));
    for (const char *secret : {"old-pw", "new-pw", "4321", "9876", "x9"})
        QVERIFY2(!fileHolds(sandbox, secret), secret);
    // A deleted account takes its password out of the store.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.tool("Del");
    QCOMPARE(sandbox.secrets.stored.size(), 3);
}

// A first start with a file of many accounts in clear moves every password to the store,
// each row keeping the marker of its own, and the window then shows each one.
void tst_Bank1_scenarios::manySecretsMoveToTheStoreAtTheFirstStart()
{
    constexpr int kAccounts = 300;
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        QSqlDatabase sql = database->sql();
        sql.transaction();
        for (int i = 0; i < kAccounts; ++i)
            db::execute(sql, "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) VALUES ('Asha', 'City Bank', ?, ?)",
                        {QString::number(1000 + i), QStringLiteral("pw-%1").arg(i)});
        QVERIFY(sql.commit());
    }
    {
        Mertle m;
        QVERIFY(sandbox.prompts.asked.isEmpty());
        QCOMPARE(sandbox.secrets.stored.size(), kAccounts);
        QVERIFY(!fileHolds(sandbox, "pw-1"));
        m.clickRow("Grid1", kAccounts);
        QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("pw-%1").arg(m.line("TxtAccount")->text().toInt() - 1000));
    }
    auto database = db::openUserDatabase();
    QSqlQuery rows(database->sql());
    QVERIFY(rows.exec("select AccountNo, PWID from PDA_BANK"));
    QSet<QString> markers;
    while (rows.next()) {
        markers.insert(rows.value(1).toString());
        QCOMPARE(keptSecret(sandbox.secrets, rows.value(1)),
                 std::optional<QString>(QStringLiteral("pw-%1").arg(rows.value(0).toInt() - 1000)));
    }
    QCOMPARE(markers.size(), kAccounts);
}

void tst_Bank1_scenarios::withoutASecretStoreTheyStayInTheFile()
{
    testing::Sandbox sandbox;
    sandbox.secrets.answers = false;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], [Pin No]) "
                                     "VALUES ('Mira', 'City Bank', '4321')");
    }
    Mertle m;
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(stored("select [Pin No] from PDA_ATMCARD"), QVariant("4321"));
    m.tool("Add");
    m.type("TxtAccount", "2222");
    m.type("TxtBid", "pw-2");
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    // Said once, when the first secret is kept in the file.
    QCOMPARE(sandbox.prompts.messages().first(),
             QStringLiteral("No secret store of the desktop answers, so internet passwords and PINs are kept in the "
                            "records file as typed."));
    m.click("CmdAtm");
    m.tool("Add");
    m.type("TxtPin", "5555");
    m.click("CmdSaveATM");
    QCOMPARE(sandbox.prompts.messages().count(sandbox.prompts.messages().first()), 1);
    m.reopen();
    QCOMPARE(stored("select PWID from PDA_BANK"), QVariant("pw-2"));
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("pw-2"));
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_ATMCARD where [Pin No]='5555'"), 1);
}

// Passwords and PINs moved to the secret store, read in a session where the store does
// not answer: said once, shown as unavailable, kept by a save, and no empty copy made.
// Back in a session where the store answers, they show again.
void tst_Bank1_scenarios::secretsTheStoreDoesNotGiveAreSaidAndKept()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) "
                                     "VALUES ('Asha', 'City Bank', '1111', 'old-pw')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], [Pin No]) "
                                     "VALUES ('Mira', 'City Bank', '4321')");
    }
    Mertle m;
    const QVariant password = stored("select PWID from PDA_BANK");
    const QVariant pin = stored("select [Pin No] from PDA_ATMCARD");
    QCOMPARE(keptSecret(sandbox.secrets, password), std::optional<QString>("old-pw"));
    const QString unavailable =
        "The internet passwords and PINs are kept in the desktop's secret store, which does not answer now. A password "
        "or PIN that cannot be read shows as unavailable: a record saved keeps it as it is, and it is not copied to "
        "Passwords and Codes.";

    sandbox.secrets.answers = false;
    m.reopen();
    QCOMPARE(sandbox.prompts.messages(), QStringList{unavailable});
    QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane Dazoreri Vidurus"));
    QCOMPARE(m.line("TxtBid")->text(), QString());
    QCOMPARE(m.line("TxtBid")->placeholderText(), QStringLiteral("(unavailable)"));
    m.click("CmdAtm");
    m.clickRow("GridAtm", 1);
    QCOMPARE(m.line("TxtPin")->placeholderText(), QStringLiteral("(unavailable)"));
    m.tool("Edit");
    m.type("TxtNumATM", "5555");
    m.click("CmdSaveATM");
    // The account edited and saved: no copy of a password that could not be read.
    m.click("CmdBank");
    m.clickRow("Grid1", 1);
    m.tool("Edit");
    m.type("TxtAccount", "1112");
    m.click("Cmdsave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{unavailable});
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_PASSWORD"), 0);
    QCOMPARE(stored("select PWID from PDA_BANK"), password);
    QCOMPARE(stored("select [Pin No] from PDA_ATMCARD"), pin);
    QCOMPARE(stored("select AccountNo from PDA_BANK"), QVariant("1112"));

    sandbox.secrets.answers = true;
    m.reopen();
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("old-pw"));
    QCOMPARE(m.line("TxtBid")->placeholderText(), QString());
    m.click("CmdAtm");
    m.clickRow("GridAtm", 1);
    QCOMPARE(m.line("TxtPin")->text(), QStringLiteral("4321"));
    QCOMPARE(stored("select Number from PDA_ATMCARD"), QVariant("5555"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{unavailable});
}

void tst_Bank1_scenarios::secretsNotGivenAreSaidWithWhy_data()
{
    QTest::addColumn<QString>("failure");  // how the store fails
    QTest::addColumn<QString>("why");      // what the start says of the secrets not given
    QTest::addColumn<QString>("refused");  // what a Save of a new password says; empty where it is kept
    QTest::newRow("no entry") << "no entry"
                              << "The desktop's secret store, which keeps the internet passwords and PINs, holds no "
                                 "entry for one of them."
                              << "";
    QTest::newRow("locked") << "locked"
                            << "The desktop's secret store, which keeps the internet passwords and PINs, is locked "
                               "and was not unlocked, or refused this program access to them."
                            << "The desktop's secret store, where the internet passwords and PINs are kept, is locked "
                               "and was not unlocked, or refused this program, and a password or PIN is not written "
                               "into the file as typed. The record is not saved: save it again once the store is "
                               "unlocked, or cancel.";
    QTest::newRow("not answering") << "not answering"
                                   << "The internet passwords and PINs are kept in the desktop's secret store, which "
                                      "does not answer now."
                                   << "The desktop's secret store, which keeps the internet passwords and PINs of this "
                                      "records file, does not answer now, and a password or PIN is not written into "
                                      "the file as typed. The record is not saved: save it again once the store "
                                      "answers, or cancel.";
}

// The secrets of a file kept in the store, which then fails in one way: the start says
// why they are not shown, once; a new password is kept only by a store that takes it,
// and a refused one is saved once the store is well again.
void tst_Bank1_scenarios::secretsNotGivenAreSaidWithWhy()
{
    QFETCH(QString, failure);
    QFETCH(QString, why);
    QFETCH(QString, refused);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) "
                                     "VALUES ('Asha', 'City Bank', '1111', 'old-pw')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], [Pin No]) "
                                     "VALUES ('Mira', 'City Bank', '4321')");
    }
    Mertle m;
    QCOMPARE(sandbox.secrets.stored.size(), 2);
    const QVariant pin = stored("select [Pin No] from PDA_ATMCARD");
    const auto fail = [&sandbox, &failure](bool failing) {
        if (failure == "no entry" && failing)
            sandbox.secrets.stored.clear();
        sandbox.secrets.locked = failure == "locked" && failing;
        sandbox.secrets.answers = failure != "not answering" || !failing;
    };
    fail(true);
    m.reopen();
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{why + " A password or PIN that cannot be read shows as unavailable: a record saved keeps it as "
                               "it is, and it is not copied to Passwords and Codes."});
    QCOMPARE(m.line("TxtBid")->placeholderText(), QStringLiteral("(unavailable)"));
    m.click("CmdAtm");
    m.clickRow("GridAtm", 1);
    QCOMPARE(m.line("TxtPin")->placeholderText(), QStringLiteral("(unavailable)"));
    QCOMPARE(sandbox.prompts.messages().size(), 1);

    m.click("CmdBank");
    m.clickRow("Grid1", 1);
    m.tool("Edit");
    m.type("TxtBid", "new-pw");
    sandbox.prompts.answers.enqueue(Answer::No);  // no copy to Passwords and Codes
    const qsizetype sounds = sandbox.sound.played.size();
    m.click("Cmdsave");
    if (!refused.isEmpty()) {
        QCOMPARE(sandbox.prompts.messages().last(), refused);
        QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
        QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("new-pw"));
        QVERIFY(!fileHolds(sandbox, "new-pw"));
        QCOMPARE(sandbox.sound.played.size(), sounds);
        fail(false);
        m.click("Cmdsave");
    }
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    fail(false);
    m.reopen();
    QCOMPARE(keptSecret(sandbox.secrets, stored("select PWID from PDA_BANK")), std::optional<QString>("new-pw"));
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("new-pw"));
    QCOMPARE(stored("select [Pin No] from PDA_ATMCARD"), pin);
    QCOMPARE(keptSecret(sandbox.secrets, pin).has_value(), failure != "no entry");
    QVERIFY(!fileHolds(sandbox, "new-pw"));
}

// A store that is there but locked: the secrets a file still keeps stay there until it
// is unlocked, with no more asked of the store after its first refusal; a password typed
// meanwhile is not written in the clear, and is saved once the store is unlocked.
void tst_Bank1_scenarios::aLockedStoreTakesNoSecretInTheClear()
{
    testing::Sandbox sandbox;
    sandbox.secrets.locked = true;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        for (const char *pin : {"1001", "1002", "1003"})
            db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], [Pin No]) "
                                         "VALUES ('Mira', 'City Bank', ?)", {QString::fromLatin1(pin)});
    }
    Mertle m;
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(sandbox.secrets.writes, 1);
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_ATMCARD where [Pin No] in ('1001', '1002', '1003')"),
             3);
    m.tool("Add");
    m.type("TxtAccount", "2222");
    m.type("TxtBid", "pw-2");
    m.click("Cmdsave");
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The desktop's secret store, where the internet passwords and PINs are kept, is locked and "
                         "was not unlocked, or refused this program, and a password or PIN is not written into the "
                         "file as typed. The record is not saved: save it again once the store is unlocked, or "
                         "cancel."});
    QVERIFY(m.shown("Cmdsave"));
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("pw-2"));
    QVERIFY(!fileHolds(sandbox, "pw-2"));
    sandbox.secrets.locked = false;
    sandbox.prompts.answers.enqueue(Answer::No);  // no copy to Passwords and Codes
    m.click("Cmdsave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.click("CmdAtm");
    m.reopen();
    QCOMPARE(keptSecret(sandbox.secrets, stored("select PWID from PDA_BANK where AccountNo='2222'")),
             std::optional<QString>("pw-2"));
    QSqlQuery pins(db::openUserDatabase()->sql());
    QVERIFY(pins.exec("select [Pin No] from PDA_ATMCARD order by rowid"));
    QStringList kept;
    while (pins.next())
        kept << keptSecret(sandbox.secrets, pins.value(0)).value_or("in the file");
    QCOMPARE(kept, (QStringList{"1001", "1002", "1003"}));
}

// A file whose secrets live in the store: a password or PIN typed while the store does
// not answer is not saved into the file; the edit stays, and is saved once the store
// answers, the entry it replaces leaving the store.
void tst_Bank1_scenarios::secretsOfTheStoreAreNotTypedIntoTheFile()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) "
                                     "VALUES ('Asha', 'City Bank', '1111', 'old-pw')");
    }
    Mertle m;
    const QString notKept =
        "The desktop's secret store, which keeps the internet passwords and PINs of this records file, does not answer "
        "now, and a password or PIN is not written into the file as typed. The record is not saved: save it again "
        "once the store answers, or cancel.";
    sandbox.secrets.answers = false;
    m.reopen();
    sandbox.prompts.asked.clear();
    m.tool("Edit");
    m.type("TxtBid", "new-pw");
    m.click("Cmdsave");
    QCOMPARE(sandbox.prompts.messages(), QStringList{notKept});
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    QCOMPARE(m.line("TxtBid")->text(), QStringLiteral("new-pw"));
    QVERIFY(!fileHolds(sandbox, "new-pw"));
    sandbox.secrets.answers = true;
    sandbox.prompts.answers.enqueue(Answer::No);
    m.click("Cmdsave");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));

    sandbox.secrets.answers = false;
    m.click("CmdAtm");
    m.tool("Add");
    m.type("TxtPin", "5555");
    m.click("CmdSaveATM");
    QCOMPARE(sandbox.prompts.messages().last(), notKept);
    QCOMPARE(sandbox.prompts.messages().count(notKept), 2);
    QVERIFY(!fileHolds(sandbox, "5555"));
    sandbox.secrets.answers = true;
    m.click("CmdSaveATM");
    m.reopen();
    QCOMPARE(keptSecret(sandbox.secrets, stored("select PWID from PDA_BANK")), std::optional<QString>("new-pw"));
    QCOMPARE(keptSecret(sandbox.secrets, stored("select [Pin No] from PDA_ATMCARD")), std::optional<QString>("5555"));
    QCOMPARE(sandbox.secrets.stored.size(), 2);
    for (const char *secret : {"old-pw", "new-pw", "5555"})
        QVERIFY2(!fileHolds(sandbox, secret), secret);
}

void tst_Bank1_scenarios::subtotalsTotalTheAmountsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("totals");  // the subtotal rows' amounts, in order
    QTest::newRow("accounts by person") << "CmdBank" << "subper" << QStringList{"150", "20"};
    QTest::newRow("accounts by bank") << "CmdBank" << "subbank" << QStringList{"120", "50"};
    QTest::newRow("deposits by person") << "CmdFD" << "subper" << QStringList{"7000", "1000"};
    QTest::newRow("deposits by bank") << "CmdFD" << "subbank" << QStringList{"6000", "2000"};
}

void tst_Bank1_scenarios::subtotalsTotalTheAmountsShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, tool);
    QFETCH(QStringList, totals);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        for (const auto &[person, bank, account, amount] :
             {std::tuple{"Asha", "City Bank", "1111", 100}, std::tuple{"Asha", "Post Office", "2222", 50},
              std::tuple{"Ravi", "City Bank", "3333", 20}})
            db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES (?, ?, ?, ?)",
                        {person, bank, account, amount});
        for (const auto &[person, bank, amount] : {std::tuple{"Asha", "City Bank", 5000}, std::tuple{"Asha", "Post Office", 2000},
                                                   std::tuple{"Ravi", "City Bank", 1000}})
            db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount) VALUES ('Deposit', ?, ?, ?)",
                        {person, bank, amount});
    }
    Mertle m;
    m.click(kind);
    m.tool(tool);
    ui::DataGrid *grid = m.grid(kind == "CmdBank" ? "Grid1" : "GridFD");
    const int amount = grid->ColIndex("Amount");
    QVERIFY(!grid->ColHidden(amount));
    QStringList shown;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->IsSubtotal(r))
            shown << grid->TextDisplay(r, amount);
    QCOMPARE(shown, totals);
}

// Esc while a record is added is the entry's: typed work is asked about and the window
// stays; a second Esc, in view mode, closes it.
void tst_Bank1_scenarios::escapeInAnEntryLeavesTheEntryNotTheWindow_data()
{
    QTest::addColumn<int>("answer");  // to the question about the new account
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("stored");
    QTest::newRow("save") << int(Answer::Yes) << "View Mode" << 1;
    QTest::newRow("discard") << int(Answer::No) << "View Mode" << 0;
    QTest::newRow("stay") << int(Answer::Cancel) << "Add Mode" << 0;
}

void tst_Bank1_scenarios::escapeInAnEntryLeavesTheEntryNotTheWindow()
{
    QFETCH(int, answer);
    QFETCH(QString, mode);
    QFETCH(int, stored);
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, "CmdAtm");
    m.click("CmdBank");
    m.tool("Add");
    m.pick("DBCPersonName", "Mira");
    m.type("TxtAccount", "7777");
    sandbox.prompts.answers.enqueue(Answer(answer));
    sandbox.prompts.answers.enqueue(Answer::No);  // the offer to copy the password
    QTest::keyClick(m.line("TxtAccount"), Qt::Key_Escape);
    QCOMPARE(sandbox.prompts.messages().value(0),
             QStringLiteral("The Bank record you are adding or editing is not saved.\n\nSave it?"));
    QVERIFY(sandbox.process.exits.isEmpty());
    QCOMPARE(m.mode(), mode);
    if (mode == QLatin1String("Add Mode")) {
        QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("7777"));
        m.click("cmdcancel");
    }
    QTest::keyClick(&m.w(), Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='7777' and PersonName='Mira'"), stored);
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1 + stored);
    QCOMPARE(count(database, "select count(*) from PDA_ATMCARD"), 1);
}

// The menu's Previous and Next beside an edited record ask first; Stay keeps the
// record and the typing where they are.
void tst_Bank1_scenarios::anotherRecordFromTheMenuAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");  // the account number shown afterwards
    QTest::addColumn<QString>("stored");  // the edited account's number stored
    QTest::newRow("save") << int(Answer::Yes) << "1111" << "2223";
    QTest::newRow("discard") << int(Answer::No) << "1111" << "2222";
    QTest::newRow("stay") << int(Answer::Cancel) << "2223" << "2222";
}

void tst_Bank1_scenarios::anotherRecordFromTheMenuAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    db::execute(db::openUserDatabase()->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) "
                                                "VALUES ('Ravi', 'Post Office', '2222', 50)");
    Mertle m;
    m.clickRow("Grid1", 2);
    m.doubleClickRow("Grid1", 2);
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    m.type("TxtAccount", "2223");
    sandbox.prompts.answers.enqueue(Answer(answer));
    sandbox.prompts.answers.enqueue(Answer::No);  // the offer to copy the password
    m.menu("MnuPrevious");
    QCOMPARE(sandbox.prompts.messages().value(0),
             QStringLiteral("The Bank record you are adding or editing is not saved.\n\nSave it?"));
    QCOMPARE(m.line("TxtAccount")->text(), shown);
    QCOMPARE(m.mode(), answer == int(Answer::Cancel) ? QStringLiteral("Edit Mode") : QStringLiteral("View Mode"));
    if (answer == int(Answer::Cancel))
        m.click("cmdcancel");
    m.click("CmdFD");
    m.click("CmdBank");
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where PersonName='Ravi' and AccountNo=?", {stored}), 1);
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 2);
}

// Cancel shows the record as it is stored, so that nothing cancelled is in the boxes for
// a later Save; an Add after it starts empty.
void tst_Bank1_scenarios::cancelShowsTheStoredRecordAgain()
{
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, "CmdBank");
    m.tool("Edit");
    m.type("TxtAccount", "9999");
    m.pick("DBCPersonName", "Ravi");
    m.type("txtamt", "555");
    m.click("cmdcancel");
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("1111"));
    QCOMPARE(m.picker("DBCPersonName")->currentText(), QStringLiteral("Asha"));
    QCOMPARE(m.line("txtamt")->text(), QStringLiteral("100"));
    // The deposits between, then an Add that starts from empty boxes and is cancelled.
    showRecord(m, "CmdFD");
    m.click("CmdBank");
    m.tool("Add");
    QCOMPARE(m.line("TxtAccount")->text(), QString());
    QCOMPARE(m.picker("DBCPersonName")->currentText(), QString());
    m.type("TxtAccount", "8888");
    m.click("cmdcancel");
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("1111"));
    // The menu's Save beside no entry saves nothing.
    m.menu("MnuSave");
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='1111' and PersonName='Asha' and Amount=100"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo in ('9999', '8888')"), 0);
    checkEveryKindKept(database);
}

// The close box's Save is the Save button's: a card with a type alone is refused there
// too, and the window stays open with what was typed.
void tst_Bank1_scenarios::guardSaveRefusesWhatSaveRefuses()
{
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, "CmdCC");
    m.tool("Add");
    m.type("DBCType", "Diners");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.w().close();
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"The Credit Card record you are adding or editing is not saved.\n\nSave it?",
                          "The card was not saved: enter its Person Name or its Card Number."}));
    QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Dazoreri Vidurus"));
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(m.w().isVisible());
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    QCOMPARE(m.picker("DBCType")->currentText(), QStringLiteral("Diners"));
    // With its holder picked, the same Save through the close box stores it.
    m.pick("DBCPersonNameCC", "Ravi");
    sandbox.prompts.answers.enqueue(Answer::Yes);
    m.click("SSCommand2");
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where Item='Credit Card' and Type='Diners'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where Item='Credit Card' and [Person Name]='Ravi'"), 1);
}

// The reveal of a password shows it and changes nothing: Esc leaves the edit unasked.
void tst_Bank1_scenarios::revealingASecretChangesNothing()
{
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    Mertle m;
    showRecord(m, "CmdBank");
    m.tool("Edit");
    auto *reveal = m.get("TxtBid")->findChild<QAbstractButton *>();
    QVERIFY(reveal);
    QTest::mouseClick(reveal, Qt::LeftButton);
    QTest::keyClick(m.line("TxtAccount"), Qt::Key_Escape);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(sandbox.process.exits.isEmpty());
}

// A premium typed while the payments are edited: another kind, or the close box, asks
// first; Save keeps the premium, Discard puts the stored one back, Stay changes nothing.
void tst_Bank1_scenarios::paymentsBeingEditedAskFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("premium");  // stored afterwards
    QTest::newRow("kind button, save") << "kind" << int(Answer::Yes) << 1500.0;
    QTest::newRow("kind button, discard") << "kind" << int(Answer::No) << 1200.0;
    QTest::newRow("kind button, stay") << "kind" << int(Answer::Cancel) << 1500.0;
    QTest::newRow("close box, discard") << "close" << int(Answer::No) << 1200.0;
}

void tst_Bank1_scenarios::paymentsBeingEditedAskFirst()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(double, premium);
    testing::Sandbox sandbox;
    seedEveryKind(db::openUserDatabase());
    db::execute(db::openUserDatabase()->sql(),
                "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo, PolicyName, PremAmount) VALUES (7, 'Asha', 'L-1', "
                "'Endowment', 1200)");
    db::execute(db::openUserDatabase()->sql(),
                "INSERT INTO PDA_LIC (ID, PID, PolicyNo, Premium, DueDate) VALUES (21, 7, 'L-1', 1200, '2026-03-01'), "
                "(22, 7, 'L-1', 1200, '2026-09-01')");
    Mertle m;
    m.click("CmdLI");
    m.choose("DBList2_1", "Asha");
    m.tab("PolicyTabs", 1);
    m.clickRow("VSFlexGrid2", 1);
    m.click("PaymentEdit");
    ui::DataGrid *grid = m.grid("GrdPayment");
    const int premiumCol = grid->ColIndex("Premium");
    m.clickCell("GrdPayment", 2, premiumCol);
    m.clickCell("GrdPayment", 1, premiumCol);
    Mertle::typeKeys(grid, "1");
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && grid->isAncestorOf(editor));
    Mertle::typeKeys(editor, "500");
    QTest::keyClick(editor, Qt::Key_Return);
    sandbox.prompts.answers.enqueue(Answer(answer));
    if (way == "kind")
        QTest::mouseClick(m.button("CmdBank"), Qt::LeftButton);
    else
        m.w().close();
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The premium payments you are adding or editing are not saved.\n\nSave them?"});
    const bool stay = answer == int(Answer::Cancel);
    if (way == "kind")
        QCOMPARE(m.shown("Frame3"), !stay);
    else
        QCOMPARE(sandbox.process.exits, QList<int>{0});
    QCOMPARE(m.shown("PaymentSave"), stay);
    if (stay)
        m.click("PaymentSave");
    m.reopen();
    QCOMPARE(db::firstRow(db::openUserDatabase()->sql(), "select Premium from PDA_LIC where ID=21")->value(0).toDouble(),
             premium);
}

void tst_Bank1_scenarios::busyFileKeepsTheRecordUntilItIsFree_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("action");  // "add" or "edit"
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // counts the record as typed
    QTest::addColumn<QString>("entry");   // the record's entry in the diary's schedule, or ""
    QTest::newRow("deposit edit, with its diary entry")
        << "CmdFD" << "edit" << "TxtAmount" << "1234"
        << "select count(*) from PDA_MASTER where Item='Fixed Deposit' and Amount=1234 and Number='FD-1'" << "FD1";
    QTest::newRow("card edit, with its diary entry")
        << "CmdCC" << "edit" << "DBCType" << "Amex"
        << "select count(*) from PDA_MASTER where Item='Credit Card' and Type='Amex'" << "CC2";
    QTest::newRow("property add") << "CmdProperty" << "add" << "TxtLoc" << "Lake Road"
                                  << "select count(*) from PDA_LAND where Location='Lake Road'" << "";
    QTest::newRow("account edit") << "CmdBank" << "edit" << "TxtAccount" << "2222"
                                  << "select count(*) from PDA_BANK where AccountNo='2222'" << "";
}

// Another program is writing to the records file when Save is pressed: the window says
// the file is busy, stays in its mode with what was typed, and writes nothing, its diary
// entries neither; once the file is free the same Save stores the record and its entry,
// once.
void tst_Bank1_scenarios::busyFileKeepsTheRecordUntilItIsFree()
{
    QFETCH(QString, kind);
    QFETCH(QString, action);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, entry);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedEveryKind(database);
        setScheduleSwitches(database, "Fixed Deposit", true, false);
        setScheduleSwitches(database, "Credit Cards", true, false);
    }
    Mertle m;
    showRecord(m, kind);
    m.tool(action == "add" ? "Add" : "Edit");
    const QString mode = action == "add" ? "Add Mode" : "Edit Mode";
    QCOMPARE(m.mode(), mode);
    m.type(box, typed);
    {
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        m.click(saveButtonOf(kind));
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.startsWith("The record was not saved.")
                     && message.contains("vazazuzada.dll is busy: another program is writing to it.")
                     && message.endsWith("What you typed is kept: save again, or cancel."),
                 qPrintable(message));
        QCOMPARE(m.mode(), mode);
        QCOMPARE(records::controlText(m.get(box)), typed);
        for (const QString &sound : sandbox.sound.played)
            QVERIFY(!sound.endsWith("save.wav", Qt::CaseInsensitive));
    }
    sandbox.prompts.answers.enqueue(Answer::No);  // the accounts' offer to copy the password
    m.click(saveButtonOf(kind));
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, stored), 1);
    if (!entry.isEmpty())
        QCOMPARE(scheduleEntry(database, entry).count, 1);
}

void tst_Bank1_scenarios::editOfARecordDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("addAgain");  // the answer to the offer to add it again
    QTest::newRow("added again") << true;
    QTest::newRow("kept open") << false;
}

// Another program deletes a deposit the window lists; an edit of it then changes no record.
// That is said, never passed for a save: Yes adds the deposit again as typed, with its
// diary entry, under a key of its own; No keeps the entry open with what was typed.
void tst_Bank1_scenarios::editOfARecordDeletedMeanwhile()
{
    QFETCH(bool, addAgain);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        setScheduleSwitches(database, "Fixed Deposit", true, false);
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, Number, remark) "
                                     "VALUES ('Fixed Deposit', 'Asha', 'City Bank', 1000, 'FD-7', 'yearly')");
    }
    Mertle m;
    showRecord(m, "CmdFD");
    QCOMPARE(m.grid("GridFD")->Rows() - m.grid("GridFD")->FixedRows(), 1);
    // The other program's own connection (the deposit is the file's first record).
    testing::HeldFile other(db::userDatabasePath());
    other.letGo("DELETE FROM PDA_MASTER WHERE ID=1");
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_MASTER"), 0);
    m.tool("Edit");
    m.type("TxtAmount", "1100");
    sandbox.prompts.answers.enqueue(addAgain ? Answer::Yes : Answer::No);
    m.click("CmdSaveFD");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QString question = sandbox.prompts.messages().last();
    QVERIFY2(question.contains("The record is no longer in the file") && question.contains("Add it again as a new record"),
             qPrintable(question));
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    if (!addAgain) {
        QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
        QCOMPARE(records::controlText(m.get("TxtAmount")), QStringLiteral("1100"));
        for (const QString &sound : sandbox.sound.played)
            QVERIFY(!sound.endsWith("save.wav", Qt::CaseInsensitive));
        // Asked again at the next Save: Yes this time.
        sandbox.prompts.answers.enqueue(Answer::Yes);
        m.click("CmdSaveFD");
        QCOMPARE(sandbox.prompts.messages().size(), 2);
    }
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    m.reopen();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_MASTER"), 1);
    const auto row = db::firstRow(database->sql(), "select ID, Item, [Person Name], Name, Amount, remark from PDA_MASTER "
                                                   "where Number='FD-7'");
    QVERIFY(row);
    QVERIFY(row->value(0).toLongLong() > 1);
    QCOMPARE(row->value(1).toString(), QStringLiteral("Fixed Deposit"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("Asha"));
    QCOMPARE(row->value(4).toDouble(), 1100.0);
    QCOMPARE(row->value(5).toString(), QStringLiteral("yearly"));
    QCOMPARE(scheduleEntry(database, "FD" + row->value(0).toString()).count, 1);
}

QTEST_MAIN(tst_Bank1_scenarios)
// A fresh program folder names nobody: the deposit's person list is empty, and the
// button beside it names the household, whose persons the list then offers. The
// deposit saved with its person is there when the window opens again, and so is the
// button, for a member still to come.
void tst_Bank1_scenarios::householdNamedBesideTheEmptyPersonList()
{
    testing::Sandbox sandbox;
    {
        Mertle m;
        m.click("CmdFD");
        m.tool("Add");
        QPushButton *household = m.button("cmdHousehold_DBCPersonNameFD");
        QVERIFY(household && household->isVisibleTo(&m.w()));
        QVERIFY(testing::fillHousehold(household, {{"Asha O'Neil", QDate(1980, 5, 1)}, {"Ravi", QDate(1978, 2, 3)}}));
        QVERIFY(household->isVisibleTo(&m.w()));
        m.pick("DBCPersonNameFD", "Asha O'Neil");
        m.type("DBCNameFD", "City Bank");
        m.type("TxtAmount", "750");
        m.date("FdCmb1_0")->setValue(QDate(2026, 3, 15));
        m.date("FdCmb1_1")->setValue(QDate(2027, 3, 15));
        m.click("CmdSaveFD");
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    }
    Mertle m;
    m.click("CmdFD");
    QPushButton *household = m.w().findChild<QPushButton *>("cmdHousehold_DBCPersonNameFD");
    QVERIFY(household && household->isVisibleTo(&m.w()));
    QCOMPARE(db::firstRow(db::openUserDatabase()->sql(), "select [Person Name] from PDA_MASTER")->value(0).toString(),
             QStringLiteral("Asha O'Neil"));
}

// With the household named, a member who joins it is added from beside the person
// list, offered at once and saved with the record.
void tst_Bank1_scenarios::memberAddedBesideTheNamedPersonList()
{
    testing::Sandbox sandbox;
    QVERIFY(db::execute(db::openUserDatabase()->sql(), "insert into CNT_USER (Name, M_BD) values ('Asha', '1980-05-01')"));
    {
        Mertle m;
        m.click("CmdFD");
        m.tool("Add");
        QPushButton *household = m.button("cmdHousehold_DBCPersonNameFD");
        QVERIFY(household && household->isVisibleTo(&m.w()));
        QVERIFY(testing::fillHousehold(household, {{"Asha", QDate(1980, 5, 1)}, {"Ravi", QDate(1978, 2, 3)}}));
        m.pick("DBCPersonNameFD", "Ravi");
        QCOMPARE(m.combo("DBCPersonNameFD")->currentText(), QStringLiteral("Ravi"));
        m.type("DBCNameFD", "City Bank");
        m.type("TxtAmount", "750");
        m.date("FdCmb1_0")->setValue(QDate(2026, 3, 15));
        m.date("FdCmb1_1")->setValue(QDate(2027, 3, 15));
        m.click("CmdSaveFD");
        QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    }
    Mertle m;
    auto database = db::openUserDatabase();
    const auto household = db::firstRow(database->sql(), "select Name, Spouse from CNT_USER");
    QVERIFY(household);
    QCOMPARE(household->value(0).toString(), QStringLiteral("Asha"));
    QCOMPARE(household->value(1).toString(), QStringLiteral("Ravi"));
    QCOMPARE(db::firstRow(database->sql(), "select [Person Name] from PDA_MASTER")->value(0).toString(),
             QStringLiteral("Ravi"));
}

#include "tst_Bank1_scenarios.moc"
