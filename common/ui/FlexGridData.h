#pragma once

#include "OleColor.h"

#include <QHash>
#include <QList>
#include <QString>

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
    QString TextDisplay(int row, int col) const;
    // A row of tab-separated texts from column 0, appended or put before row index
    // (never among the fixed rows).
    void AddItem(const QString &item, int index = -1);
    // Fixed rows are not removed.
    void RemoveItem(int index);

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

    // Outline marks: subtotal rows with their levels, the column that shows the tree.
    int OutlineCol() const { return m_outlineCol; }
    void setOutlineCol(int col);
    int OutlineBar() const { return m_outlineBar; }
    void setOutlineBar(int style);
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool subtotal);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);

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
        bool operator==(const CellStyle &) const = default;
        friend size_t qHash(const CellStyle &s, size_t seed = 0)
        {
            return qHashMulti(seed, s.back, s.fore, s.fontName, s.fontSize, s.bold, s.italic, s.underline);
        }
    };
    struct Cell {
        QString text;
        int style = 0;  // into m_styles; 0 is the plain style
    };
    struct RowInfo {
        QList<Cell> cells;
        int height = -1;
        bool hidden = false;
        bool merge = false;
        bool subtotal = false;
        int outlineLevel = 0;
    };
    struct ColInfo {
        QString key;
        int width = -1;
        bool hidden = false;
        bool merge = false;
        int alignment = flexAlignGeneral;
        int dataType = flexDTEmpty;
    };

    const CellStyle &style(int row, int col) const;
    template <typename Change>
    void changeStyle(int row, int col, Change change);
    bool validRow(int row) const { return row >= 0 && row < Rows(); }
    bool validCol(int col) const { return col >= 0 && col < Cols(); }
    const QString &text(int row, int col) const { return m_rows[row].cells[col].text; }
    bool holdsRun(int row, int col1, int col2, const QString &t) const;
    void insertRows(int at, int count);
    void setLook(OleColor &member, OleColor color);

    QList<RowInfo> m_rows;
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
    int m_outlineCol = 0;
    int m_outlineBar = 0;
};

}  // namespace ui
