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
#include "entrysweep.h"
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
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace records::fixture;
using records::Bank1;
using records::MdiPd;

namespace {

// Puts one account straight into the table, past the window and its checks. Accounts added without
// a number share 1001; a test that tells accounts apart by number, as the subtotal test does with
// A1, A2 and R1, passes its own.
void addAccount(const db::DatabasePtr &database, const QString &person, const QString &bank, double amount,
                const QString &account = QStringLiteral("1001"))
{
    db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) VALUES (?, ?, ?, ?)",
                {person, bank, account, amount});
}

// True when all eight kind buttons are enabled, false as soon as one is not. Its negation
// therefore proves that at least one button is locked, not that all of them are.
bool kindButtonsEnabled(const Mertle &m)
{
    for (const char *b : {"CmdBank", "CmdFD", "CmdCC", "CmdAtm", "CmdLocker", "CmdLI", "CmdIT", "CmdProperty"})
        if (!m.button(b)->isEnabled())
            return false;
    return true;
}

// Closes whatever modal window comes up while f runs; its name (its class where it has
// none), or "".
QString modalShown(const std::function<void()> &f)
{
    QString shown;
    // The timer is set before f runs because a modal window keeps f from returning: its own event
    // loop fires the timer, which finds the window and closes it, and f goes on. Set after f, it
    // would never be reached.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The window by its name; one without a name by its class.
            shown = modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                  : modal->objectName();
            modal->close();
        }
    });
    f();
    // If f opened nothing, the timer is still waiting. It has to fire here, while shown, which it
    // holds by reference, is alive; it then finds no modal window and the result stays empty.
    QCoreApplication::processEvents();
    return shown;
}


// Two records of every kind, so that each list has another row to click.
void seedTwoOfEveryKind(const db::DatabasePtr &database)
{
    // The household comes first: the records below belong to Asha, Ravi and Mira, and the window's
    // lists of people are filled from it.
    seedHousehold(database);
    addAccount(database, "Asha", "City Bank", 100, "1111");
    addAccount(database, "Ravi", "Post Office", 50, "2222");
    // The card rows carry the card's brand in the Name column at first, so that deposits and cards
    // can share one INSERT with the same columns.
    for (const char *row : {"('Fixed Deposit', 'Ravi', 'City Bank', 5000, 'FD-1', '2026-01-10', '2027-01-10')",
                            "('Deposit', 'Asha', 'Post Office', 2000, 'FD-2', '2026-02-10', '2027-02-10')",
                            "('Credit Card', 'Asha', 'Visa', NULL, '4111', '2026-01-01', '2029-01-01')",
                            "('Credit Card', 'Mira', 'Amex', NULL, '3782', '2026-01-01', '2029-01-01')"})
        db::execute(database->sql(),
                    QStringLiteral("INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, Number, dtofjoin, dtofexpiry) "
                                   "VALUES %1")
                        .arg(QLatin1String(row)));
    // Moves the brand to Type and puts the bank in Name. SQL works out the right-hand sides from
    // the row as it was, so Type gets Visa or Amex although Name is overwritten in the same
    // statement.
    db::execute(database->sql(), "UPDATE PDA_MASTER SET Type=Name, Name='City Bank' WHERE Item='Credit Card'");
    db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], Number) "
                                 "VALUES ('Mira', 'City Bank', '5555'), ('Asha', 'Post Office', '6666')");
    // City Bank has two lockers' contents, because pickSecondRecord() chooses the first bank and
    // then the second entry under it.
    db::execute(database->sql(), "INSERT INTO PDA_LOCKER (BankName, Contents) VALUES ('City Bank', 'Cash'), "
                                 "('City Bank', 'Documents'), ('Post Office', 'Jewellery')");
    // Mira is left out on purpose of the row numbers: pickSecondRecord() clicks row 2 of the
    // people, Asha being 0 and Mira 1, to reach Ravi's record.
    db::execute(database->sql(), "INSERT INTO PDA_INCOMETAX (PersonName, pan_no) VALUES ('Asha', 'P1'), ('Ravi', 'P2')");
    db::execute(database->sql(), "INSERT INTO PDA_LAND (Location, Area) VALUES ('Hill Road', 90), ('Lake View', 45)");
    // The ids are given outright so that the payments below can name them: both payments have PID
    // 7 and so belong to policy L-1, while L-2, id 8, has none.
    db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (id, PERSON, PolicyNo, PolicyName, PremAmount) "
                                 "VALUES (7, 'Asha', 'L-1', 'Endowment', 1200), (8, 'Asha', 'L-2', 'Term', 300)");
    db::execute(database->sql(), "INSERT INTO PDA_LIC (PID, PolicyNo, PolicyName, Premium, DueDate) "
                                 "VALUES (7, 'L-1', 'Endowment', 1200, '2026-03-01'), "
                                 "(7, 'L-1', 'Endowment', 1200, '2026-09-01')");
}

// Whether any text of the kinds' tables holds the marker.
bool recordsHold(const QString &marker)
{
    // Looks in the tables and not in the window, so text that is merely typed into a box does not
    // count as kept.
    auto database = db::openUserDatabase();
    for (const char *table : {"PDA_BANK", "PDA_MASTER", "PDA_ATMCARD", "PDA_LOCKER", "PDA_INCOMETAX", "PDA_LAND",
                              "PDA_LIFEINSURANCE", "PDA_LIC"}) {
        // A table that cannot be read is passed over and counts as not holding the marker.
        QSqlQuery q(database->sql());
        if (!q.exec(QStringLiteral("select * from %1").arg(QLatin1String(table))))
            continue;
        // Fields are walked by position, so a column added to a table is searched without a change
        // here. The match is for a part of the text: a marker typed into the middle of an older
        // value is found, and a marker must not occur in the seeded records.
        while (q.next())
            for (int f = 0; f < q.record().count(); ++f)
                if (q.value(f).toString().contains(marker))
                    return true;
    }
    return false;
}

// Presses the tool's own button with the mouse, where Mertle::tool() calls the toolbar's
// clickTool(). The event takes the way a user's click takes, including the loss of focus and the
// greyed state it may meet.
void clickTool(QWidget *window, const QString &id)
{
    auto *tools = window->findChild<ui::ToolBars *>(QStringLiteral("TBank"));
    QTest::mouseClick(tools->widgetForAction(tools->tool(id)), Qt::LeftButton);
}

// The second record of the kind shown made current with the mouse, as a user picks one.
void pickSecondRecord(QWidget *window, const QString &kindButton)
{
    // Rows count from 0. The item's rectangle is in the coordinates of the viewport, so the click
    // is sent to the viewport and not to the list.
    const auto clickItem = [window](const char *listName, int row) {
        auto *list = window->findChild<QListWidget *>(QLatin1String(listName));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    if (kindButton == QLatin1String("CmdIT")) {
        clickItem("DBList2_0", 2);  // Ravi: Mira, between, has no income-tax record
    } else if (kindButton == QLatin1String("CmdLocker")) {
        // Two steps, because the entries of List1 belong to a bank: the first bank is chosen, then
        // the second entry under it.
        clickItem("DBListLocker", 0);
        clickItem("List1", 1);
    } else {
        // Whatever is not named in this chain falls to GridPR, the property list, so a new kind
        // with a grid needs its own line here.
        const char *name = kindButton == QLatin1String("CmdBank") ? "Grid1"
                           : kindButton == QLatin1String("CmdFD") ? "GridFD"
                           : kindButton == QLatin1String("CmdCC") ? "GridCC"
                           : kindButton == QLatin1String("CmdAtm") ? "GridAtm"
                                                                   : "GridPR";
        auto *grid = window->findChild<ui::DataGrid *>(QLatin1String(name));
        // The records start right below the fixed rows: with one heading row, row 1 is the first
        // record and row 2 the second.
        const int row = grid->FixedRows() + 1;
        int col = grid->FixedCols();
        // A hidden column has no area to click, so the click goes to the first column that is
        // shown.
        while (col < grid->Cols() && grid->ColHidden(col))
            ++col;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, grid->cellGeometry(row, col).center()));
    }
}

// A cell of a grid clicked and a key typed, which opens its editor with the key in it.
void openCellEditor(ui::DataGrid *grid, int row, const QString &key)
{
    // An editor the grid let go of is gone, as it is by the time a user clicks again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The column is found by its key, so the helper does not depend on the order of the columns.
    // The cell's place is given in the grid's coordinates and has to be turned into the
    // viewport's.
    const auto click = [grid, &key](int r) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, grid->cellGeometry(r, grid->ColIndex(key)).center()));
    };
    // A cell of another row first: a click on a cell already chosen would open its editor
    // only a moment later.
    click(row == grid->FixedRows() ? row + 1 : grid->FixedRows());
    // With one heading row, a wanted row 1 is reached by way of row 2, and any other row by way of
    // row 1. The grid therefore needs two rows of records for the detour.
    click(row);
    QTest::keyClick(grid, Qt::Key_P);
}

// Asha's life policies, added or edited by the toolbar, a policy name's editor open to
// type into.
testing::EntrySweep policySweep()
{
    // Describes to the sweeps how to open the window, start an entry and look for what was stored.
    // No box is named, unlike in kindSweep(): the typing goes into a cell's editor, which add and
    // edit leave open.
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        // The frame is shared by the whole program, so one left by an earlier opening goes first.
        // The records are seeded next, before the window is built, so that it finds them when it
        // fills its lists.
        MdiPd::destroyInstance();
        seedTwoOfEveryKind(db::openUserDatabase());
        auto *window = new Bank1;
        window->show();
        window->activateWindow();
        // The window is handed back even when it did not become active, so that the caller still
        // holds it; no kind or person has been chosen in it then.
        if (!QTest::qWaitForWindowActive(window))
            return window;
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CmdLI")), Qt::LeftButton);
        auto *people = window->findChild<QListWidget *>(QStringLiteral("DBList2_1"));
        // value(0) gives null when nothing matches, so this relies on the seeded household having
        // an Asha. Her two policies make the grid's rows.
        const QListWidgetItem *asha = people->findItems(QStringLiteral("Asha"), Qt::MatchExactly).value(0);
        QTest::mouseClick(people->viewport(), Qt::LeftButton, {}, people->visualItemRect(asha).center());
        return window;
    };
    // Makes the add or the edit step from one body. The flag is captured by value because the
    // inner function is called long after enter() has returned.
    const auto enter = [](bool add) {
        return [add](QWidget *window) {
            clickTool(window, add ? QStringLiteral("Add") : QStringLiteral("Edit"));
            auto *grid = window->findChild<ui::DataGrid *>(QStringLiteral("GrdPolicy"));
            // Adding types into the last row of the grid, editing into the first record. The grid
            // is read after the tool was clicked, so a row added by it is counted.
            openCellEditor(grid, add ? grid->Rows() - 1 : grid->FixedRows(), QStringLiteral("PolicyName"));
        };
    };
    sweep.add = enter(true);
    sweep.edit = enter(false);
    sweep.stored = [](testing::Sandbox &, const QString &marker) { return recordsHold(marker); };
    return sweep;
}

// The window with its kind shown, entered in Add or Edit by the toolbar as a user does.
testing::EntrySweep kindSweep(const QString &kindButton, const QString &box)
{
    // The same description for the kinds whose entries are typed into boxes. add and edit need do
    // no more than press the tool, as box names the control that takes the typing.
    testing::EntrySweep sweep;
    // The button's name is copied into the function, which is called after kindSweep() has
    // returned.
    sweep.open = [kindButton](testing::Sandbox &) -> QWidget * {
        MdiPd::destroyInstance();
        seedTwoOfEveryKind(db::openUserDatabase());
        auto *window = new Bank1;
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return window;
        QTest::mouseClick(window->findChild<QPushButton *>(kindButton), Qt::LeftButton);
        // Comes after the kind is shown, since the list clicked belongs to that kind. With the
        // second record current, an entry that is wrongly put on the first one can be told from a
        // right one.
        pickSecondRecord(window, kindButton);
        return window;
    };
    sweep.add = [](QWidget *window) { clickTool(window, QStringLiteral("Add")); };
    sweep.edit = [](QWidget *window) { clickTool(window, QStringLiteral("Edit")); };
    sweep.stored = [](testing::Sandbox &, const QString &marker) { return recordsHold(marker); };
    sweep.box = box;
    return sweep;
}

}  // namespace

// Most tests here follow one order: a sandbox, records seeded into its database, then a Mertle
// that opens the window on them and is driven by clicks and keys. The sandbox is declared first so
// that it outlives the window. The sweeps open Bank1 by themselves, through the descriptions
// above.
class tst_Bank1 : public QObject {
    Q_OBJECT

private slots:
    // Dates and amounts are compared as text, month names included, so the language and number
    // format must not come from the machine the tests run on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Mertle drops the frame when it closes; the windows opened for the sweeps do not go through
    // it, and this covers them too.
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
    void backgroundPanelGivesTheToolbarBack();
    void toolsWithoutACommandDoNothing();
    void functionOpensTheSetupAndItsMenuTheProductsPage();
    void views_data();
    void views();
    void depositListShowsItsThreeColumns();
    void rightClickOnTheBankPanelOpensTheMenu();
    void helpButtonTakesItsTip();
    void layoutHoldsItsTextsInTheFontUsed_data();
    void layoutHoldsItsTextsInTheFontUsed();
    void entrySweep_data();
    void entrySweep();
    void lifePolicySweep();
};

void tst_Bank1::nationalFlag_data()
{
    // The amount is the same in both rows: the flag changes the date format and the two home
    // kinds, and must leave the figures alone.
    QTest::addColumn<bool>("national");
    QTest::addColumn<bool>("homeKinds");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("amount");
    QTest::newRow("national") << true << true << "dd MMM-yyyy" << "12345.6";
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
        // The handle on the database is let go at the end of this block, before the window opens;
        // the window reads the flag and the account as stored.
        seedHousehold(database, national);
        addAccount(database, "Asha", "City Bank", 12345.6);
    }
    Mertle m;
    QCOMPARE(m.w().windowTitle(), QStringLiteral("Financial Record"));
    QCOMPARE(m.shown("CmdIT"), homeKinds);
    QCOMPARE(m.shown("CmdProperty"), homeKinds);
    QCOMPARE(m.date("sscmb1")->displayFormat(), dateFormat);
    QCOMPARE(m.date("FdCmb1_1")->displayFormat(), dateFormat);
    ui::DataGrid *grid = m.grid("Grid1");
    // Row 1 is the first account below the heading. Its amount is expected in the list and in the
    // box alike, which shows that the first record is current without a click.
    QCOMPARE(grid->TextDisplay(1, grid->ColIndex("Amount")), amount);
    QCOMPARE(m.line("txtamt")->text(), amount);
    QCOMPARE(grid->ColCaption(1).trimmed(), QStringLiteral("Person Name"));
    QCOMPARE(grid->ColCaption(2).trimmed(), QStringLiteral("Bank Name"));
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), QStringLiteral("Bank"));
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "LblRecord")->text(), QStringLiteral("1 of 1"));
    QVERIFY(testing::control<ui::ListBar>(&MdiPd::instance(), "lBarMain")->isHidden());
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    // In view mode the panel with the boxes is disabled, so nothing can be typed over a record by
    // accident.
    QVERIFY(!m.get("Frame1")->isEnabled());
}

void tst_Bank1::kinds_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<bool>("viewMenu");
    // The tools named must be seen and the others of the six must not. Life insurance has no row,
    // as it shows a set of tabs in place of a frame and has its own test.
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
    Mertle m;
    // Start from another kind, so that every switch is seen.
    m.click("CmdLI");
    m.click(button);
    // Compares every frame with the one wanted, so a frame left over from the kind before fails as
    // surely as a missing one. Frame6 belongs to none of the rows and must stay hidden in all of
    // them.
    for (const char *f : {"Frame3", "Frame2", "Frame5", "Frame7", "FrameLocker", "Frame6", "FrameIT", "Frame8"})
        QCOMPARE(m.shown(f), frame == f);
    QVERIFY(!m.shown("SSActiveTabs1"));
    QCOMPARE(m.label("LblCap")->text(), kindText);
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), kindText);
    QCOMPARE(m.toolbar()->tool("DD_View")->isVisible(), viewMenu);
    // Both directions are checked: for ATM cards person and mbank must be visible, and subper,
    // subbank, location and type hidden.
    for (const char *tool : {"person", "mbank", "subper", "subbank", "location", "type"})
        QCOMPARE(m.toolbar()->tool(tool)->isVisible(), viewTools.contains(tool));
    QCOMPARE(m.shown("GridIncome"), frame == "FrameIT");
    // Pointing at the button highlights it alone.
    QEvent enter(QEvent::Enter);
    // The event is sent directly, so the result does not depend on where the real pointer stands.
    QApplication::sendEvent(m.button(button), &enter);
    QCOMPARE(records::buttonTextColor(m.button(button)), records::kHighlightColor);
    // Some other button has to keep the plain colour. The bank button serves for that, except in
    // its own row, where the deposits button takes its place.
    QCOMPARE(records::buttonTextColor(m.button(button == "CmdBank" ? "CmdFD" : "CmdBank")), records::kButtonTextColor);
}

void tst_Bank1::lifeInsuranceShowsItsTabs()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
    }
    Mertle m;
    m.click("CmdLI");
    QVERIFY(m.shown("SSActiveTabs1"));
    for (const char *f : {"Frame3", "Frame2", "Frame5", "Frame7", "FrameLocker", "Frame6", "FrameIT", "Frame8"})
        QVERIFY(!m.shown(f));
    QCOMPARE(m.label("LblCap")->text(), QStringLiteral("Life Insurance"));
    QVERIFY(!m.toolbar()->tool("DD_View")->isVisible());
    // The household was stored as Asha, Ravi, Mira; the list has them by name. Other helpers count
    // on this kind of order when they click a person by row.
    QCOMPARE(m.list("DBList2_1")->items(), (QStringList{"Asha", "Mira", "Ravi"}));
}

void tst_Bank1::propertyShowsTheDetailsFrame()
{
    testing::Sandbox sandbox;
    Mertle m;
    // The details frame must come back by a second click on the same kind after Back has hidden
    // it, and must go when another kind is chosen.
    m.click("CmdProperty");
    QVERIFY(m.shown("FrameUp"));
    QVERIFY(m.shown("FramePRSub"));
    m.click("Back");
    QVERIFY(!m.shown("FrameUp"));
    m.click("CmdProperty");
    QVERIFY(m.shown("FrameUp"));
    m.click("CmdFD");
    QVERIFY(!m.shown("FrameUp"));
}

void tst_Bank1::editOnAKindWithoutRecordsDoesNothing()
{
    testing::Sandbox sandbox;
    Mertle m;
    // Nothing is seeded, so there is no card to edit. The refusal has to leave no trace: the mode,
    // the kind buttons, the Edit tool and the disabled frame are all as before.
    m.click("CmdCC");
    m.tool("Edit");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QVERIFY(kindButtonsEnabled(m));
    QVERIFY(m.toolbar()->tool("Edit")->isVisible());
    QVERIFY(!m.toolbar()->tool("DEdit")->isVisible());
    QVERIFY(!m.get("FrameCC")->isEnabled());
}

void tst_Bank1::editModeLocksTheKindButtonsAndEscape()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // Needed for the test to get anywhere, since Edit does nothing on a kind without records.
        addAccount(database, "Asha", "City Bank", 10);
    }
    Mertle m;
    // View mode is green from the start, as after every return to it.
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QCOMPARE(m.label("LblView")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // The pointer has passed over the kind buttons, which coloured them.
    QEvent enter(QEvent::Enter);
    // Done before Edit on purpose: a highlight given in view mode must not show through once the
    // buttons are locked.
    QApplication::sendEvent(m.button("CmdFD"), &enter);
    m.tool("Edit");
    QCOMPARE(m.mode(), QStringLiteral("Edit Mode"));
    QCOMPARE(m.label("LblView")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!kindButtonsEnabled(m));
    // Locked buttons look locked: their colour is not drawn over the greyed text.
    const QColor greyed = QApplication::palette(m.button("CmdFD")).color(QPalette::Disabled, QPalette::ButtonText);
    // One button has just been highlighted by the pointer and the other belongs to the kind shown;
    // both must fall back to the grey the application uses for disabled text.
    for (const char *b : {"CmdFD", "CmdBank"})
        QCOMPARE(m.button(b)->palette().color(QPalette::Disabled, QPalette::ButtonText), greyed);
    QVERIFY(m.get("Frame1")->isEnabled());
    QVERIFY(!m.toolbar()->isEnabled());
    QVERIFY(m.shown("Cmdsave"));
    // A disabled kind button does not switch.
    m.click("CmdFD");
    // Frame3 is the bank frame, so its being there still shows that the click on the locked button
    // was without effect.
    QVERIFY(m.shown("Frame3"));
    // Esc in edit mode leaves the window open; after Cancel it closes it.
    QTest::keyClick(&m.w(), Qt::Key_Escape);
    // The sandbox records the exits the program asks for, so the test can see that Esc asked for
    // none here and for exactly one, with code 0, after Cancel.
    QVERIFY(sandbox.process.exits.isEmpty());
    m.click("cmdcancel");
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
    QCOMPARE(m.label("LblView")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QVERIFY(kindButtonsEnabled(m));
    QTest::keyClick(&m.w(), Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), QString());
}

void tst_Bank1::refusedSavesKeepTheMode_data()
{
    // The texts steer the test by comparison and by contains(): "negative deposit" holds the word
    // deposit and so shares a branch with "maturity". A new text must not match a branch by
    // chance.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty account number") << "account";
    QTest::newRow("empty locker contents") << "locker";
    QTest::newRow("database refuses the row") << "database";
    QTest::newRow("ATM card with nothing entered") << "atm";
    QTest::newRow("credit card with nothing entered") << "card";
    QTest::newRow("property with nothing entered") << "property";
    QTest::newRow("deposit below 0") << "negative deposit";
    QTest::newRow("deposit maturing on its issue date") << "maturity";
}

void tst_Bank1::refusedSavesKeepTheMode()
{
    QFETCH(QString, refusal);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        addAccount(database, "Asha", "City Bank", 10);
        // The trigger comes after the seeded account, which it would otherwise refuse as well.
        // From then on each insert into PDA_BANK aborts, which stands for a failure the window's
        // own checks cannot foresee.
        if (refusal == "database")
            QVERIFY(db::execute(database->sql(), "CREATE TRIGGER refuse BEFORE INSERT ON PDA_BANK "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    Mertle m;
    if (refusal == "locker") {
        m.click("CmdLocker");
        m.choose("DBListLocker", "City Bank");
        m.tool("Add");
        m.click("CmdSaveLocker");
        // The whole text is compared, its closing space included.
        QCOMPARE(sandbox.prompts.messages(), QStringList{"Enter Contents "});
        QVERIFY(m.shown("TxtContents"));
        QVERIFY(m.shown("CmdSaveLocker"));
    } else if (refusal == "atm" || refusal == "card" || refusal == "property") {
        // The dates and ticks a new record starts with are no record.
        const struct {
            // For each kind: the button that shows it, its save button, words the message must
            // contain, and a query that counts what was stored. The struct has no name, hence
            // decltype in the rows below.
            const char *kind, *save, *named, *stored;
        } blank = refusal == "atm"    ? decltype(blank){"CmdAtm", "CmdSaveATM", "Person Name, Bank Name or Number",
                                                        "select count(*) from PDA_ATMCARD"}
                  : refusal == "card" ? decltype(blank){"CmdCC", "CmdSaveCC", "Person Name or its Card Number",
                                                        "select count(*) from PDA_MASTER"}
                                      : decltype(blank){"CmdProperty", "CmdSavePR", "Type, Location, Address or Area",
                                                        "select count(*) from PDA_LAND"};
        m.click(blank.kind);
        m.tool("Add");
        m.click(blank.save);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages().first().contains(blank.named));
        QVERIFY(m.shown(blank.save));
        // No record of these kinds was seeded, so 0 means that the refused one left nothing
        // behind.
        QCOMPARE(count(db::openUserDatabase(), blank.stored), 0);
    } else if (refusal.contains("deposit") || refusal == "maturity") {
        m.click("CmdFD");
        m.tool("Add");
        m.pick("DBCPersonNameFD", "Ravi");
        m.type("DBCNameFD", "City Bank");
        // Each case is wrong in one field alone, so the message can be traced to it: -500 goes
        // with dates a year apart, and the good amount of 750 with a maturity on the issue date,
        // 15 March 2026.
        m.type("TxtAmount", refusal == "negative deposit" ? "-500" : "750");
        m.date("FdCmb1_0")->setValue(QDate(2026, 3, 15));
        m.date("FdCmb1_1")->setValue(refusal == "maturity" ? QDate(2026, 3, 15) : QDate(2027, 3, 15));
        m.click("CmdSaveFD");
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages().first().contains(refusal == "maturity" ? "Maturity" : "Amount"));
        // The refused amount stays in its box, for the user to correct.
        QCOMPARE(m.combo("TxtAmount")->currentText(), refusal == "negative deposit" ? "-500" : "750");
        QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_MASTER"), 0);
    } else {
        m.tool("Add");
        // Three blanks count as an empty number. The other case has a valid number, so that the
        // save gets as far as the database and its trigger.
        m.type("TxtAccount", refusal == "account" ? "   " : "2002");
        m.pick("DBCPersonName", "Ravi");
        m.click("Cmdsave");
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages().first().startsWith(
            refusal == "account" ? "Account Number cannot be empty" : "The record was not saved."));
        // A refusal must not throw away what was entered: the person picked is still there and the
        // panel still takes input.
        QCOMPARE(m.picker("DBCPersonName")->currentText(), QStringLiteral("Ravi"));
        QVERIFY(m.shown("Cmdsave"));
        QVERIFY(m.get("Frame1")->isEnabled());
        auto database = db::openUserDatabase();
        // The one account is the seeded one.
        QCOMPARE(count(database, "select count(*) from PDA_BANK"), 1);
    }
    // Holds for each branch above: the entry is still open, and neither another kind nor a tool
    // can be reached past it.
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    QVERIFY(!kindButtonsEnabled(m));
    QVERIFY(!m.toolbar()->isEnabled());
}

void tst_Bank1::delOnAnEmptyListDoesNothing()
{
    testing::Sandbox sandbox;
    Mertle m;
    // With no record there is nothing to confirm, so neither a question nor a sound may come. One
    // sandbox collects both over the six kinds, and the check after the loop covers them together.
    for (const char *kind : {"CmdBank", "CmdFD", "CmdCC", "CmdAtm", "CmdIT", "CmdProperty"}) {
        m.click(kind);
        m.tool("Del");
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
        // Grouped by person the grid becomes: row 1 A1, row 2 A2, row 3 Asha's subtotal, row 4 R1,
        // and Ravi's subtotal after it. Row 4 is thus the third record, and a row number taken for
        // a record number would miss it.
        addAccount(database, "Asha", "City Bank", 10, "A1");
        addAccount(database, "Asha", "Post Office", 5, "A2");
        addAccount(database, "Ravi", "City Bank", 20, "R1");
    }
    Mertle m;
    m.tool("subper");
    QVERIFY(m.toolbar()->tool("subper")->isChecked());
    QVERIFY(m.grid("Grid1")->IsSubtotal(3));
    QCOMPARE(m.grid("Grid1")->TextDisplay(3, 1), QStringLiteral("Sub Total"));
    m.clickRow("Grid1", 4);  // Ravi's account, after Asha's subtotal row
    // The click has made Ravi's account current, which is what Del acts on next.
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("R1"));
    // The answer is queued before the tool is used, because the question comes up and is answered
    // within the call.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    m.tool("Del");
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_BANK where AccountNo='R1'"), 0);
    // Both of Asha's accounts are left, so one record was deleted and it was the right one.
    QCOMPARE(count(database, "select count(*) from PDA_BANK"), 2);
    QVERIFY(sandbox.sound.played.last().endsWith("Del.wav"));
}

// The background panel gives the toolbar back, beside a pending record too; its tools
// then ask about the record before they act.
void tst_Bank1::backgroundPanelGivesTheToolbarBack()
{
    testing::Sandbox sandbox;
    addAccount(db::openUserDatabase(), "Asha", "City Bank", 10);
    Mertle m;
    m.tool("Add");
    QVERIFY(!m.toolbar()->isEnabled());
    m.type("TxtAccount", "2002");
    // The point near the corner meets the panel's background and none of the controls on it.
    QTest::mouseClick(m.get("SSSplash1"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(m.toolbar()->isEnabled());
    // Stay keeps the new account, and Del deletes nothing.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
    // Clicked with the mouse on the button itself, so the click counts only if the panel has
    // really made the toolbar usable again.
    QTest::mouseClick(m.toolbar()->widgetForAction(m.toolbar()->tool("Del")), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The Bank record you are adding or editing is not saved.\n\nSave it?"});
    QCOMPARE(m.mode(), QStringLiteral("Add Mode"));
    QCOMPARE(m.line("TxtAccount")->text(), QStringLiteral("2002"));
    // The one account is the seeded one: the new account was not saved, and Del did not reach the
    // old one.
    QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_BANK"), 1);
    m.click("cmdcancel");
    // Disabled by hand, as after Cancel it is enabled anyway; this shows that the panel gives the
    // toolbar back in view mode too, with no entry pending.
    m.toolbar()->setEnabled(false);
    QTest::mouseClick(m.get("SSSplash1"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(m.toolbar()->isEnabled());
}

void tst_Bank1::toolsWithoutACommandDoNothing()
{
    testing::Sandbox sandbox;
    Mertle m;
    // These names are taken by the toolbar but start nothing: no sound, no question, no change of
    // mode, though DAdd and DEdit resemble the tools that open an entry.
    for (const char *tool : {"Summary", "DAdd", "DEdit", "DD_View"})
        m.tool(tool);
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(m.mode(), QStringLiteral("View Mode"));
}

void tst_Bank1::functionOpensTheSetupAndItsMenuTheProductsPage()
{
    testing::Sandbox sandbox;
    Mertle m;
    // Each call would wait for its modal window to be closed by hand, so it runs inside
    // modalShown(), which closes the window and tells which one it was.
    QCOMPARE(modalShown([&] { m.tool("DD_Function"); }), QStringLiteral("fomPdSetup"));
    QCOMPARE(modalShown([&] { m.tool("Setup"); }), QStringLiteral("FrmProjectMsg"));
    QCOMPARE(modalShown([&] { m.tool("Print"); }), QStringLiteral("FrmProjectMsg"));
    // The setup window's closing leaves the status strip empty.
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), QString());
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
    // The cards have no bank column in front, so the order shows in the person: City Bank comes
    // before Post Office, and its card is Ravi's. Sorted by person, Asha would be first.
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
        // The rows go in out of order, so that a list left in the order of entry is noticed:
        // Ravi's account is stored first, yet by person Asha must lead.
        auto database = db::openUserDatabase();
        addAccount(database, "Ravi", "City Bank", 1);
        addAccount(database, "Asha", "Post Office", 2);
        for (const auto &[item, person, bank] : {std::tuple{"Deposit", "Asha", "Post Office"},
                                                 std::tuple{"Fixed Deposit", "Ravi", "City Bank"},
                                                 std::tuple{"Credit Card", "Asha", "Post Office"},
                                                 std::tuple{"Credit Card", "Ravi", "City Bank"}})
            db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name) VALUES (?, ?, ?)",
                        {item, person, bank});
        // Ravi first here as well, while the view by person expects Asha in the first row.
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Bank Name], [Person Name]) VALUES ('City Bank', 'Ravi')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Bank Name], [Person Name]) VALUES ('Post Office', 'Asha')");
    }
    Mertle m;
    m.click(kind);
    m.tool(tool);
    ui::DataGrid *grid = m.grid(kind == "CmdBank" ? "Grid1" : kind == "CmdFD" ? "GridFD" : kind == "CmdCC" ? "GridCC" : "GridAtm");
    QCOMPARE(grid->TextMatrix(1, 1), firstRow);
    QCOMPARE(grid->ColCaption(1).trimmed(), captions[0]);
    QCOMPARE(grid->ColCaption(2).trimmed(), captions[1]);
    // The views exclude one another: the tool just used is checked and the other five are not.
    for (const char *other : {"subper", "subbank", "person", "mbank", "location", "type"})
        QCOMPARE(m.toolbar()->tool(other)->isChecked(), tool == other);
}

void tst_Bank1::depositListShowsItsThreeColumns()
{
    testing::Sandbox sandbox;
    Mertle m;
    m.click("CmdFD");
    ui::DataGrid *grid = m.grid("GridFD");
    QCOMPARE(grid->ColKey(1), QStringLiteral("Person Name"));
    QCOMPARE(grid->ColCaption(2).trimmed(), QStringLiteral("Bank Name"));
    QCOMPARE(grid->ColCaption(3).trimmed(), QStringLiteral("Amount"));
    // Counts from column 1, leaving out the fixed column 0. Hidden columns add nothing, so the
    // list may hold more fields than the three it shows.
    int shown = 0;
    for (int c = 1; c < grid->Cols(); ++c)
        shown += grid->ColHidden(c) ? 0 : 1;
    QCOMPARE(shown, 3);
}

void tst_Bank1::rightClickOnTheBankPanelOpensTheMenu()
{
    testing::Sandbox sandbox;
    Mertle m;
    // A release of the right button without a press before it, sent straight to the panel: the
    // menu has to open on the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(m.get("Frame1"), &release);
    auto *menu = m.get<QMenu>("FMenu");
    QVERIFY(menu->isVisible());
    // Closed before the comparisons, because an open popup would go on taking the input if one of
    // them failed.
    menu->close();
    QCOMPARE(menu->title(), QStringLiteral("Form"));
    QStringList items;
    // Separators are left out, so the comparison covers the commands and their order but not how
    // they are grouped.
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    QCOMPARE(items, (QStringList{"Add", "Edit", "Save", "Cancel", "Previous", "Next", "Setup", "View", "Delete", "Close"}));
}

void tst_Bank1::helpButtonTakesItsTip()
{
    testing::Sandbox sandbox;
    Mertle m;
    QEvent enter(QEvent::Enter);
    // The tip is read after the pointer has entered the button, since that is the moment at which
    // the button takes it.
    QApplication::sendEvent(m.button("SSCommand3"), &enter);
    QVERIFY(m.button("SSCommand3")->toolTip().startsWith("Financial Record"));
}

// Each kind's Add and Edit: whatever else is used while a box is typed in, the typing is
// asked about, kept or saved; Cancel keeps nothing; the list boxes keep what is typed.
void tst_Bank1::entrySweep_data()
{
    QTest::addColumn<QString>("kind");
    // The control typed into for the kind; its name must be the object name of a box that Add and
    // Edit enable.
    QTest::addColumn<QString>("box");
    QTest::newRow("bank accounts") << "CmdBank" << "TxtAccount";
    QTest::newRow("deposits") << "CmdFD" << "DBCNameFD";
    QTest::newRow("credit cards") << "CmdCC" << "DBCType";
    QTest::newRow("ATM cards") << "CmdAtm" << "TxtNumATM";
    QTest::newRow("bank lockers") << "CmdLocker" << "TxtContents";
    QTest::newRow("income tax") << "CmdIT" << "TPanNo";
    QTest::newRow("property") << "CmdProperty" << "TxtLoc";
}

void tst_Bank1::entrySweep()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    // One description serves the three sweeps. Its open step drops the frame and seeds the records
    // anew, so a sweep does not build on what the one before it left in the window.
    const testing::EntrySweep sweep = kindSweep(kind, box);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// The life policies' Add and Edit in the policy grid's cells (the payments' grid takes
// amounts and dates only, which no marker text can be).
void tst_Bank1::lifePolicySweep()
{
    const testing::EntrySweep sweep = policySweep();
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Two members of the class are defined below this line; main() needs no more than the class
// declaration, so their place does not matter.
QTEST_MAIN(tst_Bank1)
void tst_Bank1::layoutHoldsItsTextsInTheFontUsed_data()
{
    QTest::addColumn<int>("pointSize");  // of the desktop's font; 0 leaves it as it is
    QTest::newRow("desktop font") << 0;
    QTest::newRow("large desktop font") << 15;
}

// The kind buttons stand in one even column, each as wide as its caption needs; every
// list heads each shown column with its whole caption, and a date column holds its date.
void tst_Bank1::layoutHoldsItsTextsInTheFontUsed()
{
    QFETCH(int, pointSize);
    // Kept because the font belongs to the whole application and is put back at the end.
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    if (pointSize > 0)
        font.setPointSize(pointSize);
    // Set before the window is built, so that the widths are worked out with this font from the
    // start.
    QApplication::setFont(font);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        seedHousehold(database);
        addAccount(database, "Asha", "City Bank", 100);
        // Dates go into the deposit and the policy, as the check of the date columns needs a
        // filled row to measure.
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, dtofjoin) "
                                     "VALUES ('Fixed Deposit', 'Ravi', 'City Bank', 5000, '2026-01-02')");
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Type, Number) "
                                     "VALUES ('Credit Card', 'Asha', 'Post Office', 'Visa', '4111111111111111')");
        db::execute(database->sql(), "INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name]) VALUES ('Mira', 'City Bank')");
        db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (PERSON, PolicyNo, IssDate, MatDate) "
                                     "VALUES ('Asha', 'P-1', '2020-09-28', '2040-09-28')");
        db::execute(database->sql(), "INSERT INTO PDA_LAND (Location, Area) VALUES ('Hill Road', 90)");
    }
    {
        // The inner block ends the window's life before the old font returns, so no layout is
        // redone under the test.
        Mertle m;
        const QStringList kinds{"CmdBank", "CmdFD", "CmdCC", "CmdAtm", "CmdLocker", "CmdLI", "CmdIT", "CmdProperty"};
        for (int i = 0; i < kinds.size(); ++i) {
            QPushButton *b = m.button(kinds[i]);
            QPushButton *first = m.button(kinds[0]);
            // Measured against the window, so the comparison holds even if the buttons have
            // different parents.
            QCOMPARE(b->mapTo(&m.w(), QPoint()).x(), first->mapTo(&m.w(), QPoint()).x());
            QCOMPARE(b->width(), first->width());
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(kinds[i]));
            // The step from one button to the next must equal the step before it. That takes three
            // buttons, so the check starts at the third.
            if (i > 1) {
                QPushButton *before = m.button(kinds[i - 1]), *twoBefore = m.button(kinds[i - 2]);
                QCOMPARE(b->y() - before->y(), before->y() - twoBefore->y());
            }
        }
        // Lockers and income tax are not in this table, as their records are reached through list
        // boxes in these tests.
        const QList<std::pair<QString, QString>> lists{{"CmdBank", "Grid1"}, {"CmdFD", "GridFD"}, {"CmdCC", "GridCC"},
                                                       {"CmdAtm", "GridAtm"}, {"CmdLI", "GrdPolicy"},
                                                       {"CmdProperty", "GridPR"}};
        for (const auto &[kind, gridName] : lists) {
            m.click(kind);
            ui::DataGrid *grid = m.grid(gridName);
            const QFontMetrics header(grid->horizontalHeader()->font());
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                const int width = grid->horizontalHeader()->sectionSize(grid->horizontalHeader()->logicalIndex(col));
                // A column that is not seen has no text to hold.
                if (grid->ColHidden(col) || width == 0)
                    continue;
                // A caption can have several lines; each is measured by itself, since the width
                // has to suit the longest line and not the whole text in a row.
                for (const QString &line : grid->ColCaption(col).split('\n'))
                    QVERIFY2(width >= header.horizontalAdvance(line.trimmed()),
                             qPrintable(gridName + ": " + grid->ColCaption(col)));
                // A format without '#' is taken for a date's; number formats such as one with '#'
                // and columns without a format are passed over. What is measured is the text as
                // displayed, not the stored value.
                for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
                    if (!grid->ColFormat(col).isEmpty() && !grid->ColFormat(col).contains('#'))
                        QVERIFY2(width >= grid->fontMetrics().horizontalAdvance(grid->TextDisplay(row, col)),
                                 qPrintable(gridName + ": " + grid->TextDisplay(row, col)));
            }
        }
    }
    QApplication::setFont(desktop);
}

#include "tst_Bank1.moc"
