/*
 * Copies what a bound grid shows into a plain one, replacing the target's rows and columns. Sizes
 * and texts go in first, since the column settings and cell colours need their cells to exist.
 */
#include "GridSnapshot.h"

#include "common/ui/DataGrid.h"
#include "common/ui/FlexGridData.h"

namespace exporting {

void CopyShownGrid(const ui::DataGrid &from, ui::FlexGridData &to)
{
    const int rows = from.Rows();
    const int cols = from.Cols();
    to.setFixedRows(0);
    to.setFixedCols(0);
    to.setCols(cols);
    to.setRows(from.FixedRows());
    QList<QStringList> texts;
    texts.reserve(rows - from.FixedRows());
    for (int r = from.FixedRows(); r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << from.TextDisplay(r, c);
        texts << row;
    }
    to.LoadRows(from.FixedRows(), texts);
    to.setFixedRows(qMin(from.FixedRows(), rows));
    to.setFixedCols(qMin(from.FixedCols(), cols));
    for (int c = 0; c < cols; ++c) {
        to.setColKey(c, from.ColKey(c));
        to.setColWidth(c, from.ColWidth(c));
        to.setColHidden(c, from.ColHidden(c));
        to.setMergeCol(c, from.MergeCol(c));
        // Captions are copied as stored; the rows below them were taken as displayed.
        for (int r = 0; r < from.FixedRows(); ++r)
            to.setTextMatrix(r, c, from.TextMatrix(r, c));
        for (int r = from.FixedRows(); r < rows; ++r) {
            // A colour of 0 means none set, so the copy's cell is left without one too.
            if (const ui::OleColor back = from.CellBackColor(r, c))
                to.setCellBackColor(r, c, back);
            if (const ui::OleColor fore = from.CellForeColor(r, c))
                to.setCellForeColor(r, c, fore);
        }
    }
    to.setFontName(from.font().family());
    // A font sized in pixels reports -1 points, so the target then keeps its size.
    if (from.font().pointSizeF() > 0)
        to.setFontSize(from.font().pointSizeF());
    to.setMergeCells(from.MergeCells());
}

}  // namespace exporting
