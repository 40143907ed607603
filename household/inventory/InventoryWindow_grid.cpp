// The inventory window's grid: layout and colours, the colour toggle, the filter
// combos' places, editing in the cells, and the grid's events.
#include "InventoryWindow.h"

#include "InventoryRules.h"

#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QPushButton>
#include <cmath>

namespace household {

namespace {

// Turns the grid's events into layout, colours, cell editing and deletion. What a key, click or
// cursor move does depends mostly on the caption from mode(). BeforeRowColChange keeps the cell
// being left in PrevRow and PrevCol, and Grid1_AfterRowColChange then uses them to move this
// highlight. Text for a cell is judged by cellRefusal, whether it comes through ValidateEdit or
// setCellText. Colcolor resets widths and colours and ends in PlaceFilterCombos, because the
// combos are separate widgets that must follow the columns.
constexpr ui::OleColor kHighlight = 0x0000FFFF;

// Twips divided and rounded to the nearest whole twip, halves to the even one.
int divided(int width, double by)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The divisor must not be
    // zero.
    return int(std::nearbyint(width / by));
}

}  // namespace

// Needs Grid1 and DataHome in place, and must run only once: a second run would connect each
// handler twice, so one double-click would call RecEdit twice.
void InventoryWindow::connectGrid()
{
    connect(Grid1, &ui::DataGrid::Click, this, &InventoryWindow::Grid1_Click);
    connect(Grid1, &ui::DataGrid::DblClick, this, &InventoryWindow::Grid1_DblClick);
    // The handler changes keyCode through a reference, so it has to run directly, before the
    // signal returns.
    connect(Grid1, &ui::DataGrid::KeyDown, this, &InventoryWindow::Grid1_KeyDown);
    connect(Grid1, &ui::DataGrid::MouseDown, this, &InventoryWindow::Grid1_MouseDown);
    connect(Grid1, &ui::DataGrid::MouseUp, this, &InventoryWindow::Grid1_MouseUp);
    connect(Grid1, &ui::DataGrid::SelChange, this, &InventoryWindow::Grid1_SelChange);
    connect(Grid1, &ui::DataGrid::BeforeRowColChange, this, [this](int oldRow, int oldCol, int, int) {
        PrevRow = oldRow;
        PrevCol = oldCol;
    });
    connect(Grid1, &ui::DataGrid::AfterRowColChange, this, &InventoryWindow::Grid1_AfterRowColChange);
    connect(Grid1, &ui::DataGrid::RowColChange, this, &InventoryWindow::Grid1_RowColChange);
    // A reload (sort, filter, search, refresh) can bring another record under a cursor
    // that stays on its row: the panel shows whichever record is current, the one that
    // Edit and Save act on.
    connect(DataHome, &db::RecordSource::repositioned, this, &InventoryWindow::fillPanelFromRecord);
    // Moving, resizing or scrolling columns leaves the combos behind unless they are placed again.
    connect(Grid1, &ui::DataGrid::AfterMoveColumn, this, &InventoryWindow::PlaceFilterCombos);
    connect(Grid1, &ui::DataGrid::AfterUserResize, this, &InventoryWindow::PlaceFilterCombos);
    connect(Grid1, &ui::DataGrid::AfterScroll, this, &InventoryWindow::PlaceFilterCombos);
    // The refusal is handed back through the reference; an empty one lets the text in.
    connect(Grid1, &ui::DataGrid::ValidateEdit, this,
            [this](int, int col, const QString &text, QString &refusal) { refusal = cellRefusal(col, text); });
}

// Puts the profile's widths back, including on columns the user has resized, then hides and
// colours columns. It colours only the rows now loaded, so it has to run again after a reload.
void InventoryWindow::Colcolor()
{
    for (const auto &[key, width] : std::as_const(m_profile.widths))
        Grid1->setColWidth(Grid1->ColIndex(key), width);
    Grid1->setColWidth(0, 0);
    for (const QString &key : std::as_const(m_profile.hiddenByColcolor))
        Grid1->setColHidden(Grid1->ColIndex(key), true);

    // The lists that toggle their colours show them only while the toggle says so.
    const bool coloured =
        !m_profile.toggleColoursText || (Label13 && Label13->property("Tag").toString() == QLatin1String("on"));
    const int first = Grid1->FixedRows();
    const int last = Grid1->Rows() - 1;
    // A list without records has none to colour: with two fixed rows and two rows in all, first is
    // 2 and last is 1.
    if (last >= first) {
        if (!m_profile.skipRowsWithBackColour) {
            // No row is exempt here, so each column is coloured as one block.
            for (const auto &[key, colour] : std::as_const(m_profile.textColours)) {
                const int col = Grid1->ColIndex(key);
                if (col >= 0)
                    Grid1->setCellForeColor(first, col, last, col, coloured ? colour : 0);
            }
        } else {
            // A row whose first cell has a back colour of its own (the highlight of cell
            // editing) keeps its colours.
            const int marker = Grid1->ColIndex(m_profile.textColours.value(0).first);
            for (int row = first; row <= last; ++row) {
                if (Grid1->CellBackColor(row, marker) != 0)
                    continue;
                for (const auto &[key, colour] : std::as_const(m_profile.textColours)) {
                    const int col = Grid1->ColIndex(key);
                    if (col >= 0)
                        Grid1->setCellForeColor(row, col, coloured ? colour : 0);
                }
            }
        }
    }
    // Widths and hidden columns have just changed, and the combos' places depend on both.
    PlaceFilterCombos();
}

// Switches between the coloured layout and the plain one. The tag reads opposite ways: where
// toggleColoursText is set, "on" means the colours are showing; elsewhere "on" means the plain
// layout is. There, a click at "off" gives the plain widths and sets "on", and the next click runs
// Colcolor and sets "off".
void InventoryWindow::Label13_Click()
{
    const QString tag = Label13->property("Tag").toString();
    const bool toColours = m_profile.toggleColoursText ? tag == QLatin1String("off") : tag == QLatin1String("on");
    // Any other tag leaves the button without effect.
    if (tag != QLatin1String("on") && tag != QLatin1String("off"))
        return;
    if (toColours) {
        // Back to the laid-out, coloured grid.
        if (m_profile.toggleColoursText)
            Label13->setProperty("Tag", QStringLiteral("on"));
        // Colcolor reads the tag to choose between colours and none, so "on" must be set before it
        // runs.
        Colcolor();
        if (!m_profile.toggleColoursText)
            Label13->setProperty("Tag", QStringLiteral("off"));
        return;
    }
    // The plain layout: widths as shares of the grid's own width.
    DataHome->refresh();
    Label13->setProperty("Tag", m_profile.toggleColoursText ? QStringLiteral("off") : QStringLiteral("on"));
    // At 15 twips to the pixel, a grid 600 pixels wide is 9000 twips, and a divisor of 7 gives a
    // column of 1286.
    const int width = ui::pixelsToTwips(Grid1->width());
    for (const auto &[key, by] : std::as_const(m_profile.plainDivisors))
        Grid1->setColWidth(Grid1->ColIndex(key), divided(width, by));
    Grid1->setColWidth(0, 0);
}

// Lays each filter combo over its column's cell in row 1. It only moves them; showing and hiding
// belong to ShowFilterCombos and refreshList.
void InventoryWindow::PlaceFilterCombos()
{
    // Leaves before first() is called, which must not be used on an empty list.
    if (m_profile.filters.isEmpty())
        return;
    QComboBox *first = filterCombo(m_profile.filters.first().name);
    // The filter row is as high as the combos that lie on it.
    Grid1->setHeaderRowHeight(ui::pixelsToTwips(first->sizeHint().height()));
    for (const FilterCombo &f : std::as_const(m_profile.filters)) {
        QComboBox *combo = filterCombo(f.name);
        const int col = Grid1->ColIndex(f.column);
        if (col < 0 || Grid1->ColHidden(col)) {
            // An empty rectangle takes the combo out of sight without touching its shown or hidden
            // state, so it reappears by itself when the column comes back.
            combo->setGeometry(QRect());
            continue;
        }
        // Read after the row height is set, so the combo gets the new height.
        combo->setGeometry(Grid1->cellGeometry(1, col));
        combo->raise();
    }
}

// Shows only the combos marked for the filter tool, while refreshList hides all the filter combos.
void InventoryWindow::ShowFilterCombos()
{
    for (const FilterCombo &f : std::as_const(m_profile.filters))
        if (f.shownByFilterTool)
            filterCombo(f.name)->show();
    MDI::instance().showFilterButton(true);
}

// The cell lists are built before editing is allowed, so the first editor opened already has its
// list. Editing starts by keyboard or mouse here, by keyboard only after Shift in Grid1_KeyDown.
void InventoryWindow::GridEdit()
{
    buildCellLists();
    Grid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    Colcolor();
}

// Gives each listed column its choices as one text parted by bars. A statement's results replace
// the fixed choices. Data1 serves each statement in turn, so its values are read out before the
// next one loads.
void InventoryWindow::buildCellLists()
{
    for (const CellList &list : std::as_const(m_profile.cellLists)) {
        const int col = Grid1->ColIndex(list.column);
        if (col < 0)
            continue;
        QString values = list.fixed;
        if (!list.statement.isEmpty()) {
            // Equal cells merge no more while they are edited.
            Grid1->setMergeCol(col, false);
            Data1->setRecordSource(list.statement);
            Data1->refresh();
            QStringList found;
            const int field = Data1->fieldIndex(list.column);
            for (int r = 0; r < Data1->recordCount(); ++r) {
                const QString value = Data1->valueAt(r, field).toString();
                // An empty value at the front would put a bar first, which is how a column that
                // also takes typed text is marked.
                if (!value.isEmpty())
                    found << value;
            }
            values = found.join(QLatin1Char('|'));
        }
        // The choices "Glass|Steel" become "|Glass|Steel" where typing is allowed too.
        Grid1->setColComboList(col, list.typedToo ? QLatin1Char('|') + values : values);
    }
    for (const auto &[key, limit] : std::as_const(m_profile.cellLimits))
        Grid1->setColEditMaxLength(Grid1->ColIndex(key), limit);
}

// Finds the panel field by the column's key, ignoring case, and the first match decides. A column
// without a panel field takes any text.
QString InventoryWindow::cellRefusal(int col, const QString &text) const
{
    // A cell keeps to the panel's rules for the same field.
    const QString key = Grid1->ColKey(col);
    for (const DetailField &f : std::as_const(m_profile.fields)) {
        if (f.field.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // Spaces alone count as empty. An empty cell meets only the required rule, so an optional
        // number can be cleared without breaking its number rule.
        if (text.trimmed().isEmpty())
            return m_profile.requiredFields.contains(f.field) ? m_profile.requiredMessage : QString();
        return ruleBroken(f, text);
    }
    return QString();
}

// The way in for text the window itself puts in a cell: cut, paste and Delete. It checks,
// converts, then stores; after either failure the user has been told and the result is false.
bool InventoryWindow::setCellText(int row, int col, const QString &text)
{
    auto &prompts = platform::services().prompts();
    if (const QString refusal = cellRefusal(col, text); !refusal.isEmpty()) {
        prompts.inform(refusal, MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    // Numbers are stored as numbers, by the panel's rule for the same field.
    QVariant value = text;
    // In a number field "12" is stored as the number, while text that yields no quantity, such as
    // an empty one, is stored as null and not as an empty string.
    for (const DetailField &f : std::as_const(m_profile.fields))
        if (f.field.compare(Grid1->ColKey(col), Qt::CaseInsensitive) == 0 && f.store != DetailField::Store::Text)
            value = rules::quantityOrNone(text).value_or(QVariant());
    if (Grid1->setCellValue(row, col, value))
        return true;
    // Both texts go into a single arg call, so a "%2" within the cell's text is not itself
    // replaced.
    prompts.inform(QStringLiteral("\"%1\" could not be stored in %2. It keeps the value it had.")
                       .arg(text, Grid1->ColKey(col)),
                   MessageTitle, platform::Prompts::Icon::Exclamation);
    return false;
}

// Qt's indexWidget also finds an open editor, and gives null when the current cell has none.
QWidget *InventoryWindow::cellEditor() const
{
    return Grid1->indexWidget(Grid1->currentIndex());
}

void InventoryWindow::closeCellEditor(bool store)
{
    QWidget *editor = cellEditor();
    if (!editor)
        return;
    // As the cell's delegate itself closes it on Return, and on Esc.
    QAbstractItemDelegate *delegate = Grid1->itemDelegateForIndex(Grid1->currentIndex());
    // Stored before the close, because closing gives the editor up. Without the commit, the typed
    // text is dropped.
    if (store)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, store ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

// Sets the selection mode anew on each click from the pending flags; a pending multiple delete
// outranks cell editing.
void InventoryWindow::Grid1_Click()
{
    if (m_profile.colcolorOnLoad)
        Colcolor();
    if (MultiDeletePending)
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionListBox);
    else if (!EditPending)
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    else
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionFree);
    Grid1->setColWidth(0, 0);
}

void InventoryWindow::Grid1_DblClick()
{
    // Where there is a filter row, a double-click on it, or on a list with no rows below the
    // headings, opens nothing.
    if (m_profile.fixedRows > 1 && (Grid1->Row() == 1 || Grid1->Rows() == Grid1->FixedRows()))
        return;
    if (mode() == QLatin1String("Edit Mode"))
        return;
    RecEdit();
}

// Sets keyCode to 0 for the keys it has dealt with, Shift excepted. With no records, every key is
// left alone.
void InventoryWindow::Grid1_KeyDown(int &keyCode, int shift)
{
    if (DataHome->recordCount() == 0)
        return;
    auto &prompts = platform::services().prompts();
    const bool editing = mode() == QLatin1String("Edit Mode");
    // Bit 2 stands for Ctrl, so Ctrl held together with Shift (3) counts as well.
    const bool ctrl = shift & 2;
    const int row = Grid1->Row();
    const int col = Grid1->Col();
    switch (keyCode) {
    // Deletes the record while viewing and empties the cell while editing; in Add Mode the key is
    // just swallowed.
    case 46:  // Delete
        if (mode() == QLatin1String("View Mode")) {
            // The database is checked first, so nobody is asked to confirm a deletion that cannot
            // be made.
            if (!refusedForDatabase()
                && prompts.askYesNo(QStringLiteral("Are you sure you want to delete the record ? "), QString(),
                                    platform::Prompts::Icon::Critical)) {
                if (!DataHome->deleteCurrent())
                    prompts.inform(QStringLiteral("The record could not be deleted.\n%1").arg(DataHome->lastError()),
                                   MessageTitle, platform::Prompts::Icon::Exclamation);
                DataHome->refresh();
            }
            Grid1->setFocus();
            refreshList(ColumnOrder::Kept);
            Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
        } else if (editing) {
            // Goes through the field's rules, so a required cell refuses and keeps its value.
            setCellText(row, col, QString());
            Grid1->setFocus();
        }
        keyCode = 0;
        return;
    case 16:  // Shift: editing in the cells
        if (refusedForDatabase())
            return;
        setMode(QStringLiteral("Edit Mode"), 0x000000FF);
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionFree);
        Grid1->setEditable(ui::DataGrid::flexEDKbd);
        MenuEdit();
        Grid1->setFocus();
        // Makes Grid1_Click keep the free selection until refreshList drops the flag.
        EditPending = true;
        return;
    case 13:  // Enter: back to viewing
        Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
        Grid1->setEditable(ui::DataGrid::flexEDNone);
        Grid1->setFocus();
        setMode(QStringLiteral("View Mode"), m_profile.viewModeColour);
        // Takes the highlight off the edited cell by giving it the colour of the cell left before
        // it.
        Grid1->setCellBackColor(CurRow, CurCol, Grid1->CellBackColor(PrevRow, PrevCol));
        cmdRef_Click();
        keyCode = 0;
        return;
    default: break;
    }
    // Cut, copy and paste of a cell take Ctrl: a plain letter is typed into the cell.
    if (editing && ctrl && (keyCode == 88 || keyCode == 67 || keyCode == 86)) {
        if (keyCode == 88) {
            // Copied before the cell is emptied, so the text is kept even if the emptying is
            // refused. KeyCopyText belongs to this window and is not the system clipboard.
            KeyCopyText = Grid1->TextMatrix(row, col);
            setCellText(row, col, QString());
        } else if (keyCode == 67) {
            KeyCopyText = Grid1->TextMatrix(row, col);
        } else {
            // A refused paste leaves the cell as it was.
            setCellText(row, col, KeyCopyText);
        }
        Grid1->setFocus();
        keyCode = 0;
    }
}

// Button 2 is the right one. Editing and viewing each have their own menu, and Add Mode has none.
void InventoryWindow::Grid1_MouseDown(int button, int)
{
    if (button != 2)
        return;
    if (mode() == QLatin1String("Edit Mode"))
        TBank->popupMenu(QStringLiteral("Popup"), QCursor::pos());
    else if (mode() == QLatin1String("View Mode"))
        TBank->popupMenu(QStringLiteral("Menu"), QCursor::pos());
}

// Acts on release, once the selection is complete, with the count kept by Grid1_SelChange. A
// single selected row is an ordinary click.
void InventoryWindow::Grid1_MouseUp(int, int)
{
    if (SelectedRowCount < 2)
        return;
    multiDelete();
}

// A read-only database or a "No" ends it before anything is deleted. Rows are matched to records
// by their ID column.
void InventoryWindow::multiDelete()
{
    if (refusedForDatabase()
        || !platform::services().prompts().askYesNo(m_profile.multiDeleteQuestion, m_profile.multiDeleteTitle,
                                                    platform::Prompts::Icon::Information))
        return;
    DeleteSelectedGridRows(*Grid1, QStringLiteral("ID"), *DataHome);
    refreshList(ColumnOrder::Kept);
    if (m_profile.colcolorOnLoad)
        Colcolor();
}

void InventoryWindow::Grid1_SelChange()
{
    // Capped to fit 16 bits: 40000 rows count as 32767, where a bare cast would give -25536 and
    // Grid1_MouseUp would take it for fewer than two.
    SelectedRowCount = qint16(qMin(Grid1->SelectedRows(), 32767));
}

// Moves the highlight with the cursor during cell editing; in other modes it only updates the
// record position.
void InventoryWindow::Grid1_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol)
{
    ShowRecordPosition(*DataHome);
    if (mode() != QLatin1String("Edit Mode") || newRow < Grid1->FixedRows())
        return;
    CurRow = newRow;
    CurCol = newCol;
    // With row 9 last, a move from row 8 to row 9 in column 3 gives the cell in row 8 the colour
    // of the one in row 7, then highlights row 9.
    if (newRow == Grid1->Rows() - 1) {
        // On the last row the cell left takes the colour of the cell above it.
        if (oldRow >= 0 && oldCol >= 0)
            Grid1->setCellBackColor(oldRow, oldCol, Grid1->CellBackColor(oldRow - 1, oldCol));
        Grid1->setCellBackColor(newRow, newCol, kHighlight);
        return;
    }
    // Cleared before the new cell is painted, so the highlight survives if both are the same cell.
    Grid1->setCellBackColor(PrevRow, PrevCol, 0);
    Grid1->setCellBackColor(CurRow, CurCol, kHighlight);
}

// Keeps the panel on the cursor's record. Reloads that leave the cursor on its row reach the panel
// through repositioned instead.
void InventoryWindow::Grid1_RowColChange()
{
    fillPanelFromRecord();
    PlaceFilterCombos();
    // In cell editing Tab moves between cells; otherwise it leaves the grid.
    Grid1->setTabKeyNavigation(mode() == QLatin1String("Edit Mode"));
}


}  // namespace household
