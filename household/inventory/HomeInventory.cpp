/*
 * Builds the shared part of a list profile as plain data and finds single entries in it for
 * changing. Tool ids tie the parts together: the tools define them, while band, menus, drop-downs,
 * states and dispatch repeat them as strings, so an id renamed in one place has to be renamed in
 * the others. A list takes its own copy from homeInventoryProfile() and then alters it, also
 * through the pointers that findTool() and findDispatch() return.
 */
#include "HomeInventory.h"

namespace household {

using namespace profile;

// Each call returns a fresh profile, so one list's changes do not reach another's. What is not set
// here keeps its default; name, caption, load statement and panel fields are still empty and are
// the list's to fill.
InventoryProfile homeInventoryProfile()
{
    InventoryProfile p;
    p.table = QStringLiteral("WMA_HomeInventory");
    // Captions and the filter row take the first two rows, so the records begin in the third.
    p.fixedRows = 2;
    p.editUpper = QStringLiteral("Frame1");
    p.editLower = QStringLiteral("Frame2");
    p.gridMenuEdit = QStringLiteral("Mnuedit1");
    // The same pair stands in the View menu and in the Sort row of the dispatch. A further
    // arrangement has to be added to all three, and needs a summary layout whose tool is its id.
    p.sortTools = ids({"item", "design"});

    // The toolbar's collection. Delete has no key of its own here: the grid's Delete key
    // asks and deletes the current record itself.
    p.tools = {
        tool("Add", "Add", "Add(Ctrl+A)", Kind::Button, "Ctrl+A"),
        tool("Edit", "Edit", "Edit(Ctrl+E)", Kind::DropDown, "Ctrl+E"),
        tool("Previous", "Previous", "Previous"),
        tool("Next", "Next", "Next"),
        tool("Del", "Delete", "Delete(Delete)", Kind::DropDown),
        tool("Print", "Print", "Print"),
        tool("Summary", "Summary", "Summary"),
        tool("Setup", "Setup", "Setup"),
        tool("Exit", "Exit", "Exit"),
        tool("design", "Sort by Design", "Design Wise"),
        tool("item", "Sort by Item", "Item Wise"),
        tool("category", "Sort by Category", "Category Wise"),
        tool("type1", "Sort by Brand", "Brand Wise"),
        tool("DD_View", "View", "", Kind::DropDown),
        tool("DD_Function", "Function", "", Kind::DropDown),
        tool("ID_SaveAsExcel", "File Export"),
        tool("FEdit", "Edit Form", "Edit Form"),
        tool("LEdit", "Edit List", "Edit List"),
        tool("Filter", "Filter", "Filter", Kind::DropDown),
        tool("DAdd", "Add", "Add"),
        tool("DEdit", "Edit", "Edit"),
        tool("Search", "Select (Filter List) Multiple", "Select (Edit List) Multiple"),
        tool("KeyWordSearch", "KeyWord Search", "KeyWord Search"),
        tool("Find", "Find && Replace", "Find && Replace"),
        tool("Cut", "Cut", "Cut"),
        tool("Copy", "Copy", "Copy"),
        tool("Paste", "Paste", "Paste"),
        tool("ID_Simple", "Simple", "Go to details"),
        tool("ID_Details", "Details", "Go to simple"),
        tool("ID_MultipleDeletions", "Multiple Deletions"),
        tool("Add1", "Add"),
        tool("Edit1", "Edit List", "Select (Edit List) Multiple"),
        tool("Filter1", "Select (Filter List) Multiple", "Select (Filter List) Multiple"),
        tool("Print1", "Print List", "Print List"),
        tool("Color1", "Color List", "Color List"),
        tool("Cut1", "Cut"),
        tool("Copy1", "Copy"),
        tool("Paste1", "Paste"),
        tool("X", ".................X"),
        tool("Delete", "Delete"),
    };
    p.band = ids({"ID_Simple", "ID_Details", "-", "DD_View", "Filter", "-", "Previous", "Next", "-", "Add", "DAdd",
                  "Edit", "DEdit", "-", "Cut", "Copy", "Paste", "-", "Del", "-", "DD_Function", "-", "Exit"});
    // Menu and Popup belong to no drop-down button below. Their ids ending in 1 are separate tools
    // with captions of their own that share a dispatch row with a toolbar twin where one exists:
    // Edit1 runs what LEdit runs.
    p.menus = {
        {QStringLiteral("View"), ids({"item", "design"})},
        {QStringLiteral("Function"), ids({"Summary", "Setup", "ID_SaveAsExcel", "Print"})},
        {QStringLiteral("MEdit"), ids({"FEdit", "LEdit"})},
        {QStringLiteral("MFilter"), ids({"Search", "KeyWordSearch", "Find"})},
        {QStringLiteral("ID_DelMenu"), ids({"Delete", "ID_MultipleDeletions"})},
        {QStringLiteral("Menu"), ids({"X", "-", "Edit1", "Filter1", "Print1", "Color1", "FEdit", "-", "item", "design"})},
        {QStringLiteral("Popup"), ids({"Cut1", "Copy1", "Paste1"})},
    };
    // Edit, Filter and Del have a dispatch row as well as a menu: a click on Del deletes the
    // record, its arrow offers Delete and Multiple Deletions. DD_View and DD_Function only have
    // the menu.
    p.dropDowns = {
        {QStringLiteral("DD_Function"), QStringLiteral("Function")}, {QStringLiteral("DD_View"), QStringLiteral("View")},
        {QStringLiteral("Edit"), QStringLiteral("MEdit")},           {QStringLiteral("Filter"), QStringLiteral("MFilter")},
        {QStringLiteral("Del"), QStringLiteral("ID_DelMenu")},
    };
    p.editModeTools = ids({"DD_View", "Next", "Previous", "Exit", "Del", "Filter", "DD_Function"});
    p.viewTools = ids({"Find", "KeyWordSearch", "Summary", "ID_SaveAsExcel"});
    // Filter is not listed, so its own button is not disabled by the row it brings up.
    p.filterRowDisabled = ids({"DD_View", "Add", "Edit", "Del", "Exit"});
    // An id belongs in one row only, as findDispatch() stops at the first that holds it. ID_Simple
    // and ID_Details name the view being left, so each runs the switch to the other. Setup and
    // Summary have separate rows for the same action, so a list can change one without the other.
    p.dispatch = {
        {ids({"Print"}), ToolAction::OfferSync},
        {ids({"Add", "Add1"}), ToolAction::Add, Sound::Add},
        {ids({"FEdit", "Edit"}), ToolAction::EditForm, Sound::Edit},
        {ids({"Del", "Delete"}), ToolAction::DeleteRecord, Sound::Delete},
        {ids({"ID_Simple"}), ToolAction::DetailsView},
        {ids({"ID_Details"}), ToolAction::SimpleView},
        {ids({"Previous"}), ToolAction::Previous},
        {ids({"Next"}), ToolAction::Next},
        {ids({"Setup"}), ToolAction::ProductsPage},
        {ids({"Summary"}), ToolAction::ProductsPage},
        {ids({"Exit"}), ToolAction::Exit},
        {ids({"ID_SaveAsExcel"}), ToolAction::Export},
        {ids({"item", "design"}), ToolAction::Sort},
        {ids({"LEdit", "Edit1"}), ToolAction::ListEdit},
        {ids({"Filter", "Search", "Filter1"}), ToolAction::FilterRow},
        {ids({"KeyWordSearch"}), ToolAction::KeywordFrame},
        {ids({"Cut", "Cut1"}), ToolAction::Cut},
        {ids({"Copy", "Copy1"}), ToolAction::Copy},
        {ids({"Paste", "Paste1"}), ToolAction::Paste},
        {ids({"ID_MultipleDeletions"}), ToolAction::MultipleDeletions},
        {ids({"Print1"}), ToolAction::ProductsPage},
        {ids({"Color1"}), ToolAction::ColourToggle},
    };

    // Editing in the cells: the lookup values of every program, never those marked
    // deleted; the in-cell quantity list.
    p.cellLists = {
        {QStringLiteral("Colour"),
         QStringLiteral("select distinct Colour from WMB_HomeInventory where Colour is not null and deleted = false "
                        "order by Colour"),
         QString(), true},
        {QStringLiteral("Design"),
         QStringLiteral("select distinct Design from WMB_HomeInventory where design is not null and deleted = false "
                        "order by design"),
         QString(), true},
    };
    // Texts are kept to their fields' lengths in the cells as in the panel.
    p.cellLimits = {{QStringLiteral("Items"), 30}, {QStringLiteral("Design"), 50}, {QStringLiteral("Colour"), 50},
                    {QStringLiteral("Desc"), 50}};

    p.multiDeleteQuestion = QStringLiteral("Are you sure you want to delete the selected records");
    return p;
}

// Matches the whole id, case included, and gives null when there is none, so test the result. The
// pointer leads into profile.tools and must not be kept once tools are added or removed.
ToolDef *findTool(InventoryProfile &profile, const QString &id)
{
    for (ToolDef &t : profile.tools)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Returns the whole row, not a copy for one id: changing the action found for Filter1 also changes
// Filter and Search. An id without a row, such as DD_View, gives null.
DispatchRow *findDispatch(InventoryProfile &profile, const QString &id)
{
    for (DispatchRow &r : profile.dispatch)
        if (r.ids.contains(id))
            return &r;
    return nullptr;
}

}  // namespace household
