/*
 * Tests the linen list window from opening to closing, together with the MDI frame that shows its
 * counter and caption. A test usually makes an Open, acts through tools, keys or fixture::act
 * steps, and compares the grid, the panel, the stored rows and what the sandbox recorded: prompts,
 * sounds and exits. A slot ending in _data supplies the rows for the slot of the same name.
 * Answers and zero timers are queued before the action that needs them, because a question or a
 * modal dialog comes up in the middle of that action. The frame is one shared instance, so it is
 * destroyed between tests.
 */
#include "InventoryFixture.h"

#include "common/db/Recordset.h"
#include "common/export/frmExcelDailog.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/Twips.h"
#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"
#include "household/linen/Linen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <cmath>

using household::InventoryWindow;
using household::Linen;
using household::MDI;
namespace fixture = household::fixture;

namespace {

const QString kTowel = QStringLiteral("Bath Towel");
// The same bytes as the item of row 4 in the fixture. It sorts after the names in Latin letters,
// which makes it the last record of the list.
const QString kRussian = QString::fromUtf8("\xd0\x9f\xd0\xbe\xd0\xbb\xd0\xbe\xd1\x82\xd0\xb5\xd0\xbd\xd1\x86\xd0\xb5");

// A sandbox with the fixture's rows and the linen list open on them.
struct Open : fixture::OpenList<Linen> {
    // The base constructor does the work in a fixed order: sandbox, database, rows, then the
    // window, which reads the rows as it opens.
    Open() : OpenList(fixture::addInventoryRows) {}
    QStringList items() { return column("Items"); }
};

}  // namespace

class tst_Linen : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale so that text formed with it, such as the month in an export name,
    // does not depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test and each data row, once the test's own window is gone. Without it the
    // frame's labels, filter button and disabled tools would carry over into the next test.
    void cleanup() { MDI::destroyInstance(); }

    void loadListsTheLinenInOrder();
    void loadWithoutRows();
    void modesSetTheToolsAndPanel_data();
    void modesSetTheToolsAndPanel();
    void saveStoresTheEntry_data();
    void saveStoresTheEntry();
    void saveWithoutItemOrColourIsRefused();
    void theRecordShownIsTheRecordActedOn();
    void thePanelFollowsAReload_data();
    void thePanelFollowsAReload();
    void editAfterAFilterKeepsTheCategory();
    void refreshWhileAddingAsks_data();
    void refreshWhileAddingAsks();
    void escapeClosesUnlessWorkIsTyped();
    void aCellKeepsItsTypingWhileAnotherWindowIsActive();
    void cellKeysNeedCtrl();
    void limitsOfTheEditors();
    void nextAndPreviousStopAtTheEnds();
    void lookupLists();
    void filters_data();
    void filters();
    void keywordSearch_data();
    void keywordSearch();
    void summaries();
    void exportOffersTheDatedName_data();
    void exportOffersTheDatedName();
    void exportHoldsTheRecordsWithTheirNotes();
    void filterListsOfferAll();
    void unwritableDatabaseRefusesEditsAtOnce_data();
    void unwritableDatabaseRefusesEditsAtOnce();
    void theFirstRowShowsWholeBelowTheHeadings();
    void dropDownToolsOpenTheirMenus_data();
    void dropDownToolsOpenTheirMenus();
    void saveStaysOnTheRecordSaved();
    void dispatch_data();
    void dispatch();
    void f4SwitchesTheViews();
    void multipleDeletion();
    void helpTipOnClick();
    void colourToggle();
    void closeStepEndsTheProgram();
    void rightClickOnThePanel();
    void unopenableDatabase();
    void userScenarios_data();
    void userScenarios();
    void entrySweep_data();
    void entrySweep();
};

void tst_Linen::loadListsTheLinenInOrder()
{
    Open o;
    QCOMPARE(o.w().windowTitle(), QStringLiteral("Home Inventory-Linen"));
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    // Linen rows only, by item then design; the Null design sorts first.
    QCOMPARE(o.items(), (QStringList{kTowel, kTowel, "Bed Sheet", "Napkin", kRussian}));
    // The rows behind these texts are IDs 3, 2, 1, 5 and 4. The two towels are in order of design,
    // Plain before Striped, and the napkin's Null design reads as an empty text.
    QCOMPARE(fixture::columnTexts(o.w(), "Design"), (QStringList{"Plain", "Striped", "Floral", "", "Plain"}));
    // A quantity not known shows as empty, not as 0.
    QCOMPARE(fixture::columnTexts(o.w(), "Qty"), (QStringList{"3", "4", "2", "", "1"}));
    QVERIFY(o.grid()->ColHidden(o.grid()->ColIndex("ID")));
    QVERIFY(o.grid()->ColHidden(o.grid()->ColIndex("Category")));
    QVERIFY(o.grid()->ColHidden(o.grid()->ColIndex("Desc")));
    QCOMPARE(o.grid()->ColWidth(o.grid()->ColIndex("Items")), 1900);
    // Grid row 2 is the first record, as rows 0 and 1 are fixed. An OLE colour keeps its red part
    // in the lowest byte, so 0x80 is a dark red.
    QCOMPARE(o.grid()->CellForeColor(2, o.grid()->ColIndex("Items")), ui::OleColor(0x00000080));
    // The first row in the panel, the counter and the frame's strip.
    QCOMPARE(o.w().viewerText("Items"), kTowel);
    QCOMPARE(o.w().editorText("Desc"), QStringLiteral("O'Brien's gift"));
    MDI &frame = MDI::instance();
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QStringLiteral("1 of 5"));
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Home Inventory - Linen"));
    // isHidden() is asked, not isVisible(), because the frame itself is not shown here. A child of
    // a window not shown is never visible; isHidden() tells whether the child was hidden on its
    // own account.
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QVERIFY(!frame.isVisible());
    QCOMPARE(o.grid()->font().pointSize(), 10);
    // The simple view.
    QVERIFY(o.toolbar()->toolEnabled("ID_Simple"));
    // These tools belong to the details view, which F4 switches on.
    for (const char *id : {"ID_Details", "Find", "KeyWordSearch", "Summary", "ID_SaveAsExcel"})
        QVERIFY2(!o.toolbar()->toolEnabled(id), id);
    QVERIFY(o.w().control("Frame4")->isVisible());
    QVERIFY(!o.w().control("Frame5")->isVisible());
}

void tst_Linen::loadWithoutRows()
{
    testing::Sandbox sandbox;
    Linen w;
    w.show();
    // The two rows left are the fixed ones, so the list holds no record.
    QCOMPARE(fixture::gridOf(w)->Rows(), 2);
    QCOMPARE(w.editorText("Items"), QString());
    QCOMPARE(w.mode(), QStringLiteral("View Mode"));
    // With no record the counter stays blank; it does not read "0 of 0".
    QCOMPARE(testing::control<QLabel>(&MDI::instance(), "LblRecord")->text(), QString());
}

// The tool states and the panel in each mode.
void tst_Linen::modesSetTheToolsAndPanel_data()
{
    // Step is a comma-separated list, such as "add,cancel". Only the state after its last part is
    // compared with the other columns.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("panelEditing");  // the editors in sight
    QTest::addColumn<bool>("gridEnabled");
    QTest::addColumn<bool>("saveShown");
    QTest::addColumn<bool>("clipShown");
    QTest::newRow("add") << "add" << "Add Mode" << true << false << true << false;
    QTest::newRow("edit in the panel") << "edit" << "Edit Mode" << true << false << true << false;
    // Editing in the cells is the one case here in which Edit Mode leaves the grid enabled and the
    // panel closed, and the one in which the clipboard tools show.
    QTest::newRow("edit in the cells") << "list" << "Edit Mode" << false << true << false << true;
    QTest::newRow("add, cancel") << "add,cancel" << "View Mode" << false << true << false << false;
    QTest::newRow("edit, save") << "edit,save" << "View Mode" << false << true << false << false;
    QTest::newRow("cells, enter") << "list,enter" << "View Mode" << false << true << false << false;
}

void tst_Linen::modesSetTheToolsAndPanel()
{
    QFETCH(QString, step);
    QFETCH(QString, mode);
    QFETCH(bool, panelEditing);
    QFETCH(bool, gridEnabled);
    QFETCH(bool, saveShown);
    QFETCH(bool, clipShown);
    Open o;
    // A word not named in this chain would do nothing, so a new data row must keep to these six.
    for (const QString &s : step.split(',')) {
        if (s == "add")
            o.toolbar()->clickTool("Add");
        else if (s == "edit")
            o.toolbar()->clickTool("Edit");
        else if (s == "list")
            o.toolbar()->clickTool("LEdit");
        else if (s == "cancel")
            o.get<QPushButton>("cmdCancel")->click();
        else if (s == "save")
            o.get<QPushButton>("cmdSave")->click();
        else if (s == "enter")
            QTest::keyClick(o.grid(), Qt::Key_Return);
    }
    QCOMPARE(o.w().mode(), mode);
    QCOMPARE(o.w().control("Frame1")->isVisible(), panelEditing);
    QCOMPARE(o.w().control("Frame4")->isVisible(), !panelEditing);
    QCOMPARE(o.grid()->isEnabled(), gridEnabled);
    QCOMPARE(o.get<QPushButton>("cmdSave")->isVisible(), saveShown);
    const bool editing = mode != "View Mode";
    // The browsing tools are the exact opposite of editing. If one stayed on, the user could move
    // to another record, or leave, with an entry half typed.
    for (const char *id : {"DD_View", "Next", "Previous", "Exit", "Del", "Filter", "DD_Function"})
        QVERIFY2(o.toolbar()->toolEnabled(id) == !editing, id);
    // Add and DAdd take turns on the band: the second stands in the place of the first while an
    // entry is open, and a click on it does nothing, as dispatch() shows.
    QCOMPARE(o.toolbar()->toolShown("Add"), !editing);
    QCOMPARE(o.toolbar()->toolShown("DAdd"), editing);
    QCOMPARE(o.toolbar()->toolShown("Cut"), clipShown);
    if (step == "add")
        QVERIFY(o.toolbar()->toolEnabled("DAdd") && !o.toolbar()->toolEnabled("DEdit"));
    if (step == "edit")
        QVERIFY(!o.toolbar()->toolEnabled("DAdd") && o.toolbar()->toolEnabled("DEdit"));
    // The menu's Save has to go with the Save button, or it would offer to store an entry when
    // none is open.
    QCOMPARE(o.get<QMenu>("Mnuedit")->findChild<QAction *>("mnuSave")->isEnabled(), saveShown);
}

void tst_Linen::saveStoresTheEntry_data()
{
    QTest::addColumn<QString>("qty");
    // An invalid QVariant stands for Null in the table.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("3") << "3" << QVariant(3);
    QTest::newRow("not given stays unknown") << "" << QVariant();
    QTest::newRow("beyond the list") << "24" << QVariant(24);
}

void tst_Linen::saveStoresTheEntry()
{
    QFETCH(QString, qty);
    QFETCH(QVariant, stored);
    Open o;
    o.toolbar()->clickTool("Add");
    // Spaces are put before, after or on both sides of the texts on purpose; the stored fields
    // below must come without them.
    o.w().setEditorText("Items", "  Tea Towel ");
    o.w().setEditorText("Design", " Checked");
    o.w().setEditorText("Colour", "Green  ");
    o.w().setEditorText("Qty", qty);
    o.w().setEditorText("Desc", " kitchen ");
    o.get<QPushButton>("cmdSave")->click();
    // The fixture has nine rows with IDs 1 to 9, so the new row is the tenth in number and in ID.
    QCOMPARE(fixture::rowCount(o.database), 10);
    const QVariantMap row = fixture::row(o.database, 10);
    QCOMPARE(row["Items"].toString(), QStringLiteral("Tea Towel"));
    QCOMPARE(row["Design"].toString(), QStringLiteral("Checked"));
    QCOMPARE(row["Colour"].toString(), QStringLiteral("Green"));
    QCOMPARE(row["Desc"].toString(), QStringLiteral("kitchen"));
    QCOMPARE(row["Category"].toString(), QStringLiteral("Linen"));
    // Null is compared separately, because toInt() gives 0 for a Null and for a stored zero alike.
    QCOMPARE(row["Qty"].isNull(), stored.isNull());
    QCOMPARE(row["Qty"].toInt(), stored.toInt());
    // The quantity has to be stored as a number. The text "3" would also pass the toInt()
    // comparison above.
    if (!stored.isNull())
        QCOMPARE(row["Qty"].typeId() == QMetaType::LongLong || row["Qty"].typeId() == QMetaType::Int, true);
    // The panel was given no remark, so the column must be left Null and not filled with an empty
    // text.
    QVERIFY(row["Remark"].isNull());
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    QVERIFY(o.items().contains("Tea Towel"));
    // The order counts: the Add tool sounds first, and the save sounds after it.
    QCOMPARE(o.soundsPlayed(), QStringList{"Add.wav"} << "save.wav");
}

void tst_Linen::saveWithoutItemOrColourIsRefused()
{
    Open o;
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Colour", "Blue");
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Please enter item and color"});
    QCOMPARE(o.sandbox.prompts.asked[0].title, QStringLiteral("Olvane House Storage"));
    // The cursor goes to the box that is missing. The mode, the colour typed and the Save button
    // all stay, so the user can fill in the item and save again.
    QCOMPARE(QApplication::focusWidget(), o.w().editorOf("Items"));
    QCOMPARE(fixture::rowCount(o.database), 9);
    QCOMPARE(o.w().mode(), QStringLiteral("Add Mode"));
    QCOMPARE(o.w().editorText("Colour"), QStringLiteral("Blue"));
    QVERIFY(o.get<QPushButton>("cmdSave")->isVisible());
    QVERIFY(!o.soundsPlayed().contains("save.wav"));  // only a save that stored sounds
}

// The row under the grid's cursor, moved to by keys, is the row Edit and Save write and
// the Delete key removes.
void tst_Linen::theRecordShownIsTheRecordActedOn()
{
    Open o;
    o.grid()->setFocus();
    // The list opens on ID 3, so two steps down pass ID 2 and reach ID 1.
    QTest::keyClick(o.grid(), Qt::Key_Down);
    QTest::keyClick(o.grid(), Qt::Key_Down);  // Bed Sheet, ID 1
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Bed Sheet"));
    o.toolbar()->clickTool("Edit");
    QCOMPARE(o.w().editorText("Items"), QStringLiteral("Bed Sheet"));
    o.w().setEditorText("Colour", "Ivory");
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(fixture::row(o.database, 1)["Colour"].toString(), QStringLiteral("Ivory"));
    // ID 3 is the record the list opened on. It would carry the new colour if Edit had kept to the
    // starting row and not followed the cursor.
    QCOMPARE(fixture::row(o.database, 3)["Colour"].toString(), QStringLiteral("White"));
    // The remark was not touched in the edit, so the save must leave it as it was.
    QCOMPARE(fixture::row(o.database, 1)["Remark"].toString(), QStringLiteral("kept aside"));

    // The Delete key, after moving by keys: the row under the cursor goes.
    o.grid()->setFocus();
    // Grid row 2 is the first record again, whatever row the save left the cursor on. Three steps
    // down then lead over IDs 2 and 1 to 5.
    o.grid()->setRow(2);
    QTest::keyClick(o.grid(), Qt::Key_Down);
    QTest::keyClick(o.grid(), Qt::Key_Down);
    QTest::keyClick(o.grid(), Qt::Key_Down);  // Napkin, ID 5
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Napkin"));
    o.sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    QTest::keyClick(o.grid(), Qt::Key_Delete);
    // An empty map means the row is gone from the table, not just from the grid.
    QVERIFY(fixture::row(o.database, 5).isEmpty());
    QCOMPARE(fixture::rowCount(o.database), 8);
    QCOMPARE(o.sandbox.prompts.messages().last(), QStringLiteral("Are you sure you want to delete the record ? "));
}

// A reload that leaves the cursor on the same grid row brings another record under
// it: the panel shows that record, and Edit then Save leave both records as stored.
void tst_Linen::thePanelFollowsAReload_data()
{
    // "design" is the name of a sort tool; any other text is used as a keyword for the search.
    QTest::addColumn<QString>("reload");
    QTest::newRow("sort by design") << "design";  // the Null design (Napkin, ID 5) comes first
    QTest::newRow("keyword search") << "Cream";   // only Napkin, ID 5
}

void tst_Linen::thePanelFollowsAReload()
{
    QFETCH(QString, reload);
    Open o;
    QCOMPARE(o.w().viewerText("Items"), kTowel);  // ID 3, first by item and design
    if (reload == QLatin1String("design")) {
        o.toolbar()->clickTool("design");
    } else {
        // The keyword tool works in the details view only, so the view is switched first.
        QTest::keyClick(&o.w(), Qt::Key_F4);
        o.toolbar()->clickTool("KeyWordSearch");
        o.get<QLineEdit>("txtkey")->setText(reload);
        o.get<QPushButton>("SSCommand1")->click();
    }
    ui::DataGrid *g = o.grid();
    // The ID is compared because the row number proves nothing: the cursor can stay on the first
    // row while the record there changes from 3 to 5.
    QCOMPARE(g->TextMatrix(g->Row(), g->ColIndex("ID")), QStringLiteral("5"));
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Napkin"));
    QCOMPARE(o.w().viewerText("Colour"), QStringLiteral("Cream"));
    o.toolbar()->clickTool("Edit");
    QCOMPARE(o.w().editorText("Items"), QStringLiteral("Napkin"));
    // Saved with nothing changed. If the panel still held the texts of ID 3, this save would write
    // a towel over the napkin.
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(fixture::row(o.database, 5)["Items"].toString(), QStringLiteral("Napkin"));
    QCOMPARE(fixture::row(o.database, 5)["Colour"].toString(), QStringLiteral("Cream"));
    QCOMPARE(fixture::row(o.database, 3)["Desc"].toString(), QStringLiteral("O'Brien's gift"));
}

// A filter keeps to the linen, also for an item that crockery shares; the row it finds
// is edited in place.
void tst_Linen::editAfterAFilterKeepsTheCategory()
{
    Open o;
    o.toolbar()->clickTool("Filter");
    QComboBox *item = o.w().filterCombo("cmbFCat");
    QVERIFY(item->isVisible());
    item->setEditText("Napkin");
    QCOMPARE(o.items(), (QStringList{"Napkin"}));
    // ID 7 is also a napkin but belongs to the crockery. An item filter without the category would
    // list it too.
    QCOMPARE(o.gridRow(7), -1);
    o.grid()->setRow(o.gridRow(5));
    QVERIFY(!o.toolbar()->toolEnabled("Edit"));  // off while the filter row shows
    // FEdit starts the edit while the filter row is showing and Edit is off.
    o.toolbar()->clickTool("FEdit");
    o.w().setEditorText("Colour", "Navy");
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(fixture::row(o.database, 5)["Category"].toString(), QStringLiteral("Linen"));
    QCOMPARE(fixture::row(o.database, 5)["Colour"].toString(), QStringLiteral("Navy"));
    QCOMPARE(fixture::row(o.database, 7)["Colour"].toString(), QStringLiteral("Blue"));
}

void tst_Linen::refreshWhileAddingAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // Three ways to reload times three answers make nine rows. "popup:item" is the sort by item,
    // chosen from the pop-up menu.
    for (const char *way : {"key:F5", "click:cmdRef", "popup:item"})
        for (const char *answer : {"Cancel", "No", "Yes"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(answer))))
                << QString::fromLatin1(way) << QString::fromLatin1(answer);
}

// A refresh or a sort while a row is being added asks first: Stay keeps the entry and
// the list as they were, Discard drops the entry, Save stores it; then the list reloads.
void tst_Linen::refreshWhileAddingAsks()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    Open o;
    // The answer goes into the queue before the way out is taken, as the question comes up during
    // that last step.
    for (const QString &step : {QStringLiteral("tool:Add"), QStringLiteral("type:DBCItem=Quilt"),
                                QStringLiteral("type:DBCColor=Grey"), "answer:" + answer, way})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(),
             QStringList{"The new record has not been saved. Do you want to save it?"});
    const bool stays = answer == "Cancel";
    // Cancel is the answer that stays. No and Yes both end in View Mode and differ only in whether
    // the row is stored.
    QCOMPARE(o.w().mode(), stays ? QStringLiteral("Add Mode") : QStringLiteral("View Mode"));
    QCOMPARE(o.get<QPushButton>("cmdSave")->isVisible(), stays);
    QCOMPARE(o.w().editorText("Items") == "Quilt", stays);
    // The mark on the item tool appears when the list is loaded in that order, so it shows whether
    // the reload took place.
    QCOMPARE(o.toolbar()->toolMarked("item"), !stays);  // reloaded
    QCOMPARE(fixture::rowCount(o.database, "Items = 'Quilt' and Category = 'Linen'"), answer == "Yes" ? 1 : 0);
    // After Cancel the entry must still be whole, not just still on screen: saving it now stores
    // exactly one row.
    if (stays) {
        fixture::act(o.w(), o.sandbox, "click:cmdSave");
        QCOMPARE(fixture::rowCount(o.database, "Items = 'Quilt' and Category = 'Linen'"), 1);
    }
}

// Esc closes the list at once, in any mode, unless something typed would be lost: that
// is asked about first.
void tst_Linen::escapeClosesUnlessWorkIsTyped()
{
    Open o;
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Items", "Quilt");
    QTest::keyClick(&o.w(), Qt::Key_Escape);  // the default answer saves, which is refused
    QCOMPARE(o.sandbox.prompts.messages(), (QStringList{"The new record has not been saved. Do you want to save it?",
                                                        "Please enter item and color"}));
    QVERIFY(o.w().isVisible());
    QVERIFY(o.sandbox.process.exits.isEmpty());
    QCOMPARE(o.w().editorText("Items"), QStringLiteral("Quilt"));
    // Cancel and a fresh Add leave an entry with nothing typed in it. Esc then closes at once,
    // which is why the count of messages stays at two.
    o.get<QPushButton>("cmdCancel")->click();
    o.toolbar()->clickTool("Add");
    QTest::keyClick(&o.w(), Qt::Key_Escape);
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
    QCOMPARE(o.sandbox.prompts.messages().size(), 2);
}

// Another window that takes the focus (the question of a way out, another program)
// neither stores nor drops what is typed in a cell: its editor keeps it, and the way out
// asks about it.
void tst_Linen::aCellKeepsItsTypingWhileAnotherWindowIsActive()
{
    Open o;
    // comboList is the name of the editor that the double click opens in the cell. The text in it
    // has not been handed to the grid yet.
    for (const char *step : {"menu:Edit/LEdit", "dblcell:Design@Items=Napkin", "type:comboList=Lace"})
        fixture::act(o.w(), o.sandbox, step);
    QWidget other;
    // The other window takes the focus away from the cell's editor. Losing the focus is a usual
    // moment for an editor to commit its text, and here it must not.
    QVERIFY(fixture::showActive(other));
    QCOMPARE(fixture::stored(o.database, "WMA_HomeInventory", "Items=Napkin;Design=Lace"), 0);
    other.hide();
    // The answer step also brings the list back to the front, because act activates the window
    // again before it returns. F5 is then the way out that asks.
    for (const char *step : {"answer:No", "key:F5"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(),
             QStringList{"What is typed in the cell has not been saved. Do you want to save it?"});
    QCOMPARE(fixture::stored(o.database, "WMA_HomeInventory", "Items=Napkin;Design=Lace"), 0);
    // The design is Null again and shows as empty.
    QVERIFY(fixture::listed(o.w(), "Items=Napkin;Design="));
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
}

// In the cells a plain x is typed; Ctrl+X cuts, and the change reaches the table.
void tst_Linen::cellKeysNeedCtrl()
{
    Open o;
    o.grid()->setFocus();
    // A press of Shift on the grid starts editing in the cells, without going through the Edit
    // menu.
    QTest::keyClick(o.grid(), Qt::Key_Shift);
    QCOMPARE(o.w().mode(), QStringLiteral("Edit Mode"));
    const int designCol = o.grid()->ColIndex("Design");
    o.grid()->setRow(o.gridRow(2));
    o.grid()->setCol(designCol);
    // The cut takes Striped from the towel with ID 2 and stores the emptied cell at once; the
    // paste that follows has to bring the same text back.
    QTest::keyClick(o.grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(fixture::row(o.database, 2)["Design"].toString(), QString());
    QTest::keyClick(o.grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fixture::row(o.database, 2)["Design"].toString(), QStringLiteral("Striped"));
    // A colour is required: cutting it is refused and says so.
    o.grid()->setCol(o.grid()->ColIndex("Colour"));
    QTest::keyClick(o.grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(fixture::row(o.database, 2)["Colour"].toString(), QStringLiteral("Blue"));
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Please enter item and color"});

    // A plain x opens the cell's editor with the letter typed in it.
    o.grid()->setCol(designCol);
    // This key goes to the grid and opens the editor with x in it. The rest is typed into the
    // editor, which makes "x-ray'd", an apostrophe included.
    QTest::keyClick(o.grid(), Qt::Key_X);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != o.grid());
    QTest::keyClicks(editor, "-ray'd");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over once the key is done
    QCOMPARE(o.w().mode(), QStringLiteral("Edit Mode"));  // Return in a cell's editor ends that cell only
    QCOMPARE(fixture::row(o.database, 2)["Design"].toString(), QStringLiteral("x-ray'd"));
    // The refused cut kept the colour as the grid's text; the plain x took nothing.
    o.grid()->setRow(o.gridRow(2));
    o.grid()->setCol(designCol);
    QTest::keyClick(o.grid(), Qt::Key_V, Qt::ControlModifier);
    // The clipboard still holds Blue from the cut that was refused, so a refused cut copies even
    // though the cell keeps its text.
    QCOMPARE(fixture::row(o.database, 2)["Design"].toString(), QStringLiteral("Blue"));
}

void tst_Linen::limitsOfTheEditors()
{
    Open o;
    o.toolbar()->clickTool("Add");
    QWidget *item = o.w().editorOf("Items");
    item->setFocus();
    // The limits hold as the user types, so nothing typed is cut at the save.
    QTest::keyClicks(item, QString(31, 'i'));
    // The 31st letter is dropped while typing.
    QCOMPARE(o.w().editorText("Items"), QString(30, 'i'));
    o.w().editorOf("Colour")->setFocus();
    QTest::keyClicks(o.w().editorOf("Colour"), QString(60, 'c'));
    // A colour may be longer than an item: of 60 letters 50 are kept.
    QCOMPARE(o.w().editorText("Colour"), QString(50, 'c'));
    auto *note = qobject_cast<QLineEdit *>(o.w().editorOf("Desc"));
    QCOMPARE(note->maxLength(), 50);
    // An apostrophe stays as typed.
    o.w().editorOf("Design")->setFocus();
    QTest::keyClicks(o.w().editorOf("Design"), "Ann's");
    QCOMPARE(o.w().editorText("Design"), QStringLiteral("Ann's"));
    // The quantity takes digits only.
    o.w().editorOf("Qty")->setFocus();
    QTest::keyClicks(o.w().editorOf("Qty"), "4a2");
    // The letter is dropped and the digits on both sides of it are kept, so "4a2" becomes 42.
    QCOMPARE(o.w().editorText("Qty"), QStringLiteral("42"));
    // The cells hold the same limits.
    o.get<QPushButton>("cmdCancel")->click();
    o.toolbar()->clickTool("LEdit");
    // Editing in the cells goes through other editors than the panel does. A wider limit there
    // would let in a text that the panel could not hold.
    QCOMPARE(o.grid()->ColEditMaxLength(o.grid()->ColIndex("Items")), 30);
    QCOMPARE(o.grid()->ColEditMaxLength(o.grid()->ColIndex("Desc")), 50);
}

void tst_Linen::nextAndPreviousStopAtTheEnds()
{
    Open o;
    // The list opens on its first record, so Previous has nowhere to go: it says so and the cursor
    // stays.
    o.toolbar()->clickTool("Previous");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"You are on the First Record"});
    QCOMPARE(o.sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    QCOMPARE(o.w().viewerText("Items"), kTowel);
    o.toolbar()->clickTool("Next");
    QCOMPARE(o.w().viewerText("Design"), QStringLiteral("Striped"));
    // One Next led to the second record; three more reach the fifth and last.
    for (int i = 0; i < 3; ++i)
        o.toolbar()->clickTool("Next");
    QCOMPARE(o.w().viewerText("Items"), kRussian);
    o.toolbar()->clickTool("Next");
    QCOMPARE(o.sandbox.prompts.messages().last(), QStringLiteral("You are on the Last Record"));
    QCOMPARE(o.w().viewerText("Items"), kRussian);
    QCOMPARE(testing::control<QLabel>(&MDI::instance(), "LblRecord")->text(), QStringLiteral("5 of 5"));
    // A Null note shows empty, not the note of the row before.
    o.toolbar()->clickTool("Previous");
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Napkin"));
    QCOMPARE(o.w().editorText("Desc"), QString());
}

void tst_Linen::lookupLists()
{
    Open o;
    o.toolbar()->clickTool("Add");
    auto *item = qobject_cast<ui::DataCombo *>(o.w().editorOf("Items"));
    // The list of a box is read when the box takes the focus, so without this step it could not be
    // expected to hold anything.
    item->setFocus();
    QVERIFY(item->items().contains("Bed Sheet"));
    QVERIFY(item->items().contains("Old Rug"));        // the panel's list reads no deleted mark
    QVERIFY(!item->items().contains("Dinner Plate"));  // another program's item
    auto *design = qobject_cast<ui::DataCombo *>(o.w().editorOf("Design"));
    design->setFocus();
    // Willow is stored for the utensils program only, so finding it here shows that the designs
    // are not narrowed to the linen, unlike the items.
    QVERIFY(design->items().contains("Willow"));  // designs of every program
    o.get<QPushButton>("cmdCancel")->click();
    // The cells' lists leave the deleted rows out.
    o.toolbar()->clickTool("LEdit");
    const QString items = o.grid()->ColComboList(o.grid()->ColIndex("Items"));
    // With a bar in front of the first entry as well, "|Bed Sheet" matches the start of an entry
    // wherever it stands in the list.
    QVERIFY(items.startsWith('|'));
    QVERIFY(items.contains("|Bed Sheet"));
    QVERIFY(!items.contains("Old Rug"));
    QVERIFY(!items.contains("Dinner Plate"));
    const QString designs = o.grid()->ColComboList(o.grid()->ColIndex("Design"));
    QVERIFY(designs.contains("Willow"));
    // Paisley comes from the same program as Willow but is marked deleted, so the difference
    // between the two is the mark alone.
    QVERIFY(!designs.contains("Paisley"));
    QCOMPARE(o.grid()->ColComboList(o.grid()->ColIndex("Qty")), QStringLiteral("1|2|3|4|5|6|7|8|9|10"));
    auto *qty = qobject_cast<QComboBox *>(o.w().editorOf("Qty"));
    QCOMPARE(qty->count(), 12);
}

void tst_Linen::filters_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("design");
    QTest::addColumn<QStringList>("listed");  // the items listed, in order
    QTest::newRow("both All: the linen") << "All" << "All"
                                         << QStringList{kTowel, kTowel, "Bed Sheet", "Napkin", kRussian};
    QTest::newRow("an item crockery shares: the linen one") << "Napkin" << "All" << QStringList{"Napkin"};
    // Two linen rows are Plain, IDs 3 and 4; with the item Bath Towel added, the next row narrows
    // this to ID 3.
    QTest::newRow("a design") << "All" << "Plain" << QStringList{kTowel, kRussian};
    QTest::newRow("both") << "Bath Towel" << "Plain" << QStringList{kTowel};
    // "All" lifts the restriction only in this exact spelling. In small letters it is looked up as
    // an item, and no row has such an item.
    QTest::newRow("all is no All") << "all" << "All" << QStringList{};
    QTest::newRow("empty restricts") << "" << "All" << QStringList{};
    // Quoted, and a crockery design: nothing of another list.
    QTest::newRow("an apostrophe") << "All" << "Grandma's" << QStringList{};
}

void tst_Linen::filters()
{
    QFETCH(QString, item);
    QFETCH(QString, design);
    QFETCH(QStringList, listed);
    Open o;
    o.toolbar()->clickTool("Filter");
    QVERIFY(o.toolbar()->toolPressed("Filter"));
    QVERIFY(!o.toolbar()->toolEnabled("Add"));
    // The frame is not shown in this test, so its button cannot be visible; the second half,
    // whether it was hidden by itself, decides.
    QVERIFY(testing::control<QPushButton>(&MDI::instance(), "CmdFilter")->isVisible() || !testing::control<QPushButton>(&MDI::instance(), "CmdFilter")->isHidden());
    // The design is set before the item, so the filter run by the last change of the item already
    // sees both.
    o.w().filterCombo("cmbFdesign")->setEditText(design);
    // Typed over what it held, so that the last change runs the filter.
    o.w().filterCombo("cmbFCat")->setEditText("Al");
    o.w().filterCombo("cmbFCat")->setEditText(item);
    QCOMPARE(o.items(), listed);
    // Merging is on while filtered and off again after the refresh, as the last check shows.
    QCOMPARE(o.grid()->MergeCells(), int(ui::DataGrid::flexMergeFree));
    // The refresh brings back the linen, hides the filters and sets them to All.
    o.get<QPushButton>("cmdRef")->click();
    QCOMPARE(o.items().size(), 5);
    QCOMPARE(o.w().filterCombo("cmbFCat")->currentText(), QStringLiteral("All"));
    QVERIFY(o.w().filterCombo("cmbFCat")->isHidden());
    QVERIFY(testing::control<QPushButton>(&MDI::instance(), "CmdFilter")->isHidden());
    QCOMPARE(o.toolbar()->toolKind("Filter"), ui::ToolBars::ToolKind::DropDown);
    QVERIFY(o.toolbar()->toolMarked("item"));
    QCOMPARE(o.grid()->MergeCells(), int(ui::DataGrid::flexMergeNever));
}

// The file holds the caption row, then the records: no empty filter row between them,
// and the note, which the grid leaves out for room.
void tst_Linen::exportHoldsTheRecordsWithTheirNotes()
{
    Open o;
    const QString path = o.sandbox.file("out/linen.csv");
    // Queued as the reply to the question for a file name, so the export writes into the sandbox.
    o.sandbox.prompts.texts.enqueue(path);
    // The export tool is off in the simple view.
    QTest::keyClick(&o.w(), Qt::Key_F4);
    // The modal dialog blocks the tool's click below, so its controls are worked from a timer that
    // fires while it is open.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<exporting::frmExcelDailog *>(QApplication::activeModalWidget())) {
            QTest::mouseClick(testing::control<QRadioButton>(dialog, "SSOption2"), Qt::LeftButton);
            QTest::mouseClick(testing::control<QPushButton>(dialog, "SSCommand1"), Qt::LeftButton);
        }
    });
    o.toolbar()->clickTool("ID_SaveAsExcel");
    QCoreApplication::processEvents();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    // The file ends with a line break, so the split leaves one empty text at the end. Anything
    // else there would mean that the last line is not closed.
    QCOMPARE(lines.takeLast(), QString());
    // One line of captions and the five linen records. An empty filter row written out would make
    // it seven.
    QCOMPARE(lines.size(), 1 + 5);
    // A byte order mark would otherwise stick to the first caption and keep it from being found by
    // name.
    if (lines[0].startsWith(QChar(0xFEFF)))
        lines[0].remove(0, 1);
    const QStringList captions = lines[0].split(',');
    QVERIFY2(captions.contains("Note"), qPrintable(lines[0]));
    QVERIFY(!captions.contains("Remark"));
    // A line that is empty once its commas are taken out holds no record.
    for (QString line : lines.mid(1))
        QVERIFY2(!line.remove(',').isEmpty(), qPrintable(lines.join('|')));
    const int note = captions.indexOf("Note");
    const int item = captions.indexOf("Items");
    QVERIFY2(item >= 0, qPrintable(lines[0]));
    bool found = false;
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(',');
        // The note and the item are read from the same line, so a note written against another
        // record does not pass.
        if (cells.value(note) == "O'Brien's gift")
            found = cells.value(item) == kTowel;
    }
    QVERIFY2(found, qPrintable(lines.join('|')));
}

void tst_Linen::unwritableDatabaseRefusesEditsAtOnce_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("step");
    for (const char *readOnly : {"file", "folder"}) {
        // The lambda fills the first column and returns the row; each call below then streams the
        // step into the second. With two places and five steps this makes ten rows.
        const auto row = [readOnly](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString("%1, %2").arg(readOnly, name))) << QString(readOnly);
        };
        row("Add") << "tool:Add";
        row("Edit") << "tool:Edit";
        row("editing the list") << "menu:Edit/LEdit";
        row("Delete") << "tool:Del";
        row("the grid's Delete key") << "gridkey:Delete";
    }
}

// A user database that can be read but not written: its rows are listed, and adding,
// editing or deleting is refused at once, naming the file and what is wrong, before
// anything is typed or asked; the window stays viewing and the file as it was.
void tst_Linen::unwritableDatabaseRefusesEditsAtOnce()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, step);
    testing::Sandbox sandbox;
    fixture::addInventoryRows(db::openUserDatabase());
    // Counted while the database can still be written, to be compared after everything is over.
    const int stored = fixture::rowCount(db::openUserDatabase());
    int listed = 0;
    {
        // A first window on the writable database gives the number of rows to expect. It is closed
        // before the restriction begins.
        Linen w;
        listed = fixture::gridOf(w)->Rows() - fixture::gridOf(w)->FixedRows();
        QVERIFY(listed > 0);
    }
    {
        // The restriction lasts as long as this object. It is declared before the window and so
        // outlives it, and the block ends before the last count is taken.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        // Where the restriction does not take hold, the test stops here and not at a later check
        // that would point to the wrong cause.
        QVERIFY(readOnlyDatabase.isReadOnly());
        Linen w;
        QVERIFY(fixture::showActive(w));
        QCOMPARE(fixture::gridOf(w)->Rows() - fixture::gridOf(w)->FixedRows(), listed);
        // Messages given while the list opened are counted first, so that exactly one more can be
        // laid to the step.
        const int said = sandbox.prompts.asked.size();
        fixture::act(w, sandbox, step);
        QCOMPARE(sandbox.prompts.asked.size(), said + 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.contains(db::userDatabasePath()), qPrintable(message));
        QVERIFY(message.contains("read-only"));
        QVERIFY(message.endsWith("No record can be added or changed until this is put right."));
        // Still in View Mode with no Save button: the refusal came before an entry was opened, so
        // nothing typed can be lost.
        QCOMPARE(w.mode(), QStringLiteral("View Mode"));
        QVERIFY(!testing::control<QPushButton>(&w, "cmdSave")->isVisible());
        QCOMPARE(fixture::gridOf(w)->Rows() - fixture::gridOf(w)->FixedRows(), listed);
    }
    QCOMPARE(fixture::rowCount(db::openUserDatabase()), stored);
}

// The headings are as high as the filter row beneath them; the rows start below both,
// and the first is not drawn under them.
void tst_Linen::theFirstRowShowsWholeBelowTheHeadings()
{
    Open o;
    // The empty name stands for the list as it opens; the second pass adds the filter row, which
    // changes what lies above the records.
    for (const char *tool : {"", "Filter"}) {
        if (*tool)
            o.toolbar()->clickTool(tool);
        QCoreApplication::processEvents();
        const ui::DataGrid *grid = o.grid();
        // The viewport holds the rows. If it began above the lower edge of the header, the first
        // row would be partly covered.
        QVERIFY2(grid->viewport()->geometry().top() > grid->horizontalHeader()->geometry().bottom(), tool);
    }
}

void tst_Linen::dropDownToolsOpenTheirMenus_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("Function") << "DD_Function";
    QTest::newRow("View") << "DD_View";
}

// A press on the caption of a drop-down tool that has no command of its own opens its
// menu, as a press on its arrow does.
void tst_Linen::dropDownToolsOpenTheirMenus()
{
    QFETCH(QString, tool);
    Open o;
    QToolButton *button = o.toolbar()->bandButton(tool);
    QVERIFY(button && button->isVisible() && button->isEnabled());
    // Four pixels from the left edge is on the caption, well away from the arrow.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(!menu->actions().isEmpty());
    menu->close();
}

// A filter is lifted as it was set, by picking "All" from its list.
void tst_Linen::filterListsOfferAll()
{
    Open o;
    o.toolbar()->clickTool("Filter");
    fixture::act(o.w(), o.sandbox, "pick:cmbFCat=Napkin");
    QCOMPARE(o.items(), QStringList{"Napkin"});
    // "All" has to be the first entry of the list itself. Typing it would also lift the filter,
    // but a user who picks from the list needs to see it there.
    QCOMPARE(o.w().filterCombo("cmbFCat")->itemText(0), QStringLiteral("All"));
    fixture::act(o.w(), o.sandbox, "pick:cmbFCat=All");
    QCOMPARE(o.items().size(), 5);
}

// After a save the list stays on the record saved, so an Edit that follows edits it.
void tst_Linen::saveStaysOnTheRecordSaved()
{
    Open o;
    for (const QString step : {"clickcell:Items@Items=Napkin", "key:Ctrl+E", "type:DBCColor=Blue", "click:cmdSave"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    ui::DataGrid *grid = o.grid();
    // The save reloads the list, and a reload could leave the cursor on the first row. The second
    // Ctrl+E below would then edit a towel.
    QCOMPARE(grid->TextMatrix(grid->Row(), grid->ColIndex("Items")), QStringLiteral("Napkin"));
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Napkin"));
    for (const QString step : {"key:Ctrl+E", "type:DBCColor=Red", "click:cmdSave"})
        fixture::act(o.w(), o.sandbox, step);
    // The keys go after the colour the box held: both edits reached the napkin, and only it.
    QCOMPARE(fixture::stored(o.database, "WMA_HomeInventory", "Items=Napkin;Colour=CreamBlueRed"), 1);
    // Only ID 3 is a white bath towel, as ID 2 is blue. It is the top row, the one a lost cursor
    // would have changed.
    QCOMPARE(fixture::stored(o.database, "WMA_HomeInventory", "Items=Bath Towel;Colour=White"), 1);
}

void tst_Linen::keywordSearch_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty") << "" << QList<int>{1, 2, 3, 4, 5};
    // Found in the note of ID 3. An unquoted apostrophe would break the search's SQL.
    QTest::newRow("an apostrophe") << "O'Brien" << QList<int>{3};
    QTest::newRow("a crockery design's apostrophe") << "Grandma's" << QList<int>{};
    QTest::newRow("asterisk") << "*" << QList<int>{1, 2, 3, 4, 5};
    // The question mark stands for any one character, here the space in "Bed Sheet".
    QTest::newRow("question mark") << "Bed?Sheet" << QList<int>{1};
    QTest::newRow("a bracket") << "[" << QList<int>{};
    // In an SQL LIKE pattern a percent sign matches any text, so passed on as it is it would list
    // all five rows. No linen row contains the character, so nothing may be found.
    QTest::newRow("percent is a character") << "%" << QList<int>{};
    QTest::newRow("underscore is a character") << "_" << QList<int>{};
    QTest::newRow("a crockery design") << "Willow" << QList<int>{};
    // ID 2 has the quantity 4. The row whose ID is 4 has the quantity 1 and is not found, so IDs
    // take no part in the search.
    QTest::newRow("a quantity") << "4" << QList<int>{2};
}

void tst_Linen::keywordSearch()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, ids);
    Open o;
    o.toolbar()->clickTool("KeyWordSearch");
    QVERIFY(o.get<QFrame>("FrameKey")->isHidden());  // reached in the details view only
    QTest::keyClick(&o.w(), Qt::Key_F4);
    o.toolbar()->clickTool("KeyWordSearch");
    QVERIFY(o.get<QFrame>("FrameKey")->isVisible());
    o.get<QLineEdit>("txtkey")->setText(keyword);
    o.get<QPushButton>("SSCommand1")->click();
    QList<int> found;
    for (const QString &id : fixture::columnTexts(o.w(), "ID"))
        found << id.toInt();
    // The list is in order of item, not of ID, so the IDs are sorted before they are compared.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, ids);
    QVERIFY(o.soundsPlayed().contains("save.wav"));
    // This button empties the keyword and brings the whole linen list back.
    o.get<QPushButton>("SSCommand3")->click();
    QCOMPARE(o.get<QLineEdit>("txtkey")->text(), QString());
    QCOMPARE(o.items().size(), 5);
}

void tst_Linen::summaries()
{
    Open o;
    o.toolbar()->clickTool("item");
    ui::DataGrid *g = o.grid();
    // The sort by item also moves its columns to the front, after the selector column at position
    // 0.
    QCOMPARE(g->ColKey(1), QStringLiteral("Items"));
    QCOMPARE(g->ColKey(2), QStringLiteral("Qty"));
    QCOMPARE(g->ColCaption(1), QStringLiteral("Item       "));
    // The trailing spaces are part of the captions.
    QCOMPARE(g->ColCaption(2), QStringLiteral("Quantity  "));
    // Only the sorted column is merged. Merging the quantities would make two equal numbers of
    // different records look like one.
    QVERIFY(g->MergeCol(1));
    QVERIFY(!g->MergeCol(2));
    QCOMPARE(g->MergeCells(), int(ui::DataGrid::flexMergeFree));
    QVERIFY(o.toolbar()->toolMarked("item"));
    // Equal items show once.
    QCOMPARE(g->model()->index(1, g->horizontalHeader()->logicalIndex(1)).data().toString(), QString());
    // The sort by design moves Design to position 1 and the item to position 3, and the mark moves
    // along, as only one order holds at a time.
    o.toolbar()->clickTool("design");
    QCOMPARE(g->ColKey(1), QStringLiteral("Design"));
    QCOMPARE(g->ColCaption(3), QStringLiteral("Item        "));
    QVERIFY(o.toolbar()->toolMarked("design"));
    QVERIFY(!o.toolbar()->toolMarked("item"));
}

void tst_Linen::exportOffersTheDatedName_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("name");
    // Both rows are for the same day, 5 March 2024, and differ only in the order of day and month.
    QTest::newRow("day first") << true << "Sornet-Linen - 05 Mar-2024";
    QTest::newRow("month first") << false << "Sornet-Linen - Mar 05-2024";
}

void tst_Linen::exportOffersTheDatedName()
{
    QFETCH(bool, national);
    QFETCH(QString, name);
    Open o;
    // The clock is set before the tool is clicked, since the name offered is made from the current
    // date.
    o.sandbox.process.clock = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    household::NationalDateFormat = national;
    QTest::keyClick(&o.w(), Qt::Key_F4);
    QString offered;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<exporting::frmExcelDailog *>(QApplication::activeModalWidget())) {
            // The name is read and the dialog then rejected, so this test exports nothing.
            offered = dialog->presetFileName();
            dialog->reject();
        }
    });
    o.toolbar()->clickTool("ID_SaveAsExcel");
    QCoreApplication::processEvents();
    QCOMPARE(offered, name);
}

void tst_Linen::dispatch_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("effect");  // "mode:<caption>", "page", "sync", "exit", "" for nothing
    QTest::addColumn<QStringList>("sounds");
    QTest::newRow("add") << "Add" << "mode:Add Mode" << QStringList{"Add.wav"};
    QTest::newRow("add1") << "Add1" << "mode:Add Mode" << QStringList{"Add.wav"};
    QTest::newRow("edit form") << "FEdit" << "mode:Edit Mode" << QStringList{"Edit.wav"};
    // The queued answer is No, so the window stays in View Mode and all nine rows remain; the
    // sound is played even so.
    QTest::newRow("delete declined") << "Del" << "mode:View Mode" << QStringList{"Del.wav"};
    QTest::newRow("setup") << "Setup" << "page" << QStringList{};
    QTest::newRow("summary") << "Summary" << "page" << QStringList{};
    QTest::newRow("print list") << "Print1" << "page" << QStringList{};
    QTest::newRow("print") << "Print" << "page" << QStringList{};
    QTest::newRow("exit") << "Exit" << "exit" << QStringList{};
    QTest::newRow("find does nothing") << "Find" << "" << QStringList{};
    QTest::newRow("a drop-down's button part") << "DD_View" << "" << QStringList{};
    QTest::newRow("the look-alike") << "DAdd" << "" << QStringList{};
    QTest::newRow("category is no sort here") << "category" << "" << QStringList{};
    // Tool names are compared with their capitals: Add opens an entry, add does nothing.
    QTest::newRow("case matters") << "add" << "" << QStringList{};
}

void tst_Linen::dispatch()
{
    QFETCH(QString, id);
    QFETCH(QString, effect);
    QFETCH(QStringList, sounds);
    Open o;
    // One No is queued for every row of the data, but only Del asks a question that takes it.
    o.sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    // The handler is called directly, because some of these names, such as "add", have no button
    // to click. modalShown closes the page that may open and returns its name, or an empty text
    // when none came.
    const QString modal = fixture::modalShown([&] { o.w().TBank_ToolClick(id); });
    QCOMPARE(modal, effect == "page" ? QStringLiteral("FrmProjectMsg") : QString());
    if (effect.startsWith("mode:"))
        QCOMPARE(o.w().mode(), effect.mid(5));
    // Compared for every tool, so a tool other than Exit that ended the program would fail here.
    QCOMPARE(o.sandbox.process.exits, effect == "exit" ? QList<int>{0} : QList<int>{});
    QCOMPARE(o.soundsPlayed(), sounds);
    QCOMPARE(fixture::rowCount(o.database), 9);
    if (id == "Del") {
        QCOMPARE(o.sandbox.prompts.messages(), QStringList{" You want to delete this Record"});
        QCOMPARE(o.sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Information);
    }
}

void tst_Linen::f4SwitchesTheViews()
{
    Open o;
    QTest::keyClick(o.grid(), Qt::Key_F4);
    QVERIFY(o.w().control("Frame5")->isVisible());
    // In each view the tool of the view that is showing is the enabled one of the pair.
    QVERIFY(o.toolbar()->toolEnabled("ID_Details") && !o.toolbar()->toolEnabled("ID_Simple"));
    QVERIFY(o.toolbar()->toolEnabled("KeyWordSearch"));
    o.toolbar()->clickTool("Add");
    QVERIFY(o.w().control("Frame2")->isVisible());  // quantity and note editors
    o.get<QPushButton>("cmdCancel")->click();
    // The same key leads back, and the keyword search goes off again with the details.
    QTest::keyClick(o.grid(), Qt::Key_F4);
    QVERIFY(!o.w().control("Frame5")->isVisible());
    QVERIFY(o.toolbar()->toolEnabled("ID_Simple") && !o.toolbar()->toolEnabled("ID_Details"));
    QVERIFY(!o.toolbar()->toolEnabled("KeyWordSearch"));
}

void tst_Linen::multipleDeletion()
{
    Open o;
    o.toolbar()->clickTool("ID_MultipleDeletions");
    ui::DataGrid *g = o.grid();
    // Each click has a Yes waiting in the queue, so a question that comes up too early is answered
    // and then shows in the list of prompts.
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), g->ColIndex("Items")));
        o.sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // The first plain click only selects its row. The question comes with the Ctrl click that adds
    // a second one, and its Yes removes both: nine rows become seven.
    clickRow(o.gridRow(1), {});
    QCOMPARE(g->SelectionMode(), int(ui::DataGrid::flexSelectionListBox));
    QVERIFY(o.sandbox.prompts.asked.isEmpty());
    clickRow(o.gridRow(4), Qt::ControlModifier);
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Are you sure you want to delete the selected records"});
    QVERIFY(fixture::row(o.database, 1).isEmpty());
    QVERIFY(fixture::row(o.database, 4).isEmpty());
    QCOMPARE(fixture::rowCount(o.database), 7);
    // The refresh ends it: a click picks one row again and asks nothing.
    o.sandbox.prompts.asked.clear();
    // The row is looked up again by its ID, because the deletion and the reload have moved the
    // records that are left.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(o.gridRow(2) - g->FixedRows(), g->ColIndex("Items"))).center());
    QCOMPARE(g->SelectionMode(), int(ui::DataGrid::flexSelectionByRow));
    QVERIFY(o.sandbox.prompts.asked.isEmpty());
}

void tst_Linen::helpTipOnClick()
{
    Open o;
    // The tip is empty until the button has been clicked once.
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().isEmpty());
    o.get<QPushButton>("CmdHelp")->click();
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().startsWith("Home Inventory - Linen"));
}

void tst_Linen::colourToggle()
{
    Open o;
    ui::DataGrid *g = o.grid();
    const int items = g->ColIndex("Items");
    o.toolbar()->clickTool("Color1");
    // The state is kept as text in the button's Tag property and changes with each click on the
    // tool.
    QCOMPARE(o.get<QPushButton>("Label13")->property("Tag").toString(), QStringLiteral("on"));
    QCOMPARE(g->CellForeColor(2, items), ui::OleColor(0));  // the plain layout has no colours
    // The plain layout gives the item a quarter of the grid's width, measured in twips. At 15
    // twips to the pixel a grid of 800 pixels gives 12000 / 4 = 3000. nearbyint() by default
    // rounds a half to the even neighbour, so the expected value is formed with it too.
    QCOMPARE(g->ColWidth(items), int(std::nearbyint(ui::pixelsToTwips(g->width()) / 4.0)));
    o.toolbar()->clickTool("Color1");
    QCOMPARE(o.get<QPushButton>("Label13")->property("Tag").toString(), QStringLiteral("off"));
    // The second click has to bring back the fixed width and the colour that the list had when it
    // opened.
    QCOMPARE(g->ColWidth(items), 1900);
    QCOMPARE(g->CellForeColor(2, items), ui::OleColor(0x00000080));
}

void tst_Linen::closeStepEndsTheProgram()
{
    Open o;
    MDI &frame = MDI::instance();
    auto *TBank = testing::control<ui::ToolBars>(&frame, "TBank");
    QVERIFY(TBank);
    auto *CmdFilter = testing::control<QPushButton>(&frame, "CmdFilter");
    QVERIFY(CmdFilter);
    // The frame is put into the opposite of the state expected at the end, so the checks below can
    // pass only if closing the list really restores it.
    TBank->setEnabled(false);
    CmdFilter->show();
    o.toolbar()->clickTool("Exit");
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QString());
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QString());
    QVERIFY(TBank->isEnabled());
    QVERIFY(CmdFilter->isHidden());
    // The list bar was hidden while the list was open and comes back as the list closes.
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
}

// The panel's menu comes on the editors only: in View Mode the view panel covers them.
void tst_Linen::rightClickOnThePanel()
{
    Open o;
    QTest::mouseClick(o.w().control("Frame4"), Qt::RightButton, {}, QPoint(2, 2));
    QVERIFY(!o.get<QMenu>("Mnuedit")->isVisible());
    o.toolbar()->clickTool("Edit");
    // Edit puts the editors' panel in place of the view panel, so the same kind of click now
    // reaches the editors and opens the menu.
    QTest::mouseClick(o.w().control("Frame1"), Qt::RightButton, {}, QPoint(2, 2));
    QVERIFY(o.get<QMenu>("Mnuedit")->isVisible());
    // Add and Edit start no entry over the one open.
    QVERIFY(!o.get<QMenu>("Mnuedit")->findChild<QAction *>("mnuAdd")->isEnabled());
    QVERIFY(!o.get<QMenu>("Mnuedit")->findChild<QAction *>("mnuEditedit")->isEnabled());
    o.get<QMenu>("Mnuedit")->close();
    // Its Delete, with nothing changed, leaves the edit and removes the row after its question.
    fixture::act(o.w(), o.sandbox, "answer:Yes");
    // Nothing was changed in the edit, so there is no question about saving; the queued Yes goes
    // to the question about deleting.
    fixture::act(o.w(), o.sandbox, "panel:mnuDel");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{" You want to delete this Record"});
    QCOMPARE(fixture::rowCount(o.database), 8);
    // ID 3 is the record the list opened on and the one being edited.
    QVERIFY(fixture::row(o.database, 3).isEmpty());
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
}

// A database that cannot be opened: said at start, the list opens empty, and a save
// says it wrote nothing; the file is left as it was.
void tst_Linen::unopenableDatabase()
{
    testing::Sandbox sandbox;
    QFile garbage(db::userDatabasePath());
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // A file of 4096 equal letters is no database, so it is there to be found but cannot be opened
    // as one.
    garbage.write(QByteArray(4096, 'x'));
    // Closed here so that the bytes are on disk before the window tries to open the file.
    garbage.close();
    Linen w;
    w.show();
    QCOMPARE(w.mode(), QStringLiteral("View Mode"));
    QCOMPARE(fixture::gridOf(w)->Rows(), fixture::gridOf(w)->FixedRows());
    // A filter and then a refresh are run on the database that cannot be opened. Neither may
    // repeat the message, which is why only two are counted below.
    fixture::toolbarOf(w)->clickTool("Filter");
    w.filterCombo("cmbFCat")->setEditText("Towel");
    QTest::keyClick(&w, Qt::Key_F5);
    fixture::toolbarOf(w)->clickTool("Add");
    // Said at start, naming the file, and again by Add, before anything is typed.
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages()[0].contains("vazazuzada.dll cannot be opened"));
    QVERIFY(sandbox.prompts.messages()[1].contains("vazazuzada.dll cannot be opened"));
    QVERIFY(sandbox.prompts.messages()[1].endsWith("No record can be added or changed until this is put right."));
    QCOMPARE(w.mode(), QStringLiteral("View Mode"));
    QVERIFY(!testing::control<QPushButton>(&w, "cmdSave")->isVisible());
    // The size shows that the file was neither emptied nor replaced by a new database.
    QCOMPARE(QFileInfo(db::userDatabasePath()).size(), 4096);
}

// A user at the Sornet program's list, through its controls only, with an entry pending
// at each risky moment. The program ends; the list opened again on the same program
// folder shows what was stored.
void tst_Linen::userScenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");    // the messages and questions, in order
    QTest::addColumn<QStringList>("listed");  // rows the list shows when it opens again
    QTest::addColumn<QStringList>("gone");    // rows no longer stored
    QTest::addColumn<int>("rows");            // rows stored in all
    // The beginning shared by many scenarios: an added row, typed but not saved. A scenario that
    // stores it ends with 10 rows, one that drops it with 9.
    const QStringList quilt{"tool:Add", "type:DBCItem=Quilt", "type:DBCColor=Grey"};
    const QString quiltRow = "Items=Quilt;Colour=Grey";
    const QString towel = "Items=Bath Towel;Colour=White;Qty=3";  // the current row at the start
    const QString asked = "The new record has not been saved. Do you want to save it?";
    const QString editAsked = "The changes to this record have not been saved. Do you want to save them?";
    // The shortcut for Edit has no effect while a row is being added: nothing is asked, and the
    // entry is saved as a new row with the towel under the cursor unchanged.
    QTest::newRow("Ctrl+E while adding") << quilt + QStringList{"key:Ctrl+E", "click:cmdSave", "tool:Exit"}
                                         << QStringList{} << QStringList{quiltRow, towel} << QStringList{} << 10;
    QTest::newRow("Ctrl+A while adding") << quilt + QStringList{"key:Ctrl+A", "click:cmdSave", "tool:Exit"}
                                         << QStringList{} << QStringList{quiltRow, towel} << QStringList{} << 10;
    QTest::newRow("the panel's Edit while adding")
        << quilt + QStringList{"panel:mnuEditedit", "panel:mnuAdd", "click:cmdSave", "tool:Exit"} << QStringList{}
        << QStringList{quiltRow, towel} << QStringList{} << 10;
    // After the save the list is in View Mode on the new record. Edit opens it, Ctrl+E adds
    // nothing to that, and a second save must not make a second row.
    QTest::newRow("F5 while adding: saved; then Edit and Ctrl+E")
        << quilt + QStringList{"answer:Yes", "key:F5", "tool:Edit", "key:Ctrl+E", "click:cmdSave", "tool:Exit"}
        << QStringList{asked} << QStringList{quiltRow, towel} << QStringList{} << 10;
    // The same question comes twice: Cancel keeps the entry at F5, and No lets it go at Esc, which
    // also ends the program.
    QTest::newRow("F5 while adding: stay; then Esc: dropped")
        << quilt + QStringList{"answer:Cancel", "key:F5", "answer:No", "key:Esc"} << QStringList{asked, asked}
        << QStringList{towel} << QStringList{quiltRow} << 9;
    // The type step adds to the text in the box, so the dropped edit would have left
    // WhiteCancelled. Neither the sheet nor the new row may contain it.
    QTest::newRow("cancelled, then Add and Save: nothing of it stored")
        << QStringList{"clickcell:Items@Items=Bed Sheet", "tool:Edit", "type:DBCColor=Cancelled", "click:cmdCancel",
                       "tool:Add", "type:DBCItem=Quilt", "type:DBCColor=Grey", "click:cmdSave", "tool:Exit"}
        << QStringList{} << QStringList{quiltRow, "Items=Bed Sheet;Colour=White"}
        << QStringList{"Colour=WhiteCancelled"} << 10;
    // The two answers are used in order: No drops the typed colour, then Yes confirms the
    // deletion. One of nine rows goes.
    QTest::newRow("the panel's Delete while editing: dropped, then deleted")
        << QStringList{"clickcell:Items@Items=Bed Sheet", "tool:Edit", "type:DBCColor=Ivory", "answer:No",
                       "answer:Yes", "panel:mnuDel", "tool:Exit"}
        << QStringList{editAsked, " You want to delete this Record"} << QStringList{towel}
        << QStringList{"Items=Bed Sheet"} << 8;
    // Cancel keeps the cell's editor open with its text. The click on another cell stores Lace,
    // and Return ends the editing so that Exit is enabled again.
    QTest::newRow("a cell typed, then F5: stay, then stored by a move to another cell")
        << QStringList{"menu:Edit/LEdit", "dblcell:Design@Items=Napkin", "type:comboList=Lace", "answer:Cancel",
                       "key:F5", "clickcell:Colour@Items=Bed Sheet", "gridkey:Return", "tool:Exit"}
        << QStringList{"What is typed in the cell has not been saved. Do you want to save it?"}
        << QStringList{"Items=Napkin;Design=Lace"} << QStringList{} << 9;
    // The table is checked for Lace and the list for an empty design, so both the stored and the
    // shown value have to be the old ones.
    QTest::newRow("a cell typed, then Esc: dropped")
        << QStringList{"menu:Edit/LEdit", "dblcell:Design@Items=Napkin", "type:comboList=Lace", "answer:No", "key:Esc"}
        << QStringList{"What is typed in the cell has not been saved. Do you want to save it?"}
        << QStringList{"Items=Napkin;Design="} << QStringList{"Design=Lace"} << 9;
    QTest::newRow("Esc while adding: dropped") << quilt + QStringList{"answer:No", "key:Esc"} << QStringList{asked}
                                               << QStringList{towel} << QStringList{quiltRow} << 9;
    QTest::newRow("the close box while adding: stay, then save")
        << quilt + QStringList{"answer:Cancel", "close", "click:cmdSave", "tool:Exit"} << QStringList{asked}
        << QStringList{quiltRow} << QStringList{} << 10;
    // Here the paste step replaces White, so the stored colour is Ivory alone.
    QTest::newRow("Esc while editing: saved")
        << QStringList{"clickcell:Items@Items=Bed Sheet", "tool:Edit", "paste:DBCColor=Ivory", "answer:Yes", "key:Esc"}
        << QStringList{editAsked}
        << QStringList{"Items=Bed Sheet;Colour=Ivory"} << QStringList{"Items=Bed Sheet;Colour=White"} << 9;
    // F4 comes after Add because the quantity editor belongs to the details view. Opening the
    // saved 24 in a cell and leaving it again must not change it to one of the list's numbers.
    QTest::newRow("a quantity beyond the cells' list")
        << QStringList{"tool:Add", "key:F4", "type:DBCItem=Quilt", "type:DBCColor=Grey", "type:DbcQty=24",
                       "click:cmdSave", "menu:Edit/LEdit", "dblcell:Qty@Items=Quilt",
                       "clickcell:Colour@Items=Bed Sheet", "gridkey:Return", "tool:Exit"}
        << QStringList{} << QStringList{quiltRow + ";Qty=24"} << QStringList{} << 10;
    // The cells' quantity list offers 1 to 10; what is typed over it is what is stored.
    for (const char *typed : {"24", "12", "7"})
        QTest::newRow(qPrintable(QString("%1 typed over a quantity's list").arg(typed)))
            << QStringList{"menu:Edit/LEdit", "dblcell:Qty@Qty=3", QString("keys:") + typed,
                           "clickcell:Colour@Items=Bed Sheet", "gridkey:Return", "tool:Exit"}
            << QStringList{} << QStringList{QString("Items=Bath Towel;Design=Plain;Qty=") + typed}
            << QStringList{"Qty=3"} << 9;
    // The text is refused as a whole: the 2 before the letter is not taken, and the cell keeps its
    // 3.
    QTest::newRow("letters typed over a quantity's list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Qty@Qty=3", "keys:2x", "clickcell:Colour@Items=Bed Sheet",
                       "gridkey:Return", "tool:Exit"}
        << QStringList{"\"2x\" is no quantity: type a number."} << QStringList{"Items=Bath Towel;Design=Plain;Qty=3"}
        << QStringList{"Qty=2x"} << 9;
    // The message repeats the number as typed. The old quantity stays in the table.
    QTest::newRow("a quantity past the most kept, in a cell")
        << QStringList{"menu:Edit/LEdit", "dblcell:Qty@Qty=3", "keys:999999999999", "clickcell:Colour@Items=Bed Sheet",
                       "gridkey:Return", "tool:Exit"}
        << QStringList{"Qty takes at most 9999: \"999999999999\" is more."}
        << QStringList{"Items=Bath Towel;Design=Plain;Qty=3"} << QStringList{"Qty=999999999999"} << 9;
    // 10000 is the first number over the limit. The refused save leaves the entry open, so Cancel
    // has to come before Exit can be clicked.
    QTest::newRow("a quantity past the most kept, in the panel")
        << QStringList{"tool:Add", "key:F4", "type:DBCItem=Quilt", "type:DBCColor=Grey", "type:DbcQty=10000",
                       "click:cmdSave", "click:cmdCancel", "tool:Exit"}
        << QStringList{"Qty takes at most 9999: \"10000\" is more."} << QStringList{towel} << QStringList{"Items=Quilt"}
        << 9;
    // The box refuses letters from the clipboard too. The 3 that was selected for the paste stays
    // and is what the save stores.
    QTest::newRow("letters pasted over a quantity")
        << QStringList{"tool:Add", "key:F4", "type:DBCItem=Quilt", "type:DBCColor=Grey", "type:DbcQty=3",
                       "paste:DbcQty=abc", "click:cmdSave", "tool:Exit"}
        << QStringList{} << QStringList{quiltRow + ";Qty=3"} << QStringList{} << 10;
    // Floral is a design of the linen and of the crockery: Delete takes the linen row.
    QTest::newRow("a filter and Delete keep to the linen")
        << QStringList{"tool:Filter", "paste:cmbFdesign=Floral", "clickcell:Items@Items=Bed Sheet", "gridkey:Down",
                       "answer:Yes", "gridkey:Delete", "tool:Exit"}
        << QStringList{"Are you sure you want to delete the record ? "} << QStringList{towel}
        << QStringList{"Items=Bed Sheet"} << 8;
}

void tst_Linen::userScenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, gone);
    QFETCH(int, rows);
    Open o;
    for (const QString &step : steps) {
        fixture::act(o.w(), o.sandbox, step);
        // A failed check inside act returns from act only. Without this stop the following steps
        // would run on a window in the wrong state and bury the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    // Every scenario has to end the program exactly once, whether by Exit, by Esc or by the close
    // box.
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
    QCOMPARE(o.sandbox.prompts.messages(), said);

    // The window goes before the frame it uses. The new list below then starts with a new frame
    // and can show only what is in the table.
    o.window.reset();
    MDI::destroyInstance();
    Linen again;
    again.show();
    for (const QString &row : listed)
        QVERIFY2(fixture::listed(again, row), qPrintable(row));
    // Compared with exactly 0, because stored() gives -1 for a query that failed, and that must
    // not pass for a row that is gone.
    for (const QString &row : gone)
        QVERIFY2(fixture::stored(o.database, "WMA_HomeInventory", row) == 0, qPrintable(row));
    QCOMPARE(fixture::rowCount(o.database), rows);
}

void tst_Linen::entrySweep_data()
{
    // False sends the sweep through the panel's Add and Edit tools, true through the Design cell
    // of the first row.
    QTest::addColumn<bool>("cells");
    QTest::newRow("the panel") << false;
    QTest::newRow("the cells") << true;
}

void tst_Linen::entrySweep()
{
    QFETCH(bool, cells);
    const auto open = [] { return new Linen; };
    // Both ways use the same rows, the same window and the same table, so the sweeps differ only
    // in how the text is entered.
    const testing::EntrySweep sweep = cells
        ? fixture::cellSweep(fixture::addInventoryRows, open, "WMA_HomeInventory", "Design")
        : fixture::panelSweep(fixture::addInventoryRows, open, "WMA_HomeInventory");
    // Each of these sweeps gets its windows through sweep.open, which adds the rows before it
    // makes the list.
    testing::sweepWaysOut(sweep);
    testing::sweepCombos(sweep);
    // The cells have no Cancel: what is typed in one is dropped only by the answer to a way out.
    if (!cells)
        testing::sweepCancel(sweep);
}

QTEST_MAIN(tst_Linen)
#include "tst_Linen.moc"
