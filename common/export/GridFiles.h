#pragma once

#include "common/ui/FlexGridData.h"

#include <QList>
#include <QString>

// A list grid written as a workbook, a comma-separated or a tab-separated file.
// All three take the same cells: the columns whose header (row 0) has a text and that
// are not hidden, and every row from the header down; a hidden row keeps its place as
// an empty line or worksheet row. Cells give their texts as the grid holds them.
// Files are replaced only when written whole; on failure the old file stays and the
// reason goes to error.
namespace exporting {

QList<int> ExportedColumns(const ui::FlexGridData &grid);

// Lines end in CR LF. A comma-separated field that holds a comma, a double quote or a
// line break is put in double quotes, its double quotes doubled, so that every row
// keeps its columns.
QString CsvText(const ui::FlexGridData &grid);
QString TabText(const ui::FlexGridData &grid);

bool WriteCsvFile(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);
bool WriteTabTextFile(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);

// An .xlsx workbook of one sheet: grid row i is sheet row i + 1, the exported columns
// from column A on, the header row in bold.
bool ExportToExcel(const ui::FlexGridData &grid, const QString &path, QString *error = nullptr);

}  // namespace exporting
