#pragma once

#include "OrganizerFiles.h"

#include "common/ui/FlexGridData.h"

#include <QDate>
#include <QList>
#include <optional>

// What the organizer's dialogs read of its file grid: the file rows (row 2 on, after
// the header and filter rows), the columns by key, the marked rows and the dates.
namespace utility {

// The back colour in which the organizer paints a marked row (red 225, green 194, blue 138).
constexpr ui::OleColor kMarkedRowColor = 0x008AC2E1;
constexpr int kFirstFileRow = 2;

// A file row counts as marked when its cell in the grid's last column has the mark
// colour; rows hidden by a filter count as well.
bool isMarkedRow(const ui::FlexGridData &grid, int row);
QList<int> markedFileRows(const ui::FlexGridData &grid);

// The text of a row's cell in the column with the key; empty without such a column.
QString cellByKey(const ui::FlexGridData &grid, int row, const QString &key);

// What a file row was listed with, kept with the row (the grid's RowData) so that a
// sort reads no file and no cell for each row: the file's dates as the listing had
// them and the sort key of the name it shows.
struct ListedRow {
    QDateTime created;
    QDateTime modified;
    SortKey name;
    quint32 textsVersion = 0;  // the row's, as listed
};
// After the row's texts are put in.
void keepListedRow(ui::FlexGridData &grid, int row, ListedRow listed);
// Nothing for a row that no listing put there, or one whose texts changed since (a
// renamed file, say): its cells say more than the listing did.
const ListedRow *listedRow(const ui::FlexGridData &grid, int row);

// A date cell read back as a date: ISO text, the grid's own formats ("dd MMM-yy",
// "MMM dd-yy", with two- or four-digit years) or the user's short and long date
// formats. Two-digit years run from 1930 to 2029. Nothing when the text is no date.
std::optional<QDate> readGridDate(const QString &text);

}  // namespace utility
