/*
 * Drives the Favorite Makeup list through its window, toolbar, grid and keys, and checks what is
 * shown, asked, played and stored. A test first builds an Open, which fills the database and then
 * opens the list on it; steps given as texts go through fixture::act. Prompts, sounds and exits
 * are recorded by the sandbox, so an answer has to be queued before the step that raises its
 * question. The frame is one shared instance, and it is destroyed after each run so that the next
 * begins with a new one.
 */
#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"
#include "household/makeup/Makeup.h"
#include "../inventory/InventoryFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStackedWidget>

using household::Makeup;
using household::MDI;
namespace fixture = household::fixture;

namespace {

// Makeup rows: two of one type, one without a shade, apostrophes.
void addMakeupRows(const db::DatabasePtr &database)
{
    // The IDs run from 1 to 4, so the tests look for an added record under 5. Row 2 has Null for
    // its shade and details while row 4 has an empty Number, which covers both kinds of missing
    // text.
    const QList<QVariantList> makeup = {
        {1, "Lipstick", "Acme", "Copper", "12", "Daily"},
        {2, "Mascara", "Bolt", QVariant(), "3", QVariant()},
        {3, "Lipstick", "Cora`s", "Pink", "7/12", "Gift"},
        {4, "Foundation", "Acme", "Medium", "", "O`Neil"},
    };
    // QVERIFY leaves just this function when an insert fails: the test is marked as failed, but
    // the caller carries on with its next statement.
    for (const QVariantList &r : makeup)
        QVERIFY(db::execute(database->sql(),
                            "INSERT INTO WMA_Makeup (ID, Type, brand, shade, Number, Details) "
                            "VALUES (?, ?, ?, ?, ?, ?)",
                            r));
}

// Suggestions with blanks and repeats.
void addMakeupSuggestions(const db::DatabasePtr &database)
{
    // After blanks and repeats are left out, the types are Lipstick and Mascara and the brands
    // Acme and Bolt. Acme is there twice, and the last pair has nothing to offer at all.
    for (const auto &[type, brand] : QList<std::pair<QVariant, QVariant>>{
             {"Lipstick", QVariant()}, {"", "Acme"}, {"Mascara", "Acme"}, {QVariant(), "Bolt"}, {"", ""}})
        QVERIFY(db::execute(database->sql(), "INSERT INTO WMB_Makeup (type, brand) VALUES (?, ?)", {type, brand}));
}

// The rows and suggestions, and the list open on them.
struct Open : fixture::OpenList<Makeup> {
    // With rows false the makeup table stays empty, but the suggestions are still stored, so a
    // test can tell an empty list from an empty database.
    explicit Open(bool rows = true)
        : OpenList([rows](const db::DatabasePtr &database) {
            if (rows)
                addMakeupRows(database);
            addMakeupSuggestions(database);
        })
    {
    }
    // Gives an empty map when no row has the ID, which the tests use to show that a record is
    // missing. The map's keys are case sensitive: a wrongly spelt column reads as empty text, so a
    // check for an empty value needs the exact name.
    QVariantMap row(int id) { return fixture::row(database, id, QStringLiteral("WMA_Makeup")); }
    // Takes the Type box and the shade box as signs for the whole panel. Type's viewer must be
    // hidden as well, because an editor shown together with its viewer would not be a proper
    // switch.
    bool listsShown() const
    {
        // The lists stand in for their boxes while a row is added or edited.
        return window->editorOf("Type")->isVisible() && !window->viewerOf("Type")->isVisible()
            && window->editorOf("shade")->isVisible();
    }
};

}  // namespace

// Qt Test finds the slots by name and runs a slot once for each row of the slot with the same name
// and _data at its end. A new data-driven test therefore needs both names declared here.
class tst_Makeup : public QObject {
    Q_OBJECT

private slots:
    // Fixes the locale so that texts formatted by it do not change with the machine that runs the
    // tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test function, and after each data row too. The test's own Open is a local
    // and has gone by then, so the window is destroyed before the frame.
    void cleanup() { MDI::destroyInstance(); }

    void loadListsByType();
    void emptyTable();
    void layoutGrid();
    void modesAndTools_data();
    void modesAndTools();
    void saveStoresTrimmedTexts();
    void emptySaveIsRefused();
    void addAfterSaveStartsEmpty();
    void editKeepsTheShade();
    void cancelShowsTheStoredRow();
    void refreshWhileAddingAsks();
    void sorts_data();
    void sorts();
    void gridEditingLists();
    void highlightFollowsTheCell();
    void clipTextsKeptApart();
    void deleteKey_data();
    void deleteKey();
    void typingRules();
    void escapeByMode_data();
    void escapeByMode();
    void helpTipOnClick();
    void nextAndPreviousStopAtTheEnds();
    void productsPageTools_data();
    void productsPageTools();
    void userScenarios_data();
    void userScenarios();
    void entrySweep_data();
    void entrySweep();
};

void tst_Makeup::loadListsByType()
{
    Open o;
    QCOMPARE(o.w().windowTitle(), QStringLiteral("Favorite Makeup"));
    // The order comes from the type, not the ID: Foundation has ID 4 and still stands first, so it
    // is also the record the panel shows on opening.
    QCOMPARE(o.column("Type"), (QStringList{"Foundation", "Lipstick", "Lipstick", "Mascara"}));
    QCOMPARE(o.w().viewerText("Type"), QStringLiteral("Foundation"));
    QCOMPARE(o.w().viewerText("Details"), QStringLiteral("O`Neil"));
    // The empty table gives the same fourteen shades, so they do not come from the stored rows.
    auto *shades = qobject_cast<QComboBox *>(o.w().editorOf("shade"));
    QCOMPARE(shades->count(), 14);
    QCOMPARE(shades->itemText(0), QStringLiteral("Dark"));
    QCOMPARE(shades->itemText(2), QStringLiteral("Light"));
    QCOMPARE(shades->itemText(13), QStringLiteral("Light Green"));
    // Equal types show once.
    QCOMPARE(o.grid()->MergeCells(), int(ui::DataGrid::flexMergeFree));
    QVERIFY(o.grid()->MergeCol(1));
    // Model row 2 is the second Lipstick, whose text is blank because it equals the one above. The
    // header turns position 1 into the model's column, since a column's place on screen and its
    // place in the model can differ.
    QCOMPARE(o.grid()->model()->index(2, o.grid()->horizontalHeader()->logicalIndex(1)).data().toString(), QString());
    MDI &frame = MDI::instance();
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QStringLiteral("1 of 4"));
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Favorite Makeup"));
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QVERIFY(!o.listsShown());
    // Outside adding and editing the Number box may be seen but takes no typing.
    QVERIFY(qobject_cast<QLineEdit *>(o.w().editorOf("Number"))->isReadOnly());
}

void tst_Makeup::emptyTable()
{
    Open o(false);
    // Rows counts the caption row as well, so 1 means that there are no records.
    QCOMPARE(o.grid()->Rows(), 1);
    QCOMPARE(o.w().editorText("Number"), QString());
    QCOMPARE(qobject_cast<QComboBox *>(o.w().editorOf("shade"))->count(), 14);
    QCOMPARE(testing::control<QLabel>(&MDI::instance(), "LblRecord")->text(), QString());
    // With no rows no key of the grid does anything.
    o.grid()->setFocus();
    QTest::keyClick(o.grid(), Qt::Key_Delete);
    QTest::keyClick(o.grid(), Qt::Key_Shift);
    QVERIFY(o.sandbox.prompts.asked.isEmpty());
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    // Both edit tools refuse on an empty table but differ in their icon. Nothing was asked before
    // this point, so asked[0] belongs to LEdit and asked[1] to Edit.
    o.toolbar()->clickTool("LEdit");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"There are no records to edit"});
    QCOMPARE(o.sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Information);
    o.toolbar()->clickTool("Edit");
    QCOMPARE(o.sandbox.prompts.asked[1].icon, platform::Prompts::Icon::Exclamation);
    QCOMPARE(o.sandbox.prompts.asked[1].title, QStringLiteral("Olvane House Storage"));
}

void tst_Makeup::layoutGrid()
{
    Open o;
    ui::DataGrid *g = o.grid();
    const QStringList keys{"Type", "Brand", "Shade", "Number"};
    for (int i = 0; i < keys.size(); ++i) {
        // Position 0 is the column of no width, so the visible ones start at 1. Upper and lower
        // case are ignored because the table spells some names in small letters, such as brand.
        QCOMPARE(g->ColKey(i + 1).toLower(), keys[i].toLower());
        QVERIFY(!g->ColHidden(i + 1));
    }
    // The blanks after the word are part of the caption. They widen the column, so trimming the
    // caption would change the layout.
    QCOMPARE(g->ColCaption(1), QStringLiteral("Type              "));
    QCOMPARE(g->ColCaption(4), QStringLiteral("Number"));
    QVERIFY(g->ColHidden(g->ColIndex("ID")));
    QVERIFY(g->ColHidden(g->ColIndex("Details")));
    QCOMPARE(g->ColWidth(0), 0);
    // The widths follow the captions' lengths.
    QVERIFY(g->ColWidth(2) > g->ColWidth(1));
    QVERIFY(g->ColWidth(1) > g->ColWidth(3));
}

void tst_Makeup::modesAndTools_data()
{
    // Add and FEdit work in the panel, LEdit in the grid's cells. The columns lists and clip are
    // therefore opposites: the panel shows its lists and Save, the cells bring the Cut tool.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("lists");
    QTest::addColumn<bool>("dAdd");  // which twin is enabled
    QTest::addColumn<bool>("clip");
    QTest::newRow("add") << "Add" << "Add Mode" << true << true << false;
    QTest::newRow("form edit") << "FEdit" << "Edit Mode" << true << false << false;
    QTest::newRow("list edit") << "LEdit" << "Edit Mode" << false << false << true;
}

void tst_Makeup::modesAndTools()
{
    QFETCH(QString, tool);
    QFETCH(QString, mode);
    QFETCH(bool, lists);
    QFETCH(bool, dAdd);
    QFETCH(bool, clip);
    Open o;
    o.toolbar()->clickTool(tool);
    QCOMPARE(o.w().mode(), mode);
    QCOMPARE(o.listsShown(), lists);
    QCOMPARE(o.get<QPushButton>("cmdSave")->isVisible(), lists);
    // While the panel is being filled in the grid is disabled, so the current row cannot be
    // changed from there; for editing in the cells it has to stay enabled.
    QCOMPARE(o.grid()->isEnabled(), !lists);
    for (const char *id : {"DD_View", "Next", "Previous", "Exit", "Del"})
        QVERIFY2(!o.toolbar()->toolEnabled(id), id);
    // In both modes the Add tool gives way to its twin DAdd, and DEdit is shown beside it. Of the
    // two twins exactly one is enabled, which the next two checks derive from the one flag.
    QVERIFY(!o.toolbar()->toolShown("Add") && o.toolbar()->toolShown("DAdd") && o.toolbar()->toolShown("DEdit"));
    QCOMPARE(o.toolbar()->toolEnabled("DAdd"), dAdd);
    QCOMPARE(o.toolbar()->toolEnabled("DEdit"), !dAdd);
    QCOMPARE(o.toolbar()->toolShown("Cut"), clip);
    QVERIFY(o.sandbox.sound.played.isEmpty());  // no tool of this list plays a sound
    // The way back depends on the mode: the panel has a Cancel button, and in the grid Return ends
    // the editing.
    if (lists)
        o.get<QPushButton>("cmdCancel")->click();
    else
        QTest::keyClick(o.grid(), Qt::Key_Return);
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    QVERIFY(o.toolbar()->toolShown("Add") && !o.toolbar()->toolShown("DAdd"));
    QVERIFY(!o.listsShown());
}

void tst_Makeup::saveStoresTrimmedTexts()
{
    Open o;
    // Blanks are put before, after and on both sides of the texts, so trimming at one end only
    // would fail: " Blusher " must be stored as "Blusher" and "Dawn  " as "Dawn".
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Type", " Blusher ");
    o.w().setEditorText("brand", "Dawn  ");
    o.w().setEditorText("shade", " Rust");
    o.w().setEditorText("Number", " 5 ");
    o.w().setEditorText("Details", " evening ");
    o.get<QPushButton>("cmdSave")->click();
    // The record is read from the table rather than from the boxes, because the boxes could show a
    // trimmed text that was never stored.
    const QVariantMap row = o.row(5);
    QCOMPARE(row["Type"].toString(), QStringLiteral("Blusher"));
    QCOMPARE(row["brand"].toString(), QStringLiteral("Dawn"));
    QCOMPARE(row["shade"].toString(), QStringLiteral("Rust"));
    QCOMPARE(row["Number"].toString(), QStringLiteral("5"));
    QCOMPARE(row["Details"].toString(), QStringLiteral("evening"));
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    // A save plays one sound. Opening the list and clicking Add have added none to the count.
    QCOMPARE(o.sandbox.sound.played.size(), 1);
    QVERIFY(o.sandbox.sound.played[0].endsWith("save.wav"));
    QVERIFY(!o.grid()->ColHidden(1) && o.grid()->ColHidden(o.grid()->ColIndex("Details")));  // laid out again
}

void tst_Makeup::emptySaveIsRefused()
{
    Open o;
    o.toolbar()->clickTool("Add");
    // A refused save leaves Add Mode on and stores no row, so the user can go on typing in the
    // same entry.
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Nothing was entered, so nothing was saved."});
    QCOMPARE(o.w().mode(), QStringLiteral("Add Mode"));
    QVERIFY(o.row(5).isEmpty());
    // Something typed, it is saved.
    o.w().editorOf("Details")->setFocus();
    QTest::keyClicks(o.w().editorOf("Details"), "Gift");
    o.get<QPushButton>("cmdSave")->click();
    // One filled box is enough: Type, brand, shade and Number are all left empty in this record.
    QCOMPARE(o.row(5)["Details"].toString(), QStringLiteral("Gift"));
}

void tst_Makeup::addAfterSaveStartsEmpty()
{
    Open o;
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Type", "Blusher");
    o.w().setEditorText("shade", "Pink");
    o.get<QPushButton>("cmdSave")->click();
    // The second Add must show neither the record just saved nor the texts last typed. Shade is
    // checked as well as Type because it is a different kind of box with a fixed list.
    o.toolbar()->clickTool("Add");
    QCOMPARE(o.w().editorText("shade"), QString());
    QCOMPARE(o.w().editorText("Type"), QString());
}

void tst_Makeup::editKeepsTheShade()
{
    Open o;
    // gridRow turns an ID into the row it has now. The rows are ordered by type, so ID 1 is not in
    // the first row.
    o.grid()->setRow(o.gridRow(1));
    o.toolbar()->clickTool("Edit");
    QCOMPARE(o.w().editorText("shade"), QStringLiteral("Copper"));
    o.w().setEditorText("Details", "weekend");
    o.get<QPushButton>("cmdSave")->click();
    // Only the details were changed. The shade has to come through the switch from viewer to list
    // and back into the table without being lost.
    QCOMPARE(o.row(1)["shade"].toString(), QStringLiteral("Copper"));
    QCOMPARE(o.row(1)["Details"].toString(), QStringLiteral("weekend"));
    // Row 3 is a Lipstick like row 1, so an update that picked its record by type would have
    // changed it too.
    QCOMPARE(o.row(3)["Details"].toString(), QStringLiteral("Gift"));
}

void tst_Makeup::cancelShowsTheStoredRow()
{
    Open o;
    o.grid()->setRow(o.gridRow(3));
    o.toolbar()->clickTool("Edit");
    o.w().setEditorText("Number", "99");
    o.w().setEditorText("Details", "changed");
    // Two boxes are changed, so that a Cancel which restores just one of them is noticed.
    o.get<QPushButton>("cmdCancel")->click();
    QCOMPARE(o.w().editorText("Number"), QStringLiteral("7/12"));
    QCOMPARE(o.w().editorText("Details"), QStringLiteral("Gift"));
    QCOMPARE(o.row(3)["Details"].toString(), QStringLiteral("Gift"));
    // Cancel stores nothing, and so the sound of a save must not be heard.
    QVERIFY(o.sandbox.sound.played.isEmpty());
}

// F5 while a row is added asks; staying keeps the entry for its Save.
void tst_Makeup::refreshWhileAddingAsks()
{
    Open o;
    // The answer stands before the key because the question is answered while the key press is
    // still being handled; queued afterwards it would come too late.
    for (const char *step : {"tool:Add", "type:DBCType=Kajal", "answer:Cancel", "key:F5"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"The new record has not been saved. Do you want to save it?"});
    QCOMPARE(o.w().mode(), QStringLiteral("Add Mode"));
    QCOMPARE(o.w().editorText("Type"), QStringLiteral("Kajal"));
    // Saving after the refused refresh shows that the entry is still a new record: it gets ID 5
    // and does not overwrite a stored one.
    fixture::act(o.w(), o.sandbox, "click:cmdSave");
    QCOMPARE(o.row(5)["Type"].toString(), QStringLiteral("Kajal"));
}

void tst_Makeup::sorts_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("first");  // the column at position 1
    QTest::addColumn<QStringList>("order");
    QTest::newRow("type") << "Type" << "Type" << QStringList{"Foundation", "Lipstick", "Lipstick", "Mascara"};
    // The two Acme rows, IDs 1 and 4, share a brand, so their equal texts come together; their
    // order between themselves is not checked.
    QTest::newRow("brand") << "Brand" << "Brand" << QStringList{"Acme", "Acme", "Bolt", "Cora`s"};
}

void tst_Makeup::sorts()
{
    QFETCH(QString, tool);
    QFETCH(QString, first);
    QFETCH(QStringList, order);
    Open o;
    o.toolbar()->clickTool(tool);
    ui::DataGrid *g = o.grid();
    // The column sorted by moves to position 1, and merging goes with the position: column 1
    // merges and column 2 does not, whichever of the two fields is in front.
    QCOMPARE(g->ColKey(1).toLower(), first.toLower());
    QCOMPARE(o.column(first.toLatin1().constData()), order);
    QVERIFY(g->MergeCol(1));
    QVERIFY(!g->MergeCol(2));
    QVERIFY(o.toolbar()->toolMarked(tool));
    // The mark has to leave the other tool, or both sorts would look active at once.
    QCOMPARE(o.toolbar()->toolMarked(tool == "Type" ? "Brand" : "Type"), false);
    // Refresh brings back the order by type but not the state on opening: merging is now off for
    // the whole grid, whereas a newly opened list has it on, and neither sort is marked.
    o.get<QPushButton>("cmdRef")->click();
    QCOMPARE(o.column("Type"), (QStringList{"Foundation", "Lipstick", "Lipstick", "Mascara"}));
    QCOMPARE(g->MergeCells(), int(ui::DataGrid::flexMergeNever));
    QVERIFY(!o.toolbar()->toolMarked("Type") && !o.toolbar()->toolMarked("Brand"));
}

void tst_Makeup::gridEditingLists()
{
    Open o;
    o.toolbar()->clickTool("Edit1");
    ui::DataGrid *g = o.grid();
    // A column's list is one text with its entries parted by bars. Two bars together would be an
    // empty entry, and a value that occurs once is counted with its bar in front.
    const QString types = g->ColComboList(g->ColIndex("Type"));
    QVERIFY(types.startsWith("|"));
    QVERIFY(!types.contains("||"));  // no empty suggestion
    QCOMPARE(types.count("|Lipstick"), 1);
    QVERIFY(types.contains("|Mascara"));
    // The brands come from the suggestions, not from the records: Cora`s is stored in a makeup row
    // but is not offered here.
    QCOMPARE(g->ColComboList(g->ColIndex("Brand")), QStringLiteral("|Acme|Bolt"));
    // This list begins with 1 and not with a bar, unlike the lists of types, brands and shades,
    // and ends with a bar after 50.
    const QString numbers = g->ColComboList(g->ColIndex("Number"));
    QVERIFY(numbers.startsWith("1|2|3|"));
    QVERIFY(numbers.endsWith("|49|50|"));
    // These are as many shades as the panel's box holds, but in another order: Light comes second
    // here, while in the box it is the third entry.
    QCOMPARE(g->ColComboList(g->ColIndex("Shade")),
             QStringLiteral("|Dark|Light|Medium|Brown|Pink|Black|Purple|Lavendar|Copper|Silver|Rust|Peach|Red|"
                            "Light Green"));
    // The limits for cells match those of the panel's boxes, 10 for Number and 40 for Details, so
    // a text that fits one also fits the other.
    QCOMPARE(g->ColEditMaxLength(g->ColIndex("Number")), 10);
    QCOMPARE(g->ColEditMaxLength(g->ColIndex("Details")), 40);
    QVERIFY(!g->MergeCol(1));  // the type column stops merging
    QCOMPARE(g->Editable(), int(ui::DataGrid::flexEDKbdMouse));
}

void tst_Makeup::highlightFollowsTheCell()
{
    Open o;
    ui::DataGrid *g = o.grid();
    g->setFocus();
    // Pressing Shift in the grid is enough to start Edit Mode; no tool is clicked here.
    QTest::keyClick(g, Qt::Key_Shift);
    QCOMPARE(o.w().mode(), QStringLiteral("Edit Mode"));
    // The data rows are 1 to 4 under the one caption row.
    g->setRow(1);
    g->setCol(2);
    QTest::keyClick(g, Qt::Key_Down);
    // OLE colours keep red in the lowest byte, so 0x0000FFFF is full red and full green: yellow.
    // The cell just left goes back to 0.
    QCOMPARE(g->CellBackColor(2, 2), ui::OleColor(0x0000FFFF));
    QCOMPARE(g->CellBackColor(1, 2), ui::OleColor(0));
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->CellBackColor(3, 2), ui::OleColor(0x0000FFFF));
    QCOMPARE(g->CellBackColor(2, 2), ui::OleColor(0));
    // Colours the cell above the one about to be left. Without this both would be 0, and a copied
    // colour could not be told from a cleared one.
    g->setCellBackColor(2, 2, 0x00FF00FF);
    QTest::keyClick(g, Qt::Key_Down);  // onto the last row
    QCOMPARE(g->CellBackColor(4, 2), ui::OleColor(0x0000FFFF));
    // The cell left for the last row takes the colour of the cell above it.
    QCOMPARE(g->CellBackColor(3, 2), ui::OleColor(0x00FF00FF));
    // Leaving Edit Mode must also lock the cells again, hence the check of Editable after it.
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    QCOMPARE(g->Editable(), int(ui::DataGrid::flexEDNone));
}

void tst_Makeup::clipTextsKeptApart()
{
    Open o;
    ui::DataGrid *g = o.grid();
    o.toolbar()->clickTool("LEdit");
    // The column is looked up by its key, because a column's position can change with the sort.
    const int number = g->ColIndex("Number");
    g->setRow(o.gridRow(1));
    g->setCol(number);
    // Cut takes "12" into the toolbar's own text and empties the cell in the table at once,
    // without a separate save.
    o.toolbar()->clickTool("Cut");
    QCOMPARE(o.row(1)["Number"].toString(), QString());
    g->setRow(o.gridRow(2));
    g->setCol(number);
    // Nothing was cut or copied with the grid's keys, so their text is empty and pasting it wipes
    // the "3" of row 2. Had the two shared one text, "12" would appear here.
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);  // the grid's key keeps its own text
    QCOMPARE(o.row(2)["Number"].toString(), QString());
    o.toolbar()->clickTool("Paste");
    QCOMPARE(o.row(2)["Number"].toString(), QStringLiteral("12"));
    // Each still holds its own text: the toolbar's pastes "12" again, the grid's key nothing.
    g->setRow(o.gridRow(3));
    g->setCol(number);
    o.toolbar()->clickTool("Paste");
    QCOMPARE(o.row(3)["Number"].toString(), QStringLiteral("12"));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(o.row(3)["Number"].toString(), QString());
}

void tst_Makeup::deleteKey_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rows");
    // Rows is the number of records left: four are stored, and just the answer yes to the question
    // in View Mode brings it down to 3.
    QTest::newRow("view, yes") << "view" << "yes" << 3;
    QTest::newRow("view, no") << "view" << "no" << 4;
    QTest::newRow("edit") << "edit" << "" << 4;
}

void tst_Makeup::deleteKey()
{
    QFETCH(QString, mode);
    QFETCH(QString, answer);
    QFETCH(int, rows);
    Open o;
    ui::DataGrid *g = o.grid();
    g->setFocus();
    // In Edit Mode the Delete key works on the cell and in View Mode on the whole record, so the
    // mode is set before the cell is chosen.
    if (mode == "edit")
        QTest::keyClick(g, Qt::Key_Shift);
    g->setRow(o.gridRow(3));
    g->setCol(g->ColIndex("Brand"));
    // The edit case queues no answer, since no question is expected there.
    if (!answer.isEmpty())
        o.sandbox.prompts.answers.enqueue(answer == "yes" ? platform::Prompts::Answer::Yes
                                                          : platform::Prompts::Answer::No);
    QTest::keyClick(g, Qt::Key_Delete);
    QSqlQuery q(o.database->sql());
    // Counts in the table itself, because the grid alone could hide a record that is still stored.
    q.exec("select count(*) from WMA_Makeup");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), rows);
    if (mode == "edit") {
        QVERIFY(o.sandbox.prompts.asked.isEmpty());
        QCOMPARE(o.row(3)["brand"].toString(), QString());  // the cell emptied, in the table too
    } else {
        // The prompt's blank before the question mark and the one after it are part of the text,
        // so the comparison needs both.
        QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Are you sure you want to delete the record ? "});
        QCOMPARE(o.sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Critical);
        QCOMPARE(o.row(3).isEmpty(), answer == "yes");
        QCOMPARE(o.column("Type").size(), rows);  // read again either way
    }
}

void tst_Makeup::typingRules()
{
    Open o;
    o.toolbar()->clickTool("Add");
    QWidget *type = o.w().editorOf("Type");
    type->setFocus();
    // The limit is 20 characters. "Long wear liquid lip" has exactly twenty, so the last three
    // letters typed are not taken.
    QTest::keyClicks(type, "Long wear liquid lipstk");
    QCOMPARE(o.w().editorText("Type"), QStringLiteral("Long wear liquid lip"));  // the limit holds as typed
    o.w().editorOf("brand")->setFocus();
    QTest::keyClicks(o.w().editorOf("brand"), "Jo's");
    QCOMPARE(o.w().editorText("brand"), QStringLiteral("Jo's"));
    QWidget *number = o.w().editorOf("Number");
    number->setFocus();
    // Letters are dropped one by one while digits and the slash stay: "7a/1b2" becomes "7/12".
    QTest::keyClicks(number, "7a/1b2");
    QCOMPARE(o.w().editorText("Number"), QStringLiteral("7/12"));
    QCOMPARE(qobject_cast<QLineEdit *>(number)->maxLength(), 10);
    QCOMPARE(qobject_cast<QLineEdit *>(o.w().editorOf("Details"))->maxLength(), 40);
    QCOMPARE(qobject_cast<QComboBox *>(o.w().editorOf("shade"))->lineEdit()->maxLength(), 20);
    // Twenty characters and blanks after them stay as typed.
    o.w().setEditorText("Type", QString(20, 't') + "   ");
    o.w().editorOf("brand")->setFocus();
    QCOMPARE(o.w().editorText("Type"), QString(20, 't') + "   ");
    // The lists suggest the non-empty suggestions.
    auto *types = qobject_cast<ui::DataCombo *>(type);
    type->setFocus();
    QVERIFY(types->items().contains("Lipstick"));
    QVERIFY(!types->items().contains(""));
    // Opening and focusing the box must not add a suggestion a second time.
    QCOMPARE(types->items().count("Lipstick"), 1);
}

void tst_Makeup::escapeByMode_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("asked");  // the question, when one is asked
    const QString cell = "What is typed in the cell has not been saved. Do you want to save it?";
    // Add alone does not count as something to lose, so an entry with nothing typed closes without
    // a question.
    QTest::newRow("adding, nothing typed") << QStringList{"tool:Add"} << "";
    QTest::newRow("adding, a type typed")
        << QStringList{"tool:Add", "type:DBCType=Kohl"} << "The new record has not been saved. Do you want to save it?";
    QTest::newRow("editing the list, no cell open") << QStringList{"menu:Edit/LEdit"} << "";
    // The cell of Mascara's brand is opened by a double click, and the x goes into the box that
    // then lies over it. Here the question is about the cell, not about a new record.
    QTest::newRow("editing the list, a cell typed")
        << QStringList{"menu:Edit/LEdit", "dblcell:Brand@Type=Mascara", "type:comboList=x"} << cell;
}

// Esc closes the list at once, in any mode, unless something typed would be lost; then
// it asks, and Cancel stays with what was typed.
void tst_Makeup::escapeByMode()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, asked);
    Open o;
    // The same two steps end each case. Where no question comes up the queued Cancel is simply
    // left over.
    for (const QString &step : steps + QStringList{"answer:Cancel", "key:Esc"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(), asked.isEmpty() ? QStringList() : QStringList{asked});
    // The sandbox records an exit instead of ending the process: one entry with code 0 when the
    // list closed, none when Cancel kept it open.
    QCOMPARE(o.sandbox.process.exits, asked.isEmpty() ? QList<int>{0} : QList<int>{});
    if (asked.isEmpty())
        return;
    QCOMPARE(o.w().mode(), steps.first() == "tool:Add" ? QStringLiteral("Add Mode") : QStringLiteral("Edit Mode"));
    auto *typed = o.w().findChild<QComboBox *>(steps.first() == "tool:Add" ? "DBCType" : "comboList");
    QVERIFY(typed && typed->isVisible());
    // Looks for the text inside the box's text and not for an exact match, since the cell may hold
    // more than the x that was typed.
    QVERIFY(typed->currentText().contains(steps.last() == "type:comboList=x" ? "x" : "Kohl"));
}

void tst_Makeup::helpTipOnClick()
{
    Open o;
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().isEmpty());
    // The tip is set by the click; before it the button has none, so pointing at it shows nothing.
    o.get<QPushButton>("CmdHelp")->click();
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().startsWith("Favorite Makeup"));
}

void tst_Makeup::nextAndPreviousStopAtTheEnds()
{
    Open o;
    o.toolbar()->clickTool("Previous");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"You are on the first record"});
    QCOMPARE(o.sandbox.prompts.asked[0].title, QStringLiteral("Olvane House Storage"));
    // Three steps lead from the first of four records to the last, which is Mascara in the order
    // by type. The fourth, below, must give the message and stay there.
    for (int i = 0; i < 3; ++i)
        o.toolbar()->clickTool("Next");
    QCOMPARE(o.w().viewerText("Type"), QStringLiteral("Mascara"));
    QCOMPARE(o.w().viewerText("shade"), QString());  // a Null shade shows empty
    o.toolbar()->clickTool("Next");
    QCOMPARE(o.sandbox.prompts.messages().last(), QStringLiteral("You are on the last record"));
    QCOMPARE(o.w().viewerText("Type"), QStringLiteral("Mascara"));
}

void tst_Makeup::productsPageTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("page");
    QTest::newRow("print list") << "Print1" << true;
    QTest::newRow("multiple deletions") << "ID_MultipleDeletions" << true;
    // An empty name is expected for these two: the call returns without having shown a modal
    // window.
    QTest::newRow("print does nothing") << "Print" << false;
    QTest::newRow("the closing entry") << "X" << false;
}

void tst_Makeup::productsPageTools()
{
    QFETCH(QString, tool);
    QFETCH(bool, page);
    Open o;
    // Calls the window's tool handler directly, so the toolbar's own state plays no part in this
    // test.
    QCOMPARE(fixture::modalShown([&] { o.w().TBank_ToolClick(tool); }), page ? QStringLiteral("FrmProjectMsg") : QString());
}

// A user at the Pellow program's list, through its controls only, with an entry pending
// at each risky moment. The program ends; the list opened again on the same program
// folder shows what was stored.
void tst_Makeup::userScenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");    // the messages and questions, in order
    QTest::addColumn<QStringList>("listed");  // rows the list shows when it opens again
    QTest::addColumn<int>("rows");            // rows stored in all
    // The common beginning of the adding cases. Each case appends its own way of leaving the
    // entry, and the pending text is always a type.
    const QStringList kohl{"tool:Add", "type:DBCType=Kohl"};
    // Listed beside the new record to show that the entry did not overwrite the record that was
    // current when Add was clicked.
    const QString foundation = "Type=Foundation;brand=Acme;Shade=Medium";  // the current row at the start
    // 7/12 is not among the 1 to 50 offered in the cell. Opening the cell and leaving it for
    // another must keep the stored text instead of falling back to an entry of the list.
    QTest::newRow("a number not on the cells' list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Number@brand=Cora`s", "clickcell:Type@brand=Bolt",
                       "gridkey:Return", "click:SSCommand1"}
        << QStringList{} << QStringList{"brand=Cora`s;Number=7/12"} << 4;
    // The cells' number list offers 1 to 50; what is typed over it is what is stored.
    QTest::newRow("a number typed over the cells' list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Number@Type=Mascara", "keys:12/3", "clickcell:Type@brand=Bolt",
                       "gridkey:Return", "click:SSCommand1"}
        << QStringList{} << QStringList{"Type=Mascara;Number=12/3"} << 4;
    // The whole text is refused when the cell is left, not just its letter: the stored 3 stays,
    // and 12 is not saved in its place.
    QTest::newRow("letters typed over the cells' number list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Number@Type=Mascara", "keys:12a", "clickcell:Type@brand=Bolt",
                       "gridkey:Return", "click:SSCommand1"}
        << QStringList{"\"12a\" holds letters; Number takes none."} << QStringList{"Type=Mascara;Number=3"} << 4;
    // Ctrl+E must neither ask nor turn the entry into an edit of the current record, so Save still
    // makes a fifth row.
    QTest::newRow("Ctrl+E while adding") << kohl + QStringList{"key:Ctrl+E", "click:cmdSave", "click:SSCommand1"}
                                         << QStringList{} << QStringList{"Type=Kohl", foundation} << 5;
    const QString asked = "The new record has not been saved. Do you want to save it?";
    // After Cancel the entry is still pending. Ctrl+A must not start a second, empty one over it,
    // and so Save stores Kohl.
    QTest::newRow("F5: stay, then Ctrl+A")
        << kohl + QStringList{"answer:Cancel", "key:F5", "key:Ctrl+A", "click:cmdSave", "click:SSCommand1"}
        << QStringList{asked} << QStringList{"Type=Kohl", foundation} << 5;
    // There is no click on Save here: the answer Yes alone stores the entry before the program
    // ends.
    QTest::newRow("the exit button while adding: saved")
        << kohl + QStringList{"answer:Yes", "click:SSCommand1"} << QStringList{asked}
        << QStringList{"Type=Kohl", foundation} << 5;
    // Two edits of Mascara are given up, Waterproof by the answer No and the 9 by Cancel. All five
    // rows are checked in detail, because a dropped text could turn up in the new record or in any
    // of the others.
    QTest::newRow("a brand sort while editing: dropped; Cancel, then Add starts empty")
        << QStringList{"clickcell:Type@Type=Mascara", "tool:Edit", "type:TxtDetail=Waterproof", "answer:No",
                       "popup:Brand", "tool:Edit", "type:TxtNumber=9", "click:cmdCancel", "tool:Add",
                       "type:DBCType=Kohl", "click:cmdSave", "click:SSCommand1"}
        << QStringList{"The changes to this record have not been saved. Do you want to save them?"}
        << QStringList{"Type=Kohl;Number=;brand=;Details=", "Type=Mascara;Number=3;Details=",
                       "brand=Acme;Number=12;Details=Daily", "brand=Cora`s;Number=7/12;Details=Gift",
                       "Type=Foundation;Number=;Details=O`Neil"}
        << 5;
    // The paste is refused without a message, and the 5 that was there before it is what gets
    // stored.
    QTest::newRow("letters pasted over a number")
        << kohl + QStringList{"type:TxtNumber=5", "paste:TxtNumber=abc", "click:cmdSave", "click:SSCommand1"}
        << QStringList{} << QStringList{"Type=Kohl;Number=5"} << 5;
}

void tst_Makeup::userScenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    QFETCH(QStringList, listed);
    QFETCH(int, rows);
    Open o;
    for (const QString &step : steps) {
        fixture::act(o.w(), o.sandbox, step);
        // A check that fails inside act returns from act only, so the loop has to stop the test
        // itself; later steps would run on a window in the wrong state.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
    QCOMPARE(o.sandbox.prompts.messages(), said);

    // The window goes first, then its frame, as when the program ends. The Open itself stays alive
    // because its sandbox and database are what the second list reads.
    o.window.reset();
    MDI::destroyInstance();
    Makeup again;
    again.show();
    for (const QString &row : listed)
        QVERIFY2(fixture::listed(again, row), qPrintable(row));
    // The listed rows only prove that certain records exist. The count also catches a doubled or
    // an unexpected one.
    QSqlQuery count(o.database->sql());
    QVERIFY(count.exec("select count(*) from WMA_Makeup") && count.next());
    QCOMPARE(count.value(0).toInt(), rows);
}

void tst_Makeup::entrySweep_data()
{
    QTest::addColumn<bool>("cells");
    QTest::newRow("the panel") << false;
    QTest::newRow("the cells") << true;
}

void tst_Makeup::entrySweep()
{
    QFETCH(bool, cells);
    // The sweeps are given functions for filling the database and for opening the list, not a list
    // that is already open.
    const auto rows = [](const db::DatabasePtr &database) {
        addMakeupRows(database);
        addMakeupSuggestions(database);
    };
    // Opens a bare Makeup instead of an Open, which would bring a database of its own.
    const auto open = [] { return new Makeup; };
    // The sweep through the cells types into the Brand column; the one through the panel names no
    // column.
    const testing::EntrySweep sweep = cells ? fixture::cellSweep(rows, open, "WMA_Makeup", "Brand")
                                            : fixture::panelSweep(rows, open, "WMA_Makeup");
    testing::sweepWaysOut(sweep);
    testing::sweepCombos(sweep);
    // The cells have no Cancel: what is typed in one is dropped only by the answer to a way out.
    if (!cells)
        testing::sweepCancel(sweep);
}

// The class is declared in a source file, so the code generated for its Q_OBJECT has to be
// included here, after the declaration it needs.
QTEST_MAIN(tst_Makeup)
#include "tst_Makeup.moc"
