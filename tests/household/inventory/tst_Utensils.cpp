/*
 * Drives the crockery and utensils window the way a user does, by toolbar tools, keys, buttons and
 * grid cells, and checks the widgets, the prompts raised, the sounds played and the rows left in
 * WMA_HomeInventory. Each test builds its own Open, which fills a database and shows the list on
 * it, so tests share only process-wide state such as the MDI singleton. Data-driven tests take
 * their rows from the matching _data slot. The later scenarios are written as text steps passed to
 * fixture::act, and they reopen the list to see what was really stored.
 */
#include "InventoryFixture.h"

#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/Twips.h"
#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"
#include "household/utensils/Utensils.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

using household::InventoryWindow;
using household::MDI;
using household::Utensils;
namespace fixture = household::fixture;

namespace {

// The fixture's rows and three more of the crockery window's own: a silver row without
// an item, a row without a category and an item with an apostrophe. The list open on
// them.
struct Open : fixture::OpenList<Utensils> {
    explicit Open(bool national = true)
        : OpenList([national](const db::DatabasePtr &database) {
            // The rows are in place before the window reads its list: loadListsTheFourCategories
            // finds IDs 10 and 12 straight after construction. QVERIFY returns from the enclosing
            // function on failure, so this lambda has to return void.
            fixture::addInventoryRows(database);
            QVERIFY(db::execute(database->sql(), "INSERT INTO WMA_HomeInventory (ID, Category, Items, Qty, Design, "
                                                 "Colour) VALUES (10, 'Silver', NULL, 1, 'Silver', 'Silver')"));
            // A Null category belongs to no list, so ID 11 counts in the table's row total but
            // should not turn up in the grid.
            QVERIFY(db::execute(database->sql(), "INSERT INTO WMA_HomeInventory (ID, Category, Items, Qty) VALUES "
                                                 "(11, NULL, 'Mystery Bowl', 1)"));
            QVERIFY(db::execute(database->sql(), "INSERT INTO WMA_HomeInventory (ID, Category, Items, Qty) VALUES "
                                                 "(12, 'Crockery', 'Baker''s Dish', 1)"));
            // The flag is kept as a number, -1 for true and 0 for false. With no where clause the
            // statement sets it on each row of ov_setup.
            QVERIFY(db::execute(database->sql(), "update ov_setup set national = ?", {national ? -1 : 0}));
        })
    {
    }
    QList<int> ids()
    {
        // Sorted by number because the grid orders its rows by category: ID 12 stands among the
        // crockery, ahead of cutlery row 8. The tests can then compare which rows are listed
        // without depending on that order.
        QList<int> found;
        for (const QString &id : column("ID"))
            found << id.toInt();
        std::sort(found.begin(), found.end());
        return found;
    }
    QStringList list(const char *field)
    {
        // The cast result is used unchecked, so pass only a field whose editor is a DataCombo; for
        // another kind of editor it is null.
        auto *combo = qobject_cast<ui::DataCombo *>(window->editorOf(QString::fromLatin1(field)));
        // Setting focus on a widget that already has it sends no focus event. Going through the
        // grid first makes the combo really gain the focus, even when the caller has just been
        // typing in it, as typingRules does with Category.
        grid()->setFocus();
        combo->setFocus();
        return combo->items();
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row of
// its _data slot. A new test needs its declaration in this section, and a data slot must carry the
// test's exact name plus _data.
class tst_Utensils : public QObject {
    Q_OBJECT

private slots:
    // Pins the default locale so that number formats do not depend on the machine running the
    // tests. The quantity test sets a Region of its own for each data row.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test and each data row, failed ones included. By then the test's local Open
    // is gone, so the window is destroyed before the main frame, and the next test starts with a
    // new frame.
    void cleanup() { MDI::destroyInstance(); }

    void loadListsTheFourCategories();
    void categoryPresetsDesignAndColour_data();
    void categoryPresetsDesignAndColour();
    void itemListByCategoryAndFlag_data();
    void itemListByCategoryAndFlag();
    void typingRules();
    void quantityWithLettersIsRefusedAtSave();
    void saveWritesTheCategoryChosen();
    void patternFilters_data();
    void patternFilters();
    void keywordSearch_data();
    void keywordSearch();
    void summaries_data();
    void summaries();
    void colourToggleAndRowsWithABackColour();
    void combosFollowAScroll();
    void refreshWhileAddingAsks();
    void popupSaveEndsAsTheSaveButton();
    void deleteActsOnTheRowShown();
    void escapeAndExitButton();
    void helpTipOnHover();
    void nextAndPreviousStopAtTheEnds();
    void quantitiesTypedAsTheRegionWritesThem_data();
    void quantitiesTypedAsTheRegionWritesThem();
    void userScenarios_data();
    void userScenarios();
    void entrySweep_data();
    void entrySweep();
};

void tst_Utensils::loadListsTheFourCategories()
{
    Open o;
    QCOMPARE(o.w().windowTitle(), QString());
    // By category only: crockery, cutlery, silver; no linen, no row without a category.
    QCOMPARE(o.column("Category"),
             (QStringList{"Crockery", "Crockery", "Crockery", "Crockery", "Cutlery", "Silver"}));
    // The four crockery rows are 6, 7, 9 and 12, the cutlery is 8 and the silver is 10. Row 10 is
    // listed although its item is Null; row 11 is not, because its category is Null.
    QCOMPARE(o.ids(), (QList<int>{6, 7, 8, 9, 10, 12}));
    QCOMPARE(o.w().editorText("Category"), QStringLiteral("Crockery"));
    QCOMPARE(o.w().viewerText("Category"), QStringLiteral("Crockery"));
    QCOMPARE(testing::control<QLabel>(&MDI::instance(), "SbLbl")->text(), QStringLiteral("Crockery & Utencils"));
    QVERIFY(!testing::control<ui::ListBar>(&MDI::instance(), "lBarMain")->isHidden());  // this list leaves the list bar alone
    // The column is hidden in the grid only; the panel still has an editor for Desc, which
    // typingRules types into.
    QVERIFY(o.grid()->ColHidden(o.grid()->ColIndex("Desc")));
    // No text colours until a command lays the grid out.
    QCOMPARE(o.grid()->CellForeColor(2, o.grid()->ColIndex("Items")), ui::OleColor(0));
    // This is the viewing state, which popupSaveEndsAsTheSaveButton expects back once a save has
    // ended.
    QVERIFY(o.w().control("SSFrame2")->isVisible());
    QVERIFY(!o.w().control("SSFrame3")->isVisible());
    QVERIFY(!o.toolbar()->toolShown("Exit") && !o.toolbar()->toolShown("Find"));
}

void tst_Utensils::categoryPresetsDesignAndColour_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("preset");
    QTest::newRow("silver") << "Silver" << "Silver";
    QTest::newRow("stainless steel") << "Stainless Steel" << "Stainless Steel";
    // An empty preset means that both fields are wiped, not that they are left as they were.
    QTest::newRow("crockery clears") << "Crockery" << "";
}

void tst_Utensils::categoryPresetsDesignAndColour()
{
    QFETCH(QString, category);
    QFETCH(QString, preset);
    Open o;
    o.toolbar()->clickTool("Add");
    // Design and Colour are filled before the category is set, so the test shows that a change of
    // category overwrites what was already entered. If the handler did nothing, Willow and Blue
    // would remain.
    o.w().setEditorText("Design", "Willow");
    o.w().setEditorText("Colour", "Blue");
    o.w().setEditorText("Category", category);
    QCOMPARE(o.w().editorText("Design"), preset);
    QCOMPARE(o.w().editorText("Colour"), preset);
}

void tst_Utensils::itemListByCategoryAndFlag_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("offered");
    // Tea Pot is the one item that depends on the flag: it is offered here and missing from the
    // next row, while the other seven appear in both.
    QTest::newRow("national") << true << "Crockery"
                              << QStringList{"Cup", "Dinner Plate", "Mug", "Saucer", "Serving Dish", "Side Plate",
                                             "Soup Bowl", "Tea Pot"};
    QTest::newRow("outside the home country") << false << "Crockery"
                                              << QStringList{"Cup", "Dinner Plate", "Mug", "Saucer", "Serving Dish",
                                                             "Side Plate", "Soup Bowl"};
    // With no category the list is empty; it does not fall back to the items of all categories.
    QTest::newRow("no category") << true << "" << QStringList{};
    QTest::newRow("a category with a quote") << true << "Grandma's" << QStringList{};
}

void tst_Utensils::itemListByCategoryAndFlag()
{
    QFETCH(bool, national);
    QFETCH(QString, category);
    QFETCH(QStringList, offered);
    Open o(national);
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Category", category);
    QCOMPARE(o.list("Items"), offered);
    // The only bound value is the category, passed as typed. An apostrophe as in Grandma's
    // therefore needs no escaping, and the national flag is not among the parameters.
    QCOMPARE(household::Utensils::itemListStatement(category, national).second, QVariantList{category});
}

void tst_Utensils::typingRules()
{
    Open o;
    o.toolbar()->clickTool("Add");
    o.w().editorOf("Category")->setFocus();
    // Keys typed into Category are swallowed, so its value can only come from the list. The
    // Glassware scenario further down covers the same rule for pasted text.
    QTest::keyClicks(o.w().editorOf("Category"), "Glass");
    QCOMPARE(o.w().editorText("Category"), QString());
    // The category list: the four categories the lookups hold, in order.
    QCOMPARE(o.list("Category"), (QStringList{"Crockery", "Cutlery", "Silver", "Stainless Steel"}));
    o.w().editorOf("Qty")->setFocus();
    // The quantity editor drops the letter and keeps the digits around it, so 2x5 becomes 25
    // without a message.
    QTest::keyClicks(o.w().editorOf("Qty"), "2x5");
    QCOMPARE(o.w().editorText("Qty"), QStringLiteral("25"));
    o.w().editorOf("Desc")->setFocus();
    // An apostrophe is ordinary text in the description and has to survive typing.
    QTest::keyClicks(o.w().editorOf("Desc"), "Mum's");
    QCOMPARE(o.w().editorText("Desc"), QStringLiteral("Mum's"));
}

void tst_Utensils::quantityWithLettersIsRefusedAtSave()
{
    Open o;
    o.toolbar()->clickTool("Add");
    o.w().setEditorText("Category", "Cutlery");
    o.w().setEditorText("Items", "Fork");
    // Setting the text from code does not pass through the key filter that typingRules checks, so
    // letters reach the save. The save must then refuse by itself, naming the text, staying in Add
    // Mode and storing nothing.
    o.w().setEditorText("Qty", "2 sets");
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(o.sandbox.prompts.messages().size(), 1);
    QVERIFY(o.sandbox.prompts.messages()[0].contains("2 sets"));
    QCOMPARE(o.w().mode(), QStringLiteral("Add Mode"));
    QCOMPARE(o.w().editorText("Qty"), QStringLiteral("2 sets"));
    QCOMPARE(fixture::rowCount(o.database, "Items = 'Fork'"), 0);
}

void tst_Utensils::saveWritesTheCategoryChosen()
{
    Open o;
    o.toolbar()->clickTool("Add");
    // Category is left empty on purpose. The save asks for both fields in one message and puts the
    // focus on Items, even though Items is the one that is filled.
    o.w().setEditorText("Items", "Fork");
    o.get<QPushButton>("cmdSave")->click();
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Enter Category and Items"});
    QCOMPARE(QApplication::focusWidget(), o.w().editorOf("Items"));
    // The blanks around the category and the description are there to be trimmed: the stored
    // values are compared without them.
    o.w().setEditorText("Category", " Cutlery ");
    o.w().setEditorText("Qty", "");
    o.w().setEditorText("Desc", " the good ones ");
    o.get<QPushButton>("cmdSave")->click();
    const auto row = db::firstRow(o.database->sql(), "select * from WMA_HomeInventory where Items = 'Fork'");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Category"), QStringLiteral("Cutlery"));
    QVERIFY(row->value("Qty").isNull());  // no quantity: none stored
    QCOMPARE(db::fieldText(*row, "Desc"), QStringLiteral("the good ones"));
    // Only the save that stored the row sounds.
    QCOMPARE(o.soundsPlayed(), (QStringList{"Add.wav", "save.wav"}));
    // Cancel plays nothing here.
    o.toolbar()->clickTool("Add");
    o.get<QPushButton>("cmdCancel")->click();
    // The two sounds above plus the one for the second Add make three, so Cancel has added none.
    QCOMPARE(o.soundsPlayed().size(), 3);
}

void tst_Utensils::patternFilters_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("ids");
    // The empty item is not a filter for empty items: once a category is set, the item combo turns
    // to All, which patternFilters checks.
    QTest::newRow("cutlery") << "Cutlery" << "" << QList<int>{8};
    QTest::newRow("a pattern") << "Cut*" << "All" << QList<int>{8};
    QTest::newRow("letter case") << "cutlery" << "All" << QList<int>{8};
    QTest::newRow("the linen stays in its own list") << "Linen" << "All" << QList<int>{};
    // All matches any value but not a Null, so row 10, which has no item, drops out here although
    // the unfiltered list shows it.
    QTest::newRow("both All leaves the Nulls out") << "All" << "All" << QList<int>{6, 7, 8, 9, 12};
    // An asterisk stands for any run of characters and a question mark for exactly one. In Tea
    // Spoon the asterisk takes "Tea ", the two question marks take "oo", and the n closes the
    // match.
    QTest::newRow("an item pattern") << "All" << "*Sp??n" << QList<int>{8};
    QTest::newRow("an apostrophe") << "Crockery" << "Baker's Dish" << QList<int>{12};
}

void tst_Utensils::patternFilters()
{
    QFETCH(QString, category);
    QFETCH(QString, item);
    QFETCH(QList<int>, ids);
    Open o;
    o.get<QPushButton>("cmdRef")->click();  // both filters empty, as after any refresh
    o.toolbar()->clickTool("Filter");
    QVERIFY(o.w().filterCombo("cmbFCat")->isVisible());
    QVERIFY(o.w().filterCombo("CmbItem")->isVisible());
    QVERIFY(!o.w().filterCombo("cmbFdesign")->isVisible());
    // The item goes in before the category. When it is empty this line changes nothing, because
    // the refresh has already emptied the combo, so it must be the category's change that turns it
    // to All.
    o.w().filterCombo("CmbItem")->setEditText(item);
    o.w().filterCombo("cmbFCat")->setEditText(category);
    QCOMPARE(o.ids(), ids);
    if (item.isEmpty())
        QCOMPARE(o.w().filterCombo("CmbItem")->currentText(), QStringLiteral("All"));
    QVERIFY(o.grid()->MergeCol(o.grid()->ColIndex("Category")));
    // Refresh has to undo the filter completely: the category combo is empty again, the category
    // tool is marked, and row 10 with its Null item is back in the list.
    o.get<QPushButton>("cmdRef")->click();
    QCOMPARE(o.w().filterCombo("cmbFCat")->currentText(), QString());
    QVERIFY(o.toolbar()->toolMarked("category"));
    QCOMPARE(o.ids(), (QList<int>{6, 7, 8, 9, 10, 12}));
}

void tst_Utensils::keywordSearch_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("ids");
    // Row 10 matches by its category. Row 8 is cutlery, so it can only be found through another
    // column: the search looks at more than the category.
    QTest::newRow("a category") << "Silver" << QList<int>{8, 10};
    QTest::newRow("a linen word finds no linen") << "Sheet" << QList<int>{};
    QTest::newRow("only in a note") << "Wedding" << QList<int>{};
    QTest::newRow("an apostrophe") << "Grandma's" << QList<int>{9};
}

void tst_Utensils::keywordSearch()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, ids);
    Open o;
    QTest::keyClick(&o.w(), Qt::Key_F4);
    o.toolbar()->clickTool("KeyWordSearch");
    o.get<QLineEdit>("txtkey")->setText(keyword);
    o.get<QPushButton>("SSCommand1")->click();
    QCOMPARE(o.ids(), ids);
}

void tst_Utensils::summaries_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("captions");
    // The blanks after each caption are part of the expected text, and the same column is padded
    // differently from one layout to another, so they must match the window's captions exactly.
    QTest::newRow("category") << "category" << QStringList{"Category", "Items", "Qty", "Colour", "Design"}
                              << QStringList{"Category       ", "Item       ", "Quantity        ",
                                             "Colour             ", "Design            "};
    QTest::newRow("item") << "item" << QStringList{"Items", "Category", "Design", "Qty", "Colour"}
                          << QStringList{"Item       ", "Category        ", "Design           ",
                                         "Quantity        ", "Colour          "};
    QTest::newRow("design") << "design" << QStringList{"Design", "Category", "Items", "Qty", "Colour"}
                            << QStringList{"Design       ", "Category        ", "Item       ", "Quantity        ",
                                           "Colour           "};
}

void tst_Utensils::summaries()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, captions);
    Open o;
    o.toolbar()->clickTool(tool);
    ui::DataGrid *g = o.grid();
    for (int i = 0; i < keys.size(); ++i) {
        // The layout starts at column 1, since column 0 is kept as a blank column of width 0. Key
        // i of the data row is therefore found at grid column i + 1.
        QCOMPARE(g->ColKey(i + 1), keys[i]);
        QCOMPARE(g->ColCaption(i + 1), captions[i]);
    }
    QCOMPARE(g->ColCaption(0), QString());
    QCOMPARE(g->ColWidth(0), 0);
    // Only the column the summary is grouped by merges, so equal neighbours in it appear as one
    // cell while the columns after it repeat their values.
    QVERIFY(g->MergeCol(1));
    QVERIFY(!g->MergeCol(2));
    QCOMPARE(g->MergeCells(), int(ui::DataGrid::flexMergeFree));
    QVERIFY(o.toolbar()->toolMarked(tool));
    QCOMPARE(g->ColWidth(g->ColIndex("Category")), 1800);  // laid out by Colcolor
}

void tst_Utensils::colourToggleAndRowsWithABackColour()
{
    Open o;
    ui::DataGrid *g = o.grid();
    const int items = g->ColIndex("Items");
    // The back colour is set on the Category cell, yet the check below looks at the Items cell of
    // the same row: one coloured cell there is enough to keep the row's text colour unchanged. OLE
    // colours hold red in the lowest byte, so 0x0000FFFF is yellow and 0x00000080 a dark red.
    g->setCellBackColor(3, g->ColIndex("Category"), 0x0000FFFF);
    o.toolbar()->clickTool("Color1");
    QCOMPARE(o.get<QPushButton>("Label13")->property("Tag").toString(), QStringLiteral("on"));
    QCOMPARE(g->CellForeColor(2, items), ui::OleColor(0x00000080));
    QCOMPARE(g->CellForeColor(3, items), ui::OleColor(0));  // its own back colour: left alone
    o.toolbar()->clickTool("Color1");
    QCOMPARE(o.get<QPushButton>("Label13")->property("Tag").toString(), QStringLiteral("off"));
    // Column widths are in twips, hence the conversion. At 15 twips to the pixel, a grid 520
    // pixels wide gives 7800 twips, and 7800 / 5.2 is 1500. By default nearbyint takes an exact
    // half to the even number, so 1500.5 would give 1500 where std::round gives 1501.
    QCOMPARE(g->ColWidth(items), int(std::nearbyint(ui::pixelsToTwips(g->width()) / 5.2)));
    QCOMPARE(g->CellForeColor(2, items), ui::OleColor(0));
}

void tst_Utensils::combosFollowAScroll()
{
    Open o;
    // Five columns of 6000 twips come to 30000, or 2000 pixels at 15 twips each, so that the
    // columns overflow the grid and the scroll bar has somewhere to go.
    for (const char *wide : {"Category", "Items", "Qty", "Design", "Colour"})
        o.grid()->setColWidth(o.grid()->ColIndex(wide), 6000);
    o.toolbar()->clickTool("Filter");
    QComboBox *item = o.w().filterCombo("CmbItem");
    const int col = o.grid()->ColIndex("Items");
    QCOMPARE(item->geometry(), o.grid()->cellGeometry(1, col));
    const QRect before = item->geometry();
    o.grid()->horizontalScrollBar()->setValue(o.grid()->horizontalScrollBar()->maximum());
    // Guards the two checks after it: if nothing had scrolled, the combo would still match its
    // cell without having followed anything.
    QVERIFY(o.grid()->horizontalScrollBar()->value() > 0);
    QCOMPARE(item->geometry(), o.grid()->cellGeometry(1, col));
    QVERIFY(item->geometry().x() < before.x());
}

// F5 while a row is added asks; staying keeps the entry, presets and all, for its Save.
void tst_Utensils::refreshWhileAddingAsks()
{
    Open o;
    // The answer is given before the key that raises the question, because the prompt needs its
    // reply while F5 is being handled.
    for (const char *step : {"tool:Add", "pick:DBCCat=Silver", "type:DBCItem=Candle Stand", "answer:Cancel", "key:F5"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"The new record has not been saved. Do you want to save it?"});
    QCOMPARE(o.w().mode(), QStringLiteral("Add Mode"));
    fixture::act(o.w(), o.sandbox, "click:cmdSave");
    // No step enters a design; Silver comes from the preset made when the category was picked, and
    // it has to survive the cancelled refresh.
    QCOMPARE(fixture::rowCount(o.database, "Items = 'Candle Stand' and Category = 'Silver' and Design = 'Silver'"), 1);
}

void tst_Utensils::popupSaveEndsAsTheSaveButton()
{
    Open o;
    // The current row is chosen before Edit, because Edit works on the row the grid stands on.
    // gridRow turns the stored ID into a grid row.
    o.grid()->setRow(o.gridRow(8));
    o.toolbar()->clickTool("Edit");
    o.w().setEditorText("Colour", "Gold");
    o.get<QMenu>("mnuEdit")->findChild<QAction *>("mnuSave")->trigger();
    QCOMPARE(o.w().mode(), QStringLiteral("View Mode"));
    QVERIFY(o.w().control("SSFrame2")->isVisible());
    QVERIFY(!o.get<QPushButton>("cmdSave")->isVisible());
    QCOMPARE(fixture::row(o.database, 8)["Colour"].toString(), QStringLiteral("Gold"));
    QCOMPARE(o.soundsPlayed(), QStringList{"Edit.wav"});  // the menu's Save plays nothing
}

void tst_Utensils::deleteActsOnTheRowShown()
{
    Open o;
    o.grid()->setFocus();
    QTest::keyClick(o.grid(), Qt::Key_Down);
    QTest::keyClick(o.grid(), Qt::Key_Down);  // the third crockery row, ID 9
    QCOMPARE(o.w().viewerText("Items"), QStringLiteral("Cup"));
    o.sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    o.toolbar()->clickTool("Del");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"Are you sure you want to delete the record ? "});
    QVERIFY(fixture::row(o.database, 9).isEmpty());
    // The table held twelve rows, the fixture's nine and the three added by Open, and one has been
    // deleted.
    QCOMPARE(fixture::rowCount(o.database), 11);
    QCOMPARE(o.soundsPlayed(), QStringList{"Del.wav"});
    // The pop-up menu's Delete asks its own question.
    o.get<QMenu>("mnuEdit")->findChild<QAction *>("mnuDel")->trigger();
    QCOMPARE(o.sandbox.prompts.messages().last(), QStringLiteral("Are you sure you want to delete this record"));
}

void tst_Utensils::escapeAndExitButton()
{
    Open o;
    // With a change typed, Esc asks whether to save it; Cancel stays with it.
    for (const char *step : {"tool:Edit", "type:DBCItem=s", "answer:Cancel", "key:Esc"})
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(),
             QStringList{"The changes to this record have not been saved. Do you want to save them?"});
    QVERIFY(o.sandbox.process.exits.isEmpty());
    QCOMPARE(o.w().mode(), QStringLiteral("Edit Mode"));
    QCOMPARE(o.w().editorText("Items"), QStringLiteral("Dinner Plates"));
    // Cancel shows the row as stored; an edit with nothing changed closes at once.
    o.get<QPushButton>("cmdCancel")->click();
    QCOMPARE(o.w().editorText("Items"), QStringLiteral("Dinner Plate"));
    fixture::act(o.w(), o.sandbox, "tool:Edit");
    // This count is a global of the program. It is set to something other than 0 so that the reset
    // made on exit can be seen.
    household::SelectedRowCount = 3;
    o.get<QPushButton>("SSCommand2")->click();
    // The sandbox records exit codes and the test process carries on, which is why the checks
    // after this line still run.
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
    QCOMPARE(int(household::SelectedRowCount), 0);
    QCOMPARE(o.sandbox.prompts.messages().size(), 1);
    QCOMPARE(fixture::row(o.database, 6)["Items"].toString(), QStringLiteral("Dinner Plate"));
}

void tst_Utensils::helpTipOnHover()
{
    Open o;
    // A click must not set the tip; it appears only when the pointer enters. sendEvent delivers
    // the event before it returns, so the tip can be read at once.
    o.get<QPushButton>("CmdHelp")->click();
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().isEmpty());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(o.get<QPushButton>("CmdHelp"), &enter);
    QVERIFY(o.get<QPushButton>("CmdHelp")->toolTip().startsWith("Crockery & Utensils"));
}

void tst_Utensils::nextAndPreviousStopAtTheEnds()
{
    Open o;
    o.toolbar()->clickTool("Previous");
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{"You are on the first record"});
    // The list has six rows and starts on the first. Five steps reach the last one, and the sixth
    // has nowhere to go and raises the message.
    for (int i = 0; i < 6; ++i)
        o.toolbar()->clickTool("Next");
    QCOMPARE(o.sandbox.prompts.messages().last(), QStringLiteral("You are on the last record"));
    QCOMPARE(o.w().viewerText("Category"), QStringLiteral("Silver"));
    // A Null item shows empty; the silver presets give way to the row's own values.
    QCOMPARE(o.w().viewerText("Items"), QString());
    QCOMPARE(o.w().editorText("Design"), QStringLiteral("Silver"));
    QCOMPARE(o.grid()->CellForeColor(2, o.grid()->ColIndex("Items")), ui::OleColor(0));
}

// A user at the Crandle program's list, through its controls only, with an entry
// pending at each risky moment. The program ends; the list opened again on the same
// program folder shows what was stored.
void tst_Utensils::quantitiesTypedAsTheRegionWritesThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");  // after a new row's category and item
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");      // in the panel and the list, opened again
    // QTY is a marker that the typing lambda below replaces with the text to enter, so the panel
    // and the cell run through the same six numbers.
    const QStringList panel{"type:dbcqty=QTY", "click:cmdSave"};
    // A cell of the list edited by a double click and the keys after the row is saved.
    const QStringList cell{"click:cmdSave", "menu:Edit/LEdit",          "dblcell:Qty@Items=Fork",
                           "keys:QTY",      "clickcell:Items@Items=Fork", "gridkey:Return"};
    for (const auto &[way, steps] : {std::pair{"panel", panel}, std::pair{"cell", cell}}) {
        const auto row = [way](const char *locale, const char *what) -> QTestData & {
            return QTest::addRow("%s, %s: %s", way, locale, what);
        };
        const auto typing = [steps](const char *typed) {
            QStringList out = steps;
            out.replaceInStrings("QTY", QLatin1String(typed));
            return out;
        };
        row("C", "a period") << "C" << typing("2.5") << QVariant(2.5) << "2.5";
        // Whole numbers are expected as 64-bit integers and numbers with a fraction as doubles.
        row("C", "a whole number") << "C" << typing("12") << QVariant(qint64(12)) << "12";
        // The comma is no decimal sign in the C locale, so reading stops there: 2,5 is stored as
        // 2, without a message.
        row("C", "a comma ends the number") << "C" << typing("2,5") << QVariant(qint64(2)) << "2";
        row("de_DE", "the region's comma") << "de_DE" << typing("2,5") << QVariant(2.5) << "2,5";
        // The period counts as a decimal sign in the German locale too, not as a thousands
        // separator: 2.5 is stored as two and a half, not as 25, and is shown again as 2,5.
        row("de_DE", "a period") << "de_DE" << typing("2.5") << QVariant(2.5) << "2,5";
        row("de_DE", "a whole number") << "de_DE" << typing("12") << QVariant(qint64(12)) << "12";
    }
}

// A quantity typed as the region writes numbers (or with a period), in the panel or in
// the list's cell, is stored as the number typed and shown back as the region writes
// it when the list is opened again.
void tst_Utensils::quantitiesTypedAsTheRegionWritesThem()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // Declared before the window so that it is in force when the list opens. Locals are destroyed
    // in reverse order, so it also outlasts the second window opened below.
    const testing::Region region(locale);
    Open o;
    for (const QString &step : QStringList{"tool:Add", "pick:DBCCat=Cutlery", "type:DBCItem=Fork"} + steps)
        fixture::act(o.w(), o.sandbox, step);
    QCOMPARE(o.sandbox.prompts.messages(), QStringList{});
    const auto row = db::firstRow(o.database->sql(), "select Qty from WMA_HomeInventory where Items = 'Fork'");
    QVERIFY(row);
    QCOMPARE(row->value(0), stored);
    // Opened again on the same program folder.
    o.window.reset();
    MDI::destroyInstance();
    o.window = std::make_unique<Utensils>();
    QVERIFY(fixture::showActive(*o.window));
    fixture::act(o.w(), o.sandbox, "clickcell:Items@Items=Fork");
    QCOMPARE(o.w().editorText("Qty"), shown);
    QCOMPARE(o.w().viewerText("Qty"), shown);
    // The quantity is shown in three places, the editor, the viewer and the grid cell, and all
    // must write it in the same way.
    QCOMPARE(o.grid()->TextDisplay(o.grid()->Row(), o.grid()->ColIndex("Qty")), shown);
}

void tst_Utensils::userScenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");    // the messages and questions, in order
    QTest::addColumn<QStringList>("listed");  // rows the list shows when it opens again
    QTest::addColumn<QStringList>("gone");    // rows no longer stored
    QTest::addColumn<int>("rows");            // rows stored in all
    QTest::addColumn<QStringList>("kept");    // rows of the other list, stored as they were
    // Each text is a set of Field=value pairs that one row must satisfy together. These linen rows
    // belong to the other list, and each scenario checks that they are still stored exactly once.
    const QStringList linen{"ID=1;Category=Linen;Items=Bed Sheet;Colour=White;Qty=2;Design=Floral",
                             "ID=2;Category=Linen;Items=Bath Towel;Colour=Blue;Qty=4;Design=Striped"};
    const QStringList stand{"tool:Add", "pick:DBCCat=Silver", "type:DBCItem=Candle Stand"};
    const QString standRow = "Category=Silver;Items=Candle Stand;Design=Silver";
    const QString plate = "Items=Dinner Plate;Colour=White;Qty=6";  // the current row at the start
    const QString asked = "The new record has not been saved. Do you want to save it?";
    // The pasted category is turned away without a message, and the row is saved under the one
    // picked from the list. Thirteen rows are the usual twelve plus the new one.
    QTest::newRow("a category pasted over the one picked")
        << QStringList{"tool:Add", "pick:DBCCat=Crockery", "type:DBCItem=Bowl", "paste:DBCCat=Glassware",
                       "click:cmdSave", "click:SSCommand2"}
        << QStringList{} << QStringList{"Category=Crockery;Items=Bowl"} << QStringList{"Category=Glassware"} << 13
        << linen;
    // Ctrl+E must not turn the entry into an edit of the current row: the stand is added as a new
    // row and the dinner plate keeps its values.
    QTest::newRow("Ctrl+E while adding")
        << stand + QStringList{"key:Ctrl+E", "click:cmdSave", "click:SSCommand2"} << QStringList{}
        << QStringList{standRow, plate} << QStringList{} << 13 << linen;
    QTest::newRow("the exit button while adding: saved")
        << stand + QStringList{"answer:Yes", "click:SSCommand2"} << QStringList{asked} << QStringList{standRow, plate}
        << QStringList{} << 13 << linen;
    QTest::newRow("the exit button while adding: dropped")
        << stand + QStringList{"answer:No", "click:SSCommand2"} << QStringList{asked} << QStringList{plate}
        << QStringList{"Items=Candle Stand"} << 12 << linen;
    // Cancel keeps the entry open both times, so the question comes twice. After the explicit save
    // nothing is pending, and the last exit closes without asking.
    QTest::newRow("F5, then the exit button: stay, then save")
        << stand + QStringList{"answer:Cancel", "key:F5", "answer:Cancel", "click:SSCommand2", "click:cmdSave",
                               "click:SSCommand2"}
        << QStringList{asked, asked} << QStringList{standRow} << QStringList{} << 13 << linen;
    QTest::newRow("a category sort while adding: dropped")
        << stand + QStringList{"answer:No", "popup:category", "click:SSCommand2"} << QStringList{asked}
        << QStringList{plate} << QStringList{"Items=Candle Stand"} << 12 << linen;
    QTest::newRow("a cell typed, then the exit button: stored as the focus leaves it")
        << QStringList{"menu:Edit/LEdit", "dblcell:Design@Items=Baker's Dish", "type:comboList=Rose",
                       "click:SSCommand2"}
        << QStringList{} << QStringList{"Items=Baker's Dish;Design=Rose"} << QStringList{} << 12 << linen;
    // F5 does not take the focus out of the cell as the exit button's click does, so the text is
    // still pending and has to be asked about.
    QTest::newRow("a cell typed, then F5: saved")
        << QStringList{"menu:Edit/LEdit", "dblcell:Design@Items=Baker's Dish", "type:comboList=Rose", "answer:Yes",
                       "key:F5", "click:SSCommand2"}
        << QStringList{"What is typed in the cell has not been saved. Do you want to save it?"}
        << QStringList{"Items=Baker's Dish;Design=Rose"} << QStringList{} << 12 << linen;
    // The stored 12 lies outside the 1 to 10 the cell's list offers. Opening the cell and leaving
    // it with nothing typed must not replace the value.
    QTest::newRow("a quantity beyond the cells' list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Qty@Items=Tea Spoon", "clickcell:Items@Items=Cup",
                       "gridkey:Return", "click:SSCommand2"}
        << QStringList{} << QStringList{"Items=Tea Spoon;Qty=12"} << QStringList{} << 12 << linen;
    // The cells' quantity list offers 1 to 10; what is typed over it is what is stored.
    QTest::newRow("a quantity typed over the cells' list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Qty@Items=Dinner Plate", "keys:24", "clickcell:Items@Items=Cup",
                       "gridkey:Return", "click:SSCommand2"}
        << QStringList{} << QStringList{"Items=Dinner Plate;Qty=24"} << QStringList{"Items=Dinner Plate;Qty=6"} << 12
        << linen;
    QTest::newRow("a category typed over the cells' list")
        << QStringList{"menu:Edit/LEdit", "dblcell:Category@Items=Dinner Plate", "keys:Pots",
                       "clickcell:Items@Items=Cup", "gridkey:Return", "click:SSCommand2"}
        << QStringList{"\"Pots\" is not a Category of this list; pick one of: Crockery, Cutlery, Silver, Stainless "
                       "Steel."}
        << QStringList{"Items=Dinner Plate;Category=Crockery"} << QStringList{"Category=Pots"} << 12 << linen;
    QTest::newRow("silver trays past the most kept: said, then put right")
        << QStringList{"tool:Add", "pick:DBCCat=Silver", "type:DBCItem=Silver Tray", "type:dbcqty=999999999999",
                       "click:cmdSave", "paste:dbcqty=4", "click:cmdSave", "click:SSCommand2"}
        << QStringList{"Qty takes at most 9999: \"999999999999\" is more."} << QStringList{"Items=Silver Tray;Qty=4"}
        << QStringList{"Qty=999999999999"} << 13 << linen;
    // Answering Yes starts a save that is refused, and the refusal also calls off the exit. Once
    // the quantity is corrected the row is still unsaved, so the next exit asks again.
    QTest::newRow("silver trays past the most kept, saved at the exit's question: said, then put right")
        << QStringList{"tool:Add", "pick:DBCCat=Silver", "type:DBCItem=Silver Tray", "type:dbcqty=999999999999",
                       "answer:Yes", "click:SSCommand2", "paste:dbcqty=4", "answer:Yes", "click:SSCommand2"}
        << QStringList{asked, "Qty takes at most 9999: \"999999999999\" is more.", asked}
        << QStringList{"Items=Silver Tray;Qty=4"} << QStringList{"Qty=999999999999"} << 13 << linen;
    QTest::newRow("a quantity below nothing: said, then put right")
        << stand + QStringList{"type:dbcqty=-500", "click:cmdSave", "paste:dbcqty=6", "click:cmdSave", "click:SSCommand2"}
        << QStringList{"\"-500\" is no quantity: a quantity is 0 or more."} << QStringList{standRow + ";Qty=6"}
        << QStringList{"Qty=-500"} << 13 << linen;
    // Filtering by Linen leaves this list empty. Delete then has no row to act on: no question is
    // raised, the queued Yes goes unused, and all twelve rows stay.
    QTest::newRow("the category filter keeps to its own list")
        << QStringList{"tool:Filter", "paste:cmbFCat=Linen", "clickgrid", "answer:Yes", "gridkey:Delete",
                       "click:SSCommand2"}
        << QStringList{} << QStringList{plate} << QStringList{} << 12 << linen;
}

void tst_Utensils::userScenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, gone);
    QFETCH(int, rows);
    QFETCH(QStringList, kept);
    Open o;
    for (const QString &step : steps) {
        fixture::act(o.w(), o.sandbox, step);
        // A failed check inside act returns only from act. Without this test the remaining steps
        // would run against a window in an unexpected state and bury the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    // Each scenario ends with the exit button, and exactly one exit must get through; an exit that
    // was cancelled or refused leaves no code here.
    QCOMPARE(o.sandbox.process.exits, QList<int>{0});
    QCOMPARE(o.sandbox.prompts.messages(), said);
    for (const QString &row : kept)
        QVERIFY2(fixture::stored(o.database, "WMA_HomeInventory", row) == 1, qPrintable(row));

    o.window.reset();
    MDI::destroyInstance();
    Utensils again;
    again.show();
    // The listed rows are looked up in the reopened window, while the gone rows are looked up in
    // the table itself, so a row that is merely hidden from the list does not pass as gone.
    for (const QString &row : listed)
        QVERIFY2(fixture::listed(again, row), qPrintable(row));
    for (const QString &row : gone)
        QVERIFY2(fixture::stored(o.database, "WMA_HomeInventory", row) == 0, qPrintable(row));
    QCOMPARE(fixture::rowCount(o.database), rows);
}

void tst_Utensils::entrySweep_data()
{
    QTest::addColumn<bool>("cells");
    QTest::newRow("the panel") << false;
    QTest::newRow("the cells") << true;
}

void tst_Utensils::entrySweep()
{
    QFETCH(bool, cells);
    // Each call makes a new window and hands it to the caller as a raw pointer, so a sweep can
    // start every case on a window of its own.
    const auto open = [] { return new Utensils; };
    // Both sweeps get the same row filler, window maker and table. The one for cells also needs a
    // column to type in, which is Design.
    const testing::EntrySweep sweep = cells
        ? fixture::cellSweep(fixture::addInventoryRows, open, "WMA_HomeInventory", "Design")
        : fixture::panelSweep(fixture::addInventoryRows, open, "WMA_HomeInventory");
    testing::sweepWaysOut(sweep);
    testing::sweepCombos(sweep);
    // The cells have no Cancel: what is typed in one is dropped only by the answer to a way out.
    if (!cells)
        testing::sweepCancel(sweep);
}

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included after the definition or the
// program would not link.
QTEST_MAIN(tst_Utensils)
#include "tst_Utensils.moc"
