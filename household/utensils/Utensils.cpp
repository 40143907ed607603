/*
 * Narrows the home inventory window to crockery, cutlery, silver and stainless steel. The profile
 * starts as a copy of the home inventory's and is then changed piece by piece: statements limited
 * to those categories, its own panel, filters, toolbar and menus. The constructor passes it to
 * InventoryWindow and loads the form. While a row is edited, the text in the category editor
 * steers the rest: it selects which items the item list offers and presets colour and design.
 */
#include "Utensils.h"

#include "household/frame/Davuvide.h"
#include "household/inventory/HomeInventory.h"

namespace household {

using namespace profile;

namespace {

// A bare chain of "or" without parentheses. It can stand alone after "where", but next to an "and"
// the surrounding text has to supply them, since "and" binds tighter. The four names are spelled
// out again in kFourForSort, the grid menu's statement, fourLookups and the category choices, so a
// change of category touches all of these.
const QString kFourCategories =
    QStringLiteral("[CATEGORY] ='Crockery' or [CATEGORY]='Cutlery' or [CATEGORY]='Silver' or "
                   "[CATEGORY]='Stainless Steel'");
const QString kFourForSort = QStringLiteral("category ='Crockery' or category = 'Cutlery' or category = 'Silver' or "
                                            "Category = 'Stainless Steel'");

}  // namespace

InventoryProfile Utensils::utensilsProfile()
{
    // Whatever is not assigned below keeps the home inventory's value, so a change in
    // homeInventoryProfile() also reaches this window. Some settings are therefore assigned empty
    // or false to cancel the inherited ones.
    InventoryProfile p = homeInventoryProfile();
    p.name = QStringLiteral("Utensils");
    p.caption = QString();
    p.widthTwips = 13350;
    p.heightTwips = 8835;
    p.background = QStringLiteral("SSSplash2");
    p.panelColour = 0x00BBD3EC;
    p.titleLabel = QStringLiteral("Label8");
    p.titleText = QStringLiteral("Crockery");
    // The doubled ampersand is Qt's way to show a single one in text that is read for shortcut
    // letters.
    p.statusText = QStringLiteral("Crockery && Utencils");
    p.hidesListBar = false;
    p.viewModeColour = 0x0000C000;
    p.helpCode = QStringLiteral("HM0036");
    p.helpTipOnHover = true;
    p.exitButton = QStringLiteral("SSCommand2");
    p.editMenu = QStringLiteral("mnuEdit");
    p.gridMenuEdit = QStringLiteral("mnuEdit1");
    p.colourHolder = QStringLiteral("frmgrd");

    p.loadStatement = QStringLiteral("Select * from WMA_HOMEINVENTORY where %1 order by CATEGORY").arg(kFourCategories);
    p.refreshStatement = QStringLiteral("select * from WMA_HOMEINVENTORY where %1 order by CATEGORY").arg(kFourCategories);
    // Selects the same rows as the two statements above, with the condition written out instead of
    // inserted.
    p.gridMenuRefreshStatement =
        QStringLiteral("select * from WMA_HOMEINVENTORY where category ='Crockery' or category='Cutlery' or "
                       "category='Silver' or Category='Stainless Steel' order by category");
    p.hiddenAtLoad = {QStringLiteral("ID"), QStringLiteral("Remark"), QStringLiteral("Desc")};
    // The grid keeps the layout of its load until a move, an edit or a sort lays it out.
    p.colcolorOnLoad = false;

    p.widths = {{QStringLiteral("Category"), 1800}, {QStringLiteral("Items"), 1500}, {QStringLiteral("Qty"), 600},
                {QStringLiteral("Colour"), 1500}, {QStringLiteral("Design"), 1500}};
    p.hiddenByColcolor = {QStringLiteral("ID"), QStringLiteral("Remark"), QStringLiteral("Desc")};
    p.textColours = {{QStringLiteral("Category"), 0x00C00000}, {QStringLiteral("Items"), 0x00000080},
                     {QStringLiteral("Qty"), 0x00C0FFC0},      {QStringLiteral("Colour"), 0x00FFFFFF},
                     {QStringLiteral("Design"), 0x00008000},   {QStringLiteral("Remark"), 0x000000FF}};
    p.toggleColoursText = true;
    p.skipRowsWithBackColour = true;
    p.plainDivisors = {{QStringLiteral("Category"), 5.1}, {QStringLiteral("Items"), 5.2}, {QStringLiteral("Qty"), 14},
                       {QStringLiteral("Colour"), 6},     {QStringLiteral("Design"), 9}};
    p.refreshOrder = {QStringLiteral("Category"), QStringLiteral("Items"),  QStringLiteral("Qty"),
                      QStringLiteral("Design"),   QStringLiteral("Colour"), QStringLiteral("Remark")};
    p.refreshMergeColumn = QStringLiteral("Category");
    p.refreshMark = QStringLiteral("category");
    p.sortTools = {QStringLiteral("category"), QStringLiteral("item"), QStringLiteral("design")};
    // Both places are filled in one call: sorted("items") gives the statement with kFourForSort
    // after "where" and "order by items" at its end. The argument is a column name of the table,
    // not a tool id, hence "items" for the tool "item".
    const auto sorted = [](const char *order) {
        return QStringLiteral("select * from WMA_HomeInventory where %1 order by %2").arg(kFourForSort,
                                                                                          QLatin1String(order));
    };
    // In each entry the captions follow the order of the column list, after an empty first piece
    // for column 0. For "item" the columns Items, Category, Design, Qty, Colour stand under Item,
    // Category, Design, Quantity, Colour. Reordering one means reordering the other.
    p.summaries = {
        {QStringLiteral("category"), sorted("category"),
         {QStringLiteral("Category"), QStringLiteral("Items"), QStringLiteral("Qty"), QStringLiteral("Colour"),
          QStringLiteral("Design")},
         QStringLiteral("|Category       |Item       |Quantity        |Colour             |Design            "), true},
        {QStringLiteral("item"), sorted("items"),
         {QStringLiteral("Items"), QStringLiteral("Category"), QStringLiteral("Design"), QStringLiteral("Qty"),
          QStringLiteral("Colour")},
         QStringLiteral("|Item       |Category        |Design           |Quantity        |Colour          "), true},
        {QStringLiteral("design"), sorted("design"),
         {QStringLiteral("Design"), QStringLiteral("Category"), QStringLiteral("Items"), QStringLiteral("Qty"),
          QStringLiteral("Colour")},
         QStringLiteral("|Design       |Category        |Item       |Quantity        |Colour           "), true},
    };
    // The parentheses matter: the lookups below join this with "deleted = false", and without them
    // the test would bind to 'Crockery' alone and let deleted rows of the other three categories
    // in.
    const QString fourLookups = QStringLiteral("(Category='Crockery' or Category='Cutlery' or Category='Silver' or "
                                               "Category='Stainless Steel')");
    // Prepended before Category is, so Category ends up first and Items second, ahead of the
    // inherited lists.
    p.cellLists.prepend({QStringLiteral("Items"),
                         QStringLiteral("select distinct Items from WMB_HomeInventory where Items is not null and "
                                        "deleted = false and %1 order by Items")
                             .arg(fourLookups),
                         QString(), true});
    p.cellLists.prepend({QStringLiteral("Category"),
                         QStringLiteral("select distinct Category from WMB_HomeInventory where Category is not null "
                                        "and deleted = false and %1 order by Category")
                             .arg(fourLookups),
                         QString(), false});
    p.cellLists.append({QStringLiteral("Qty"), QString(), QStringLiteral("1|2|3|4|5|6|7|8|9|10|"), false});

    // The panel: category, item and quantity; design, colour and note in the details view.
    p.viewUpper = QStringLiteral("SSFrame2");
    p.viewLower = QStringLiteral("SSFrame3");
    DetailField category = field("Category", "Category", DetailField::Editor::DataCombo, "DBCCat", "Text2");
    category.keys = DetailField::Keys::None;
    category.choices = {QStringLiteral("Crockery"), QStringLiteral("Cutlery"), QStringLiteral("Silver"),
                        QStringLiteral("Stainless Steel")};
    // Reads the lookup table WMB_HOMEINVENTORY, so a category can be offered before the user has
    // any row in it.
    category.listStatement =
        QStringLiteral("Select distinct CATEGORY from WMB_HOMEINVENTORY where CATEGORY is not null and (%1) order by "
                       "CATEGORY")
            .arg(kFourCategories);
    // No list statement is set here: listStatement() builds one from the category chosen at that
    // moment.
    DetailField item = field("Items", "Item", DetailField::Editor::DataCombo, "DBCItem", "Text3");
    item.limit = 30;
    item.boldViewer = true;
    item.viewerPointSize = 12;
    DetailField qty = field("Qty", "Qty", DetailField::Editor::Combo, "dbcqty", "Text4");
    qty.keys = DetailField::Keys::NoLetters;
    qty.store = DetailField::Store::NumberOrNone;
    qty.most = kMostOfAnItem;
    // Fills the panel's list with 1 to 12; the grid's own list for Qty is set separately above.
    for (int n = 1; n <= 12; ++n)
        qty.fixedList << QString::number(n);
    DetailField design = field("Design", "Design", DetailField::Editor::DataCombo, "DBCdes", "Text5");
    design.lower = true;
    design.limit = 50;
    design.listStatement = QStringLiteral("select distinct [DESIGN] from WMB_HOMEINVENTORY where [DESIGN] is not null");
    DetailField colour = field("Colour", "Color", DetailField::Editor::DataCombo, "DBCColor", "Text6");
    colour.lower = true;
    colour.limit = 50;
    colour.listStatement = QStringLiteral("select distinct [COLOUR] from WMB_HOMEINVENTORY where [COLOUR] is not null");
    // The panel's note belongs to the column Desc, although its editor is named Txtremark; Remark
    // is a different column, and the grid hides both at load.
    DetailField note = field("Desc", "Note", DetailField::Editor::Text, "Txtremark", "Text1");
    note.lower = true;
    note.limit = 50;
    p.fields = {category, item, qty, design, colour, note};
    p.requiredFields = {QStringLiteral("Category"), QStringLiteral("Items")};
    p.requiredMessage = QStringLiteral("Enter Category and Items");

    // The filter lists read WMA_HOMEINVENTORY, the table of the rows shown, and so offer only
    // values that occur there, unlike the panel's lists from WMB_HOMEINVENTORY.
    p.filters = {
        {QStringLiteral("cmbFCat"), QStringLiteral("Category"),
         QStringLiteral("select distinct CATEGORY from WMA_HOMEINVENTORY where CATEGORY is not null and %1 order by "
                        "CATEGORY ")
             .arg(kFourCategories),
         true, true},
        {QStringLiteral("CmbItem"), QStringLiteral("Items"),
         QStringLiteral("select distinct ITEMS from WMA_HOMEINVENTORY where ITEMS is not null and (%1)")
             .arg(kFourCategories),
         true, true},
        {QStringLiteral("cmbFdesign"), QStringLiteral("Design"),
         QStringLiteral("select distinct DESIGN from WMA_HOMEINVENTORY where DESIGN is not null and (%1)")
             .arg(kFourCategories),
         false, false},
    };
    p.patternFilters = true;
    p.scope = kFourCategories;
    p.filterOrder = QString();
    p.filterMergeColumn = QString();
    p.filterResetText = QString();
    p.keywordFields = {QStringLiteral("Category"), QStringLiteral("Items"), QStringLiteral("Qty"),
                       QStringLiteral("Design"), QStringLiteral("Colour")};
    p.exportPrefix = QStringLiteral("Crandle-Utensils");

    p.lastRecordMessage = QStringLiteral("You are on the last record");
    p.firstRecordMessage = QStringLiteral("You are on the first record");
    p.deleteQuestion = QStringLiteral("Are you sure you want to delete this record");
    p.deleteIcon = 0;
    p.deleteRecounts = true;
    p.cancelSound = false;

    // The toolbar: two tools more, placed nowhere; the category sort in its menus; no
    // Exit or Find in sight.
    p.tools.append({QStringLiteral("Save"), QStringLiteral("Save"), ui::ToolBars::ToolKind::Button,
                    QStringLiteral("Save"), QKeySequence()});
    p.tools.append({QStringLiteral("SAE"), QStringLiteral("Save As Excel"), ui::ToolBars::ToolKind::Button, QString(),
                    QKeySequence()});
    // The result of findTool is used at once, so each id here must name a tool that the home
    // inventory's profile already holds. Removing one there means removing its line here.
    findTool(p, QStringLiteral("Print"))->toolTip = QStringLiteral("Print List");
    findTool(p, QStringLiteral("LEdit"))->toolTip.clear();
    findTool(p, QStringLiteral("Search"))->toolTip = QStringLiteral("Search");
    findTool(p, QStringLiteral("ID_Details"))->caption = QStringLiteral("Detail");
    findTool(p, QStringLiteral("Edit1"))->toolTip = QStringLiteral("Edit List");
    findTool(p, QStringLiteral("Filter1"))->toolTip = QStringLiteral("Filter List");
    findTool(p, QStringLiteral("X"))->caption = QStringLiteral("..............X");
    p.band = {QStringLiteral("ID_Simple"), QStringLiteral("ID_Details"), QStringLiteral("-"),
              QStringLiteral("DD_View"),   QStringLiteral("Filter"),     QStringLiteral("-"),
              QStringLiteral("Previous"),  QStringLiteral("Next"),       QStringLiteral("-"),
              QStringLiteral("Add"),       QStringLiteral("DAdd"),       QStringLiteral("Edit"),
              QStringLiteral("DEdit"),     QStringLiteral("Cut"),        QStringLiteral("Copy"),
              QStringLiteral("Paste"),     QStringLiteral("Del"),        QStringLiteral("-"),
              QStringLiteral("DD_Function")};
    // Bound by reference, so the assignments change the profile's own menus. View is replaced
    // outright, MFilter loses Find, and Menu gains the category sort just before "item", which
    // must be present there because its index is the place of insertion. Other menus stay as
    // inherited.
    for (auto &[menu, items] : p.menus) {
        if (menu == QLatin1String("View"))
            items = {QStringLiteral("category"), QStringLiteral("item"), QStringLiteral("design")};
        else if (menu == QLatin1String("MFilter"))
            items.removeAll(QStringLiteral("Find"));
        else if (menu == QLatin1String("Menu"))
            items.insert(items.indexOf(QStringLiteral("item")), QStringLiteral("category"));
    }
    findDispatch(p, QStringLiteral("Del"))->action = ToolAction::DeleteCurrent;
    // Joins the ids of the existing row, so the category sort gets the same action as the item
    // sort.
    findDispatch(p, QStringLiteral("item"))->ids << QStringLiteral("category");
    p.dispatch.prepend({{QStringLiteral("Save")}, ToolAction::Save, Sound::Save});
    p.dispatch.append({{QStringLiteral("SAE")}, ToolAction::NextVersion, Sound::None});
    return p;
}

Utensils::Utensils(QWidget *parent)
    : InventoryWindow(utensilsProfile(), parent)
{
    // Run from this body, so that virtual calls made while loading reach the overrides below; in
    // the base constructor they would not.
    Form_Load();
}

// Returns the statement with its value apart, the category filling the question mark. Outside
// national mode the text reads "is not null and [NATIONAL] ='C' and [PRG]='U'"; in national mode
// the middle test drops out. The inserted piece brings its own leading space, so %1 follows "null"
// directly.
std::pair<QString, QVariantList> Utensils::itemListStatement(const QString &category, bool national)
{
    return {QStringLiteral("select distinct ITEMS from WMB_HOMEINVENTORY where [ITEMS] is not null%1 and [PRG]='U' "
                           "and [CATEGORY] = ? order by ITEMS")
                .arg(national ? QString() : QStringLiteral(" and [NATIONAL] ='C'")),
            {category}};
}

// Items depends on the category editor's text at the time of the call, so a list fetched earlier
// does not fit a category chosen later. The other fields go to the base class.
std::pair<QString, QVariantList> Utensils::listStatement(const DetailField &field) const
{
    if (field.field == QLatin1String("Items"))
        return itemListStatement(editorText(QStringLiteral("Category")), NationalDateFormat);
    return InventoryWindow::listStatement(field);
}

// Acts on the category alone. The match is exact, case included: "Silver" writes Silver into both
// editors, while "Cutlery" or an empty text empties them. Either way, what stood in colour and
// design is replaced.
void Utensils::editorChanged(const QString &field, const QString &text)
{
    if (field != QLatin1String("Category"))
        return;
    const QString preset = text == QLatin1String("Stainless Steel") || text == QLatin1String("Silver") ? text
                                                                                                       : QString();
    setEditorText(QStringLiteral("Colour"), preset);
    setEditorText(QStringLiteral("Design"), preset);
}

}  // namespace household
