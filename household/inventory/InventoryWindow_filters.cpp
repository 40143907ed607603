// The inventory window's filters, refresh, keyword search, summary arrangements and
// export.
#include "InventoryWindow.h"

#include "InventoryRules.h"

#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"

#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace household {

// Decides which rows DataHome supplies and how the grid lays them out. A filter or a keyword
// search replaces the statement in DataHome and reloads it. refreshList goes back to the profile's
// own statement, clears the filter texts, ends cell editing and sets the tools and merging back to
// viewing. Layout calls follow the reload, since colours are set on the rows then present and the
// combos sit on the columns. m_settingByCode is raised while the window writes a combo's text
// itself.
void InventoryWindow::setFilterText(QComboBox *combo, const QString &text)
{
    if (!combo)
        return;
    // Texts set by the window run no filter.
    m_settingByCode = true;
    // The combo's text signals fire inside this call, so the flag goes up before it and comes down
    // only after it. It is a plain flag, not a count.
    combo->setEditText(text);
    m_settingByCode = false;
}

// Loads dtcfilter with the statement, then refills the combo if it is a DataCombo; a plain combo
// only gains its "All" entry. The combo must not be null.
void InventoryWindow::reloadFilterList(QComboBox *combo, const QString &statement)
{
    dtcfilter->setRecordSource(statement);
    dtcfilter->refresh();
    if (auto *data = qobject_cast<ui::DataCombo *>(combo))
        data->refill();
    // "All" heads the list, so a filter can be lifted as it was set: by a pick.
    if (combo->findText(QStringLiteral("All"), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // Inserting into an empty combo makes Qt select the new item, which would look like a pick
        // of "All". The signals stay blocked until the text is back.
        const QSignalBlocker block(combo);
        // Read before the insert, because a change of index rewrites the edit text. With "Gla"
        // typed over an empty list, the insert would show "All", index -1 would clear it, and the
        // last step puts "Gla" back.
        const QString kept = combo->currentText();
        combo->insertItem(0, QStringLiteral("All"));
        combo->setCurrentIndex(-1);
        combo->setEditText(kept);
    }
}

// Rebuilds the filter from every filtering combo, so earlier filters stay in force when another
// changes. The argument only tells whether a filtering combo changed and which column may merge;
// for any other name the current statement is just reloaded.
void InventoryWindow::runFilter(const QString &changed)
{
    // An empty pattern filter stands for every value.
    if (m_profile.patternFilters)
        for (const FilterCombo &f : std::as_const(m_profile.filters))
            if (f.filters && filterCombo(f.name)->currentText().isEmpty())
                setFilterText(filterCombo(f.name), QStringLiteral("All"));

    // The profile's merge column wins; without one, the changed combo's column is used, and
    // "Category" when no filtering combo changed.
    QString mergeColumn = m_profile.filterMergeColumn;
    bool filters = false;
    QList<std::pair<QString, QString>> texts;
    for (const FilterCombo &f : std::as_const(m_profile.filters)) {
        if (!f.filters)
            continue;
        // Gathered before the name is compared, so unchanged combos add their texts too.
        texts.append({f.column, filterCombo(f.name)->currentText()});
        if (f.name == changed) {
            filters = true;
            if (mergeColumn.isEmpty())
                mergeColumn = f.column;
        }
    }
    if (filters) {
        const rules::Statement s = rules::filterRows(m_profile.table, texts, m_profile.patternFilters,
                                                     m_profile.filterOrder, m_profile.scope);
        DataHome->setRecordSource(s.sql, s.values);
    } else if (mergeColumn.isEmpty()) {
        mergeColumn = QStringLiteral("Category");
    }
    DataHome->refresh();
    if (m_profile.colcolorOnLoad)
        Colcolor();
    Grid1->setMergeCol(Grid1->ColIndex(mergeColumn), true);
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    ShowRecordPosition(*DataHome);
    PlaceFilterCombos();
}

// Also the last step of Enter in the grid. Fixed puts the columns back in the profile's order,
// where the deletions pass Kept.
void InventoryWindow::cmdRef_Click()
{
    refreshList(ColumnOrder::Fixed);
}

void InventoryWindow::refreshList(ColumnOrder order)
{
    // With both flags down, Grid1_Click goes back to selecting whole rows.
    EditPending = false;
    MultiDeletePending = false;
    Grid1->setEditable(ui::DataGrid::flexEDNone);
    Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    for (const FilterCombo &f : std::as_const(m_profile.filters))
        setFilterText(filterCombo(f.name), m_profile.filterResetText);
    DataHome->setRecordSource(m_profile.refreshStatement);
    DataHome->refresh();
    // Editing in the cells ends here; an entry in the panel was settled before a
    // refresh could run.
    m_cells.end();
    setMode(QStringLiteral("View Mode"), m_profile.viewModeColour);
    PlaceFilterCombos();
    for (const FilterCombo &f : std::as_const(m_profile.filters))
        filterCombo(f.name)->hide();
    ViewModeTools();
    HideClipTools();
    // Position 0 stays with the narrow leading column, so three keys land at 1, 2 and 3. Going
    // left to right keeps the columns already placed where they are, and the index is looked up
    // anew each time because a move can change it.
    if (order == ColumnOrder::Fixed)
        for (int i = 0; i < m_profile.refreshOrder.size(); ++i)
            Grid1->setColPosition(Grid1->ColIndex(m_profile.refreshOrder[i]), i + 1);
    if (m_profile.colcolorOnLoad)
        Colcolor();
    // Clears a merge that a filter left on one of these columns, before the refresh's own column
    // is set.
    for (const QString &key : std::as_const(m_profile.refreshOrder))
        Grid1->setMergeCol(Grid1->ColIndex(key), false);
    if (!m_profile.refreshMergeColumn.isEmpty())
        Grid1->setMergeCol(Grid1->ColIndex(m_profile.refreshMergeColumn), true);
    if (TBank->hasTool(QStringLiteral("Filter"))) {
        TBank->setToolKind(QStringLiteral("Filter"), ui::ToolBars::ToolKind::DropDown);
        for (const QString &id : std::as_const(m_profile.filterRowDisabled))
            TBank->setToolEnabled(id, true);
    }
    MDI::instance().showFilterButton(false);
    ShowRecordPosition(*DataHome);
    Grid1->setColWidth(0, 0);
    // Clearing comes first, or it would wipe the mark set next.
    ClearSortToolMarks();
    if (!m_profile.refreshMark.isEmpty())
        TBank->setToolMarked(m_profile.refreshMark, true);
    // The column flags set above stay, but no cells merge until runFilter switches to
    // flexMergeFree.
    Grid1->setMergeCells(ui::DataGrid::flexMergeNever);
}

// Replaces the statement, so the filter combos' texts play no part in the search. It needs the
// keyword frame's txtkey, which is null in lists without the frame.
void InventoryWindow::KeywordSearch()
{
    const rules::Statement s =
        rules::keywordSearch(m_profile.table, m_profile.keywordFields, txtkey->text(), m_profile.scope);
    DataHome->setRecordSource(s.sql, s.values);
    DataHome->refresh();
    Colcolor();
    playSound(Sound::Save);
}

void InventoryWindow::Arrange(const SummaryLayout &layout)
{
    for (int i = 0; i < layout.columns.size(); ++i)
        Grid1->setColPosition(Grid1->ColIndex(layout.columns[i]), i + 1);
    Grid1->setFormatString(layout.formatString);
    Grid1->setColWidth(0, 0);
    // After the moves, column 1 is the layout's first column, the one whose equal cells are to
    // merge.
    Grid1->setMergeCol(1, true);
    for (int col = 2; col <= 7; ++col)
        Grid1->setMergeCol(col, false);
}

void InventoryWindow::ExportList()
{
    // A field kept out of the grid for room (the note) still belongs in the file.
    QList<std::pair<QString, QString>> alsoColumns;
    for (const DetailField &f : std::as_const(m_profile.fields)) {
        // A field with no column in the grid gives a negative index and is left out.
        const int col = Grid1->ColIndex(f.field);
        if (f.written && col >= 0 && Grid1->ColHidden(col))
            alsoColumns.append({f.field, f.caption});
    }
    ShowExportDialog(Grid1, ExportFileName(m_profile.exportPrefix), this, alsoColumns);
}

}  // namespace household
