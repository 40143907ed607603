// The financial-records window's frame: the national flag, switching kinds, the
// toolbar, view and edit modes, refused saves, views and subtotals.
#include "common/db/RecordSource.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/ToolBars.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/setup/fomPdSetup.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace recordsfixture;

namespace {

void addAccount(const db::DatabasePtr &database, const QString &person, const QString &bank, double amount,
                const QString &account = QStringLiteral("1001"))
{
    db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES (?, ?, ?, ?)",
                {person, bank, account, amount});
}

QString mode(const Bank1 &w)
{
    return w.LblView->text();
}

bool kindButtonsEnabled(const Bank1 &w)
{
    for (QPushButton *b : {w.CmdBank, w.CmdFD, w.CmdCC, w.CmdAtm, w.CmdLocker, w.CmdLI, w.CmdIT, w.CmdProperty})
        if (!b->isEnabled())
            return false;
    return true;
}

// Closes whatever modal window comes up while f runs; its class name, or "".
QString modalShown(const std::function<void()> &f)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    f();
    QCoreApplication::processEvents();
    return shown;
}

}  // namespace

class tst_Bank1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { MdiPd::destroyInstance(); }

    void nationalFlag_data();
    void nationalFlag();
    void kinds_data();
    void kinds();
    void lifeInsuranceShowsItsTabs();
    void propertyShowsTheDetailsFrame();
    void editOnAKindWithoutRecordsDoesNothing();
    void editModeLocksTheKindButtonsAndEscape();
    void refusedSavesKeepTheMode_data();
    void refusedSavesKeepTheMode();
    void delOnAnEmptyListDoesNothing();
    void delAfterSubtotalsDeletesTheRowsOwnRecord();
    void backgroundPanelGivesTheToolbarOnlyInViewMode();
    void toolsWithoutACommandDoNothing();
    void functionOpensTheSetupAndItsMenuTheProductsPage();
    void views_data();
    void views();
    void gridsetupLaysOutOnlyItsTwoGrids();
    void rightClickOnTheBankPanelOpensTheMenu();
    void helpButtonTakesItsTip();
};

void tst_Bank1::nationalFlag_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<bool>("homeKinds");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("amount");
    QTest::newRow("national") << true << true << "dd MMM-yyyy" << "12346";
    QTest::newRow("not national") << false << false << "MMM dd-yyyy" << "12345.6";
}

void tst_Bank1::nationalFlag()
{
    QFETCH(bool, national);
    QFETCH(bool, homeKinds);
    QFETCH(QString, dateFormat);
    QFETCH(QString, amount);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database, national);
        addAccount(database, "Asha", "City Bank", 12345.6);
    }
    Bank1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Financial Record"));
    QCOMPARE(!w.CmdIT->isHidden(), homeKinds);
    QCOMPARE(!w.CmdProperty->isHidden(), homeKinds);
    QCOMPARE(w.sscmb1->displayFormat(), dateFormat);
    QCOMPARE(w.FdCmb1[1]->displayFormat(), dateFormat);
    QCOMPARE(w.Grid1->TextDisplay(1, w.Grid1->ColIndex("Amount")), amount);
    QCOMPARE(w.txtamt->text(), amount);
    QCOMPARE(w.Grid1->ColCaption(1).trimmed(), QStringLiteral("Person Name"));
    QCOMPARE(w.Grid1->ColCaption(2).trimmed(), QStringLiteral("Bank Name"));
    QCOMPARE(MdiPd::instance().SbLbl->text(), QStringLiteral("Bank"));
    QCOMPARE(MdiPd::instance().LblRecord->text(), QStringLiteral("1 of 1"));
    QVERIFY(MdiPd::instance().lBarMain->isHidden());
    QCOMPARE(mode(w), QStringLiteral("View Mode"));
    QVERIFY(!w.Frame1->isEnabled());
}

void tst_Bank1::kinds_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<bool>("viewMenu");
    QTest::addColumn<QStringList>("viewTools");

    QTest::newRow("bank") << "CmdBank" << "Frame3" << "Bank" << true
                          << QStringList{"person", "mbank", "subper", "subbank"};
    QTest::newRow("deposits") << "CmdFD" << "Frame2" << "Deposits" << true
                              << QStringList{"person", "mbank", "subper", "subbank"};
    QTest::newRow("credit cards") << "CmdCC" << "Frame5" << "Credit Card" << false << QStringList{"person", "mbank"};
    QTest::newRow("atm cards") << "CmdAtm" << "Frame7" << "ATM Cards" << true << QStringList{"person", "mbank"};
    QTest::newRow("lockers") << "CmdLocker" << "FrameLocker" << "Bank Locker" << false << QStringList{};
    QTest::newRow("income tax") << "CmdIT" << "FrameIT" << "Income Tax" << false << QStringList{"person"};
    QTest::newRow("property") << "CmdProperty" << "Frame8" << "Property Record" << false
                              << QStringList{"location", "type"};
}

void tst_Bank1::kinds()
{
    QFETCH(QString, button);
    QFETCH(QString, frame);
    QFETCH(QString, kindText);
    QFETCH(bool, viewMenu);
    QFETCH(QStringList, viewTools);
    testing::Sandbox sandbox;
    Bank1 w;
    // Start from another kind, so that every switch is seen.
    w.CmdLI_Click();
    testing::control<QPushButton>(&w, button)->click();
    for (const char *f : {"Frame3", "Frame2", "Frame5", "Frame7", "FrameLocker", "Frame6", "FrameIT", "Frame8"})
        QCOMPARE(!testing::control<QWidget>(&w, f)->isHidden(), frame == f);
    QVERIFY(w.SSActiveTabs1->isHidden());
    QCOMPARE(w.LblCap->text(), kindText);
    QCOMPARE(MdiPd::instance().SbLbl->text(), kindText);
    QCOMPARE(w.TBank->tool("DD_View")->isVisible(), viewMenu);
    for (const char *tool : {"person", "mbank", "subper", "subbank", "location", "type"})
        QCOMPARE(w.TBank->tool(tool)->isVisible(), viewTools.contains(tool));
    QCOMPARE(!w.GridIncome->isHidden(), frame == "FrameIT");
    // Pointing at the button highlights it alone.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(testing::control<QPushButton>(&w, button), &enter);
    QCOMPARE(records::buttonTextColor(testing::control<QPushButton>(&w, button)), records::kHighlightColor);
    QCOMPARE(records::buttonTextColor(button == "CmdBank" ? w.CmdFD : w.CmdBank), records::kButtonTextColor);
}

void tst_Bank1::lifeInsuranceShowsItsTabs()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
    }
    Bank1 w;
    w.CmdLI->click();
    QVERIFY(!w.SSActiveTabs1->isHidden());
    for (QWidget *f : {w.Frame3, w.Frame2, w.Frame5, w.Frame7, w.FrameLocker, w.Frame6, w.FrameIT, w.Frame8})
        QVERIFY(f->isHidden());
    QCOMPARE(w.LblCap->text(), QStringLiteral("Life Insurance"));
    QVERIFY(!w.TBank->tool("DD_View")->isVisible());
    QCOMPARE(w.DBList2[1]->items(), (QStringList{"", "Asha", "Mira", "Ravi"}));
}

void tst_Bank1::propertyShowsTheDetailsFrame()
{
    testing::Sandbox sandbox;
    Bank1 w;
    w.CmdProperty->click();
    QVERIFY(!w.FrameUp->isHidden());
    QVERIFY(!w.FramePRSub->isHidden());
    w.Back->click();
    QVERIFY(w.FrameUp->isHidden());
    w.CmdProperty->click();
    QVERIFY(!w.FrameUp->isHidden());
    w.CmdFD->click();
    QVERIFY(w.FrameUp->isHidden());
}

void tst_Bank1::editOnAKindWithoutRecordsDoesNothing()
{
    testing::Sandbox sandbox;
    Bank1 w;
    w.CmdCC->click();
    w.TBank->clickTool("Edit");
    QCOMPARE(mode(w), QStringLiteral("View Mode"));
    QVERIFY(kindButtonsEnabled(w));
    QVERIFY(w.TBank->tool("Edit")->isVisible());
    QVERIFY(!w.TBank->tool("DEdit")->isVisible());
    QVERIFY(!w.FrameCC->isEnabled());
}

void tst_Bank1::editModeLocksTheKindButtonsAndEscape()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        addAccount(database, "Asha", "City Bank", 10);
    }
    Bank1 w;
    // The pointer has passed over the kind buttons, which coloured them.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.CmdFD, &enter);
    w.TBank->clickTool("Edit");
    QCOMPARE(mode(w), QStringLiteral("Edit Mode"));
    QCOMPARE(w.LblView->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!kindButtonsEnabled(w));
    // Locked buttons look locked: their colour is not drawn over the greyed text.
    const QColor greyed = QApplication::palette(w.CmdFD).color(QPalette::Disabled, QPalette::ButtonText);
    for (QPushButton *b : {w.CmdFD, w.CmdBank})
        QCOMPARE(b->palette().color(QPalette::Disabled, QPalette::ButtonText), greyed);
    QVERIFY(w.Frame1->isEnabled());
    QVERIFY(!w.TBank->isEnabled());
    QVERIFY(!w.Cmdsave->isHidden());
    // A disabled kind button does not switch.
    w.CmdFD->click();
    QVERIFY(!w.Frame3->isHidden());
    // Esc in edit mode leaves the window open; after Cancel it closes it.
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(sandbox.process.exits.isEmpty());
    w.cmdcancel->click();
    QCOMPARE(mode(w), QStringLiteral("View Mode"));
    QCOMPARE(w.LblView->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QVERIFY(kindButtonsEnabled(w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    QCOMPARE(MdiPd::instance().SbLbl->text(), QString());
}

void tst_Bank1::refusedSavesKeepTheMode_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty account number") << "account";
    QTest::newRow("empty locker contents") << "locker";
    QTest::newRow("database refuses the row") << "database";
}

void tst_Bank1::refusedSavesKeepTheMode()
{
    QFETCH(QString, refusal);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        addAccount(database, "Asha", "City Bank", 10);
        if (refusal == "database")
            QVERIFY(db::execute(database->sql(), "CREATE TRIGGER refuse BEFORE INSERT ON PDA_BANK "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    Bank1 w;
    if (refusal == "locker") {
        w.CmdLocker->click();
        w.DBListLocker->setText("City Bank");
        w.TBank->clickTool("Add");
        w.CmdSaveLocker->click();
        QCOMPARE(sandbox.prompts.messages(), QStringList{"Enter Contents "});
        QVERIFY(!w.TxtContents->isHidden());
        QVERIFY(!w.CmdSaveLocker->isHidden());
    } else {
        w.TBank->clickTool("Add");
        w.TxtAccount->setText(refusal == "account" ? "   " : "2002");
        w.DBCPersonName->setEditText("Ravi");
        w.Cmdsave->click();
        QCOMPARE(sandbox.prompts.messages(),
                 refusal == "account" ? QStringList{"Account Number cannot be empty"} : QStringList{});
        QCOMPARE(w.DBCPersonName->currentText(), QStringLiteral("Ravi"));
        QVERIFY(!w.Cmdsave->isHidden());
        QVERIFY(w.Frame1->isEnabled());
        auto database = db::openUserDatabase();
        QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    }
    QCOMPARE(mode(w), QStringLiteral("Add Mode"));
    QVERIFY(!kindButtonsEnabled(w));
    QVERIFY(!w.TBank->isEnabled());
}

void tst_Bank1::delOnAnEmptyListDoesNothing()
{
    testing::Sandbox sandbox;
    Bank1 w;
    for (QPushButton *kind : {w.CmdBank, w.CmdFD, w.CmdCC, w.CmdAtm, w.CmdIT, w.CmdProperty}) {
        kind->click();
        w.TBank->clickTool("Del");
    }
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
}

// After subtotal rows stand among the accounts, a row keeps its own record.
void tst_Bank1::delAfterSubtotalsDeletesTheRowsOwnRecord()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        addAccount(database, "Asha", "City Bank", 10, "A1");
        addAccount(database, "Asha", "Post Office", 5, "A2");
        addAccount(database, "Ravi", "City Bank", 20, "R1");
    }
    Bank1 w;
    w.TBank->clickTool("subper");
    QVERIFY(w.TBank->tool("subper")->isChecked());
    QVERIFY(w.Grid1->IsSubtotal(3));
    QCOMPARE(w.Grid1->TextDisplay(3, 1), QStringLiteral("Sub Total"));
    w.Grid1->setRow(4);  // Ravi's account, after Asha's subtotal row
    QCOMPARE(w.TxtAccount->text(), QStringLiteral("R1"));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    w.TBank->clickTool("Del");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='R1'"), 0);
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 2);
    QVERIFY(sandbox.sound.played.last().endsWith("Del.wav"));
}

void tst_Bank1::backgroundPanelGivesTheToolbarOnlyInViewMode()
{
    testing::Sandbox sandbox;
    Bank1 w;
    w.TBank->clickTool("Add");
    QVERIFY(!w.TBank->isEnabled());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w.SSSplash1, &release);
    QVERIFY(!w.TBank->isEnabled());
    w.cmdcancel->click();
    w.TBank->setEnabled(false);
    QApplication::sendEvent(w.SSSplash1, &release);
    QVERIFY(w.TBank->isEnabled());
}

void tst_Bank1::toolsWithoutACommandDoNothing()
{
    testing::Sandbox sandbox;
    Bank1 w;
    for (const char *tool : {"Summary", "DAdd", "DEdit", "DD_View"})
        w.TBank_ToolClick(tool);
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(mode(w), QStringLiteral("View Mode"));
}

void tst_Bank1::functionOpensTheSetupAndItsMenuTheProductsPage()
{
    testing::Sandbox sandbox;
    Bank1 w;
    QCOMPARE(modalShown([&] { w.TBank->clickTool("DD_Function"); }), QStringLiteral("fomPdSetup"));
    QCOMPARE(modalShown([&] { w.TBank->clickTool("Setup"); }), QStringLiteral("FrmProjectMsg"));
    QCOMPARE(modalShown([&] { w.TBank->clickTool("Print"); }), QStringLiteral("FrmProjectMsg"));
    // The setup window's closing leaves the status strip empty.
    QCOMPARE(MdiPd::instance().SbLbl->text(), QString());
}

void tst_Bank1::views_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("firstRow");  // the first row's text in the first column
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("accounts by person") << "CmdBank" << "person" << "Asha" << QStringList{"Person Name", "Bank Name"};
    QTest::newRow("accounts by bank") << "CmdBank" << "mbank" << "City Bank" << QStringList{"Bank Name", "Person Name"};
    QTest::newRow("deposits by bank") << "CmdFD" << "mbank" << "City Bank" << QStringList{"Bank Name", "Person Name"};
    QTest::newRow("cards by bank") << "CmdCC" << "mbank" << "Ravi" << QStringList{"Person Name", "Type"};
    QTest::newRow("atm by person") << "CmdAtm" << "person" << "Asha" << QStringList{"Person Name", "Bank Name"};
}

void tst_Bank1::views()
{
    QFETCH(QString, kind);
    QFETCH(QString, tool);
    QFETCH(QString, firstRow);
    QFETCH(QStringList, captions);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        addAccount(database, "Ravi", "City Bank", 1);
        addAccount(database, "Asha", "Post Office", 2);
        for (const auto &[item, person, bank] : {std::tuple{"Deposit", "Asha", "Post Office"},
                                                 std::tuple{"Fixed Deposit", "Ravi", "City Bank"},
                                                 std::tuple{"Credit Card", "Asha", "Post Office"},
                                                 std::tuple{"Credit Card", "Ravi", "City Bank"}})
            db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name) VALUES (?, ?, ?)",
                        {item, person, bank});
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Bank Name], [Person Name]) VALUES ('City Bank', 'Ravi')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Bank Name], [Person Name]) VALUES ('Post Office', 'Asha')");
    }
    Bank1 w;
    testing::control<QPushButton>(&w, kind)->click();
    w.TBank->clickTool(tool);
    ui::DataGrid *grid = kind == "CmdBank" ? w.Grid1 : kind == "CmdFD" ? w.GridFD : kind == "CmdCC" ? w.GridCC : w.GridAtm;
    QCOMPARE(grid->TextMatrix(1, 1), firstRow);
    QCOMPARE(grid->ColCaption(1).trimmed(), captions[0]);
    QCOMPARE(grid->ColCaption(2).trimmed(), captions[1]);
    for (const char *other : {"subper", "subbank", "person", "mbank", "location", "type"})
        QCOMPARE(w.TBank->tool(other)->isChecked(), tool == other);
}

void tst_Bank1::gridsetupLaysOutOnlyItsTwoGrids()
{
    testing::Sandbox sandbox;
    Bank1 w;
    w.Gridsetup("GridFD", "Person Name", "Name", "Amount");
    QCOMPARE(w.GridFD->ColKey(1), QStringLiteral("Person Name"));
    QCOMPARE(w.GridFD->ColCaption(2).trimmed(), QStringLiteral("Bank Name"));
    QCOMPARE(w.GridFD->ColCaption(3).trimmed(), QStringLiteral("Amount"));
    int shown = 0;
    for (int c = 1; c < w.GridFD->Cols(); ++c)
        shown += w.GridFD->ColHidden(c) ? 0 : 1;
    QCOMPARE(shown, 3);
    const QString before = w.GridAtm->ColKey(1);
    w.Gridsetup("GridIns", "person", "Insurance Company", "");
    QCOMPARE(w.GridAtm->ColKey(1), before);
}

void tst_Bank1::rightClickOnTheBankPanelOpensTheMenu()
{
    testing::Sandbox sandbox;
    Bank1 w;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w.Frame1, &release);
    QVERIFY(w.FMenu->isVisible());
    w.FMenu->close();
    QCOMPARE(w.FMenu->title(), QStringLiteral("Form"));
    QStringList items;
    for (QAction *a : w.FMenu->actions())
        if (!a->isSeparator())
            items << a->text();
    QCOMPARE(items, (QStringList{"Add", "Edit", "Save", "Cancel", "Previous", "Next", "Setup", "View", "Delete", "Close"}));
}

void tst_Bank1::helpButtonTakesItsTip()
{
    testing::Sandbox sandbox;
    Bank1 w;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.SSCommand3, &enter);
    QVERIFY(w.SSCommand3->toolTip().startsWith("Financial Record"));
}

QTEST_MAIN(tst_Bank1)
#include "tst_Bank1.moc"
