#pragma once

#include "common/db/Written.h"

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace db {
class RecordSource;
}
namespace ui {
class DataGrid;
class FlexGridData;
}

// The household programs' shared module: their settings, set by the main frame's load
// step, and the procedures that their lists and the frame's toolbar call.
namespace household {

// The title of the lists' message boxes: "Olvane House Storage".
extern QString MessageTitle;
// The font size of the lists' grids: the program's row of OV_GRIDFONT, else 10.
extern qint16 GridFontSize;
// True selects day-first dates and the home country's tools and lookup rows.
extern bool NationalDateFormat;
// The rows selected in the grid of the list in use, as its last selection change told.
extern qint16 SelectedRowCount;
// The grid that the export dialog writes: the last one handed to ShowExportDialog.
extern QPointer<ui::DataGrid> ExportGrid;

// After "Are you sure you want to delete the record ? " (Yes/No, stop icon) deletes the
// current record and reads the records again. An empty source asks nothing; a delete
// the database refuses is said and changes nothing.
void DeleteCurrentRecord(db::RecordSource &data);

// False for a letter (A to Z, a to z), true for every other character code.
bool IsNotLetterKey(int keyAscii);

// Writes "3 of 12" into the main frame's record counter; creates the frame (and runs
// its load step) on first use. An empty source, or one past its last record, leaves
// the counter as it was.
void ShowRecordPosition(const db::RecordSource &data);

// Deletes the records of the grid rows that are selected (from row 1 on), found by the
// number in the key column. Every key is read before anything is deleted; a key cell
// that is not a whole number deletes nothing at all. The deletes run in one
// transaction, each by key only, and the source is read again once. A delete the
// database refuses is said and deletes nothing; the result says why nothing was deleted.
db::Written DeleteSelectedGridRows(ui::DataGrid &grid, const QString &keyColumn, db::RecordSource &data);

// Without the synchronisation program shows the products page; with it asks whether to
// close this program and open it.
void OfferSyncProgram();

// Hands the grid to the household export dialog with its preset file name and shows it.
// The file holds the caption row and the records (no filter row), and also the hidden
// columns named in `alsoColumns` (key, caption).
void ShowExportDialog(ui::DataGrid *grid, const QString &defaultFileName, QWidget *parent = nullptr,
                      const QList<std::pair<QString, QString>> &alsoColumns = {});

// The export's default name: the prefix, " - " and today's date, day first in
// national mode ("Sornet-Linen - 05 Mar-2024"), else month first.
QString ExportFileName(const QString &prefix);

void ShowProductsPage(QWidget *parent = nullptr);
void ShowHtmlHelp(const QString &helpFile);

// The household page of a grid: every row, from column 1 on (column 0 is the lists'
// row selector).
bool WriteGridHtml(const ui::FlexGridData &grid, const QString &path);

}  // namespace household
