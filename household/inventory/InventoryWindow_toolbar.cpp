// The inventory window's toolbar: its tools as the profile gives them, the tool states
// of the modes and views, and the one dispatch of its clicks.
#include "InventoryWindow.h"

#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"

#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QMenu>
#include <QToolButton>

namespace household {

// Tools are defined before the menus and the band, which name them by id alone. The two
// connections come last and belong to one call: a second call would connect the slots again, and
// each click would then run its command twice.
void InventoryWindow::buildToolbar()
{
    for (const ToolDef &t : std::as_const(m_profile.tools))
        TBank->defineTool(t.id, t.caption, t.toolTip, t.kind, t.shortcut);
    // In the menus and on the band an entry of "-" stands for a separator; any other entry is
    // taken as a tool id.
    for (const auto &[menu, items] : std::as_const(m_profile.menus)) {
        TBank->defineMenu(menu, menu);
        for (const QString &item : items) {
            if (item == QLatin1String("-"))
                TBank->addMenuSeparator(menu);
            else
                TBank->placeInMenu(menu, item);
        }
    }
    for (const QString &id : std::as_const(m_profile.band)) {
        if (id == QLatin1String("-"))
            TBank->addBandSeparator();
        else
            TBank->placeOnBand(id);
    }
    // The window starts with the tools as view mode has them: ViewModeTools hides the first two of
    // these and HideClipTools the other three. EditModeTools and MenuEdit bring them back.
    for (const char *id : {"DAdd", "DEdit", "Cut", "Copy", "Paste"})
        TBank->setToolShown(QString::fromLatin1(id), false);
    connect(TBank, &ui::ToolBars::toolClick, this, &InventoryWindow::TBank_ToolClick);
    connect(TBank, &ui::ToolBars::dropDown, this, &InventoryWindow::TBank_DropDown);
}

// Turns actions into the objects that setUpEntries guards or locks. The search goes by the
// dispatch table, so a tool given a new id there is covered without a change in setUpEntries. Each
// tool comes with its band button.
QList<QObject *> InventoryWindow::toolsFor(const QList<ToolAction> &actions) const
{
    QList<QObject *> tools;
    for (const DispatchRow &row : std::as_const(m_profile.dispatch)) {
        if (!actions.contains(row.action))
            continue;
        // A dispatch row may list ids that this toolbar does not define; they are passed over.
        for (const QString &id : row.ids)
            if (TBank->hasTool(id))
                tools << TBank->tool(id) << TBank->bandButton(id);
    }
    return tools;
}

// An id without an entry in dropDowns opens nothing.
void InventoryWindow::TBank_DropDown(const QString &id, const QPoint &globalPos)
{
    const auto it = m_profile.dropDowns.constFind(id);
    if (it != m_profile.dropDowns.constEnd())
        TBank->popupMenu(*it, globalPos);
}

// Puts DAdd and DEdit in the place of Add and Edit but does not choose between them. RecAdd,
// RecEdit and MenuEdit do that afterwards, enabling the one that fits the mode and disabling the
// other.
void InventoryWindow::EditModeTools()
{
    for (const QString &id : std::as_const(m_profile.editModeTools))
        TBank->setToolEnabled(id, false);
    TBank->setToolShown(QStringLiteral("Add"), false);
    TBank->setToolShown(QStringLiteral("Edit"), false);
    TBank->setToolShown(QStringLiteral("DAdd"), true);
    TBank->setToolShown(QStringLiteral("DEdit"), true);
}

// Works through the same list as EditModeTools, so an id added to editModeTools is handled on the
// way in and out. No earlier state is remembered: each tool of the list ends enabled, whatever it
// was before.
void InventoryWindow::ViewModeTools()
{
    for (const QString &id : std::as_const(m_profile.editModeTools))
        TBank->setToolEnabled(id, true);
    TBank->setToolShown(QStringLiteral("Add"), true);
    TBank->setToolShown(QStringLiteral("Edit"), true);
    TBank->setToolShown(QStringLiteral("DAdd"), false);
    TBank->setToolShown(QStringLiteral("DEdit"), false);
}

// showPanelEntry calls this both when an entry opens and when it closes, so clip tools that
// MenuEdit showed for the grid do not stay on the band.
void InventoryWindow::HideClipTools()
{
    for (const char *id : {"Cut", "Copy", "Paste"})
        TBank->setToolShown(QString::fromLatin1(id), false);
}

void InventoryWindow::ShowDetailsView()
{
    for (const QString &id : std::as_const(m_profile.viewTools))
        TBank->setToolEnabled(id, true);
    // These two calls follow the loop so that their states hold even if viewTools lists the same
    // ids.
    TBank->setToolEnabled(QStringLiteral("ID_Simple"), false);
    TBank->setToolEnabled(QStringLiteral("ID_Details"), true);
    // ViewStyle is 2 for the details view and 1 for the simple one. It is set ahead of
    // applyViewStyle, which is given no argument.
    ViewStyle = 2;
    applyViewStyle();
}

void InventoryWindow::ShowSimpleView()
{
    for (const QString &id : std::as_const(m_profile.viewTools))
        TBank->setToolEnabled(id, false);
    TBank->setToolEnabled(QStringLiteral("ID_Simple"), true);
    TBank->setToolEnabled(QStringLiteral("ID_Details"), false);
    ViewStyle = 1;
    applyViewStyle();
}

// Runs before a sort tool is marked, so that the mark of the previous sort does not stay beside
// the new one.
void InventoryWindow::ClearSortToolMarks()
{
    for (const QString &id : std::as_const(m_profile.sortTools))
        TBank->setToolMarked(id, false);
}

// Looks up the command for the clicked id and runs it. A case that ends in break goes on to the
// row's sound at the end, even when the command was refused; a case that returns stays silent.
void InventoryWindow::TBank_ToolClick(const QString &id)
{
    const DispatchRow *row = nullptr;
    // The first row that holds the id wins, so the order of the dispatch table matters if an id is
    // listed twice.
    for (const DispatchRow &r : std::as_const(m_profile.dispatch))
        if (r.ids.contains(id)) {
            row = &r;
            break;
        }
    if (!row) {
        // A drop-down tool with no command of its own opens its menu wherever it is pressed.
        if (m_profile.dropDowns.contains(id))
            TBank->dropDownTool(id);
        return;
    }
    const QString selectionMode = mode();
    switch (row->action) {
    case ToolAction::OfferSync: OfferSyncProgram(); break;
    case ToolAction::Add: RecAdd(); break;
    case ToolAction::EditForm: RecEdit(); break;
    case ToolAction::DeleteRecord: RecDelete(); break;
    // RecDelete checks the database and recolours the grid by itself; for this action both steps
    // are done here.
    case ToolAction::DeleteCurrent:
        if (refusedForDatabase())
            break;
        DeleteCurrentRecord(*DataHome);
        Colcolor();
        break;
    case ToolAction::DetailsView: ShowDetailsView(); break;
    case ToolAction::SimpleView: ShowSimpleView(); break;
    case ToolAction::Previous:
    case ToolAction::Next:
        // The selection mode is set before the row moves. In a mode other than these two, such as
        // Add Mode, it is left as it is.
        if (selectionMode == QLatin1String("View Mode"))
            Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
        else if (selectionMode == QLatin1String("Edit Mode"))
            Grid1->setSelectionMode(ui::DataGrid::flexSelectionFree);
        if (row->action == ToolAction::Previous)
            RecPrevious();
        else
            RecNext();
        Colcolor();
        break;
    case ToolAction::ProductsPage: familyframe::FrmProjectMsg::showModal(this); break;
    case ToolAction::Exit: close(); break;
    case ToolAction::Export: ExportList(); break;
    case ToolAction::Sort:
        // A true result means the click has been dealt with, and the profile's summaries are not
        // searched.
        if (ownSort(id))
            break;
        for (const SummaryLayout &layout : std::as_const(m_profile.summaries)) {
            if (layout.tool != id)
                continue;
            if (layout.mergeFreeFirst)
                Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
            ClearSortToolMarks();
            TBank->setToolMarked(id, true);
            // The rows are loaded in their new order first; Arrange and Colcolor then work on the
            // reloaded grid.
            DataHome->setRecordSource(layout.statement);
            DataHome->refresh();
            Arrange(layout);
            Colcolor();
        }
        break;
    case ToolAction::ListEdit:
        // MenuEdit makes this check too, but here it comes before EditPending is set, so a refusal
        // leaves that flag and the selection mode untouched.
        if (refusedForDatabase())
            break;
        if (m_profile.listEditNeedsRows && DataHome->recordCount() == 0) {
            platform::services().prompts().inform(QStringLiteral("There are no records to edit"));
            break;
        }
        EditPending = true;
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionFree);
        MenuEdit();
        break;
    case ToolAction::FilterRow:
        PlaceFilterCombos();
        ShowFilterCombos();
        // The tool is made two-state before it is pressed, so that it can stay down while the
        // filter row shows.
        TBank->setToolKind(QStringLiteral("Filter"), ui::ToolBars::ToolKind::TwoState);
        TBank->setToolPressed(QStringLiteral("Filter"), true);
        for (const QString &tool : std::as_const(m_profile.filterRowDisabled))
            TBank->setToolEnabled(tool, false);
        break;
    case ToolAction::KeywordFrame:
        if (FrameKey)
            FrameKey->show();
        break;
    case ToolAction::Cut:
    case ToolAction::Copy:
    case ToolAction::Paste: {
        // The toolbar keeps a text of its own, apart from the grid's keys.
        if (selectionMode != QLatin1String("Edit Mode"))
            break;
        const int r = Grid1->Row();
        const int c = Grid1->Col();
        // Cut and Copy both take the cell's text, and Cut then empties the cell. Cutting "Towel"
        // leaves "Towel" in ToolClipText; Paste does not clear it, so it can be pasted into
        // several cells.
        if (row->action != ToolAction::Paste)
            ToolClipText = Grid1->TextMatrix(r, c);
        if (row->action == ToolAction::Cut)
            setCellText(r, c, QString());
        else if (row->action == ToolAction::Paste)
            setCellText(r, c, ToolClipText);
        break;
    }
    case ToolAction::MultipleDeletions: MultiDeletePending = true; break;
    case ToolAction::ColourToggle:
        if (Label13)
            Label13_Click();
        break;
    case ToolAction::Save:
        if (!RecSave())
            return;  // only a save that stored the entry sounds
        break;
    case ToolAction::NextVersion:
        platform::services().prompts().inform(QStringLiteral("This function will be made in the next version."),
                                              MessageTitle, platform::Prompts::Icon::Exclamation);
        break;
    }
    playSound(row->sound);
}

}  // namespace household
