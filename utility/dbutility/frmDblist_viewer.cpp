// The table viewer: opening the chosen table, its record sources, sorting and grouping,
// the filter lists and the refresh, the value tabs, stepping and the record counter,
// and the choice lists of the current column.
//
// Every record source reads the table from its file; the field list, the filter and
// the order are applied here. Each row of a grid keeps the number of the record it
// shows, so changes reach the right record in sorted and grouped lists too.
#include "frmDblist.h"

#include "dbChoices.h"
#include "dbLinks.h"
#include "dbTypes.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <numeric>

using namespace dbutility;

namespace {

constexpr ui::OleColor kGroupBack = 13163969;
constexpr ui::OleColor kGroupText = 32768;
// The value of the first group, which no field holds.
const QString kNoGroupYet = QStringLiteral("!!!!!");

}  // namespace

ui::FlexGrid *frmDblist::activeGrid() const
{
    return cboDbType->currentText() == QLatin1String(kAccess) ? Grid2 : grid1;
}

qint64 frmDblist::recordOfRow(const ui::FlexGrid *grid, int row) const
{
    const QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
    return row >= 0 && row < records.size() ? records[row] : -1;
}

// The table as the reader names it: an Access table, or the dBase or Paradox file.
QString frmDblist::viewerTable() const
{
    return cboDbType->currentText() == QLatin1String(kAccess) ? lblTblName->text() : stripfilename(lblName->text());
}

bool frmDblist::readViewTable(const QString &path, const QString &table, outsidedb::ReadError *error)
{
    if (m_viewJustOpened)
        return true;
    const QString type = cboDbType->currentText();
    const std::optional<outsidedb::Format> format =
        type == QLatin1String(kAccess) ? outsidedb::Format::Access : outsidedb::formatOfType(type);
    outsidedb::Answer<outsidedb::Rows> answer;
    answer.error = outsidedb::ReadError::Refused;
    if (format && !path.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        answer = outsidedb::rows(*format, path, table);
        QApplication::restoreOverrideCursor();
    }
    if (answer.error != outsidedb::ReadError::None) {
        // Nothing of the table read before may stay: its record numbers would be
        // taken for this file's.
        m_viewTable = {};
        if (error)
            *error = answer.error;
        return false;
    }
    m_viewTable = viewer::fromRows(answer.value);
    return true;
}

int frmDblist::viewRowOfRecord(qint64 record) const
{
    // The reader gives the records in the order of the file.
    const QList<qint64> &records = m_viewTable.records;
    const auto at = std::lower_bound(records.begin(), records.end(), record);
    return at != records.end() && *at == record ? int(at - records.begin()) : -1;
}

// A viewer grid emptied to its header row over the fields given, each column keyed by
// its field's name.
void frmDblist::setGridColumns(ui::FlexGrid *grid, const QList<int> &columns)
{
    grid->setOutlineBar(0);
    grid->setRows(1);
    grid->setCols(int(columns.size()));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < columns.size(); ++c) {
        const QString name = m_viewTable.fields[columns[c]].name;
        grid->setTextMatrix(0, c, name);
        grid->setColKey(c, name);
    }
}

void frmDblist::fillGrid(ui::FlexGrid *grid, const QList<int> &columns, const QList<int> &rows)
{
    QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
    setGridColumns(grid, columns);
    records = {-1};
    records.reserve(rows.size() + 1);
    // Text and numbers are shown as they are stored: a row that shows every field in
    // its order starts as the stored row itself, and only its dates and Yes/No values
    // are put in their shown form.
    QList<int> everyField(m_viewTable.fields.size());
    std::iota(everyField.begin(), everyField.end(), 0);
    const bool whole = columns == everyField;
    QList<int> converted;
    for (const int c : columns) {
        const viewer::Kind kind = viewer::kindOf(m_viewTable.fields[c].type);
        if (kind == viewer::Kind::Date || kind == viewer::Kind::YesNo)
            converted << c;
    }
    viewer::DisplayValues shown;
    QList<QStringList> lines;
    lines.reserve(rows.size());
    for (const int r : rows) {
        const QStringList &values = m_viewTable.rows[r];
        QStringList line;
        if (whole && values.size() == columns.size()) {
            line = values;
            for (const int c : std::as_const(converted))
                line[c] = shown(values[c], m_viewTable.fields[c].type);
        } else {
            line.reserve(columns.size());
            for (const int c : columns)
                line << shown(values.value(c), m_viewTable.fields[c].type);
        }
        lines << std::move(line);
        records << m_viewTable.records[r];
    }
    grid->LoadRows(1, lines);
}

QString frmDblist::BuildViewFieldList() const
{
    if (grid1->Rows() == 1)
        return QString();
    QStringList names;
    const int name = Grid4->ColIndex(QStringLiteral("Name"));
    const int view = Grid4->ColIndex(QStringLiteral("View"));
    for (int r = 1; r < Grid4->Rows(); ++r)
        if (Grid4->CellChecked(r, view))
            names << QLatin1Char('[') + Grid4->TextMatrix(r, name) + QLatin1Char(']');
    return names.join(QLatin1Char(','));
}

bool frmDblist::RecordSource(const QString &dbname, const QString &tblname, const QString &fields,
                             const std::optional<viewer::Filter> &filter)
{
    const bool access = cboDbType->currentText() == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    // A table that cannot be read is said so and leaves the grid empty, so that no
    // record of the table shown before seems to belong to this file.
    outsidedb::ReadError error = outsidedb::ReadError::None;
    const bool read = readViewTable(dbname, access ? tblname : stripfilename(tblname), &error);
    if (read) {
        fillGrid(grid, viewer::fieldList(fields, m_viewTable.fields), viewer::filteredRows(m_viewTable, filter));
    } else {
        fillGrid(grid, {}, {});
        tellReadFailure(error);
    }
    grid1->setVisible(!access);
    Grid2->setVisible(access);
    if (grid->Rows() > 1) {
        grid->setRowSelection(true);
        grid->setRow(1);
        grid->setCol(0);
        lblCurRecord->setText(QStringLiteral("1/%1").arg(grid->Rows() - 1));
    }
    applyListColors();
    return read;
}

// Both grids take the colours of the Color tab's buttons.
void frmDblist::applyListColors()
{
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        grid->setBackColor(listBackColor());
        grid->setBackColorAlternate(listBackColorAlternate());
        grid->setForeColor(listForeColor());
    }
}

void frmDblist::CmdNext_Click()
{
    favDatabase->hide();
    SearchDatabase->hide();
    SSFrame1->show();
    fldPara = BuildViewFieldList();
    const bool access = cboDbType->currentText() == QLatin1String(kAccess);
    const QString path = lblName->text();
    if (path.isEmpty() || (access && lblTblName->text().isEmpty()))
        return;
    RecordSource(path, access ? lblTblName->text() : path, fldPara, std::nullopt);

    showFileDetails(true);

    // The value tabs and sort tools: the fields chosen for filtering and shown.
    const QList<links::FieldFlags> flags =
        userDatabase() ? links::fieldFlags(userDatabase()->sql(), path, lblTblName->text()) : QList<links::FieldFlags>();
    QStringList tabFields;
    QStringList listFields;
    for (const links::FieldFlags &f : flags) {
        if (f.MSelected && f.VSelected)
            tabFields << f.FieldName;
        if (f.MSelected)
            listFields << f.FieldName;
    }
    for (int k = 1; k <= 5; ++k) {
        VTabs->setTabText(k, QString());
        VTabs->setTabVisible(k, false);
        SSActiveToolBars1->tool(QStringLiteral("ID_Sort%1").arg(k))->setVisible(false);
    }
    SSActiveToolBars1->setToolShown(QStringLiteral("Sort"), !tabFields.isEmpty());
    for (int n = 1; n <= qMin(5, int(tabFields.size())); ++n) {
        VTabs->setTabText(n, tabFields[n - 1]);
        VTabs->setTabVisible(n, true);
        QAction *sort = SSActiveToolBars1->tool(QStringLiteral("ID_Sort%1").arg(n));
        sort->setText(QStringLiteral("Sort By ") + tabFields[n - 1]);
        sort->setVisible(true);
    }

    for (QComboBox *list : mdbCombo + dbfCombo) {
        list->clear();
        list->hide();
    }
    FilterListsShown = false;
    if (Grid2->Rows() > 1)
        Grid2->setRowHeight(1, 375);
    const QList<QComboBox *> &lists = access ? mdbCombo : dbfCombo;
    for (int k = 0; k < qMin(5, int(listFields.size())); ++k)
        fillFilterList(lists[k], listFields[k]);

    if (!CmdFavorite->isEnabled()) {
        // The table has just been read, or has just failed to be: the tab's step
        // works on that answer instead of asking again.
        m_viewJustOpened = true;
        VTabs_Click();
        m_viewJustOpened = false;
    }
    showCounter(activeGrid());
}

void frmDblist::fillFilterList(QComboBox *list, const QString &field)
{
    list->clear();
    list->addItem(QStringLiteral("All"));
    list->setCurrentText(QStringLiteral("All"));
    const int index = viewer::fieldIndex(m_viewTable, field);
    if (index >= 0) {
        const int type = m_viewTable.fields[index].type;
        // Each entry shows the value as the grid does and keeps it as stored.
        viewer::DisplayValues shown;
        for (const QString &value : viewer::distinctValues(m_viewTable, index))
            list->addItem(shown(value, type), value);
    }
    list->setProperty("Tag", field);
}

void frmDblist::SortViewByField(const QString &type, const QString &field)
{
    const bool access = type == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    if (!readViewTable(lblName->text(), access ? lblTblName->text() : stripfilename(lblTblName->text())))
        return;
    QList<int> columns = viewer::fieldList(QString(), m_viewTable.fields);
    const int index = viewer::fieldIndex(m_viewTable, field);
    if (index >= 0)
        columns.move(index, 0);
    fillGrid(grid, columns, viewer::sortedRows(m_viewTable, index));
}

void frmDblist::GroupViewByField(const QString &type, const QString &field)
{
    const bool access = type == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    if (!readViewTable(lblName->text(), access ? lblTblName->text() : stripfilename(lblTblName->text())))
        return;
    const int index = viewer::fieldIndex(m_viewTable, field);
    QList<int> columns = viewer::fieldList(QString(), m_viewTable.fields);
    if (index < 0) {
        fillGrid(grid, columns, viewer::sortedRows(m_viewTable, -1));
        return;
    }
    columns.move(index, 0);
    const int fieldType = m_viewTable.fields[index].type;

    // One group row above the records of each value, as the values come in the field's
    // order; letters count, and blanks around a value do not.
    QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
    QList<QStringList> lines;
    QList<qint64> lineRecords{-1};
    QList<int> groupRows;
    QString previous = kNoGroupYet;
    viewer::DisplayValues shown;
    for (const int r : viewer::sortedRows(m_viewTable, index)) {
        const QString value = shown(m_viewTable.rows[r].value(index), fieldType).trimmed();
        if (value != previous) {
            previous = value;
            QStringList group(columns.size());
            group[0] = value;
            lines << group;
            lineRecords << -1;
            groupRows << int(lines.size());
        }
        QStringList line;
        for (const int c : columns)
            line << shown(m_viewTable.rows[r].value(c), m_viewTable.fields[c].type);
        lines << line;
        lineRecords << m_viewTable.records[r];
    }
    setGridColumns(grid, columns);
    grid->LoadRows(1, lines);
    records = lineRecords;
    grid->setBackColor(kGroupBack);
    grid->setOutlineCol(0);
    grid->setOutlineBar(1);
    for (const int g : std::as_const(groupRows)) {
        grid->setIsSubtotal(g, true);
        grid->setRowOutlineLevel(g, 1);
        for (int c = 0; c < grid->Cols(); ++c) {
            grid->setCellBackColor(g, c, kGroupBack);
            if (c > 0) {
                grid->setCellForeColor(g, c, kGroupText);
                grid->setCellFontBold(g, c, true);
            }
        }
    }
    grid->Outline(1);
}

void frmDblist::filterList_Click(QComboBox *list)
{
    const QList<QComboBox *> &lists = mdbCombo.contains(list) ? mdbCombo : dbfCombo;
    // A list that holds no field sets no filter, as one that reads "All".
    const auto readsAll = [](const QComboBox *l) { return l->count() == 0 || l->currentText() == QLatin1String("All"); };
    if (std::all_of(lists.begin(), lists.end(), readsAll)) {
        cmdReffresh_Click();
    } else if (readsAll(list)) {
        return;
    } else {
        for (QComboBox *other : lists)
            if (other != list && other->count() > 0)
                other->setCurrentText(QStringLiteral("All"));
        BuildFilterClause(list);
    }
    showCounter(activeGrid());
}

void frmDblist::BuildFilterClause(QComboBox *list)
{
    const QString field = list->property("Tag").toString();
    QString typeName;
    for (int r = 1; r < Grid3->Rows(); ++r)
        if (Grid3->TextMatrix(r, Grid3->ColIndex(QStringLiteral("Name"))) == field) {
            typeName = Grid3->TextMatrix(r, Grid3->ColIndex(QStringLiteral("Type")));
            break;
        }
    const QString kind = GetFilterFieldKind(typeName);
    // Dates and Yes/No compare with the value as stored, never with its shown text.
    const bool stored = kind == QLatin1String("Date") || kind == QLatin1String("Yes");
    const QString value = stored ? list->currentData().toString() : list->currentText();
    SqlPara = kind.isEmpty() ? std::nullopt : std::optional<viewer::Filter>(viewer::Filter{field, kind, value});
    RecordSource(lblName->text(), lblTblName->text(), fldPara, SqlPara);
}

void frmDblist::cmdReffresh_Click()
{
    for (ui::FlexGrid *grid : {grid1, Grid2})
        grid->setEditable(ui::FlexGridData::flexEDNone);
    SqlPara.reset();
    const bool access = cboDbType->currentText() == QLatin1String(kAccess);
    // Right after opening, the grid already shows the whole table with these fields.
    if (!m_viewJustOpened)
        RecordSource(lblName->text(), access ? lblTblName->text() : lblName->text(), fldPara, std::nullopt);
    LblMode->setText(QStringLiteral("View Mode"));
    SSActiveToolBars1->setEnabled(true);
    VTabs->setCurrentIndex(0);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Simple"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Details"), false);
    for (const char *id : {"ID_List", "ID_Query", "ListPrint", "ID_Font"})
        SSActiveToolBars1->setToolShown(QLatin1String(id), false);
    UpdateToolStates();
}

void frmDblist::VTabs_Click()
{
    const int tab = VTabs->currentIndex();
    if (tab <= 0) {
        cmdReffresh_Click();
        return;
    }
    SSActiveToolBars1->setEnabled(false);
    const QString field = VTabs->tabText(tab);
    if (!field.isEmpty())
        GroupViewByField(cboDbType->currentText(), field);
}

void frmDblist::showCounter(const ui::FlexGrid *grid)
{
    // A grid without data rows has no current row: "0/0".
    lblCurRecord->setText(QStringLiteral("%1/%2").arg(qMax(0, grid->Row())).arg(grid->Rows() - 1));
}

void frmDblist::Cmdnext1_Click()
{
    ui::FlexGrid *grid = activeGrid();
    if (grid->Row() < grid->Rows() - 1) {
        grid->setRow(grid->Row() + 1);
        grid->setCol(0);
    }
}

void frmDblist::CmdPrevious_Click()
{
    ui::FlexGrid *grid = activeGrid();
    if (grid->Row() >= 2) {
        grid->setRow(grid->Row() - 1);
        grid->setCol(0);
    }
}

// The current column of an editable grid offers its present text and the field's
// choices in a list that also takes typed values.
void frmDblist::setChoiceList(ui::FlexGrid *grid)
{
    if (grid->Editable() != ui::FlexGridData::flexEDKbdMouse || !userDatabase())
        return;
    for (int tab = 0; tab < VTabs->count(); ++tab) {
        if (!VTabs->isTabVisible(tab))
            continue;
        const QString field = VTabs->tabText(tab);
        const QStringList values = choices::values(userDatabase()->sql(), {lblName->text(), lblTblName->text(), field});
        if (grid == Grid2 && values.isEmpty())
            continue;
        const int col = grid->Col();
        if (col >= 0 && grid->ColKey(col) == field)
            grid->setColComboList(col, QStringLiteral("|") + grid->TextMatrix(grid->Row(), col) + QStringLiteral("|")
                                           + values.join(QLatin1Char('|')));
    }
}
