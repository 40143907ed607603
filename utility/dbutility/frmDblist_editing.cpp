// The viewer's modes and the changes to records: adding, editing and deleting
// records of dBase and Paradox tables, each change written to the file at once and
// read back; Access tables are read only here and say so.
#include "frmDblist.h"

#include "dbTypes.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace dbutility;

namespace {

std::optional<outsidedb::Format> formatOf(const QString &typeText)
{
    return typeText == QLatin1String(kAccess) ? outsidedb::Format::Access : outsidedb::formatOfType(typeText);
}

}  // namespace

void frmDblist::UpdateToolStates()
{
    for (const char *id : {"Cut", "Copy", "Paste"})
        SSActiveToolBars1->setToolShown(QLatin1String(id), false);
    for (const char *id : {"ID_List", "ID_Edit", "ID_Query", "ID_Delete", "FileExport", "ID_Add", "ID_Font", "ListPrint"})
        SSActiveToolBars1->setToolEnabled(QLatin1String(id), true);
}

// Access tables are shown, never changed: the user is told so instead.
bool frmDblist::readOnlyAccess()
{
    if (cboDbType->currentText() != QLatin1String(kAccess))
        return false;
    platform::services().prompts().inform(
        QStringLiteral("Access files are read-only here: the records of \"%1\" can be viewed but not added, changed "
                       "or deleted.")
            .arg(stripfilename(lblName->text())),
        QString(), platform::Prompts::Icon::Exclamation);
    return true;
}

void frmDblist::tellWriteFailure(const outsidedb::WriteResult &result, const QString &value)
{
    const QString file = stripfilename(lblName->text());
    QString why;
    switch (result.error) {
    case outsidedb::WriteError::None:
        return;
    case outsidedb::WriteError::ReadOnly:
        why = QStringLiteral("\"%1\" is read-only.").arg(file);
        break;
    case outsidedb::WriteError::Keyed:
        why = QStringLiteral("\"%1\" is a keyed Paradox table, whose index would no longer match its records.").arg(file);
        break;
    case outsidedb::WriteError::NoRecord:
        why = QStringLiteral("The record is no longer in \"%1\"; Refresh reads the table again.").arg(file);
        break;
    case outsidedb::WriteError::BadValue:
        why = QStringLiteral("\"%1\" does not fit the field %2.").arg(value, result.field);
        break;
    case outsidedb::WriteError::NotWritable:
        why = QStringLiteral("The field %1 (a memo, picture or counter) is not changed here.").arg(result.field);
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
    const QString why = error == outsidedb::ReadError::NoReader
        ? QStringLiteral("The database program olvane-outsidedb is missing.")
        : QStringLiteral("The records of \"%1\" could not be read: it is damaged or not a %2 file.")
              .arg(stripfilename(lblName->text()), cboDbType->currentText().section(QLatin1Char(' '), 0, 0));
    platform::services().prompts().inform(why, QString(), platform::Prompts::Icon::Exclamation);
}

// A cell the user changed goes to its record at once; what does not fit the field is
// refused with the reason, and the cell shows the stored value again.
void frmDblist::writeCell(ui::FlexGrid *grid, int row, int col)
{
    const qint64 record = recordOfRow(grid, row);
    const int tableRow = viewRowOfRecord(record);
    const int field = viewer::fieldIndex(m_viewTable, grid->ColKey(col));
    if (record < 0 || tableRow < 0 || field < 0)
        return;
    const outsidedb::Field &f = m_viewTable.fields[field];
    const QString before = m_viewTable.rows[tableRow].value(field);
    const QString typed = grid->TextMatrix(row, col);
    if (typed == viewer::displayValue(before, f.type))
        return;
    const std::optional<QString> stored = viewer::storedValue(typed, f.type);
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    outsidedb::WriteResult result;
    if (!stored) {
        result.error = outsidedb::WriteError::BadValue;
        result.field = f.name;
    } else if (!format) {
        result.error = outsidedb::WriteError::Refused;
    } else {
        result = outsidedb::updateRecord(*format, lblName->text(), viewerTable(), record, {{f.name, *stored}});
    }
    if (result.error != outsidedb::WriteError::None) {
        tellWriteFailure(result, typed);
        grid->setTextMatrix(row, col, viewer::displayValue(before, f.type));
        return;
    }
    m_viewTable.rows[tableRow][field] = *stored;
    grid->setTextMatrix(row, col, viewer::displayValue(*stored, f.type));
}

bool frmDblist::AddViewerRecord()
{
    const std::optional<outsidedb::Format> format = formatOf(cboDbType->currentText());
    const outsidedb::WriteResult added = format ? outsidedb::appendRecord(*format, lblName->text(), viewerTable(), {})
                                                : outsidedb::WriteResult{outsidedb::WriteError::Refused, {}, -1};
    if (added.error != outsidedb::WriteError::None) {
        tellWriteFailure(added, QString());
        return false;
    }
    // The list is read again without its filter, so that the new record is in it, and
    // the cursor goes onto it.
    SqlPara.reset();
    RecordSource(lblName->text(), lblName->text(), fldPara, std::nullopt);
    ui::FlexGrid *grid = grid1;
    grid->setEditable(ui::FlexGridData::flexEDKbdMouse);
    grid->setRowSelection(false);
    for (int row = grid->Rows() - 1; row > 0; --row)
        if (recordOfRow(grid, row) == added.record) {
            grid->setRow(row);
            grid->setCol(0);
            break;
        }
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
    if (record < 0 || !format)
        return false;
    const outsidedb::WriteResult deleted = outsidedb::deleteRecord(*format, lblName->text(), viewerTable(), record);
    if (deleted.error != outsidedb::WriteError::None) {
        tellWriteFailure(deleted, QString());
        return false;
    }
    const int row = grid->Row();
    RecordSource(lblName->text(), lblName->text(), fldPara, SqlPara);
    grid->setRow(qMin(row, grid->Rows() - 1));
    grid->setEditable(ui::FlexGridData::flexEDKbdMouse);
    return true;
}

void frmDblist::CmdRecSave_Click()
{
    cmdReffresh_Click();
    CmdRecSave->hide();
    ui::playActionSound(ui::ActionSound::Save);
}

// Keys in a viewer grid: Enter reads the table again; in Edit Mode Ctrl+X, Ctrl+C and
// Ctrl+V cut, copy and paste the current cell; any key brings the toolbar back.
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
        if (editor)
            emit grid->itemDelegateForIndex(grid->currentIndex())->commitData(editor);
        grid->setRowSelection(true);
        grid->setEditable(ui::FlexGridData::flexEDNone);
        cmdReffresh_Click();
    } else if (editing && key->modifiers() & Qt::ControlModifier && row > 0 && col >= 0) {
        if (key->key() == Qt::Key_X || key->key() == Qt::Key_C) {
            GridKeyClip = grid->TextMatrix(row, col);
            m_keyClipSet = true;
            if (key->key() == Qt::Key_X) {
                grid->setTextMatrix(row, col, QString());
                writeCell(grid, row, col);
            }
            grid->setFocus();
        } else if (key->key() == Qt::Key_V && m_keyClipSet) {
            grid->setTextMatrix(row, col, GridKeyClip);
            writeCell(grid, row, col);
            grid->setFocus();
        }
    }
    SSActiveToolBars1->setEnabled(true);
    UpdateToolStates();
}
