#pragma once

#include "OleColor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ui {

// The block of merged cells that holds a cell; a cell that is not merged is a block
// of its own.
struct MergedRange {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
    bool operator==(const MergedRange &) const = default;
};

// The contents and arithmetic of a list grid, without a window: rows and columns
// counted from 0 with the fixed (header) rows and columns first, cell texts, column
// keys, widths and heights in twips, hidden rows and columns, cell colours and fonts,
// merging of equal neighbours and the outline marks. Row and column numbers are the
// ones the windows' descriptions use, so row 0 is the header row where there is one.
//
// A call with a row or column outside the grid changes nothing, and a read gives the
// empty value, so a caller's failing step leaves its target unchanged.
class FlexGridData {
public:
    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,  // text to the left, numbers to the right
    };
    enum DataType { flexDTEmpty = 0, flexDTDate = 7, flexDTString = 8, flexDTBoolean = 11 };
    enum MergeSetting { flexMergeNever = 0, flexMergeFree = 1 };
    enum EditableSetting { flexEDNone = 0, flexEDKbdMouse = 2 };
    enum GridLineSetting {
        flexGridNone = 0,
        flexGridFlat = 1,
        flexGridInset = 2,
        flexGridFlatHorz = 4,
        flexGridFlatVert = 8,
        flexGridExplorer = 12,
        flexGridExcel = 13,
    };

    static constexpr int kDefaultColWidth = 960;   // twips
    static constexpr int kDefaultRowHeight = 270;  // twips

    FlexGridData();
    virtual ~FlexGridData();
    FlexGridData(const FlexGridData &) = delete;
    FlexGridData &operator=(const FlexGridData &) = delete;

    // Counts. Fewer rows or columns than fixed ones lower the fixed count; more fixed
    // rows or columns than the grid has are refused.
    int Rows() const { return int(m_rows.size()); }
    void setRows(int rows);
    int Cols() const { return int(m_cols.size()); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    bool isFixedCell(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    bool isValidCell(int row, int col) const;

    // Texts. TextDisplay is the text as the grid shows it.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The texts of a row from column 0 on (those past the last column are left out):
    // one change for the views, not one per cell.
    void setRowTexts(int row, const QStringList &texts);
    QString TextDisplay(int row, int col) const;
    // A row of tab-separated texts from column 0, appended or put before row index
    // (never among the fixed rows).
    void AddItem(const QString &item, int index = -1);
    // Fixed rows are not removed.
    void RemoveItem(int index);
    // Replaces every row from first on with the rows given, each a list of texts from
    // column 0 (missing texts are empty); the new rows have no colours, fonts or sizes
    // of their own. One change for the views, so a grid is filled with many thousand
    // rows at once.
    void LoadRows(int first, const QList<QStringList> &rows);
    // The same for count rows whose texts rowTexts gives (by the row's index among them,
    // 0 to count - 1) when the row is first looked at, so that a grid of a million rows
    // holds the texts of the rows shown only. rowTexts is kept while a row waits for
    // its texts (what it holds stays with the grid till then), and called on this
    // grid's thread.
    using RowTexts = std::function<QStringList(qsizetype index)>;
    void LoadRows(int first, qsizetype count, RowTexts rowTexts);

    // Columns.
    QString ColKey(int col) const;
    void setColKey(int col, const QString &key);
    int ColIndex(const QString &key) const;  // -1 when no column has the key
    int ColWidth(int col) const;              // twips
    void setColWidth(int col, int twips);     // -1: the default width
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int ColDataType(int col) const;
    void setColDataType(int col, int type);

    // Rows.
    int RowHeight(int row) const;           // twips
    void setRowHeight(int row, int twips);  // -1: the default height
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    // Shows and hides every row from first on at once, each as hidden(row) says: one
    // change for the views, so that filtering a list of many thousand rows costs about
    // what listing them does.
    void setRowsHidden(int first, const std::function<bool(int row)> &hidden);
    // Puts the rows from first on in a new order, order[i] being the row that comes
    // i-th from first. Each row takes all of its own along (texts, colours, fonts,
    // height, hidden state, outline marks), and a view's current cell and selection
    // stay with theirs. An order that is not each of those rows once changes nothing.
    // One change for the views: a sort of many thousand rows costs its order alone.
    void setRowOrder(int first, const QList<int> &order);
    // A value of the window's own that goes with its row wherever the row moves (a
    // sort, rows put in or taken out above it); none for a new row, and not saved in a
    // list file. The views never see it.
    const QVariant &RowData(int row) const;
    void setRowData(int row, const QVariant &value);
    // A count of the changes to the row's texts that goes with the row: what a window
    // worked out of them (a sort key, say) still holds while the count is the same.
    quint32 RowTextsVersion(int row) const;

    // Cells: a colour of 0 means none of the cell's own; the font is the grid's until
    // the cell gets its own.
    OleColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, OleColor color);
    OleColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, OleColor color);
    QString CellFontName(int row, int col) const;
    void setCellFontName(int row, int col, const QString &name);
    double CellFontSize(int row, int col) const;
    void setCellFontSize(int row, int col, double points);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    bool CellFontItalic(int row, int col) const;
    void setCellFontItalic(int row, int col, bool italic);
    bool CellFontUnderline(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool underline);
    // A cell's own alignment (flexAlign…); -1: its column's.
    int CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);
    // A check mark drawn in the cell beside its text, whatever the column's type; the
    // text stays as it is.
    enum CellCheckSetting { flexNoCheckbox = 0, flexChecked = 1, flexUnchecked = 2 };
    int CellCheckBox(int row, int col) const;
    void setCellCheckBox(int row, int col, int setting);

    // The whole grid's look.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name);
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);
    OleColor BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(OleColor color);
    OleColor ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(OleColor color);
    OleColor GridColor() const { return m_gridColor; }
    void setGridColor(OleColor color);
    OleColor GridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(OleColor color);

    // Merging: with free merging, neighbouring cells of equal, non-empty text merge
    // across the columns of a row whose MergeRow is set and down the rows of columns
    // whose MergeCol is set; fixed cells merge only with fixed cells.
    int MergeCells() const { return m_mergeCells; }
    void setMergeCells(int setting);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    MergedRange GetMergedRange(int row, int col) const;

    // Editing by the user: with flexEDKbdMouse the cells that are not fixed take what the
    // user types, and a Boolean column (ColDataType flexDTBoolean) shows check boxes
    // that the user ticks. A Boolean cell holds "True" or "False".
    int Editable() const { return m_editable; }
    void setEditable(int setting);
    // Whether a Boolean cell reads true: "True" or a number other than 0.
    bool CellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);

    // A drop-down list for the cells of a column while the grid is editable: entries
    // separated by "|"; a list that begins with "|" takes typed values as well.
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString &list);
    // Moves a column, with its cells, key and layout, to another position; the columns
    // between close up.
    void setColPosition(int col, int position);

    // The back colour of every other data row (the second, fourth... below the fixed
    // rows) that has no colour of its own; 0 for none.
    OleColor BackColorAlternate() const { return m_backColorAlternate; }
    void setBackColorAlternate(OleColor color);
    // The grid font's styles, for the cells without a font of their own.
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool underline);
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool strikethru);
    // The lines between cells: none, flat, inset, flat horizontal or vertical only,
    // or the explorer's and the spreadsheet's look.
    int GridLines() const { return m_gridLines; }
    void setGridLines(int setting);
    // Whole rows are chosen together rather than single cells.
    bool RowSelection() const { return m_rowSelection; }
    void setRowSelection(bool wholeRows);

    // Outline marks: subtotal rows with their levels, the column that shows the tree.
    int OutlineCol() const { return m_outlineCol; }
    void setOutlineCol(int col);
    int OutlineBar() const { return m_outlineBar; }
    void setOutlineBar(int style);
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool subtotal);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    // A folded subtotal row hides the rows below it up to the next subtotal row of its
    // level or a lower one.
    bool IsCollapsed(int row) const;
    void setIsCollapsed(int row, bool collapsed);
    // Folds every subtotal row of the level and deeper and opens those above it.
    void Outline(int level);

    // Saved lists (.ovs): the grid's dimensions, fixed rows and columns, texts, column
    // keys, widths and alignment, row heights, hidden rows and columns, the grid's
    // font and colours and every cell's colours and font. The file is UTF-8 JSON:
    //
    //   { "format": "olvane-list", "version": 1,
    //     "rows": R, "cols": C, "fixedRows": n, "fixedCols": n,
    //     "font": { "name": s, "size": points, "bold": b, "italic": b,
    //               "underline": b, "strikethru": b },
    //     "colors": { "back": c, "fore": c, "backAlternate": c, "backFixed": c,
    //                 "foreFixed": c, "grid": c, "gridFixed": c },
    //     "gridLines": n,
    //     "columns": [ { "key": s, "width": twips or -1, "hidden": b,
    //                    "alignment": n }, ... C of them ],
    //     "rowLayout": [ [row, height twips or -1, hidden], ... rows not as default ],
    //     "cells": [ [ text, ... C texts ], ... R rows ],
    //     "styles": [ { "back": c, "fore": c, "font": s, "size": points,
    //                   "bold": b, "italic": b, "underline": b,
    //                   "alignment": n (a cell's own, when it has one),
    //                   "check": n (a cell's check mark, when it has one) }, ... ],
    //     "cellStyles": [ [row, col, index into styles], ... cells not plain ] }
    //
    // Colours are 0x00BBGGRR values (OleColor), 0 for none. A reader refuses a file of
    // another format or a later version. Written whole or not at all; false when the
    // file cannot be written. Loading a file that is not such a list, or one larger
    // than kMostListCells cells, changes nothing and gives false.
    static constexpr qint64 kMostListCells = 20'000'000;
    bool SaveGrid(const QString &path) const;
    bool LoadGrid(const QString &path);

    // The width of the grid's window in twips; a grid without a window has none.
    virtual int Width() const { return 0; }

protected:
    // What a view of the grid needs to hear. Nothing is heard by default.
    virtual void gridRowsInserting(int /*first*/, int /*last*/) {}
    virtual void gridRowsInserted() {}
    virtual void gridRowsRemoving(int /*first*/, int /*last*/) {}
    virtual void gridRowsRemoved() {}
    virtual void gridResetting() {}  // columns added or removed
    virtual void gridReset() {}
    virtual void gridCellsChanged(int /*row1*/, int /*col1*/, int /*row2*/, int /*col2*/) {}
    virtual void gridRowLayoutChanged(int /*row*/) {}
    virtual void gridRowsLayoutChanged() {}  // the heights or hidden states of many rows
    // Rows put in a new order by move(), place[r - first] being where row r goes; a
    // view has it run inside its own change.
    virtual void gridRowsReordered(int /*first*/, const QList<int> & /*place*/, const std::function<void()> &move)
    {
        move();
    }
    virtual void gridColLayoutChanged(int /*col*/) {}
    virtual void gridLookChanged() {}  // fixed counts, grid font and colours, merging

private:
    struct CellStyle {
        OleColor back = 0;
        OleColor fore = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int alignment = -1;
        int check = 0;
        bool operator==(const CellStyle &) const = default;
        friend size_t qHash(const CellStyle &s, size_t seed = 0)
        {
            return qHashMulti(seed, s.back, s.fore, s.fontName, s.fontSize, s.bold, s.italic, s.underline, s.alignment,
                              s.check);
        }
    };
    struct RowInfo {
        QStringList texts;  // one per column; none while pending
        qsizetype pending = -1;  // the index for m_rowTexts while the texts are not yet asked for
        // Into m_styles, one per column; 0 is the plain style. Empty while every cell
        // of the row is plain, as the cells of long lists mostly are.
        QList<int> styles;
        QVariant data;
        // The small members together: a list of a million rows holds no padding.
        quint32 textsVersion = 0;
        int height = -1;
        int outlineLevel = 0;
        bool hidden = false;
        bool merge = false;
        bool subtotal = false;
        bool collapsed = false;
    };
    struct ColInfo {
        QString key;
        int width = -1;
        bool hidden = false;
        bool merge = false;
        int alignment = flexAlignGeneral;
        int dataType = flexDTEmpty;
        QString comboList;
    };

    const CellStyle &style(int row, int col) const;
    template <typename Change>
    void changeStyle(int row, int col, Change change);
    bool validRow(int row) const { return row >= 0 && row < Rows(); }
    bool validCol(int col) const { return col >= 0 && col < Cols(); }
    const QString &text(int row, int col) const { return textsOf(row)[col]; }
    const QStringList &textsOf(int row) const
    {
        if (m_rows[row].pending >= 0)
            fillRow(row);
        return m_rows[row].texts;
    }
    void fillRow(int row) const;
    // The rows before first take their texts from the source they came with, which a
    // new load then replaces.
    void fillRowsBefore(int first);
    // A source that no row waits for is let go, with what it holds.
    void releaseRowTextsIfDone();
    static int styleOf(const RowInfo &info, int col) { return info.styles.isEmpty() ? 0 : info.styles[col]; }
    void setStyleOf(RowInfo &info, int col, int style) const;
    bool holdsRun(int row, int col1, int col2, const QString &t) const;
    void insertRows(int at, int count);
    void setLook(OleColor &member, OleColor color);

    QList<RowInfo> m_rows;
    RowTexts m_rowTexts;
    QList<ColInfo> m_cols;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QList<CellStyle> m_styles;
    QHash<CellStyle, int> m_styleIndex;

    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8.25;
    OleColor m_backColor = systemColor(5);        // window
    OleColor m_foreColor = systemColor(8);        // window text
    OleColor m_backColorFixed = systemColor(15);  // button face
    OleColor m_foreColorFixed = systemColor(18);  // button text
    OleColor m_gridColor = rgbColor(192, 192, 192);
    OleColor m_gridColorFixed = rgbColor(0, 0, 0);
    int m_mergeCells = flexMergeNever;
    int m_editable = flexEDNone;
    OleColor m_backColorAlternate = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    bool m_fontStrikethru = false;
    int m_gridLines = flexGridFlat;
    bool m_rowSelection = false;
    int m_outlineCol = 0;
    int m_outlineBar = 0;
};

}  // namespace ui
