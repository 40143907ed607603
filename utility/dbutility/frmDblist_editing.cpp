// The viewer's modes and the changes to records: adding, editing and deleting
// records of dBase and Paradox tables, each change written to the file at once, the
// grid then showing what the file holds; Access tables, and tables whose header
// disagrees with their file, are read only here and say so.
#include "frmDblist.h"

#include "dbTypes.h"

#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>


namespace utility {

namespace {

// The colour of the current cell in Edit Mode.
constexpr ui::OleColor kEditMark = 65535;

std::optional<outsidedb::Format> formatOf(const QString &typeText)
{
    return typeText == QLatin1String(kAccess) ? outsidedb::Format::Access : outsidedb::formatOfType(typeText);
}

// The editor open on the grid's cell (row, col); nullptr when none is.
QWidget *editorOn(const ui::FlexGrid *grid, QWidget *editor, int row, int col)
{
    return editor && grid->indexAt(editor->geometry().center()) == grid->model()->index(row, col) ? editor : nullptr;
}

void setEditorText(QWidget *editor, const QString &text)
{
    if (auto *box = qobject_cast<QLineEdit *>(editor)) {
        box->setText(text);
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        if (list->isEditable())
            list->setEditText(text);
        else
            list->setCurrentIndex(list->findText(text));
    }
}

}  // namespace

// Add and Edit Mode are one entry, of the cells of the grid: each cell goes to its
// record when its typing ends, so what is pending is a cell being typed. Whatever
// reads the table again, shows another view of it or leaves the viewer asks first, or
// with nothing typed leaves the mode; Save writes the cell.
void frmDblist::setUpRecordEntry()
{
    ui::EntrySession::Setup record;
    record.entry = {grid1, Grid2};
    record.save = [this] {
        // A cell the file refused on the way here keeps the mode: its typing comes back
        // in its cell, to be mended or dropped.
        if (!cellRefusalPending() && commitCellEdit()) {
            m_recordEntry->end();
            leaveRecordMode();
        }
    };
    record.afterCancel = [this] { leaveRecordMode(); };
    record.question = QStringLiteral("The cell being typed has not been saved.\n\nSave it?");
    record.title = QStringLiteral("Database Utility");
    // The window's own close button closes it as the close box does, through the guard.
    record.guarded = {VTabs, cmdReffresh, CmdClose, CmdReturn, CmdNext, SSCommand2};
    for (QComboBox *list : mdbCombo + dbfCombo)
        record.guarded << list;
    for (const char *id : {"Single", "Favorites", "ID_Add", "ID_Edit", "ID_Delete", "ID_Sort1", "ID_Sort2", "ID_Sort3",
                           "ID_Sort4", "ID_Sort5"}) {
        const QString tool = QLatin1String(id);
        record.guarded << SSActiveToolBars1->tool(tool) << SSActiveToolBars1->bandButton(tool);
    }
    // Cut and Paste write the current cell, the one whose editor may be open: they ask
    // about a cell being typed, and with none they act in the mode.
    for (const char *id : {"Cut", "Paste"}) {
        const QString tool = QLatin1String(id);
        record.actInMode << SSActiveToolBars1->tool(tool) << SSActiveToolBars1->bandButton(tool);
    }
    m_recordEntry = new ui::EntrySession(this, record);
}

bool frmDblist::typingWaitsFor(const QWidget *taker, Qt::FocusReason reason) const
{
    // Only a press takes the focus from the cell to such a control: Tab in the cell moves
    // from cell to cell.
    if (!taker || reason != Qt::MouseFocusReason || !m_recordEntry || !m_recordEntry->isOpen())
        return false;
    return taker == CmdRecSave || m_recordEntry->isGuarded(taker);
}

// Once the press is settled, a cell still typed (the question answered Stay, a value the
// file refused) takes the focus back from the control that took it.
void frmDblist::keepCellFocus(QWidget *editor)
{
    const QPointer<QWidget> cell(editor);
    const QPointer<QWidget> taker(QApplication::focusWidget());
    QMetaObject::invokeMethod(
        this,
        [this, cell, taker] {
            if (cell && cell->isVisible() && m_recordEntry->isOpen() && taker && QApplication::focusWidget() == taker)
                cell->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool frmDblist::restyleAfterTyping()
{
    // A look given to the grids shows every cell again, an open editor's too, which
    // would then read the stored value over the typing.
    return !cellRefusalPending() && commitCellEdit();
}

bool frmDblist::listMayLeave()
{
    return !m_recordEntry->pending() || m_recordEntry->settle();
}

QWidget *frmDblist::cellEditor(const ui::FlexGrid *grid) const
{
    for (QWidget *w : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            return w;
    return nullptr;
}

bool frmDblist::commitCellEdit()
{
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        QWidget *editor = cellEditor(grid);
        if (!editor)
            continue;
        if (!commitAndWrite(grid, editor)) {
            // The view puts the delegate's watch over the editor first again as it commits.
            editor->installEventFilter(this);
            return false;
        }
        emit grid->itemDelegateForIndex(grid->currentIndex())->closeEditor(editor);
    }
    return true;
}

bool frmDblist::commitAndWrite(ui::FlexGrid *grid, QWidget *editor)
{
    const QModelIndex cell = grid->indexAt(editor->geometry().center());
    m_cellRefused = false;
    emit grid->itemDelegateForIndex(cell)->commitData(editor);
    if (cell.isValid())
        writeCell(grid, cell.row(), cell.column(), CellText::Typed);
    return !m_cellRefused;
}

void frmDblist::leaveRecordMode()
{
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        if (QWidget *editor = cellEditor(grid))
            emit grid->itemDelegateForIndex(grid->currentIndex())->closeEditor(editor);
        grid->setEditable(ui::FlexGridData::flexEDNone);
        grid->setRowSelection(true);
        // The new row of Add Mode that nothing was written to is no record: it goes.
        QList<qint64> &records = grid == Grid2 ? m_records2 : m_records1;
        if (!records.isEmpty() && records.last() == kNewRecord && grid->Rows() == records.size()) {
            records.removeLast();
            grid->setRows(grid->Rows() - 1);
        }
    }
    showViewModeTools();
    MarkEditCell(activeGrid());
}

// View Mode with the toolbar in the layout of "Details".
void frmDblist::showViewModeTools()
{
    LblMode->setText(QStringLiteral("View Mode"));
    SSActiveToolBars1->setEnabled(true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Simple"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Details"), false);
    for (const char *id : {"ID_List", "ID_Query", "ListPrint", "ID_Font"})
        SSActiveToolBars1->setToolShown(QLatin1String(id), false);
    UpdateToolStates();
}

void frmDblist::UpdateToolStates()
{
    for (const char *id : {"Cut", "Copy", "Paste"})
        SSActiveToolBars1->setToolShown(QLatin1String(id), false);
    for (const char *id : {"ID_List", "ID_Edit", "ID_Query", "ID_Delete", "FileExport", "ID_Add", "ID_Font", "ListPrint"})
        SSActiveToolBars1->setToolEnabled(QLatin1String(id), true);
}

bool frmDblist::refusesChanges()
{
    if (cboDbType->currentText() != QLatin1String(kAccess)) {
        if (!m_viewTable || !m_viewTable->readOnly)
            return false;
        tellReadOnly(*m_viewTable->readOnly);
        return true;
    }
    platform::services().prompts().inform(
        QStringLiteral("Access files are read-only here: the records of \"%1\" can be viewed but not added, changed "
                       "or deleted.")
            .arg(stripfilename(lblName->text())),
        QString(), platform::Prompts::Icon::Exclamation);
    return true;
}

void frmDblist::tellReadOnly(const outsidedb::CountMismatch &mismatch)
{
    platform::services().prompts().inform(
        QStringLiteral("\"%1\" is opened read-only: its header counts %2 records, but the file holds %3. A change could "
                       "land on another record, so none is written to it.")
            .arg(stripfilename(lblName->text()))
            .arg(mismatch.claimed)
            .arg(mismatch.held),
        QString(), platform::Prompts::Icon::Exclamation);
}

void frmDblist::tellWriteFailure(const outsidedb::WriteResult &result, const QString &value)
{
    const QString file = stripfilename(lblName->text());
    const bool known = m_viewTable && result.field >= 0 && result.field < m_viewTable->fields.size();
    const QString field = known ? m_viewTable->fields[result.field].name : QString();
    // The field with its type, as the structure grid names it.
    const QString typed = known ? QStringLiteral("%1 (%2)").arg(
                              field, fieldTypeName(cboDbType->currentText(), m_viewTable->fields[result.field].type))
                                : field;
    QString why;
    switch (result.error) {
    case outsidedb::WriteError::None:
        return;
    case outsidedb::WriteError::ReadOnly:
        if (result.mismatch) {
            tellReadOnly(*result.mismatch);
            return;
        }
        why = QStringLiteral("\"%1\" is read-only.").arg(file);
        break;
    case outsidedb::WriteError::Keyed:
        why = QStringLiteral("\"%1\" is a keyed Paradox table, whose index would no longer match its records.").arg(file);
        break;
    case outsidedb::WriteError::NoRecord:
        why = QStringLiteral("The record is no longer in \"%1\"; Refresh reads the table again.").arg(file);
        break;
    case outsidedb::WriteError::BadValue:
        why = QStringLiteral("\"%1\" does not fit the field %2").arg(value, typed);
        switch (result.misfit) {
        case outsidedb::Misfit::Decimals:
            why += result.limit == 0 ? QStringLiteral(": it holds whole numbers only.")
                                     : QStringLiteral(": it holds at most %1 decimals.").arg(result.limit);
            break;
        case outsidedb::Misfit::Width:
            why += QStringLiteral(": it holds at most %1 characters.").arg(result.limit);
            break;
        case outsidedb::Misfit::Inexact:
            why += QStringLiteral(": it keeps about 15 significant digits, and would hold %1 instead.").arg(result.kept);
            break;
        case outsidedb::Misfit::Range:
            why += QStringLiteral(": the number is beyond what it holds.");
            break;
        case outsidedb::Misfit::CodePage:
            why += QStringLiteral(": the file's code page %1 has no place for some of its characters.").arg(result.kept);
            break;
        case outsidedb::Misfit::Unknown:
            why += QLatin1Char('.');
            break;
        }
        break;
    case outsidedb::WriteError::NotWritable:
        why = QStringLiteral("The field %1 (a memo, picture or counter) is not changed here.").arg(field);
        break;
    case outsidedb::WriteError::Refused:
    case outsidedb::WriteError::Damaged:
        why = QStringLiteral("\"%1\" could not be written: it is damaged or not a %2 file.")
                  .arg(file, cboDbType->currentText().section(QLatin1Char(' '), 0, 0));
        break;
    case outsidedb::WriteError::NoReader:
        why = QStringLiteral("The database program olvane-outsidedb is missing.");
        break;
    }
    platform::services().prompts().inform(QStringLiteral("The change was not saved. ") + why, QString(),
                                          platform::Prompts::Icon::Exclamation);
}

void frmDblist::tellReadFailure(outsidedb::ReadError error)
{
    const QString path = lblName->text();
    const QString why = !path.isEmpty() && !QFileInfo(path).isFile()
        ? QStringLiteral("\"%1\" is not there (a drive not plugged in, or a share not mounted?).").arg(path)
        : error == outsidedb::ReadError::NoReader
        ? QStringLiteral("The database program olvane-outsidedb is missing.")
        : QStringLiteral("The records of \"%1\" could not be read: it is damaged or not a %2 file.")
              .arg(stripfilename(lblName->text()), cboDbType->currentText().section(QLatin1Char(' '), 0, 0));
    platform::services().prompts().inform(why, QString(), platform::Prompts::Icon::Exclamation);
}

// A cell the user changed goes to its record at once; what does not fit the field is
// refused with the reason, and the cell shows the stored value again. After a change
// the row shows what the file now holds, which is not always what was typed ("3" in a
// field of two decimals is "3.00").
void frmDblist::writeCell(ui::FlexGrid *grid, int row, int col, CellText from)
{
    const qint64 record = recordOfRow(grid, row);
    if (record == kNewRecord) {
        writeNewRecord(grid, row, col, from);
        return;
    }
    const int tableRow = viewRowOfRecord(record);
    const int field = fieldOfColumn(grid, col);
    if (record < 0 || tableRow < 0 || field < 0)
        return;
    const outsidedb::Field &f = m_viewTable->fields[field];
    const QString before = m_viewTable->value(tableRow, field);
    const QString typed = grid->TextMatrix(row, col);
    if (typed == viewer::displayValue(before, f.type))
        return;
    const std::optional<QString> stored = viewer::storedValue(typed, f.type);
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    outsidedb::WriteResult result;
    if (!stored) {
        result.error = outsidedb::WriteError::BadValue;
        result.field = field;
    } else if (!format) {
        result.error = outsidedb::WriteError::Refused;
    } else {
        result = outsidedb::updateRecord(*format, lblName->text(), viewerTable(), record, {{field, *stored}});
    }
    if (result.error != outsidedb::WriteError::None) {
        refuseCell(grid, row, col, typed, viewer::displayValue(before, f.type), result, from);
        return;
    }
    if (result.values.size() != m_viewTable->fields.size()) {
        // No record came back: the value given stands for what was written.
        result.values.clear();
        for (int i = 0; i < m_viewTable->fields.size(); ++i)
            result.values << (i == field ? *stored : m_viewTable->value(tableRow, i));
    }
    m_viewTable->setRow(tableRow, result.values);
    const QList<int> &fields = grid == Grid2 ? m_columns2 : m_columns1;
    for (int c = 0; c < fields.size(); ++c)
        grid->setTextMatrix(row, c, viewer::displayValue(result.values.value(fields[c]), m_viewTable->fields[fields[c]].type));
    showWrittenFile();
}

// The new record of Add Mode becomes a record of the file with the first value typed
// into its row; a row left empty is never written. The row then shows what the file
// holds.
void frmDblist::writeNewRecord(ui::FlexGrid *grid, int row, int col, CellText from)
{
    const int field = fieldOfColumn(grid, col);
    const QString typed = grid->TextMatrix(row, col);
    if (!m_viewTable || field < 0 || typed.isEmpty())
        return;
    const outsidedb::Field &f = m_viewTable->fields[field];
    const std::optional<QString> stored = viewer::storedValue(typed, f.type);
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    outsidedb::WriteResult result;
    if (!stored) {
        result.error = outsidedb::WriteError::BadValue;
        result.field = field;
    } else if (!format) {
        result.error = outsidedb::WriteError::Refused;
    } else {
        result = outsidedb::appendRecord(*format, lblName->text(), viewerTable(), {{field, *stored}});
    }
    if (result.error != outsidedb::WriteError::None) {
        refuseCell(grid, row, col, typed, QString(), result, from);
        return;
    }
    if (result.values.size() != m_viewTable->fields.size()) {
        result.values = QStringList(m_viewTable->fields.size());
        result.values[field] = *stored;
    }
    const QList<qint64> &held = m_viewTable->records;
    if (!held.isEmpty() && result.record <= held.last()) {
        // The file put the record among the others: the list is read again once the
        // cell's commit is over (a long reading shows its progress, and the editor being
        // committed must not go meanwhile).
        (grid == Grid2 ? m_records2 : m_records1)[row] = result.record;
        QMetaObject::invokeMethod(
            this, [this, record = result.record, col] { showAddedAmongOthers(record, col); }, Qt::QueuedConnection);
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(std::size_t(result.values.size()));
    for (const QString &value : std::as_const(result.values))
        texts.push_back(value.toStdString());
    m_viewTable->appendRow(result.record, std::vector<std::string_view>(texts.begin(), texts.end()));
    (grid == Grid2 ? m_records2 : m_records1)[row] = result.record;
    const QList<int> &fields = grid == Grid2 ? m_columns2 : m_columns1;
    for (int c = 0; c < fields.size(); ++c)
        grid->setTextMatrix(row, c, viewer::displayValue(result.values.value(fields[c]), m_viewTable->fields[fields[c]].type));
    showWrittenFile();
}

void frmDblist::showAddedAmongOthers(qint64 record, int col)
{
    RecordSource(lblName->text(), lblName->text(), fldPara, std::nullopt);
    showWrittenFile();
    ui::FlexGrid *grid = activeGrid();
    for (int r = grid->Rows() - 1; r > 0; --r)
        if (recordOfRow(grid, r) == record) {
            grid->setRow(r);
            grid->setCol(col);
            break;
        }
}

// Inside a cell's commit nothing may wait for the user: a message's own event loop
// would let the view close and free the editor it is still committing. The reasons
// wait for the commit to end; a second refusal of the same typing meanwhile (the
// editor's own commit after the grid's) is said once.
void frmDblist::refuseCell(ui::FlexGrid *grid, int row, int col, const QString &typed, const QString &shown,
                           const outsidedb::WriteResult &result, CellText from)
{
    m_cellRefused = true;
    QWidget *editor = editorOn(grid, cellEditor(grid), row, col);
    grid->setTextMatrix(row, col, shown);
    if (editor)
        setEditorText(editor, typed);
    if (m_refusedCells.isEmpty())
        QMetaObject::invokeMethod(this, &frmDblist::tellRefusedCell, Qt::QueuedConnection);
    // Typing whose editor has closed (Tab, a click on another cell) comes back in it too.
    const RefusedCell refused{grid, row, col, typed, editor != nullptr || from == CellText::Typed, result};
    if (!m_refusedCells.isEmpty() && m_refusedCells.last().grid == grid && m_refusedCells.last().row == row
        && m_refusedCells.last().col == col && m_refusedCells.last().typed == typed)
        m_refusedCells.last().inEditor |= refused.inEditor;
    else
        m_refusedCells << refused;
}

void frmDblist::tellRefusedCell()
{
    const QList<RefusedCell> refusals = std::exchange(m_refusedCells, {});
    for (const RefusedCell &each : refusals)
        tellWriteFailure(each.result, each.typed);
    const RefusedCell &refused = refusals.last();
    ui::FlexGrid *grid = refused.grid;
    if (!refused.inEditor || !m_recordEntry->isOpen() || !grid->isVisible() || refused.row >= grid->Rows()
        || refused.col >= grid->Cols())
        return;
    // The typing comes back in its cell: the editor that moved on (Tab, a click on
    // another cell) closes unchanged, and the refused cell is edited again.
    QWidget *editor = cellEditor(grid);
    if (editor && !editorOn(grid, editor, refused.row, refused.col)) {
        emit grid->itemDelegate()->closeEditor(editor);
        editor = nullptr;
    }
    if (!editor) {
        grid->setRow(refused.row);
        grid->setCol(refused.col);
        grid->edit(grid->model()->index(refused.row, refused.col));
        editor = cellEditor(grid);
    }
    if (!editor)
        return;
    editor->installEventFilter(this);
    setEditorText(editor, refused.typed);
    editor->setFocus();
}

bool frmDblist::AddViewerRecord()
{
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    if (!format) {
        outsidedb::WriteResult refused;
        refused.error = outsidedb::WriteError::Refused;
        tellWriteFailure(refused, QString());
        return false;
    }
    // As the reader judges it: the owner's write permission, and the right to write.
    if (!(QFile::permissions(lblName->text()) & QFileDevice::WriteOwner) || !QFileInfo(lblName->text()).isWritable()) {
        outsidedb::WriteResult readOnly;
        readOnly.error = outsidedb::WriteError::ReadOnly;
        tellWriteFailure(readOnly, QString());
        return false;
    }
    // The list is read again without its filter, and the new row goes below its last
    // record, the cursor on it, ready for typing.
    SqlPara.reset();
    if (!RecordSource(lblName->text(), lblName->text(), fldPara, std::nullopt))
        return false;
    ui::FlexGrid *grid = grid1;
    const int row = grid->Rows();
    grid->setRows(row + 1);
    m_records1 << kNewRecord;
    grid->setEditable(ui::FlexGridData::flexEDKbdMouse);
    grid->setRowSelection(false);
    grid->setRow(row);
    grid->setCol(0);
    grid->setFocus();
    return true;
}

void frmDblist::EnterEditMode()
{
    activeGrid()->setEditable(ui::FlexGridData::flexEDKbdMouse);
}

bool frmDblist::DeleteViewerRecord()
{
    ui::FlexGrid *grid = activeGrid();
    const qint64 record = recordOfRow(grid, grid->Row());
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    if (!format) {
        outsidedb::WriteResult refused;
        refused.error = outsidedb::WriteError::Refused;
        tellWriteFailure(refused, QString());
        return false;
    }
    const outsidedb::WriteResult deleted = outsidedb::deleteRecord(*format, lblName->text(), viewerTable(), record);
    if (deleted.error != outsidedb::WriteError::None) {
        tellWriteFailure(deleted, QString());
        return false;
    }
    // The grid stays as editable as the mode makes it: in View Mode no cell is edited.
    const int row = grid->Row();
    RecordSource(lblName->text(), lblName->text(), fldPara, SqlPara);
    grid->setRow(qMin(row, grid->Rows() - 1));
    showWrittenFile();
    return true;
}

// The status line follows each change: the file's size and date, and its records.
void frmDblist::showWrittenFile()
{
    showFileDetails();
    if (m_viewTable)
        LblRcount->setText(QString::number(m_viewTable->rowCount()));
}

// The current cell of Edit Mode is marked yellow; the cell left gets its own colour
// back. LastCellRow and LastCellCol follow the current cell in every mode.
void frmDblist::MarkEditCell(ui::FlexGrid *grid)
{
    const int row = grid->Row();
    const int col = grid->Col();
    const bool marking = LblMode->text() == QLatin1String("Edit Mode")
        && grid->Editable() == ui::FlexGridData::flexEDKbdMouse;
    // The current cell is drawn selected: in Edit Mode its selection shows the mark.
    QPalette palette = grid->palette();
    if (!m_gridHighlight.isValid()) {
        m_gridHighlight = palette.color(QPalette::Highlight);
        m_gridHighlightedText = palette.color(QPalette::HighlightedText);
    }
    palette.setColor(QPalette::Highlight, marking ? ui::colorFromOle(kEditMark) : m_gridHighlight);
    palette.setColor(QPalette::HighlightedText, marking ? QColor(Qt::black) : m_gridHighlightedText);
    grid->setPalette(palette);
    // The cell left gets its own colour back, also when the mode changed meanwhile.
    if (LastCellRow > 0 && LastCellRow < grid->Rows() && LastCellCol >= 0 && LastCellCol < grid->Cols()
        && grid->CellBackColor(LastCellRow, LastCellCol) == kEditMark)
        grid->setCellBackColor(LastCellRow, LastCellCol, m_markedCellColor);
    if (marking && row > 0 && col >= 0) {
        grid->setRowSelection(false);
        if (grid->CellBackColor(row, col) != kEditMark) {
            m_markedCellColor = grid->CellBackColor(row, col);
            grid->setCellBackColor(row, col, kEditMark);
        }
    }
    LastCellRow = row;
    LastCellCol = col;
}

// The cell being typed is written first; one the file refuses keeps the mode, also when
// it was refused on its way here.
void frmDblist::CmdRecSave_Click()
{
    if (cellRefusalPending() || !commitCellEdit())
        return;
    cmdReffresh_Click();
    CmdRecSave->hide();
    ui::playActionSound(ui::ActionSound::Save);
}

// Keys in a viewer grid: Enter reads the table again in View Mode, and in Edit and
// Add Mode only ends the cell's editing; in Edit Mode Ctrl+X, Ctrl+C and Ctrl+V cut,
// copy and paste the current cell. The tools keep the states of the mode (and of a
// grouped list) until it ends: a key brings back none that cannot act in it.
void frmDblist::gridKey(ui::FlexGrid *grid, QKeyEvent *key)
{
    const bool editing = LblMode->text() == QLatin1String("Edit Mode");
    const int row = grid->Row();
    const int col = grid->Col();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter in a cell's editor reaches the grid before the editor hands its text
        // over; the text is taken now, so reading the table again does not drop it.
        QWidget *editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != grid->viewport())
            editor = editor->parentWidget();
        if (editor) {
            commitAndWrite(grid, editor);
            editor->installEventFilter(this);
        }
        if (LblMode->text() == QLatin1String("View Mode")) {
            grid->setRowSelection(true);
            grid->setEditable(ui::FlexGridData::flexEDNone);
            cmdReffresh_Click();
        }
    } else if (editing && key->modifiers() & Qt::ControlModifier && row > 0 && col >= 0) {
        if (key->key() == Qt::Key_X || key->key() == Qt::Key_C) {
            GridKeyClip = grid->TextMatrix(row, col);
            m_keyClipSet = true;
            if (key->key() == Qt::Key_X) {
                grid->setTextMatrix(row, col, QString());
                writeCell(grid, row, col, CellText::Put);
            }
            grid->setFocus();
        } else if (key->key() == Qt::Key_V && m_keyClipSet) {
            grid->setTextMatrix(row, col, GridKeyClip);
            writeCell(grid, row, col, CellText::Put);
            grid->setFocus();
        }
    }
}

}  // namespace utility
