/*
 * Fits the shared inventory window to a list of makeup products held in WMA_Makeup. A static
 * method fills a profile with the statements, panel fields, tools and menus; the constructor hands
 * it to InventoryWindow, loads the form and then lays out the grid. Later the overrides repeat
 * that layout after a save, sort by type or brand, and fit a column once the cell lists are built.
 * They share Grid1 and DataHome and find most columns by key, so the columns must exist before the
 * layout runs.
 */
#include "Makeup.h"

#include "common/ui/DataGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"

#include <QLabel>

namespace household {

using namespace profile;

// Static, because the base class needs the finished profile before there is a Makeup object. Ids,
// field names and menu names are tied together by their text alone, so a renamed id has to change
// in the tools, band, menus and dispatch alike.
InventoryProfile Makeup::makeupProfile()
{
    InventoryProfile p;
    p.name = QStringLiteral("Makeup");
    p.caption = QStringLiteral("Favorite Makeup");
    // Twips, 1440 to the inch: at 96 dots per inch 15 make a pixel, so the window is 999 by 646
    // pixels.
    p.widthTwips = 14985;
    p.heightTwips = 9690;
    p.background = QStringLiteral("SSSplash1");
    // Red sits in the low byte and blue in the third: this is red 0xDC, green 0xCC, blue 0xBC.
    p.panelColour = 0x00BCCCDC;
    p.titleLabel = QStringLiteral("Label9");
    p.titleText = QStringLiteral("Favorite Makeup");
    p.statusText = QStringLiteral("Favorite Makeup");
    p.hidesListBar = true;
    p.viewModeColour = 0x00008000;
    p.helpCode = QStringLiteral("HM0032");
    p.exitButton = QStringLiteral("SSCommand1");
    p.viewerColour = 0x00FF0000;  // blue

    p.table = QStringLiteral("WMA_Makeup");
    p.loadStatement = QStringLiteral("SELECT * FROM [wma_makeup] ORDER BY type");
    p.refreshStatement = QStringLiteral("select * from WMA_Makeup order by type");
    p.fixedRows = 1;
    p.colcolorOnLoad = false;
    p.explorerBar = false;
    p.refreshMergeColumn = QStringLiteral("Type");
    p.sortTools = ids({"Type", "Brand"});
    // Editing in the cells: suggested types and brands, numbers 1 to 50, the shades.
    QString numbers;
    for (int n = 1; n <= 50; ++n)
        numbers += QString::number(n) + QLatin1Char('|');
    // An entry has either a statement or a bar-separated list, and the other stays empty.
    // Suggestions come from WMB_Makeup, the rows themselves from WMA_Makeup.
    p.cellLists = {
        {QStringLiteral("Type"), QStringLiteral("Select Distinct type from WMB_Makeup order by type"), QString(), true},
        {QStringLiteral("Brand"), QStringLiteral("Select Distinct Brand from WMB_Makeup order by Brand"), QString(),
         true},
        {QStringLiteral("Number"), QString(), numbers, false},
        {QStringLiteral("Shade"), QString(),
         QStringLiteral("Dark|Light|Medium|Brown|Pink|Black|Purple|Lavendar|Copper|Silver|Rust|Peach|Red|Light Green"),
         true},
    };
    // The same limits as the panel's fields below, so that text accepted in one place fits the
    // other; change them together.
    p.cellLimits = {{QStringLiteral("Type"), 20}, {QStringLiteral("Brand"), 20}, {QStringLiteral("Shade"), 20},
                    {QStringLiteral("Number"), 10}, {QStringLiteral("Details"), 40}};
    p.listEditNeedsRows = true;

    // The panel: the lists of type and brand and the shade list stand in for their boxes
    // while a row is added or edited; number and note are the same boxes throughout.
    DetailField type = field("Type", "Type", DetailField::Editor::DataCombo, "DBCType", "TxtType", 20);
    type.viewerPointSize = 12;
    // The len test drops null types as well as empty ones: the length of null is null, and the
    // comparison is then not true.
    type.listStatement = QStringLiteral("SELECT DISTINCT type FROM [wmb_makeup] WHERE len(type) <> 0 ORDER BY type");
    DetailField brand = field("brand", "Brand", DetailField::Editor::DataCombo, "DBCBrand", "TxtBrand", 20);
    brand.viewerPointSize = 12;
    brand.listStatement =
        QStringLiteral("SELECT DISTINCT brand FROM [wmb_makeup] WHERE len(brand) <> 0 ORDER BY brand");
    DetailField shade = field("shade", " Shade", DetailField::Editor::Combo, "CmbShade", "TxtShade", 20);
    // The same fourteen shades as in the cell list above, ordered a little differently; a new
    // shade has to go into both.
    shade.fixedList = ids({"Dark", "Medium", "Light", "Brown", "Pink", "Black", "Purple", "Lavendar", "Copper",
                           "Silver", "Rust", "Peach", "Red", "Light Green"});
    DetailField number = field("Number", " Number", DetailField::Editor::Line, "TxtNumber", "", 10);
    number.keys = DetailField::Keys::NoLetters;
    DetailField note = field("Details", "Note", DetailField::Editor::Line, "TxtDetail", "", 40);
    p.fields = {type, brand, shade, number, note};

    p.lastRecordMessage = QStringLiteral("You are on the last record");
    p.firstRecordMessage = QStringLiteral("You are on the first record");
    p.multiDeleteQuestion = QStringLiteral("Do you want to delete selected records");
    p.multiDeleteTitle = QStringLiteral("Olvane Organizer Suite");
    p.cancelSound = false;

    // The toolbar. Delete has no key of its own here: the grid's Delete key asks and
    // deletes the current record itself.
    p.tools = {
        tool("DD_View", "View", "View", Kind::DropDown),
        tool("Add", "Add", "Add(Ctrl+A)", Kind::Button, "Ctrl+A"),
        tool("DAdd", "Add", "Add"),
        tool("Edit", "Edit", "Edit(Ctrl+E)", Kind::DropDown, "Ctrl+E"),
        tool("DEdit", "Edit", "Edit"),
        tool("Cut", "Cut", "Cut"),
        tool("Copy", "Copy", "Copy"),
        tool("Paste", "Paste", "Paste"),
        tool("Del", "Delete", "Delete(Delete)", Kind::DropDown),
        tool("Type", "Sort by Type"),
        tool("Brand", "Sort by Brand"),
        tool("FEdit", "Form"),
        tool("LEdit", "List"),
        tool("Delete", "Delete"),
        tool("ID_MultipleDeletions", "Multiple Deletions"),
        tool("X", "............X"),
        tool("Edit1", "Edit List", "Edit List "),
        tool("Print1", "Print List", "Print List "),
        tool("Cut1", "Cut"),
        tool("Copy1", "Copy"),
        tool("Paste1", "Paste"),
        tool("Print", "Print"),
        tool("Previous", "Previous", "Previous"),
        tool("Next", "Next", "Next"),
        tool("Exit", "Exit"),
        tool("DD_Other", "Other"),
        tool("NonFiction", "Non Fiction"),
        tool("ID_Simple", "Simple", "Go to Details"),
        tool("ID_Details", "Details", "Go to Simple"),
        tool("Add1", "Add"),
        tool("Filter1", "Filter"),
    };
    p.band = ids({"DD_View", "-", "Add", "DAdd", "Edit", "DEdit", "Cut", "Copy", "Paste", "Del"});
    p.menus = {
        {QStringLiteral("View"), ids({"Type", "Brand"})},
        {QStringLiteral("MEdit"), ids({"FEdit", "LEdit"})},
        {QStringLiteral("ID_DeleteMenu"), ids({"Delete", "ID_MultipleDeletions"})},
        {QStringLiteral("Menu"), ids({"X", "-", "Edit1", "Print1", "-", "Type", "Brand"})},
        {QStringLiteral("Popup"), ids({"Cut1", "Copy1", "Paste1"})},
        {QStringLiteral("Other"), ids({"Print"})},
    };
    // Edit and Del have a menu here and also an action of their own in the dispatch: Edit and
    // FEdit both map to the form, while LEdit is reached only through the menu.
    p.dropDowns = {{QStringLiteral("DD_View"), QStringLiteral("View")},
                   {QStringLiteral("Edit"), QStringLiteral("MEdit")},
                   {QStringLiteral("Del"), QStringLiteral("ID_DeleteMenu")}};
    p.editModeTools = ids({"DD_View", "Next", "Previous", "Exit", "Del"});
    p.dispatch = {
        {ids({"Add", "Add1"}), ToolAction::Add},
        {ids({"Edit", "FEdit"}), ToolAction::EditForm},
        {ids({"Del", "Delete"}), ToolAction::DeleteCurrent},
        {ids({"Previous"}), ToolAction::Previous},
        {ids({"Next"}), ToolAction::Next},
        {ids({"Exit"}), ToolAction::Exit},
        {ids({"Type", "Brand"}), ToolAction::Sort},
        {ids({"LEdit", "Edit1"}), ToolAction::ListEdit},
        {ids({"Cut", "Cut1"}), ToolAction::Cut},
        {ids({"Copy", "Copy1"}), ToolAction::Copy},
        {ids({"Paste", "Paste1"}), ToolAction::Paste},
        {ids({"ID_MultipleDeletions"}), ToolAction::ProductsPage},
        {ids({"Print1"}), ToolAction::ProductsPage},
    };
    return p;
}

Makeup::Makeup(QWidget *parent)
    : InventoryWindow(makeupProfile(), parent)
{
    DataHome->setObjectName(QStringLiteral("DataMakeup"));
    // The heading in its display face, white.
    QFont heading(QStringLiteral("Haettenschweiler"));
    heading.setPointSizeF(18);
    TitleLabel->setFont(heading);
    QPalette white = TitleLabel->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    TitleLabel->setPalette(white);
    // Called from this body, not from the base constructor, where virtual calls would not yet
    // reach the overrides of Makeup.
    Form_Load();
    LayoutGrid();
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    Grid1->setMergeCol(Grid1->ColIndex(QStringLiteral("Type")), true);
}

// Hides everything from column 1 on and then shows the four wanted columns, so a field added to
// the table stays out of sight until it is named here.
void Makeup::LayoutGrid()
{
    for (int col = 1; col < Grid1->Cols(); ++col)
        Grid1->setColHidden(col, true);
    const QStringList shown{QStringLiteral("Type"), QStringLiteral("Brand"), QStringLiteral("Shade"),
                            QStringLiteral("Number")};
    for (const QString &key : shown)
        Grid1->setColHidden(Grid1->ColIndex(key), false);
    Grid1->setRedraw(false);
    // Positions are filled from the left, Type at 1 up to Number at 4. The index is looked up anew
    // for each move, because an earlier move can have shifted the column.
    for (int i = 0; i < shown.size(); ++i)
        Grid1->setColPosition(Grid1->ColIndex(shown[i]), i + 1);
    Grid1->setRedraw(true);
    // Captions go by position, the empty piece before the first bar belonging to column 0, so the
    // columns must already be in order.
    Grid1->setFormatString(QStringLiteral("|Type              |Brand                   |Shade  |Number|"));
    Grid1->setColWidth(0, 0);
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    Grid1->setMergeCol(1, true);
}

void Makeup::layoutAfterSave()
{
    // Type returns to position 1 here even if the last sort had put Brand first.
    LayoutGrid();
}

// Any id other than exactly "Type" sorts by brand. The old mark is cleared first so that one sort
// tool is marked at a time, and the rows are fetched again before the columns move.
bool Makeup::ownSort(const QString &id)
{
    const bool byType = id == QLatin1String("Type");
    ClearSortToolMarks();
    TBank->setToolMarked(id, true);
    DataHome->setRecordSource(byType ? QStringLiteral("Select * from WMA_Makeup order by Type")
                                     : QStringLiteral("Select * from WMA_Makeup order by brand"));
    DataHome->refresh();
    Grid1->setRedraw(false);
    // By brand, Type goes to 2 and Brand to 1; by type, the reverse. Merging then follows the
    // leading column, where sorting has put equal values next to each other.
    Grid1->setColPosition(Grid1->ColIndex(QStringLiteral("Type")), byType ? 1 : 2);
    Grid1->setColPosition(Grid1->ColIndex(QStringLiteral("Brand")), byType ? 2 : 1);
    Grid1->setRedraw(true);
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    Grid1->setMergeCol(Grid1->ColIndex(QStringLiteral("Type")), byType);
    Grid1->setMergeCol(Grid1->ColIndex(QStringLiteral("Brand")), !byType);
    return true;
}

void Makeup::buildCellLists()
{
    InventoryWindow::buildCellLists();
    // Column 1 is a position, not a key: it holds Type after LayoutGrid and Brand after a sort by
    // brand.
    Grid1->AutoSize(1);
}

}  // namespace household
