#pragma once

#include "OleColor.h"
#include "common/db/RecordSource.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>

namespace ui {

class DataGridModel;

// A grid bound to a record source: one row per record under the fixed rows (the
// column captions, and a second fixed row where a window keeps one), one column per
// field after the fixed column. Rows and columns are numbered as the windows number
// them, the fixed ones first. The grid's current row is the source's current record;
// a typed cell is stored in its record at once. Columns are found by their keys (the
// field names) wherever they have been moved.
class DataGrid : public QTableView {
    Q_OBJECT
    friend class DataGridModel;

public:
    enum Editable { flexEDNone = 0, flexEDKbd = 1, flexEDKbdMouse = 2 };
    enum Selection { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionListBox = 3 };
    enum Merge { flexMergeNever = 0, flexMergeFree = 1 };
    enum ExplorerBarSettings { flexExNone = 0, flexExSort = 1, flexExMove = 2, flexExSortAndMove = 3 };

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(db::RecordSource *source);
    db::RecordSource *dataSource() const { return m_source; }

    // One or two fixed rows (the second holds nothing of the records); at most one
    // fixed column.
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    void setHeaderRowHeight(int twips);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    int Rows() const;
    int Cols() const;
    // The current cell; -1 when there is none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    // The record a row shows (-1 for a fixed or subtotal row) and the row of a record.
    int recordOfRow(int row) const;
    int rowOfRecord(int record) const;
    bool IsSubtotal(int row) const;
    bool IsSelected(int row) const;
    void setSelected(int row, bool selected);
    // The rows that hold a selected cell.
    int SelectedRows() const;

    // A cell's value as stored (row 0: the column's caption) and as shown.
    QString TextMatrix(int row, int col) const;
    QString TextDisplay(int row, int col) const;
    // Stores a value in the cell's record; false when the record refuses it.
    bool setCellValue(int row, int col, const QVariant &value);

    // Columns: by key (the field name, without regard to case), moved, captioned.
    QString ColKey(int col) const;
    int ColIndex(const QString &key) const;
    void setColPosition(int col, int position);
    // Captions and widths of the columns from one text, "|" between columns.
    void setFormatString(const QString &format);
    QString ColCaption(int col) const;
    int ColWidth(int col) const;  // twips, as set; shown no narrower than its caption
    void setColWidth(int col, int twips);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // A display format: digits ("#,##0.00") or a date pattern ("dd-MMM-yyyy").
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString &format);
    // A digit-pattern column whose numbers show every decimal they hold (an amount shows
    // what is stored), the pattern's decimals at least.
    void setColKeepsDecimals(int col);
    // A drop-down list of values for the cells of a column, "|" between values; a list
    // that begins with "|" also takes typed values. A value typed into a cell of a list
    // without it comes to ValidateEdit refused already when the list lacks it.
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString &list);
    bool ColCheckBox(int col) const;
    void setColCheckBox(int col, bool checkBox);
    // A masked column shows its values hidden.
    bool ColMasked(int col) const;
    void setColMasked(int col, bool masked);
    // The most characters a column's cell editor takes; 0 for no limit.
    int ColEditMaxLength(int col) const;
    void setColEditMaxLength(int col, int length);
    // With free merging, a column whose flag is on shows a run of equal cells once.
    // Until a column's flag is set, free merging takes every column.
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // A click on a column's caption sorts the rows by it (again: the other way), and
    // the caption shows the order; a drag of a caption moves its column. The records
    // keep their order in the source.
    int ExplorerBar() const { return m_explorerBar; }
    void setExplorerBar(int setting);
    // Fits a column's width to its widest text.
    void AutoSize(int col);

    int Editable() const { return m_editable; }
    void setEditable(int editable);
    int SelectionMode() const { return m_selection; }
    void setSelectionMode(int mode);
    int MergeCells() const { return m_merge; }
    void setMergeCells(int merge);
    void setRedraw(bool redraw);
    // The title of the messages the grid shows (a cell's value refused); empty: the
    // program's.
    void setMessageTitle(const QString &title) { m_messageTitle = title; }

    OleColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, OleColor color);
    OleColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, OleColor color);
    // The text colour of a block of cells at once.
    void setCellForeColor(int row1, int col1, int row2, int col2, OleColor color);

    // Where a cell lies in the grid's window (pixels); ColPos and RowPos in twips.
    QRect cellGeometry(int row, int col) const;
    int ColPos(int col) const;
    int RowPos(int row) const;
    int RowHeight(int row) const;

    // Subtotal rows after each group of equal values in column groupOn (and the
    // columns from matchFrom to it), holding caption there and the sum of column
    // totalOn.
    void Subtotal(int groupOn, int totalOn, const QString &caption, OleColor backColor, OleColor foreColor,
                  int matchFrom = -1);
    // One row below all the records that counts them: the count in column countOn, in
    // the digit format given ("###"), the caption in the first column; bold text when
    // asked. It replaces any subtotal rows; a reload of the records removes it.
    void GrandTotalCount(int countOn, const QString &format, const QString &caption, OleColor backColor,
                         OleColor foreColor, bool bold);

    // A cell's typing that the file refused is on its way back into its editor: the
    // window stays, and nothing that would lose it goes on.
    bool isRefusing() const;
    // Writes what an open cell editor holds, as leaving the cell does, and closes it;
    // false where the cell refused the value (said as the cell says it). A save reads the
    // cells, so it comes after this.
    Q_INVOKABLE bool commitOpenEditor();

signals:
    void RowColChange();
    void Click();
    void DblClick();
    void AfterScroll();
    // The grid shows the source's records afresh.
    void AfterDataRefresh();
    // A value typed or picked in a cell's editor, before it is stored: a handler that
    // sets refusal keeps the stored value, and the grid says the refusal. A value typed
    // that the column's list of values lacks comes refused, its column named: a handler
    // that takes the value clears the refusal.
    void ValidateEdit(int row, int col, const QString &text, QString &refusal);
    // A typed value was stored in its record.
    void AfterEdit(int row, int col);
    // A key went down on the grid itself (not in a cell editor): the key code as the
    // windows know it (Delete 46, Shift 16, Enter 13, letters 65 to 90...) and the
    // shift state (1 Shift, 2 Ctrl, 4 Alt). A handler that sets keyCode to 0 keeps the
    // grid from handling the key.
    void KeyDown(int &keyCode, int shift);
    // A mouse button went down or up on the grid: 1 left, 2 right, 4 middle.
    void MouseDown(int button, int shift);
    void MouseUp(int button, int shift);
    void SelChange();
    // The current cell moved (the user, the window or a reload moved it); old and new
    // cell. Before comes first.
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    // The user dragged a column to another place or a column border to another width.
    void AfterMoveColumn(int col, int position);
    void AfterUserResize(int row, int col);
    // A character typed into a cell editor; a handler may type another in its place,
    // or set keyAscii to 0 to drop it.
    void KeyPressEdit(int row, int col, int &keyAscii);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Marks or unmarks the column shown at col in one of the model's column sets.
    void setColumnMark(QSet<int> &marked, int col, bool on);
    int modelRow(int row) const { return row - m_fixedRows; }
    void sourceReloaded();
    void sourceMoved();
    int logical(int col) const;
    int firstShownLogical() const;
    int fieldOf(int logicalCol) const;
    // A column is as wide as its window sets it, and never narrower than what it must
    // show whole (its caption, a date in its format) in the font it is drawn in.
    void applyWidth(int logicalCol);
    int leastWidth(int logicalCol) const;
    void applyEditTriggers();
    void prepareEditor(QWidget *editor, const QModelIndex &index);
    // What the user left in a cell's editor, stored when it changed. A value the window
    // or the column's list refuses is said, and the stored value stays; one the file
    // refuses (busy, full) is said with why and comes back into the cell's editor.
    void commitEdit(const QModelIndex &index, const QString &text);
    void refuseEdit(const QPersistentModelIndex &cell, const QString &text, const QString &message);
    void reopenRefused(const QPersistentModelIndex &cell, const QString &text);
    void headerClicked(int logicalCol);

    DataGridModel *m_model;
    QPointer<db::RecordSource> m_source;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_editable = flexEDNone;
    int m_selection = flexSelectionFree;
    int m_merge = flexMergeNever;
    bool m_syncing = false;
    int m_lastRow = -1;
    int m_lastCol = -1;
    int m_explorerBar = flexExNone;
    bool m_layingOut = false;  // column moves and widths set by the window, not the user
    QString m_messageTitle;
    QList<QPersistentModelIndex> m_refusedEdits;
    bool m_commitRefused = false;  // the last value written from an editor was refused
};

}  // namespace ui
