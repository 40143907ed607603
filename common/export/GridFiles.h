#pragma once

#include "common/ui/FlexGridData.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A list grid written as a workbook, a comma-separated or a tab-separated file.
// All three take the same cells: the columns whose header (row 0) has a text and that
// are not hidden, and every row from the header down that is not hidden: a hidden row
// is left out as a hidden column is, the rows after it moving up. Cells give their
// texts as the grid holds them.
// Files are replaced only when written whole; on failure the old file stays and the
// reason goes to error.
namespace exporting {

QList<int> ExportedColumns(const ui::FlexGridData &grid);

// Lines end in CR LF, and every row keeps its columns: a comma-separated field that
// holds a comma, a double quote or a line break is put in double quotes, its double
// quotes doubled; in a tab-separated field each tab or line break becomes a space.
QString CsvText(const ui::FlexGridData &grid);
// One comma-separated field by the rule above.
QString CsvField(const QString &text);
QString TabText(const ui::FlexGridData &grid);

// The files are UTF-8 with its byte-order mark, which spreadsheet programs look for.
bool WriteTextFile(const QString &text, const QString &path, QString *error = nullptr);
bool WriteCsvFile(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);
bool WriteTabTextFile(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);

// How a cell's text goes into a worksheet. A number or a date goes in as a value, so
// that sums and sorting work, but only when its number format shows exactly the same
// text again: "007", "1e5" or a number of more than 15 significant digits (what a
// worksheet keeps) stay text, and so does everything else.
struct SheetValue {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    double number = 0;     // Number
    QDateTime when;        // Date (and time)
    QString numberFormat;  // the worksheet's format code for Number and Date
};
SheetValue SheetValueOf(const QString &text);

// An .xlsx workbook of one sheet: the rows written from sheet row 1 on, the exported
// columns from column A on, the header row in bold; cells as SheetValueOf gives them.
bool ExportToExcel(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);

}  // namespace exporting
