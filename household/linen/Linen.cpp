/*
 * Builds the settings that turn the shared inventory window into one for the rows of category
 * 'Linen', and opens the window with them. The profile starts as the general home inventory's and
 * is then overwritten or extended, so a setting not touched here keeps the value it has there. The
 * base class works from the finished profile: its fields drive locking, checking and saving, its
 * summaries the sort tools, its tools the toolbar. The category is spelled out in the statements,
 * the filters, the scope and the fixed category, and these have to agree.
 */
#include "Linen.h"

#include "household/inventory/HomeInventory.h"

namespace household {

using namespace profile;

InventoryProfile Linen::linenProfile()
{
    // This has to come first, as it fills the whole profile. Below, an assignment replaces an
    // inherited list, while append and prepend keep its entries.
    InventoryProfile p = homeInventoryProfile();
    p.name = QStringLiteral("Linen");
    p.caption = QStringLiteral("Home Inventory-Linen");
    p.widthTwips = 14085;
    p.heightTwips = 8925;
    p.background = QStringLiteral("SSSplash1");
    p.panelColour = 0x00BCCCDC;
    p.titleLabel = QStringLiteral("Label31");
    p.titleText = QStringLiteral("Home Inventory-Linen");
    p.statusText = QStringLiteral("Home Inventory - Linen");
    p.hidesListBar = true;
    p.viewModeColour = 0x00008000;
    p.helpCode = QStringLiteral("HM0031");
    p.helpTipOnHover = false;
    p.editMenu = QStringLiteral("Mnuedit");
    p.colourHolder = QStringLiteral("Picture1");

    p.loadStatement = QStringLiteral("Select * from WMA_HomeInventory where category='Linen' order by items,design");
    p.refreshStatement = QStringLiteral("select * from WMA_HomeInventory where category='Linen' order by Items,Design");
    // Ordering by category settles nothing among these rows, which all share one; the two
    // statements above order by item, then design.
    p.gridMenuRefreshStatement =
        QStringLiteral("select * from WMA_HomeInventory where category='Linen' order by category");
    // ID is hidden but must still be selected: RecEdit takes the key of the edited row from it,
    // and RecSave uses it to find the saved row again.
    p.hiddenAtLoad = {QStringLiteral("ID"), QStringLiteral("Category")};
    p.colcolorOnLoad = true;

    p.widths = {{QStringLiteral("Category"), 2400}, {QStringLiteral("Items"), 1900}, {QStringLiteral("Qty"), 600},
                {QStringLiteral("Colour"), 1300}, {QStringLiteral("Design"), 1200}};
    p.hiddenByColcolor = {QStringLiteral("Remark"), QStringLiteral("Desc")};
    // The quantity keeps the grid's own text colour.
    p.textColours = {{QStringLiteral("Category"), 0x00FFFFFF}, {QStringLiteral("Items"), 0x00000080},
                     {QStringLiteral("Qty"), 0},                {QStringLiteral("Colour"), 0x80000008},
                     {QStringLiteral("Design"), 0x00008000},    {QStringLiteral("Desc"), 0x00004000},
                     {QStringLiteral("Remark"), 0x000000FF}};
    p.plainDivisors = {{QStringLiteral("Category"), 5}, {QStringLiteral("Items"), 4}, {QStringLiteral("Design"), 6},
                       {QStringLiteral("Desc"), 3.8},   {QStringLiteral("Colour"), 5}, {QStringLiteral("Remark"), 5}};
    p.refreshOrder = {QStringLiteral("Category"), QStringLiteral("Items"), QStringLiteral("Design"),
                      QStringLiteral("Qty"),      QStringLiteral("Colour"), QStringLiteral("Desc"),
                      QStringLiteral("Remark")};
    p.refreshMergeColumn = QStringLiteral("Items");
    p.refreshMark = QStringLiteral("item");
    // Each entry ties a sort tool's id to the statement its click loads. The heading text starts
    // with a blank column, then has one caption for each listed field in the same order: five
    // fields, six parts. A field that is added or moved needs its caption added or moved too.
    p.summaries = {
        {QStringLiteral("item"),
         QStringLiteral("Select * from WMA_HomeInventory where category = 'Linen' order by items"),
         {QStringLiteral("Items"), QStringLiteral("Qty"), QStringLiteral("Design"), QStringLiteral("Colour"),
          QStringLiteral("Desc")},
         QStringLiteral("   |Item       |Quantity  |Design        |Colour             |Desc       "),
         true},
        {QStringLiteral("design"),
         QStringLiteral("Select * from WMA_HomeInventory where category = 'Linen' order by design"),
         {QStringLiteral("Design"), QStringLiteral("Qty"), QStringLiteral("Items"), QStringLiteral("Colour"),
          QStringLiteral("Desc")},
         QStringLiteral("   |Design       |Quantity      |Item        |Colour         |Desc       "),
         false},
    };
    p.cellLists.prepend({QStringLiteral("Items"),
                         QStringLiteral("select distinct Items from WMB_HomeInventory where Items is not null and "
                                        "deleted = false and category='Linen' order by Items"),
                         QString(), true});
    // The grid's list offers 1 to 10, while the panel's list below goes to 12.
    p.cellLists.append({QStringLiteral("Qty"), QString(), QStringLiteral("1|2|3|4|5|6|7|8|9|10"), false});

    // The panel: item, design and colour; quantity and note in the details view.
    p.viewUpper = QStringLiteral("Frame4");
    p.viewLower = QStringLiteral("Frame5");
    DetailField item = field("Items", "Item", DetailField::Editor::DataCombo, "DBCItem", "txtitem");
    item.limit = 30;
    item.boldViewer = true;
    item.viewerPointSize = 12;
    item.listStatement =
        QStringLiteral("Select distinct Items from WMB_HomeInventory where Items is not null And [prg]='l'");
    DetailField design = field("Design", "Design", DetailField::Editor::DataCombo, "DBCdes", "txtdes");
    design.limit = 50;
    // Unlike the item list, the lists for design and colour have no condition that narrows them to
    // linen, so values entered under other categories can be offered.
    design.listStatement = QStringLiteral("Select distinct Design from WMB_HomeInventory where Design is not null");
    DetailField colour = field("Colour", "Colour", DetailField::Editor::DataCombo, "DBCColor", "txtcolor");
    colour.limit = 50;
    colour.listStatement = QStringLiteral("Select distinct Colour from WMB_HomeInventory where Colour is not null");
    // The quantity is picked from its list or typed in digits.
    DetailField qty = field("Qty", "Qty", DetailField::Editor::Combo, "DbcQty", "txtqty");
    qty.lower = true;
    // ruleBroken refuses any character that is not a digit, so "1.5" and "-2" are turned away. An
    // empty text has no character to refuse and passes.
    qty.keys = DetailField::Keys::DigitsOnly;
    qty.store = DetailField::Store::NumberOrNone;  // a quantity not given stays unknown, never 0
    // ruleBroken applies the limit only when it is above 0, and the limit itself is still
    // accepted.
    qty.most = kMostOfAnItem;
    // The list is an offer, not a rule: ruleBroken tests choices, not fixedList, so a typed 13 is
    // judged by the digits and the limit alone.
    for (int n = 1; n <= 12; ++n)
        qty.fixedList << QString::number(n);
    // The column is Desc, but messages call it Note: RecSave writes by the first name and
    // ruleBroken words its messages with the second.
    DetailField note = field("Desc", "Note", DetailField::Editor::Line, "txtdesc", "txtdesc1");
    note.lower = true;
    note.limit = 50;
    DetailField remark = field("Remark", "Remark", DetailField::Editor::Text, "Txtremark", "");
    remark.lower = true;
    remark.hidden = true;
    // RecSave skips a field that is not written, so an edit leaves the stored remark as it was,
    // and text in this editor does not count as something entered.
    remark.written = false;
    // The order matters to RecSave: it reports the first broken rule it meets in this order, and
    // it puts the focus in the first field when nothing was entered.
    p.fields = {item, design, colour, qty, note, remark};
    // If either is empty or only spaces, RecSave shows the one message for both and walks the
    // focus through this list. It ends in the last, so Items stands last to receive it.
    p.requiredFields = {QStringLiteral("Colour"), QStringLiteral("Items")};
    p.requiredMessage = QStringLiteral("Please enter item and color");
    // RecSave adds this only to a new record, which has no category field in the panel. Without it
    // the new row would not match this window's statements.
    p.fixedCategory = QStringLiteral("Linen");

    // cmbFCat filters on Items, whatever its name suggests. setUpEntries finds the combos by these
    // names and guards them against an open entry.
    p.filters = {
        {QStringLiteral("cmbFCat"), QStringLiteral("Items"),
         QStringLiteral("select distinct Items from WMA_HomeInventory where Items is not null and category='Linen'"),
         true, true},
        {QStringLiteral("cmbFdesign"), QStringLiteral("Design"),
         QStringLiteral("select distinct Design from WMA_HomeInventory where Design is not null and "
                        "category='Linen'"),
         true, true},
    };
    p.patternFilters = false;
    p.scope = QStringLiteral("Category = 'Linen'");
    p.filterOrder = QStringLiteral("Items");
    p.filterMergeColumn = QStringLiteral("Category");
    p.filterResetText = QStringLiteral("All");
    p.keywordFields = {QStringLiteral("Items"), QStringLiteral("Qty"), QStringLiteral("Design"),
                       QStringLiteral("Colour"), QStringLiteral("Desc")};
    p.exportPrefix = QStringLiteral("Sornet-Linen");

    // moveRecord shows these instead of moving past an end. With one fixed row and four rows in
    // all, Next from row 3 would reach row 4, so the message appears and the row stays.
    p.lastRecordMessage = QStringLiteral("You are on the Last Record");
    p.firstRecordMessage = QStringLiteral("You are on the First Record");
    p.deleteQuestion = QStringLiteral(" You want to delete this Record");
    // RecDelete shows the information icon for 1 and no icon for any other value.
    p.deleteIcon = 1;
    p.cancelSound = true;

    // This only defines the tool. Its place on the band or in a menu, and its command, would come
    // from the inherited band, menus and dispatch, which are not changed here.
    p.tools.append({QStringLiteral("Linen"), QStringLiteral("Linen"), ui::ToolBars::ToolKind::Button,
                    QStringLiteral("Linen"), QKeySequence()});
    return p;
}

// linenProfile is static, so it can run before the base class exists and hand it the complete
// profile. Form_Load follows in the body, once the base is built.
Linen::Linen(QWidget *parent)
    : InventoryWindow(linenProfile(), parent)
{
    Form_Load();
}

}  // namespace household
