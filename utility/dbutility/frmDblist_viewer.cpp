// The table viewer: opening the chosen table, its record sources, sorting and grouping,
// the filter lists and the refresh, the value tabs, stepping and the record counter,
// and the choice lists of the current column.
//
// Opening a table and the refresh read it from its file; the filters, the orders and
// the groups work on the table read, which the changes keep as the file holds it. Each
// row of a grid keeps the number of the record it shows, and each column the position
// of its field, so changes reach the right record and field in sorted and grouped
// lists too. Reading, filtering, sorting and grouping run away from the window, with
// progress and Cancel when they take long; the grid makes texts only of the rows it
// shows.
#include "frmDblist.h"

#include "dbChoices.h"
#include "dbLinks.h"
#include "dbTypes.h"

#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/LongJob.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <numeric>


namespace utility {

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

frmDblist::ViewRead frmDblist::readViewTable(const QString &path, const QString &table, bool fresh,
                                             outsidedb::ReadError *error)
{
    if (m_viewJustOpened || (!fresh && m_viewTable && m_viewPath == path && m_viewName == table))
        return ViewRead::Read;
    const QString type = cboDbType->currentText();
    const std::optional<outsidedb::Format> format =
        type == QLatin1String(kAccess) ? outsidedb::Format::Access : outsidedb::formatOfType(type);
    viewer::Read read;
    read.error = outsidedb::ReadError::Refused;
    if (format && !path.isEmpty()) {
        const bool finished = ui::runLongJob(
            this, QStringLiteral("Reading the records of \"%1\"...").arg(stripfilename(path)), [&](ui::JobProgress &job) {
                read = viewer::readTable(*format, path, table, [&job](qint64 records, qint64 expected) {
                    job.setMaximum(expected);
                    job.setValue(records);
                    return !job.cancelled();
                });
            });
        if (!finished)
            return ViewRead::Cancelled;
    }
    if (read.error != outsidedb::ReadError::None) {
        // Nothing of the table read before may stay: its record numbers would be
        // taken for this file's.
        m_viewTable.reset();
        m_viewPath.clear();
        m_viewName.clear();
        if (error)
            *error = read.error;
        return ViewRead::Failed;
    }
    m_viewTable = std::make_shared<viewer::Table>(std::move(read.table));
    m_viewPath = path;
    m_viewName = table;
    return ViewRead::Read;
}

int frmDblist::viewRowOfRecord(qint64 record) const
{
    if (!m_viewTable)
        return -1;
    // The reader gives the records in the order of the file.
    const QList<qint64> &records = m_viewTable->records;
    const auto at = std::lower_bound(records.begin(), records.end(), record);
    return at != records.end() && *at == record ? int(at - records.begin()) : -1;
}

int frmDblist::fieldOfColumn(const ui::FlexGrid *grid, int col) const
{
    const QList<int> &fields = grid == Grid2 ? m_columns2 : m_columns1;
    return col >= 0 && col < fields.size() ? fields[col] : -1;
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
    (grid == Grid2 ? m_columns2 : m_columns1) = columns;
    for (int c = 0; c < columns.size(); ++c) {
        const QString name = m_viewTable->fields[columns[c]].name;
        grid->setTextMatrix(0, c, name);
        grid->setColKey(c, name);
    }
}

void frmDblist::fillGrid(ui::FlexGrid *grid, const QList<int> &columns, const QList<int> &rows)
{
    QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
    if (!m_viewTable) {
        grid->setRows(1);
        grid->setCols(0);
        (grid == Grid2 ? m_columns2 : m_columns1).clear();
        records = {-1};
        return;
    }
    setGridColumns(grid, columns);
    records = {-1};
    records.reserve(rows.size() + 1);
    for (const int r : rows)
        records << m_viewTable->records[r];
    // The grid asks for the texts of the rows it shows; the table read stays theirs.
    const auto shown = std::make_shared<viewer::DisplayValues>();
    grid->LoadRows(1, rows.size(), [table = m_viewTable, columns, rows, shown](qsizetype i) {
        return viewer::rowTexts(*table, columns, rows[i], *shown);
    });
    fitColumns(grid);
}

// Each column as wide as its title and the values of the first rows, which are those
// in view when the table opens; a long text stops at a width that leaves room for the
// others. The rows further down are not read for it, however many the table holds.
void frmDblist::fitColumns(ui::FlexGrid *grid)
{
    constexpr int kRowsMeasured = 100;
    constexpr int kMaxTwips = 4500;
    const QFontMetrics metrics(grid->font());
    const int margin = 3 * metrics.averageCharWidth();
    const int last = std::min(grid->Rows(), kRowsMeasured + 1);
    for (int c = 0; c < grid->Cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < last; ++r)
            widest = std::max(widest, metrics.horizontalAdvance(grid->TextMatrix(r, c)));
        grid->setColWidth(c, std::min(ui::pixelsToTwips(widest + margin), kMaxTwips));
    }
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
                             const std::optional<viewer::Filter> &filter, bool fresh)
{
    const bool access = cboDbType->currentText() == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    const QString table = access ? tblname : stripfilename(tblname);
    // A table that cannot be read is said so and leaves the grid empty, so that no
    // record of the table shown before seems to belong to this file. A reading the user
    // cancelled leaves the grid as it was when it shows this table, else empty.
    outsidedb::ReadError error = outsidedb::ReadError::None;
    const bool shownBefore = m_viewTable && m_viewPath == dbname && m_viewName == table;
    const ViewRead read = readViewTable(dbname, table, fresh, &error);
    m_readCancelled = read == ViewRead::Cancelled;
    if (read == ViewRead::Cancelled) {
        if (!shownBefore) {
            m_viewTable.reset();
            fillGrid(grid, {}, {});
        }
        return false;
    }
    if (read == ViewRead::Read) {
        QList<int> rows;
        const std::shared_ptr<const viewer::Table> source = m_viewTable;
        const bool filtered = ui::runLongJob(this, QStringLiteral("Choosing the records..."), [&](ui::JobProgress &) {
            rows = viewer::filteredRows(*source, filter);
        });
        if (!filtered)
            return false;
        fillGrid(grid, viewer::fieldList(fields, m_viewTable->fields), rows);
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
    return read == ViewRead::Read;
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
    const bool read = RecordSource(path, access ? lblTblName->text() : path, fldPara, std::nullopt);
    if (m_readCancelled) {
        // Nothing was opened: the page the user came from comes back.
        CmdReturn_Click();
        return;
    }
    if (read && m_viewTable->readOnly)
        tellReadOnly(*m_viewTable->readOnly);

    showFileDetails();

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
    fillFilterLists(lists, listFields.mid(0, 5));

    if (!CmdFavorite->isEnabled()) {
        // The table has just been read, or has just failed to be: the tab's step
        // works on that answer instead of asking again.
        m_viewJustOpened = true;
        VTabs_Click();
        m_viewJustOpened = false;
    }
    showCounter(activeGrid());
}

void frmDblist::fillFilterLists(const QList<QComboBox *> &lists, const QStringList &fields)
{
    // The distinct values of a field of a long table take a while: all lists' at once,
    // away from the window. A list cancelled holds only "All".
    QList<QStringList> values(fields.size());
    if (const std::shared_ptr<const viewer::Table> table = m_viewTable)
        ui::runLongJob(this, QStringLiteral("Listing the values of the filter fields..."), [&](ui::JobProgress &job) {
            for (int k = 0; k < fields.size() && !job.cancelled(); ++k)
                values[k] = viewer::distinctValues(*table, viewer::fieldIndex(*table, fields[k]));
        });
    for (int k = 0; k < fields.size() && k < lists.size(); ++k) {
        QComboBox *list = lists[k];
        list->clear();
        list->addItem(QStringLiteral("All"));
        list->setCurrentText(QStringLiteral("All"));
        const int index = m_viewTable ? viewer::fieldIndex(*m_viewTable, fields[k]) : -1;
        if (index >= 0) {
            const int type = m_viewTable->fields[index].type;
            // Each entry shows the value as the grid does and keeps it as stored.
            viewer::DisplayValues shown;
            for (const QString &value : std::as_const(values[k]))
                list->addItem(shown(value, type), value);
        }
        list->setProperty("Tag", fields[k]);
    }
}

void frmDblist::SortViewByField(const QString &type, const QString &field)
{
    const bool access = type == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    const QString table = access ? lblTblName->text() : stripfilename(lblTblName->text());
    if (readViewTable(lblName->text(), table, false) != ViewRead::Read)
        return;
    const std::shared_ptr<const viewer::Table> source = m_viewTable;
    QList<int> columns = viewer::fieldList(QString(), source->fields);
    const int index = viewer::fieldIndex(*source, field);
    if (index >= 0)
        columns.move(index, 0);
    QList<int> rows;
    if (!ui::runLongJob(this, QStringLiteral("Sorting the records..."),
                        [&](ui::JobProgress &) { rows = viewer::sortedRows(*source, index); }))
        return;
    fillGrid(grid, columns, rows);
}

void frmDblist::GroupViewByField(const QString &type, const QString &field)
{
    const bool access = type == QLatin1String(kAccess);
    ui::FlexGrid *grid = access ? Grid2 : grid1;
    const QString table = access ? lblTblName->text() : stripfilename(lblTblName->text());
    if (readViewTable(lblName->text(), table, false) != ViewRead::Read)
        return;
    const std::shared_ptr<const viewer::Table> source = m_viewTable;
    const int index = viewer::fieldIndex(*source, field);
    QList<int> columns = viewer::fieldList(QString(), source->fields);
    if (index < 0) {
        fillGrid(grid, columns, viewer::sortedRows(*source, -1));
        return;
    }
    columns.move(index, 0);
    const int fieldType = source->fields[index].type;

    // One group row above the records of each value, as the values come in the field's
    // order; letters count, and blanks around a value do not. Each line is a row of the
    // table, or a group: -1 - its number.
    QList<qint64> lines;
    QStringList groups;
    if (!ui::runLongJob(this, QStringLiteral("Grouping the records..."), [&](ui::JobProgress &job) {
            viewer::DisplayValues shown;
            QString previous = kNoGroupYet;
            for (const int r : viewer::sortedRows(*source, index)) {
                if (job.cancelled())
                    return;
                const QString value = shown(source->value(r, index), fieldType).trimmed();
                if (value != previous) {
                    previous = value;
                    groups << value;
                    lines << -qint64(groups.size());
                }
                lines << r;
            }
        }))
        return;
    QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
    setGridColumns(grid, columns);
    records = {-1};
    records.reserve(lines.size() + 1);
    for (const qint64 line : std::as_const(lines))
        records << (line >= 0 ? source->records[line] : -1);
    const auto shown = std::make_shared<viewer::DisplayValues>();
    const int width = int(columns.size());
    grid->LoadRows(1, lines.size(), [source, columns, lines, groups, shown, width](qsizetype i) {
        const qint64 line = lines[i];
        if (line >= 0)
            return viewer::rowTexts(*source, columns, line, *shown);
        QStringList group(width);
        group[0] = groups[-line - 1];
        return group;
    });
    grid->setBackColor(kGroupBack);
    grid->setOutlineCol(0);
    grid->setOutlineBar(1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] >= 0)
            continue;
        const int g = int(i) + 1;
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
    // Dates, numbers and Yes/No compare with the value as stored, never with its shown text.
    const bool stored = kind == QLatin1String("Date") || kind == QLatin1String("Yes") || kind == QLatin1String("Number");
    const QString value = stored ? list->currentData().toString() : list->currentText();
    SqlPara = kind.isEmpty() ? std::nullopt : std::optional<viewer::Filter>(viewer::Filter{field, kind, value});
    // The table read is filtered; the refresh reads it again.
    RecordSource(lblName->text(), lblTblName->text(), fldPara, SqlPara, false);
}

// Reads the table again in View Mode: Add and Edit Mode end here.
void frmDblist::cmdReffresh_Click()
{
    m_recordEntry->end();
    for (ui::FlexGrid *grid : {grid1, Grid2})
        grid->setEditable(ui::FlexGridData::flexEDNone);
    SqlPara.reset();
    const bool access = cboDbType->currentText() == QLatin1String(kAccess);
    // Right after opening, the grid already shows the whole table with these fields.
    if (!m_viewJustOpened)
        RecordSource(lblName->text(), access ? lblTblName->text() : lblName->text(), fldPara, std::nullopt);
    VTabs->setCurrentIndex(0);
    showViewModeTools();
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

}  // namespace utility
