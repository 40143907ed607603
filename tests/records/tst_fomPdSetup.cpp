// The setup window: its load and views, the scheduler switches, the notes' categories
// and keywords, the pocket-money defaults, the doctor-visit defaults, the list font and
// document storage, and the exercise tasks.
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/setup/fomPdSetup.h"
#include "entrysweep.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>

using namespace records::fixture;
using records::fomPdSetup;
using records::MdiPd;
using Answer = platform::Prompts::Answer;

namespace {

// The setup window's control of the name.
template <typename T>
T *control(fomPdSetup &w, const QString &name)
{
    // Binds the lookup to the setup window, so calls need no address operator. Controls of the
    // main frame are looked up through testing::control instead.
    return testing::control<T>(&w, name);
}

// Finds a module's row by its name in column 1, starting below the header row, and gives -1 if it
// is absent. Rows are looked up by name because their position is no fixed rule and the grid may
// be filled again after a change.
int schedulerRow(fomPdSetup &w, const QString &module)
{
    for (int row = 1; row < control<ui::DataGrid>(w, "VSFlexGrid2")->Rows(); ++row)
        if (control<ui::DataGrid>(w, "VSFlexGrid2")->TextMatrix(row, 1) == module)
            return row;
    return -1;
}

// The first row is dereferenced without a test, so the module must have its row in PM_SETUP; ask
// only for names the setup table holds.
QString pmField(const db::DatabasePtr &database, const QString &module, const QString &field)
{
    return db::fieldText(*db::firstRow(database->sql(), "select * from PM_SETUP where MODULE=?", {module}), field);
}


// Two categories, two keywords and two exercise tasks, so that every list has another
// row to click.
void seedTwoOfEach(const db::DatabasePtr &database)
{
    // To be called once for a sandbox, as a second call would add the same rows again. Walking
    // becomes the first exercise row and Yoga the second, and the tests that click grid row 2
    // count on that order.
    seedHousehold(database);
    db::execute(database->sql(), "INSERT INTO OV_COMMON (NOTESCAT) VALUES ('Bills'), ('Health')");
    db::execute(database->sql(), "INSERT INTO Pda_Keyword (Keyword) VALUES ('Loan'), ('Tax')");
    db::execute(database->sql(), "INSERT INTO PDA_EXERCISE (Zuvi, fieldtype, frq, TDay, Target, ttype) "
                                 "VALUES ('Walking', -1, 0, NULL, 31, 'Daily'), ('Yoga', -1, 1, 'Monday', 4, 'Weekly')");
}

// Whether any text of the setup's tables holds the marker.
bool setupHolds(const QString &marker)
{
    // Reads through a connection of its own, so it sees what was stored and not what the window
    // still holds. A table that cannot be read is passed over, and the marker counts wherever it
    // occurs within a text.
    auto database = db::openUserDatabase();
    for (const char *table : {"OV_COMMON", "Pda_Keyword", "PDA_EXERCISE", "PM_SETUP", "PDB_VISITSETUP"}) {
        QSqlQuery q(database->sql());
        if (!q.exec(QStringLiteral("select * from %1").arg(QLatin1String(table))))
            continue;
        while (q.next())
            for (int f = 0; f < q.record().count(); ++f)
                if (q.value(f).toString().contains(marker))
                    return true;
    }
    return false;
}

// Tabs are numbered from 1 in the window and from 0 in the tab bar, so clickTab(w, 4) clicks bar
// position 3. The tab must be shown at that moment: tab 1 needs the detailed view first.
void clickTab(fomPdSetup *w, int index)
{
    QTabBar *bar = control<QTabWidget>(*w, "SSActiveTabs1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
}

// Rows count from 0 here, unlike in the grid. The click goes to the viewport, since that is the
// widget whose coordinates the item rectangle is given in.
void clickItem(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Row 0 is the header, so the first record is row 1. The click needs a cell that can be seen: the
// search starts after the fixed columns and passes hidden ones.
void clickGridRow(ui::DataGrid *grid, int row)
{
    int col = grid->FixedCols();
    while (col < grid->Cols() && grid->ColHidden(col))
        ++col;
    // The cell's geometry is in the grid's coordinates while the click is delivered to the
    // viewport, so the point has to be mapped over.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->cellGeometry(row, col).center()));
}

// The window shown and active on the sandbox's program folder.
std::unique_ptr<fomPdSetup> openSetup()
{
    // A frame left by an earlier window is dropped first, so that the new window does not meet its
    // state.
    MdiPd::destroyInstance();
    auto w = std::make_unique<fomPdSetup>();
    w->show();
    w->activateWindow();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one. Keyboard tests may fail later if the window never became active, and this
    // line then tells why.
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the setup window did not become active");
    return w;
}

// An entry of a tab: the tab shown and its list's second row clicked, then its Add or
// Edit button.
testing::EntrySweep setupSweep(const QString &entry)
{
    // Describes one kind of entry to the shared sweeps: how to open the window, how to start
    // adding or editing, how to tell whether a text was stored, and which box is typed in. The
    // lambdas copy the entry's name, because they are called after this function has returned.
    testing::EntrySweep sweep;
    sweep.open = [entry](testing::Sandbox &) -> QWidget * {
        seedTwoOfEach(db::openUserDatabase());
        // The sweep's function has to return a plain widget pointer, so the unique pointer gives
        // up its ownership here.
        fomPdSetup *w = openSetup().release();
        if (entry == QLatin1String("category"))
            clickItem(control<ui::DataList>(*w, "DBList2"), 1);
        else if (entry == QLatin1String("keyword"))
            clickItem(control<ui::DataList>(*w, "DBList3"), 1);
        else if (entry == QLatin1String("exercise"))
            clickTab(w, 4), clickGridRow(control<ui::DataGrid>(*w, "FG1"), 2);
        else
            clickTab(w, 3);
        return w;
    };
    // Builds the Add or the Edit action from one table of button names. The inner lambda keeps its
    // own copies, and the cast holds because the window it receives is the one that open made.
    const auto button = [entry](bool add) {
        return [entry, add](QWidget *window) {
            auto *w = static_cast<fomPdSetup *>(window);
            const char *name = entry == QLatin1String("category")   ? (add ? "CmdAdd" : "Edit")
                               : entry == QLatin1String("keyword")  ? (add ? "CmdAdd1" : "CmdEdit1")
                               : entry == QLatin1String("exercise") ? (add ? "cmdaddE" : "CmdedtE")
                                                                    : "SSCommand7";
            QTest::mouseClick(control<QPushButton>(*w, name), Qt::LeftButton);
        };
    };
    // The Pursewell defaults are only edited.
    if (entry != QLatin1String("pocket money"))
        sweep.add = button(true);
    // Set for every kind of entry, while the Add action above stays unset for the pocket money.
    sweep.edit = button(false);
    sweep.stored = [](testing::Sandbox &, const QString &marker) { return setupHolds(marker); };
    // The last name is the fallback for the pocket money, just as SSCommand7 is among the buttons.
    sweep.box = entry == QLatin1String("category")   ? QStringLiteral("TxtCat")
                : entry == QLatin1String("keyword")  ? QStringLiteral("TxtKey")
                : entry == QLatin1String("exercise") ? QStringLiteral("Combo2")
                                                     : QStringLiteral("CmbUserDoc");
    return sweep;
}

}  // namespace

// Each test works on its own sandbox and drives the window through its controls, looked up by
// object name. What was stored is then read through a separate connection, or from the window
// opened afresh. Messages and sounds are recorded by the sandbox, and answers to questions are
// queued before the step that asks them, since the question is answered during that step.
class tst_fomPdSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after every test and every data row, when the test's own window and sandbox are gone,
    // so the next one starts without this frame.
    void cleanup() { MdiPd::destroyInstance(); }

    void loadAndViews();
    void f4AtTheWindow();
    void closingGivesTheFrameBack();
    void schedulerSwitches();
    void moduleColumnIsReadOnly();
    void moduleNamesShowWhole();
    void categoriesAndKeywords();
    void pocketMoneyCategorySplit_data();
    void pocketMoneyCategorySplit();
    void pocketMoneySaveNamesTheRowsItDidNotStore();
    void medicalSaveOnAnEmptyTable();
    void automobileSaveWritesTheClickedModule();
    void listFont_data();
    void listFont();
    void documentStorage();
    void exerciseFrequencies_data();
    void exerciseFrequencies();
    void exerciseTasks();
    void refusedWritesAreSaid_data();
    void refusedWritesAreSaid();
    void waysOutAskAboutTheEntry_data();
    void waysOutAskAboutTheEntry();
    void addEditAndDeleteWaitForTheEntry();
    void cancelShowsTheStoredDefaultsAgain();
    void taskEditedAcrossTabsKeepsItsRecord();
    void entrySweep_data();
    void entrySweep();
    void busyFileKeepsTheEntryUntilItIsFree_data();
    void busyFileKeepsTheEntryUntilItIsFree();
    void readOnlySetupIsShownAndRefusesChanges_data();
    void readOnlySetupIsShownAndRefusesChanges();
};

void tst_fomPdSetup::loadAndViews()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    auto *VSFlexGrid2 = control<ui::DataGrid>(w, "VSFlexGrid2");
    QVERIFY(VSFlexGrid2);
    QCOMPARE(w.windowTitle(), QStringLiteral(" "));
    QCOMPARE(control<QLabel>(w, "Label5")->text(), QStringLiteral("Setup Recordale"));
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), QStringLiteral("Recordale Setup"));
    // The window opens in the simple view on tab 7: tabs 2, 3, 4 and 7 are shown, tab 1 belongs to
    // the detailed view, and tabs 5 and 6 stay hidden.
    QCOMPARE(control<QTabWidget>(w, "SSActiveTabs1")->currentWidget(), w.tab(7));
    QVERIFY(!w.tabShown(1));
    QVERIFY(w.tabShown(2) && w.tabShown(3) && w.tabShown(4) && w.tabShown(7));
    QVERIFY(!w.tabShown(5) && !w.tabShown(6));
    control<QPushButton>(w, "Simple")->click();
    QVERIFY(w.tabShown(1));
    // The window has not been shown yet, so isVisible would be false for any control in it;
    // isHidden tells whether the control itself was hidden.
    QVERIFY(control<QPushButton>(w, "Simple")->isHidden());
    QVERIFY(!control<QPushButton>(w, "Detail")->isHidden());
    // The first F4 after the click applies the detailed view again, the second goes back.
    w.show();
    w.activateWindow();
    // The key is sent to the window itself, so it has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(w.tabShown(1));
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(!w.tabShown(1));
    // Going back to the simple view also returns to the tab the window opened on.
    QCOMPARE(control<QTabWidget>(w, "SSActiveTabs1")->currentWidget(), w.tab(7));
    // The grid shows the twelve modules of this program.
    QCOMPARE(VSFlexGrid2->Rows(), 13);
    QVERIFY(VSFlexGrid2->ColHidden(0));
    QCOMPARE(VSFlexGrid2->ColCaption(3), QStringLiteral("Copy To \n Scheduler"));
    // The hint buttons show and hide their labels.
    control<QPushButton>(w, "SSCommand1")->click();
    QVERIFY(!control<QLabel>(w, "Label26")->isHidden());
    control<QPushButton>(w, "SSCommand1")->click();
    QVERIFY(control<QLabel>(w, "Label26")->isHidden());
}

// F4 is the window's own key: it switches the view whatever control has the focus, a
// drop-down list too, and the view buttons leave its state as it is.
void tst_fomPdSetup::f4AtTheWindow()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *tabs = w.findChild<QTabWidget *>("SSActiveTabs1");
    tabs->setCurrentWidget(w.tab(4));
    // Starting a new task puts the window in the middle of an entry, with a drop-down that can
    // take the focus.
    w.findChild<QPushButton *>("cmdaddE")->click();
    auto *task = w.findChild<QComboBox *>("Combo2");
    task->setFocus(Qt::MouseFocusReason);
    // A combo box uses F4 itself to open its list, so the key has to be caught by the window
    // before the control acts on it.
    QTest::keyClick(task, Qt::Key_F4);
    QVERIFY(w.tabShown(1));
    // An open list would take the next key press, so it is closed if the key opened one after all.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    task->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(task, Qt::Key_F4);
    QVERIFY(!w.tabShown(1));
    // F4 to the detailed view, then the Detail button back to the simple one: the next
    // F4 finds the flag as F4 left it and goes to the simple view, where it already is.
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(w.tabShown(1));
    w.findChild<QPushButton *>("Detail")->click();
    QVERIFY(!w.tabShown(1));
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(!w.tabShown(1));
}

void tst_fomPdSetup::closingGivesTheFrameBack()
{
    testing::Sandbox sandbox;
    // Disabled by hand before the window exists, so the last check proves that leaving the setup
    // enables the toolbar again.
    testing::control<ui::ToolBars>(&MdiPd::instance(), "TBank")->setEnabled(false);
    {
        fomPdSetup w;
        w.show();
        // No entry is open, so Esc closes the window at once without asking. The inner block then
        // destroys it before the frame is looked at.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    // An empty label means that the title the setup had put into the frame was taken back.
    QCOMPARE(testing::control<QLabel>(&MdiPd::instance(), "SbLbl")->text(), QString());
    QVERIFY(testing::control<ui::ToolBars>(&MdiPd::instance(), "TBank")->isEnabled());
}

void tst_fomPdSetup::schedulerSwitches()
{
    testing::Sandbox sandbox;
    {
        // The inner block lets go of this connection before the window opens. The two cards get
        // the numbers 1 and 2, and the second has no person.
        auto database = db::openUserDatabase();
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, dtofexpiry) VALUES "
                                     "('Credit Card', 'Asha', 'City Bank', '2027-05-01'), "
                                     "('Credit Card', NULL, 'City Bank', '2027-05-01')");
    }
    fomPdSetup w;
    auto *VSFlexGrid2 = control<ui::DataGrid>(w, "VSFlexGrid2");
    QVERIFY(VSFlexGrid2);
    const int row = schedulerRow(w, "Credit Cards");
    QVERIFY(row > 0);
    // The category is set before the switch, because ticking column 3 copies the records at once
    // and the entries take the category that stands in the row then.
    QVERIFY(VSFlexGrid2->setCellValue(row, 4, "Home"));
    // Ticked cells hold -1 and cleared ones 0. Setting the cell through the grid runs the same
    // handling as a change made by the user.
    QVERIFY(VSFlexGrid2->setCellValue(row, 3, -1));
    auto database = db::openUserDatabase();
    QCOMPARE(scheduleEntry(database, "CC1").categ1, QStringLiteral("Home"));
    // The card without a person got no entry, and the user is told.
    QCOMPARE(scheduleEntry(database, "CC2").count, 0);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].startsWith("1 record(s) of Credit Cards got no entry"));
    // A skipped card does not undo the switch: the module stays marked as copied.
    QVERIFY(db::asBool(db::firstRow(database->sql(), "select COPYTOSCH from PDA_SCHSETUP where MODULE='Credit Cards'")->value(0)));
    // Reminders too; then cleared with No: everything stays.
    QVERIFY(VSFlexGrid2->setCellValue(row, 2, -1));
    // The second card, refused an expiry entry above, does get a reminder, since a reminder can be
    // worded without a person.
    QCOMPARE(scheduleEntry(database, "CCR2").count, 1);
    // The answer has to be queued before the cell is cleared, because the question is asked within
    // that call.
    sandbox.prompts.answers.enqueue(Answer::No);
    QVERIFY(VSFlexGrid2->setCellValue(row, 3, 0));
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Do you want to Delete The Related Records From Scheduler"));
    QCOMPARE(scheduleEntry(database, "CC1").count, 1);
    // Cleared with Yes: the expiries go, the reminders stay.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    // The switch is ticked again first, so that clearing it on the next line is a real change and
    // asks its question.
    QVERIFY(VSFlexGrid2->setCellValue(row, 3, -1));
    QVERIFY(VSFlexGrid2->setCellValue(row, 3, 0));
    QCOMPARE(scheduleEntry(database, "CC1").count, 0);
    QCOMPARE(scheduleEntry(database, "CCR1").count, 1);
    // Removing the expiries also takes the copied mark off the records, so no card claims an entry
    // that is gone.
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where CPTOSH<>0"), 0);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QVERIFY(VSFlexGrid2->setCellValue(row, 2, 0));
    // Clearing the reminder switch asks with its own wording, which names the reminders only.
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Do you want to Delete The Present Reminders From Scheduler"));
    // With the expiries removed before and the reminders now, nothing is left in the schedule.
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
}

void tst_fomPdSetup::moduleColumnIsReadOnly()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    auto *VSFlexGrid2 = control<ui::DataGrid>(w, "VSFlexGrid2");
    QVERIFY(VSFlexGrid2);
    // Whether the grid can be edited follows the current column: with the module name in column 1
    // current it refuses editing, with the category in column 4 it allows keyboard and mouse.
    VSFlexGrid2->setRow(1);
    VSFlexGrid2->setCol(1);
    QCOMPARE(VSFlexGrid2->Editable(), int(ui::DataGrid::flexEDNone));
    VSFlexGrid2->setCol(4);
    QCOMPARE(VSFlexGrid2->Editable(), int(ui::DataGrid::flexEDKbdMouse));
    // The click handler is called directly with column 4 current. The choices in the cell's list
    // are then separated by vertical bars.
    w.VSFlexGrid2_Click();
    QCOMPARE(VSFlexGrid2->ColComboList(4), QStringLiteral("Family|Home|Personal|Work"));
}

// The module column is as wide as its longest name in the window's font.
void tst_fomPdSetup::moduleNamesShowWhole()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    w.show();
    // Column widths are compared only once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ui::DataGrid *grid = control<ui::DataGrid>(w, "VSFlexGrid2");
    // The grid counts its columns as they are displayed, while columnWidth wants the header's
    // logical index, so the position is translated first.
    const int logical = grid->horizontalHeader()->logicalIndex(1);
    const QFontMetrics metrics(grid->font());
    for (int row = 1; row < grid->Rows(); ++row) {
        const QString name = grid->TextMatrix(row, 1);
        // The measured text needs 6 pixels more than its own width. The module's name is given as
        // the failure message, so a column that is too narrow shows which name did not fit.
        QVERIFY2(grid->columnWidth(logical) >= metrics.horizontalAdvance(name) + 6, qPrintable(name));
    }
}

void tst_fomPdSetup::categoriesAndKeywords()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // A category that occurs twice and an empty one: the list is expected to show each text
        // once and to leave the blank out.
        db::execute(database->sql(), "INSERT INTO OV_COMMON (NOTESCAT) VALUES ('Bills'), ('Bills'), ('Health'), ('')");
    }
    fomPdSetup w;
    auto *DBList2 = control<ui::DataList>(w, "DBList2");
    auto *CmdSave1 = control<QPushButton>(w, "CmdSave1");
    QVERIFY(DBList2 && CmdSave1);
    QCOMPARE(DBList2->items(), (QStringList{"Bills", "Health"}));
    // Rename: every row holding the old text.
    DBList2->setText("Bills");
    control<QPushButton>(w, "Edit")->click();
    QCOMPARE(control<QLineEdit>(w, "TxtCat")->text(), QStringLiteral("Bills"));
    QVERIFY(!control<QPushButton>(w, "Save")->isHidden());  // the rename is open
    control<QLineEdit>(w, "TxtCat")->setText("Utility Bills");
    control<QPushButton>(w, "Save")->click();
    auto database = db::openUserDatabase();
    // Both rows that held "Bills" are renamed. Changing only one would bring the old name back
    // into the list.
    QCOMPARE(count(database, "select count(*) from OV_COMMON where NOTESCAT='Utility Bills'"), 2);
    // The list is sorted again after the save, so the renamed category moves behind "Health".
    QCOMPARE(DBList2->items(), (QStringList{"Health", "Utility Bills"}));
    QVERIFY(control<QPushButton>(w, "Save")->isHidden());
    // Delete: every row holding it, without a question.
    DBList2->setText("Utility Bills");
    control<QPushButton>(w, "cmdDel")->click();
    QCOMPARE(count(database, "select count(*) from OV_COMMON where NOTESCAT='Utility Bills'"), 0);
    // Neither the rename nor the deletion has asked anything so far.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // A keyword added, its apostrophe kept as typed; an empty Save keeps adding.
    control<QPushButton>(w, "CmdAdd1")->click();
    // Saving an empty box stores nothing and leaves the entry open, so the keyword can be typed
    // straight afterwards without pressing Add again.
    CmdSave1->click();
    QVERIFY(!CmdSave1->isHidden());  // still adding
    // An apostrophe would end a quoted SQL text early, so this keyword gets through only if its
    // value reaches the statement properly.
    QTest::keyClicks(control<QLineEdit>(w, "TxtKey"), "Tax'es");
    CmdSave1->click();
    QCOMPARE(control<ui::DataList>(w, "DBList3")->items(), QStringList{"Tax'es"});
    QVERIFY(CmdSave1->isHidden());
}

// The text is split only when it holds exactly one hyphen. "Insurance-" therefore empties the
// subcategory, while "Insurance" and "Insurance-Premium-Yearly" replace just the category and
// leave the stored subcategory as it was.
void tst_fomPdSetup::pocketMoneyCategorySplit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subCategory");
    QTest::newRow("A-B") << "Insurance-Premium" << "Insurance" << "Premium";
    QTest::newRow("A-") << "Insurance-" << "Insurance" << "";
    QTest::newRow("-B") << "-Premium" << "" << "Premium";
    QTest::newRow("A") << "Insurance" << "Insurance" << "kept";
    QTest::newRow("A-B-C") << "Insurance-Premium-Yearly" << "Insurance" << "kept";
}

void tst_fomPdSetup::pocketMoneyCategorySplit()
{
    QFETCH(QString, typed);
    QFETCH(QString, category);
    QFETCH(QString, subCategory);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // A known subcategory is stored first, so the cases that must not touch it can be told
        // from those that empty it.
        db::execute(database->sql(), "UPDATE PM_SETUP SET SubCategory='kept' WHERE MODULE='Life Insurance'");
    }
    fomPdSetup w;
    control<QPushButton>(w, "SSCommand7")->click();
    QVERIFY(control<QFrame>(w, "FramePM")->isEnabled());
    // These four controls make up the Life Insurance row of the tab: account, category, copy
    // switch and user. The checks at the end read the same four from PM_SETUP.
    control<ui::DataCombo>(w, "DBCombo17")->setEditText("Cash");
    control<ui::DataCombo>(w, "DBCombo9")->setEditText(typed);
    control<QCheckBox>(w, "Check7")->setChecked(true);
    control<QComboBox>(w, "CmbUserLife")->setEditText("Asha");
    // The other rows are left as they were (empty): nothing to name.
    for (const char *box : {"DBCombo6", "DBCombo7", "DBCombo8", "DBCategory1"})
        control<ui::DataCombo>(w, box)->setEditText(QString());
    control<QPushButton>(w, "SSCommand13")->click();
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The fields are locked again after a complete save, which shows that editing has ended.
    QVERIFY(!control<QFrame>(w, "FramePM")->isEnabled());
    auto database = db::openUserDatabase();
    QCOMPARE(pmField(database, "Life Insurance", "Category"), category);
    QCOMPARE(pmField(database, "Life Insurance", "SubCategory"), subCategory);
    QCOMPARE(pmField(database, "Life Insurance", "Account"), QStringLiteral("Cash"));
    QCOMPARE(pmField(database, "Life Insurance", "User"), QStringLiteral("Asha"));
    QVERIFY(db::asBool(db::firstRow(database->sql(), "select CopyToPM from PM_SETUP where MODULE='Life Insurance'")->value(0)));
}

// One Save covers several rows, and a row that cannot be stored must not hold back the others.
// Doctor Visits gets an account but no category and is refused; Subscription is complete and is
// stored.
void tst_fomPdSetup::pocketMoneySaveNamesTheRowsItDidNotStore()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    control<QPushButton>(w, "SSCommand7")->click();
    control<ui::DataCombo>(w, "DBCombo14")->setEditText("Cash");
    // A lone hyphen is what the box shows when both the category and the subcategory are empty, so
    // it counts as nothing entered.
    control<ui::DataCombo>(w, "DBCombo6")->setEditText("-");
    control<QCheckBox>(w, "Check4")->setChecked(true);
    control<ui::DataCombo>(w, "CmbAcc")->setEditText("Bank");
    control<ui::DataCombo>(w, "DBCategory1")->setEditText("Books-Magazines");
    control<QPushButton>(w, "SSCommand13")->click();
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    // The message names the row as "Doctor Visits", while its module in the table is called
    // "Doctor Visit".
    QVERIFY(sandbox.prompts.messages()[0].contains("Doctor Visits"));
    QVERIFY(!sandbox.prompts.messages()[0].contains("Subscription"));
    // The tab stays in editing; the row that could be stored is.
    QVERIFY(control<QFrame>(w, "FramePM")->isEnabled());
    QVERIFY(!control<QPushButton>(w, "SSCommand13")->isHidden());
    auto database = db::openUserDatabase();
    QCOMPARE(pmField(database, "Subscription", "Category"), QStringLiteral("Books"));
    // The account typed for the refused row was not stored either: the row is left alone as a
    // whole.
    QCOMPARE(pmField(database, "Doctor Visit", "Account"), QString());
}

void tst_fomPdSetup::medicalSaveOnAnEmptyTable()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // Without a row there is nothing to update, so the first Save has to insert one. The
        // second Save must then find that row and change it, which the count of 1 checks.
        db::execute(database->sql(), "DELETE FROM PDB_VISITSETUP");
    }
    fomPdSetup w;
    control<QPushButton>(w, "Cmdedit")->click();
    QVERIFY(control<QFrame>(w, "SSFrame1")->isEnabled());
    control<ui::DataCombo>(w, "DBCombo3")->setEditText("Cash");
    control<ui::DataCombo>(w, "DBCombo4")->setEditText("Personal");
    control<QPushButton>(w, "Cmdsave")->click();
    control<QPushButton>(w, "Cmdedit")->click();
    control<ui::DataCombo>(w, "DBCombo3")->setEditText("Bank");
    control<QPushButton>(w, "Cmdsave")->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDB_VISITSETUP"), 1);
    QCOMPARE(db::firstRow(database->sql(), "select ACCOUNT, SCHCATEGORY1 from PDB_VISITSETUP")->value(0).toString(),
             QStringLiteral("Bank"));
    QVERIFY(!control<QFrame>(w, "SSFrame1")->isEnabled());
}

void tst_fomPdSetup::automobileSaveWritesTheClickedModule()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // Both modules start with different values, so a save into the wrong row would show in the
        // final checks.
        db::execute(database->sql(), "UPDATE PM_SETUP SET ACCOUNT='Cash', CATEGORY='Car', SUBCATEGORY='Fuel', "
                                     "COPYTOPM=-1 WHERE MODULE='Automobile Milage'");
        db::execute(database->sql(), "UPDATE PM_SETUP SET ACCOUNT='Bank', CATEGORY='Car', SUBCATEGORY='Repair', "
                                     "COPYTOPM=0 WHERE MODULE='Automobile Service'");
    }
    fomPdSetup w;
    auto *DBList1 = control<ui::DataList>(w, "DBList1");
    QVERIFY(DBList1);
    QCOMPARE(DBList1->items().size(), 2);
    DBList1->setText("Automobile Milage");
    // The click is sent explicitly after the text is set, and the boxes are expected to show the
    // chosen module's values after it.
    emit DBList1->Click();
    QCOMPARE(control<ui::DataCombo>(w, "DBCacc")->currentText(), QStringLiteral("Cash"));
    QCOMPARE(control<ui::DataCombo>(w, "DBcsubcat")->currentText(), QStringLiteral("Fuel"));
    QVERIFY(control<QCheckBox>(w, "Check3")->isChecked());
    control<QPushButton>(w, "Command1")->click();
    QVERIFY(control<QFrame>(w, "Frame4")->isEnabled());
    // The list is locked during the edit, so the module that Save writes to cannot change
    // underneath the typed values.
    QVERIFY(!DBList1->isEnabled());
    control<ui::DataCombo>(w, "dbccat")->setEditText("Vehicle");
    control<ui::DataCombo>(w, "DBcsubcat")->setEditText("Petrol");
    control<QPushButton>(w, "Command3")->click();
    QVERIFY(!control<QFrame>(w, "Frame4")->isEnabled());
    QVERIFY(DBList1->isEnabled());
    auto database = db::openUserDatabase();
    QCOMPARE(pmField(database, "Automobile Milage", "Category"), QStringLiteral("Vehicle"));
    QCOMPARE(pmField(database, "Automobile Milage", "SubCategory"), QStringLiteral("Petrol"));
    // The account and the copy switch were not touched in the edit, and Save must write them back
    // as they were loaded.
    QCOMPARE(pmField(database, "Automobile Milage", "Account"), QStringLiteral("Cash"));
    QVERIFY(db::asBool(db::firstRow(database->sql(), "select CopyToPM from PM_SETUP where MODULE='Automobile Milage'")->value(0)));
    // The other module's row is left as it was.
    QCOMPARE(pmField(database, "Automobile Service", "SubCategory"), QStringLiteral("Repair"));
    QCOMPARE(pmField(database, "Automobile Service", "Account"), QStringLiteral("Bank"));
    QVERIFY(!db::asBool(db::firstRow(database->sql(), "select CopyToPM from PM_SETUP where MODULE='Automobile Service'")->value(0)));
}

void tst_fomPdSetup::listFont_data()
{
    QTest::addColumn<QVariantList>("rows");  // pairs: PROJ, FONT
    QTest::addColumn<QString>("selected");    // the option the window opens with
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("stored");

    // The stored size belongs to another program only, so the window falls back to medium and the
    // save adds a row of its own with 12.
    QTest::newRow("no row reads as medium, large added") << QVariantList{"Kestrow", 8} << "Optm" << "Optl" << 12;
    // The small option stands for 8, the medium one for 10 and the large one for 12. Here the
    // program's own 8 wins over the other program's 12.
    QTest::newRow("own row small") << QVariantList{"Recordale", 8, "Kestrow", 12} << "Opts" << "Optm" << 10;
    // A size between the options selects none of them, and saving without a choice must keep the 9
    // instead of replacing it.
    QTest::newRow("nine selects none") << QVariantList{"Recordale", 9} << "" << "" << 9;
}

void tst_fomPdSetup::listFont()
{
    QFETCH(QVariantList, rows);
    QFETCH(QString, selected);
    QFETCH(QString, chosen);
    QFETCH(int, stored);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        db::execute(database->sql(), "DELETE FROM OV_GRIDFONT");
        // The list holds program and size by turns, so the loop takes two values at a time and
        // stops before an incomplete pair.
        for (int i = 0; i + 1 < rows.size(); i += 2)
            db::execute(database->sql(), "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES (?, ?)", {rows[i], rows[i + 1]});
    }
    MdiPd::instance();
    fomPdSetup w;
    // An option must be ticked exactly when its name is the expected one. An empty name matches
    // none, so all three have to be clear in that case.
    for (QRadioButton *o : {control<QRadioButton>(w, "Opts"), control<QRadioButton>(w, "Optm"), control<QRadioButton>(w, "Optl")})
        QCOMPARE(o->isChecked(), o->objectName() == selected);
    if (!chosen.isEmpty())
        testing::control<QRadioButton>(&w, chosen)->setChecked(true);
    control<QPushButton>(w, "SSCommand5")->click();
    auto database = db::openUserDatabase();
    // The count helper gives the first value of the query as a number, so it serves to read the
    // font size here too.
    QCOMPARE(count(database, "select FONT from OV_GRIDFONT where PROJ='Recordale' and contr='Grid' and frm=''"), stored);
    QCOMPARE(count(database, "select count(*) from OV_GRIDFONT where PROJ='Recordale'"), 1);
    // The other program's row must keep its size. Where none was seeded, the helper's -1 for a
    // missing row is expected.
    QCOMPARE(count(database, "select FONT from OV_GRIDFONT where PROJ='Kestrow'"), rows.contains("Kestrow") ? rows[rows.indexOf("Kestrow") + 1].toInt() : -1);
    // The running program takes the new size over at once, not only at the next start.
    QCOMPARE(int(records::GridFontSize), stored == 9 ? 9 : stored);
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
}

void tst_fomPdSetup::documentStorage()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // The value 2 selects Move and 0 selects None. The account stands in the same row, so
        // saving the storage choice must not disturb the visit defaults.
        db::execute(database->sql(), "UPDATE PDB_VISITSETUP SET cpytoov=2, ACCOUNT='Cash'");
    }
    fomPdSetup w;
    QVERIFY(control<QRadioButton>(w, "OpMove")->isChecked());
    control<QRadioButton>(w, "OpNone")->setChecked(true);
    control<QPushButton>(w, "CmdCpyToOV")->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select cpytoov from PDB_VISITSETUP"), 0);
    QCOMPARE(db::firstRow(database->sql(), "select ACCOUNT from PDB_VISITSETUP")->value(0).toString(), QStringLiteral("Cash"));
    // None is kept as an empty text in the running program, while Copy is kept as the word itself.
    QCOMPARE(records::DocumentCopyMode, QString());
    control<QRadioButton>(w, "OpCopy")->setChecked(true);
    control<QPushButton>(w, "CmdCpyToOV")->click();
    QCOMPARE(records::DocumentCopyMode, QStringLiteral("Copy"));
}

void tst_fomPdSetup::exerciseFrequencies_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("totalDays");
    // The year 2100 can be divided by 100 but not by 400, so it is no leap year and February has
    // 28 days; 2024 is one and has 29.
    QTest::newRow("daily, February 2100") << QDate(2100, 2, 10) << 0 << "28";
    QTest::newRow("alternate days, February 2100") << QDate(2100, 2, 10) << 2 << "14";
    QTest::newRow("daily, February 2024") << QDate(2024, 2, 10) << 0 << "29";
    // Alternate days are half the days of the month with the fraction kept: 29 / 2 is 14.5 and 31
    // / 2 is 15.5.
    QTest::newRow("alternate days, February 2024") << QDate(2024, 2, 10) << 2 << "14.5";
    QTest::newRow("alternate days, a month of 31") << QDate(2025, 1, 10) << 2 << "15.5";
    // Weekly tasks count four weeks whatever the length of the month, giving 4, and three days a
    // week give 3 * 4 = 12.
    QTest::newRow("weekly") << QDate(2025, 1, 10) << 1 << "4";
    QTest::newRow("three days") << QDate(2025, 1, 10) << 4 << "12";
}

void tst_fomPdSetup::exerciseFrequencies()
{
    QFETCH(QDate, today);
    QFETCH(int, frequency);
    QFETCH(QString, totalDays);
    testing::Sandbox sandbox;
    // The clock is set before the window is made, so that it finds the wanted month from the
    // start.
    sandbox.process.clock = QDateTime(today, QTime(8, 0));
    fomPdSetup w;
    control<QPushButton>(w, "cmdaddE")->click();
    // The number at the end of the control's name is the same one that is stored as the task's
    // frequency.
    control<QRadioButton>(w, QStringLiteral("Option1_%1").arg(frequency))->click();
    QCOMPARE(control<QLabel>(w, "lbltrg")->text(), totalDays);
    // Each of these choices shows only its own details: the weekday for weekly, one frame for
    // alternate days and another for three days. A daily task shows none of them.
    QCOMPARE(!control<QComboBox>(w, "Combo3")->isHidden(), frequency == 1);
    QCOMPARE(!control<QFrame>(w, "Frame2E")->isHidden(), frequency == 2);
    QCOMPARE(!control<QFrame>(w, "Frame6")->isHidden(), frequency == 4);
}

void tst_fomPdSetup::exerciseTasks()
{
    testing::Sandbox sandbox;
    fomPdSetup w;
    auto *cmdaddE = control<QPushButton>(w, "cmdaddE");
    auto *Combo2 = control<QComboBox>(w, "Combo2");
    auto *CmdSaveE = control<QPushButton>(w, "CmdSaveE");
    QVERIFY(cmdaddE && Combo2 && CmdSaveE);
    // A weekly task needs one of the seven days, spelled as listed.
    cmdaddE->click();
    Combo2->setEditText("Walking");
    control<QRadioButton>(w, "Option1_1")->click();
    // The lower-case spelling is refused: the day is compared exactly with the listed names.
    control<QComboBox>(w, "Combo3")->setEditText("monday");
    CmdSaveE->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Day Not Selected"});
    // The refusal left the entry open, so correcting the day and saving again is enough, and the
    // count below expects a single task.
    control<QComboBox>(w, "Combo3")->setEditText("Monday");
    CmdSaveE->click();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Walking' and TDay='Monday' and frq=1 "
                             "and ttype='Weekly'"),
             1);
    // Three days, TTS.
    cmdaddE->click();
    Combo2->setEditText("Yoga");
    control<QRadioButton>(w, "Option1_4")->click();
    // This option picks the day pattern that is stored as TTS, with the target of 12 that goes
    // with three days a week.
    control<QRadioButton>(w, "Option4")->setChecked(true);
    CmdSaveE->click();
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Yoga' and ttype='TTS' and Target=12"), 1);
    // The same name again is refused.
    cmdaddE->click();
    Combo2->setEditText("Yoga");
    CmdSaveE->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("This task already exists"));
    QVERIFY(!CmdSaveE->isHidden());  // still adding
    control<QPushButton>(w, "CancelE")->click();
    // Renaming onto another task's name is refused; a new name carries to the entries.
    db::execute(database->sql(), "INSERT INTO pda_exercisetrans (task) VALUES ('Walking')");
    // Record 0 is Walking, the first task stored. Its grid row is asked for, as the rows do not
    // start at the same number as the records.
    control<ui::DataGrid>(w, "FG1")->setRow(control<ui::DataGrid>(w, "FG1")->rowOfRecord(0));
    control<QPushButton>(w, "CmdedtE")->click();
    QCOMPARE(Combo2->currentText(), QStringLiteral("Walking"));
    Combo2->setEditText("Yoga");
    CmdSaveE->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("This task already exists"));
    // The refused rename has left one Yoga, so Walking was not written over it.
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Yoga'"), 1);
    Combo2->setEditText("Brisk Walking");
    CmdSaveE->click();
    // The exercise entries refer to their task by name, so a rename has to change them too or they
    // would lose their task.
    QCOMPARE(count(database, "select count(*) from pda_exercisetrans where task='Brisk Walking'"), 1);
    QVERIFY(CmdSaveE->isHidden());
    // Delete asks first.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    control<QPushButton>(w, "cmddelE")->click();
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE"), 1);
    // Deleting the task leaves the entries already recorded for it.
    QCOMPARE(count(database, "select count(*) from pda_exercisetrans"), 1);
}

// Each case names the table whose writes fail, the action that runs into it and the start of the
// message that must follow. Messages for categories and keywords quote the text concerned.
void tst_fomPdSetup::refusedWritesAreSaid_data()
{
    QTest::addColumn<QString>("table");   // the table that refuses the write
    QTest::addColumn<QString>("action");  // what the user does
    QTest::addColumn<QString>("said");    // what the message begins with
    QTest::newRow("category added") << "OV_COMMON" << "category" << "\"Grandma's\" was not saved";
    QTest::newRow("keyword deleted") << "Pda_Keyword" << "keyword delete" << "\"Tax\" was not deleted";
    QTest::newRow("visit defaults") << "PDB_VISITSETUP" << "visits" << "The visit defaults were not saved";
    QTest::newRow("list font") << "OV_GRIDFONT" << "font" << "The list font was not saved";
    QTest::newRow("document storage") << "PDB_VISITSETUP" << "storage" << "How documents are stored was not saved";
    QTest::newRow("expiries copied to the schedule")
        << "OVS_SCHEDULAR" << "scheduler" << "The expiries of Credit Cards were not copied to the schedule.";
}

// The records file refuses the write (locked past the busy time, a full disk): the
// setup says so, plays no sound and keeps what was typed or chosen.
void tst_fomPdSetup::refusedWritesAreSaid()
{
    QFETCH(QString, table);
    QFETCH(QString, action);
    QFETCH(QString, said);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        db::execute(database->sql(), "INSERT INTO Pda_Keyword (Keyword) VALUES ('Tax')");
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, dtofexpiry) VALUES "
                                     "('Credit Card', 'Asha', 'City Bank', '2027-05-01')");
        // The triggers come after the seeding, because they would refuse those inserts as well.
        // One for each kind of write is needed, since the actions insert, update or delete;
        // RAISE(ABORT) makes the statement fail with the given text.
        for (const char *when : {"INSERT", "UPDATE", "DELETE"})
            QVERIFY(db::execute(database->sql(), QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 "
                                                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                                     .arg(when, table)));
    }
    MdiPd::instance();
    fomPdSetup w;
    if (action == "category") {
        control<QPushButton>(w, "CmdAdd")->click();
        QTest::keyClicks(control<QLineEdit>(w, "TxtCat"), "Grandma's");
        control<QPushButton>(w, "Save")->click();
        QCOMPARE(control<QLineEdit>(w, "TxtCat")->text(), QStringLiteral("Grandma's"));
        QVERIFY(!control<QPushButton>(w, "Save")->isHidden());
    } else if (action == "keyword delete") {
        control<ui::DataList>(w, "DBList3")->setText("Tax");
        control<QPushButton>(w, "CmdDelete1")->click();
        // The keyword is still listed, because its row was not deleted.
        QCOMPARE(control<ui::DataList>(w, "DBList3")->items(), QStringList{"Tax"});
    } else if (action == "visits") {
        control<QPushButton>(w, "Cmdedit")->click();
        control<ui::DataCombo>(w, "DBCombo3")->setEditText("Cash");
        control<QPushButton>(w, "Cmdsave")->click();
        QVERIFY(control<QFrame>(w, "SSFrame1")->isEnabled());
        QCOMPARE(control<ui::DataCombo>(w, "DBCombo3")->currentText(), QStringLiteral("Cash"));
    } else if (action == "font") {
        control<QRadioButton>(w, "Optl")->setChecked(true);
        control<QPushButton>(w, "SSCommand5")->click();
    } else if (action == "storage") {
        control<QRadioButton>(w, "OpCopy")->setChecked(true);
        control<QPushButton>(w, "CmdCpyToOV")->click();
        // The mode of the running program changes only after a successful write, so it must not
        // run ahead of the file.
        QCOMPARE(records::DocumentCopyMode, QString());
    } else {
        // The switch goes back: it shows what the schedule holds, and no card is marked.
        const int row = schedulerRow(w, "Credit Cards");
        QVERIFY(control<ui::DataGrid>(w, "VSFlexGrid2")->setCellValue(row, 3, -1));
        // Lets queued events run before the cell is read, in case the switch is put back only
        // after the edit itself has ended.
        QCoreApplication::processEvents();
        auto database = db::openUserDatabase();
        QVERIFY(!db::asBool(
            db::firstRow(database->sql(), "select COPYTOSCH from PDA_SCHSETUP where MODULE='Credit Cards'")->value(0)));
        // The row is looked up again, since the grid may have been filled anew when the switch was
        // put back.
        QVERIFY(!db::asBool(control<ui::DataGrid>(w, "VSFlexGrid2")->TextMatrix(schedulerRow(w, "Credit Cards"), 3)));
        QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR"), 0);
        // The schedule refused the entry, so the mark on the card must not have been left behind.
        QCOMPARE(count(database, "select count(*) from PDA_MASTER where CPTOSH<>0"), 0);
    }
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages().first().startsWith(said), qPrintable(sandbox.prompts.messages().first()));
    // Other sounds may be played; only the two that tell of a save or a deletion would be wrong
    // here.
    for (const QString &sound : sandbox.sound.played)
        QVERIFY(!sound.endsWith("save.wav") && !sound.endsWith("Del.wav"));
}

// Exit, Esc and the close box while a tab's entry is typed in ask first: Save stores the
// entry (and the window closes), Discard drops it, Stay keeps window and typing.
void tst_fomPdSetup::waysOutAskAboutTheEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    const QStringList entries{"category", "keyword", "exercise", "pocket money"};
    const QStringList ways{"Exit", "Esc", "close box"};
    const QList<Answer> answers{Answer::Yes, Answer::No, Answer::Cancel};
    // The answer moves on with entry and way, so twelve cases do instead of thirty-six, and each
    // entry and each way still meets all three answers. The keyword with the close box, for
    // example, has (1 + 2) % 3 = 0, which is Save.
    for (int e = 0; e < entries.size(); ++e)
        for (int w = 0; w < ways.size(); ++w) {
            const Answer answer = answers[(e + w) % answers.size()];
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(entries[e], ways[w],
                                              answer == Answer::Yes  ? QStringLiteral("save")
                                              : answer == Answer::No ? QStringLiteral("discard")
                                                                     : QStringLiteral("stay"))))
                << entries[e] << ways[w] << int(answer);
        }
}

// Types into one kind of entry, leaves the window by one of the ways, and then opens it again to
// see what was stored. The rename, the addition and the defaults need different steps to begin,
// but from the question on they share the same path.
void tst_fomPdSetup::waysOutAskAboutTheEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, way);
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    seedTwoOfEach(db::openUserDatabase());
    auto w = openSetup();
    QLineEdit *box = nullptr;
    QString question;
    if (entry == "category") {
        clickItem(control<ui::DataList>(*w, "DBList2"), 0);
        QTest::mouseClick(control<QPushButton>(*w, "Edit"), Qt::LeftButton);
        box = control<QLineEdit>(*w, "TxtCat");
        question = "The category";
    } else if (entry == "keyword") {
        QTest::mouseClick(control<QPushButton>(*w, "CmdAdd1"), Qt::LeftButton);
        box = control<QLineEdit>(*w, "TxtKey");
        question = "The keyword";
    } else if (entry == "exercise") {
        clickTab(w.get(), 4);
        clickGridRow(control<ui::DataGrid>(*w, "FG1"), 1);
        QTest::mouseClick(control<QPushButton>(*w, "CmdedtE"), Qt::LeftButton);
        box = control<QComboBox>(*w, "Combo2")->lineEdit();
        question = "The exercise task";
    } else {
        clickTab(w.get(), 3);
        QTest::mouseClick(control<QPushButton>(*w, "SSCommand7"), Qt::LeftButton);
        // The account and the first half of the category are filled so that the row can be stored.
        // The "Plus" typed later completes "Fees-Plus", which is split into category and
        // subcategory on saving.
        for (const auto &[combo, text] : {std::pair{static_cast<QComboBox *>(control<ui::DataCombo>(*w, "DBCombo14")), "Cash"},
                                          std::pair{static_cast<QComboBox *>(control<ui::DataCombo>(*w, "DBCombo6")), "Fees-"}}) {
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            // The box shows a hyphen for its empty row, and selecting it lets the typing replace
            // it.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), text);
        }
        box = control<ui::DataCombo>(*w, "DBCombo6")->lineEdit();
        question = "The Pursewell defaults";
    }
    QTest::mouseClick(box, Qt::LeftButton);
    // The click may have put the cursor anywhere in the text. Moving it to the end makes "Plus"
    // follow what is there, as in "BillsPlus".
    box->end(false);
    QTest::keyClicks(box, "Plus");
    const QString typed = box->text();
    // Queued before the way out is taken, since the question is asked and answered inside that
    // step.
    sandbox.prompts.answers.enqueue(Answer(answer));
    if (way == "Exit")
        QTest::mouseClick(control<QPushButton>(*w, "CmdExit"), Qt::LeftButton);
    else if (way == "Esc")
        QTest::keyClick(box, Qt::Key_Escape);
    else
        w->close();
    // The whole list is compared, so a second question on the same way out would fail the test
    // too.
    QCOMPARE(sandbox.prompts.messages(), QStringList{question + " you are adding or editing is not saved.\n\nSave it?"});
    const bool stay = answer == int(Answer::Cancel);
    QCOMPARE(w->isVisible(), stay);
    if (stay)
        QCOMPARE(box->text(), typed);
    // Deleting the window sends no close event, so an entry kept by Stay is dropped here without
    // another question and must not turn up in the file.
    w.reset();
    // The window opened again shows what was stored.
    auto again = openSetup();
    const bool stored = answer == int(Answer::Yes);
    if (entry == "category") {
        QCOMPARE(control<ui::DataList>(*again, "DBList2")->items().contains("BillsPlus"), stored);
        // A rename leaves either the old or the new name: "Bills" must be gone when the entry was
        // saved and still there when it was not.
        QVERIFY(control<ui::DataList>(*again, "DBList2")->items().contains("Bills") != stored);
    } else if (entry == "keyword") {
        QCOMPARE(control<ui::DataList>(*again, "DBList3")->items().contains("Plus"), stored);
    } else if (entry == "exercise") {
        QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_EXERCISE where Zuvi='WalkingPlus'"), stored ? 1 : 0);
        // Still two tasks, so the saved edit changed its record and did not add one.
        QCOMPARE(count(db::openUserDatabase(), "select count(*) from PDA_EXERCISE"), 2);
    } else {
        QCOMPARE(pmField(db::openUserDatabase(), "Doctor Visit", "SubCategory"), stored ? QStringLiteral("Plus") : QString());
        // The box joins category and subcategory with a hyphen. For a row where both are empty
        // only the hyphen remains.
        QCOMPARE(control<ui::DataCombo>(*again, "DBCombo6")->currentText(), stored ? QStringLiteral("Fees-Plus") : QStringLiteral("-"));
    }
}

// While a category is edited its Add, Edit and Delete wait: pressing them again would
// empty the box or delete the entry under edit.
void tst_fomPdSetup::addEditAndDeleteWaitForTheEntry()
{
    testing::Sandbox sandbox;
    seedTwoOfEach(db::openUserDatabase());
    auto w = openSetup();
    clickItem(control<ui::DataList>(*w, "DBList2"), 0);
    QTest::mouseClick(control<QPushButton>(*w, "Edit"), Qt::LeftButton);
    QTest::mouseClick(control<QLineEdit>(*w, "TxtCat"), Qt::LeftButton);
    control<QLineEdit>(*w, "TxtCat")->end(false);
    QTest::keyClicks(control<QLineEdit>(*w, "TxtCat"), " Paid");
    // Checking the disabled state and then clicking all the same shows that the waiting buttons
    // really do nothing: the text below has to be unchanged.
    for (QPushButton *b : {control<QPushButton>(*w, "CmdAdd"), control<QPushButton>(*w, "Edit"), control<QPushButton>(*w, "cmdDel")}) {
        QVERIFY(!b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(control<QLineEdit>(*w, "TxtCat")->text(), QStringLiteral("Bills Paid"));
    QVERIFY(!control<QPushButton>(*w, "Save")->isHidden());  // the rename is still open
    // The keywords beside them go on as they were.
    QVERIFY(control<QPushButton>(*w, "CmdAdd1")->isEnabled());
    QTest::mouseClick(control<QPushButton>(*w, "Save"), Qt::LeftButton);
    // Saving ends the wait, and the buttons of the category can be used again.
    QVERIFY(control<QPushButton>(*w, "cmdDel")->isEnabled());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    w.reset();
    auto again = openSetup();
    QCOMPARE(control<ui::DataList>(*again, "DBList2")->items(), (QStringList{"Bills Paid", "Health"}));
}

// Cancel shows the stored task and the stored Pursewell defaults again, not what was
// typed and cancelled.
void tst_fomPdSetup::cancelShowsTheStoredDefaultsAgain()
{
    testing::Sandbox sandbox;
    seedTwoOfEach(db::openUserDatabase());
    auto w = openSetup();
    clickTab(w.get(), 4);
    // Row 2 is the weekly Yoga on Monday, so both a changed name and a changed frequency have
    // something to be restored to.
    clickGridRow(control<ui::DataGrid>(*w, "FG1"), 2);
    QTest::mouseClick(control<QPushButton>(*w, "CmdedtE"), Qt::LeftButton);
    QTest::mouseClick(control<QComboBox>(*w, "Combo2")->lineEdit(), Qt::LeftButton);
    control<QComboBox>(*w, "Combo2")->lineEdit()->selectAll();
    QTest::keyClicks(control<QComboBox>(*w, "Combo2")->lineEdit(), "Swim");
    // The click goes near the left edge, on the button's circle, because the middle of a wide
    // radio button can lie beyond its label, where a click does nothing.
    QTest::mouseClick(control<QRadioButton>(*w, "Option1_0"), Qt::LeftButton, {}, QPoint(4, control<QRadioButton>(*w, "Option1_0")->height() / 2));
    QTest::mouseClick(control<QPushButton>(*w, "CancelE"), Qt::LeftButton);
    QCOMPARE(control<QComboBox>(*w, "Combo2")->currentText(), QStringLiteral("Yoga"));
    // The frequency and its weekday come back from the stored task together with the name.
    QVERIFY(control<QRadioButton>(*w, "Option1_1")->isChecked());
    QCOMPARE(control<QComboBox>(*w, "Combo3")->currentText(), QStringLiteral("Monday"));
    // An Add starts from an empty name.
    QTest::mouseClick(control<QPushButton>(*w, "cmdaddE"), Qt::LeftButton);
    QCOMPARE(control<QComboBox>(*w, "Combo2")->currentText(), QString());
    QTest::mouseClick(control<QPushButton>(*w, "CancelE"), Qt::LeftButton);
    clickTab(w.get(), 3);
    QTest::mouseClick(control<QPushButton>(*w, "SSCommand7"), Qt::LeftButton);
    QTest::mouseClick(control<QComboBox>(*w, "CmbUserSer"), Qt::LeftButton);
    QTest::keyClicks(control<QComboBox>(*w, "CmbUserSer")->lineEdit(), "Zed");
    QTest::mouseClick(control<QPushButton>(*w, "SSCommand12"), Qt::LeftButton);
    // The user typed for the service row is gone after Cancel, because the box shows the stored,
    // empty value again.
    QCOMPARE(control<QComboBox>(*w, "CmbUserSer")->currentText(), QString());
    QVERIFY(!control<QFrame>(*w, "FramePM")->isEnabled());
    // Cancel is itself the decision to drop the entry, so it must not ask.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    w.reset();
    auto database = db::openUserDatabase();
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Yoga' and frq=1"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Swim'"), 0);
    QCOMPARE(pmField(database, "Automobile Service", "User"), QString());
}

// Another tab looked at while a task is edited: back on the task's tab, Save stores the
// task that was edited, not the first of a list read again.
void tst_fomPdSetup::taskEditedAcrossTabsKeepsItsRecord()
{
    testing::Sandbox sandbox;
    seedTwoOfEach(db::openUserDatabase());
    auto w = openSetup();
    clickTab(w.get(), 4);
    clickGridRow(control<ui::DataGrid>(*w, "FG1"), 2);
    QTest::mouseClick(control<QPushButton>(*w, "CmdedtE"), Qt::LeftButton);
    QTest::mouseClick(control<QComboBox>(*w, "Combo2")->lineEdit(), Qt::LeftButton);
    control<QComboBox>(*w, "Combo2")->lineEdit()->end(false);
    QTest::keyClicks(control<QComboBox>(*w, "Combo2")->lineEdit(), " Nidra");
    // Leaving the tab and returning may refresh the list, and neither the typed name nor the
    // record under edit may be lost by it.
    clickTab(w.get(), 7);
    clickTab(w.get(), 4);
    QCOMPARE(control<QComboBox>(*w, "Combo2")->currentText(), QStringLiteral("Yoga Nidra"));
    QTest::mouseClick(control<QPushButton>(*w, "CmdSaveE"), Qt::LeftButton);
    // Changing tabs is not a way out of the window and raises no question.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    w.reset();
    auto database = db::openUserDatabase();
    // The day proves which record was written: only the Yoga task had Monday, while Walking, the
    // first in the list, had none.
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Yoga Nidra' and TDay='Monday'"), 1);
    QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Walking'"), 1);
}

// Each entry's Add and Edit: whatever else is used while its box is typed in, the
// typing is asked about, kept or saved; Cancel keeps nothing; list boxes keep what is
// typed.
void tst_fomPdSetup::entrySweep_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"category", "keyword", "exercise", "pocket money"})
        QTest::newRow(entry) << QString::fromLatin1(entry);
}

// No sandbox is made here, as the sweep's functions are handed one by the code that runs them.
// Each sweep therefore gets the full description and opens the window for itself.
void tst_fomPdSetup::entrySweep()
{
    QFETCH(QString, entry);
    const testing::EntrySweep sweep = setupSweep(entry);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

void tst_fomPdSetup::busyFileKeepsTheEntryUntilItIsFree_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a new category") << "category";
    QTest::newRow("an exercise task renamed with its entries") << "exercise";
}

// Another program is writing to the records file when Save is pressed: the setup says the
// file is busy, keeps the entry open with what was typed and stores nothing of it; once
// the file is free the same Save stores it, once.
void tst_fomPdSetup::busyFileKeepsTheEntryUntilItIsFree()
{
    QFETCH(QString, entry);
    testing::Sandbox sandbox;
    {
        // This connection is closed with the block, so the file is held by nobody when the other
        // program's lock is set up later.
        auto database = db::openUserDatabase();
        seedTwoOfEach(database);
        // Gives the rename a second table to change, so the busy case also covers a save that
        // needs more than one write.
        db::execute(database->sql(), "INSERT INTO pda_exercisetrans (task) VALUES ('Walking')");
    }
    const bool category = entry == "category";
    {
        auto w = openSetup();
        QLineEdit *typedInto = nullptr;
        if (category) {
            QTest::mouseClick(control<QPushButton>(*w, "CmdAdd"), Qt::LeftButton);
            typedInto = control<QLineEdit>(*w, "TxtCat");
            QTest::keyClicks(typedInto, "Garden");
        } else {
            clickTab(w.get(), 4);
            clickGridRow(control<ui::DataGrid>(*w, "FG1"), 1);
            QTest::mouseClick(control<QPushButton>(*w, "CmdedtE"), Qt::LeftButton);
            QCOMPARE(control<QComboBox>(*w, "Combo2")->currentText(), QStringLiteral("Walking"));
            typedInto = control<QComboBox>(*w, "Combo2")->lineEdit();
            // Selects the old name, so that the typing replaces it and does not add to it.
            QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(typedInto, "Brisk Walking");
        }
        const QString typed = typedInto->text();
        QPushButton *save = category ? control<QPushButton>(*w, "Save") : control<QPushButton>(*w, "CmdSaveE");
        {
            // Holds the file only for this block. The second Save, after the closing brace, meets
            // it free again.
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            QTest::mouseClick(save, Qt::LeftButton);
            // One press gives one message: the failed save must not be reported a second time.
            QCOMPARE(sandbox.prompts.messages().size(), 1);
            const QString message = sandbox.prompts.messages().first();
            QVERIFY2(message.contains(" was not saved.")
                         && message.contains("vazazuzada.dll is busy: another program is writing to it."),
                     qPrintable(message));
            // The typed text and the visible Save button show that the entry is still open and can
            // simply be saved again.
            QCOMPARE(typedInto->text(), typed);
            QVERIFY(save->isVisible());
            for (const QString &sound : sandbox.sound.played)
                QVERIFY(!sound.endsWith("save.wav"));
        }
        QTest::mouseClick(save, Qt::LeftButton);
        // The count has not grown, so the second Save went through without a message.
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(save->isHidden());
    }
    auto reopened = openSetup();
    auto database = db::openUserDatabase();
    if (category) {
        QCOMPARE(control<ui::DataList>(*reopened, "DBList2")->items(), (QStringList{"Bills", "Garden", "Health"}));
        // Exactly one row means that the failed attempt left nothing behind which the second one
        // would have doubled.
        QCOMPARE(count(database, "select count(*) from OV_COMMON where NOTESCAT='Garden'"), 1);
    } else {
        QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Brisk Walking'"), 1);
        QCOMPARE(count(database, "select count(*) from PDA_EXERCISE where Zuvi='Walking'"), 0);
        // The task and the entry made for it were renamed together, so the refused attempt did not
        // leave one of them changed alone.
        QCOMPARE(count(database, "select count(*) from pda_exercisetrans where task='Brisk Walking'"), 1);
    }
}

void tst_fomPdSetup::readOnlySetupIsShownAndRefusesChanges_data()
{
    QTest::addColumn<QString>("readOnly");  // what is made read-only
    QTest::addColumn<QString>("reason");
    QTest::newRow("the file") << "file" << "the file is read-only";
    QTest::newRow("its folder") << "folder" << "its folder is read-only";
}

// A records file that can be read but not written: the setup shows what it holds, and
// every change is refused at once with the reason, before anything is typed or ticked;
// the file stays as it was.
void tst_fomPdSetup::readOnlySetupIsShownAndRefusesChanges()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, reason);
    testing::Sandbox sandbox;
    // The seeding has to come before the file is made read-only, as it could not be written
    // afterwards.
    seedTwoOfEach(db::openUserDatabase());
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    // Confirms that the write protection really took effect; without it the refusals below would
    // prove nothing.
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        auto w = openSetup();
        QCOMPARE(control<ui::DataList>(*w, "DBList2")->items(), (QStringList{"Bills", "Health"}));
        QCOMPARE(control<ui::DataList>(*w, "DBList3")->items(), (QStringList{"Loan", "Tax"}));
        // Opening the window may have given messages already, so counting starts from the present
        // number and not from zero.
        int said = sandbox.prompts.messages().size();
        // Expects exactly one new message with the reason, and no entry left open in the window.
        // It then moves the count on, so it must be called once after each refused action.
        const auto refused = [&](QWidget *control) {
            const QString name = control->objectName();
            QVERIFY2(sandbox.prompts.messages().size() == said + 1, qPrintable(name));
            const QString message = sandbox.prompts.messages().last();
            QVERIFY2(message.contains("vazazuzada.dll cannot be written: " + reason)
                         && message.endsWith("The setup cannot be changed until this is put right."),
                     qPrintable(name + ": " + message));
            said = sandbox.prompts.messages().size();
            for (ui::EntrySession *entry : ui::EntrySession::sessionsOf(w.get()))
                QVERIFY2(!entry->isOpen(), qPrintable(name));
        };
        const auto press = [&](QPushButton *b) {
            // A click on a button that is not shown would test nothing, so its visibility is
            // checked first.
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
            QTest::mouseClick(b, Qt::LeftButton);
            refused(b);
        };
        // A category and a keyword are selected, so Edit and Delete have something to act on and
        // are refused only because of the file.
        clickItem(control<ui::DataList>(*w, "DBList2"), 1);
        clickItem(control<ui::DataList>(*w, "DBList3"), 1);
        for (QPushButton *b : {control<QPushButton>(*w, "CmdAdd"), control<QPushButton>(*w, "Edit"), control<QPushButton>(*w, "cmdDel"), control<QPushButton>(*w, "CmdAdd1"), control<QPushButton>(*w, "CmdEdit1"), control<QPushButton>(*w, "CmdDelete1")})
            press(b);
        QCOMPARE(control<ui::DataList>(*w, "DBList2")->items(), (QStringList{"Bills", "Health"}));
        QVERIFY(control<QPushButton>(*w, "Save")->isHidden());
        QVERIFY(control<QPushButton>(*w, "CmdSave1")->isHidden());

        clickTab(w.get(), 3);
        press(control<QPushButton>(*w, "SSCommand7"));
        QVERIFY(!control<QFrame>(*w, "FramePM")->isEnabled());

        clickTab(w.get(), 4);
        clickGridRow(control<ui::DataGrid>(*w, "FG1"), 2);
        for (QPushButton *b : {control<QPushButton>(*w, "cmdaddE"), control<QPushButton>(*w, "CmdedtE"), control<QPushButton>(*w, "cmddelE")})
            press(b);
        // The header and the two seeded tasks: the refused Delete has removed nothing.
        QCOMPARE(control<ui::DataGrid>(*w, "FG1")->Rows(), 3);

        clickTab(w.get(), 2);
        const int row = schedulerRow(*w, "Credit Cards");
        QVERIFY(row > 0);
        ui::DataGrid *grid = control<ui::DataGrid>(*w, "VSFlexGrid2");
        // One click on the switch cell must already be refused, before the cell can go into
        // editing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, grid->cellGeometry(row, 3).center()));
        refused(grid);
        QCOMPARE(grid->Editable(), ui::DataGrid::flexEDNone);

        // The font and storage choices are on tab 1, which only the detailed view shows.
        QTest::mouseClick(control<QPushButton>(*w, "Simple"), Qt::LeftButton);
        clickTab(w.get(), 1);
        control<QRadioButton>(*w, "Optl")->click();
        press(control<QPushButton>(*w, "SSCommand5"));
        control<QRadioButton>(*w, "OpCopy")->click();
        press(control<QPushButton>(*w, "CmdCpyToOV"));
        QVERIFY(sandbox.sound.played.isEmpty() || !sandbox.sound.played.last().endsWith("save.wav"));
        // The window is closed and destroyed before the protection is lifted, so a write during
        // closing would still meet the read-only file.
        w->close();
    }
    QVERIFY(readOnlyDatabase.restore());
    // Compared after the window has gone, so the check also covers what opening and closing it
    // might have written.
    QVERIFY(readOnlyDatabase.unchanged());
}

// Supplies the main function that runs the class; the generated code included below is needed
// because the class is declared in this source file.
QTEST_MAIN(tst_fomPdSetup)
#include "tst_fomPdSetup.moc"
