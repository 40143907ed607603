#include "FlexGridData.h"

#include <QStringList>

namespace ui {

FlexGridData::FlexGridData()
{
    // A new grid starts as the grid control does: 50 rows and 10 columns, one fixed of each.
    m_styles.append(CellStyle{});
    m_styleIndex.insert(CellStyle{}, 0);
    m_cols.resize(10);
    insertRows(0, 50);
    m_fixedRows = 1;
    m_fixedCols = 1;
}

FlexGridData::~FlexGridData() = default;

bool FlexGridData::isValidCell(int row, int col) const
{
    return validRow(row) && validCol(col);
}

void FlexGridData::insertRows(int at, int count)
{
    RowInfo blank;
    blank.cells.resize(Cols());
    m_rows.insert(at, count, blank);
}

void FlexGridData::setRows(int rows)
{
    if (rows < 0 || rows == Rows())
        return;
    const int old = Rows();
    if (rows > old) {
        gridRowsInserting(old, rows - 1);
        insertRows(old, rows - old);
        gridRowsInserted();
    } else {
        gridRowsRemoving(rows, old - 1);
        m_rows.resize(rows);
        if (m_fixedRows > rows)
            m_fixedRows = rows;
        gridRowsRemoved();
    }
}

void FlexGridData::setCols(int cols)
{
    if (cols < 0 || cols == Cols())
        return;
    gridResetting();
    m_cols.resize(cols);
    for (RowInfo &r : m_rows)
        r.cells.resize(cols);
    if (m_fixedCols > cols)
        m_fixedCols = cols;
    if (m_outlineCol >= cols)
        m_outlineCol = 0;
    gridReset();
}

void FlexGridData::setFixedRows(int rows)
{
    if (rows < 0 || rows > Rows() || rows == m_fixedRows)
        return;
    m_fixedRows = rows;
    gridLookChanged();
}

void FlexGridData::setFixedCols(int cols)
{
    if (cols < 0 || cols > Cols() || cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    gridLookChanged();
}

QString FlexGridData::TextMatrix(int row, int col) const
{
    return isValidCell(row, col) ? text(row, col) : QString();
}

void FlexGridData::setTextMatrix(int row, int col, const QString &t)
{
    if (!isValidCell(row, col) || text(row, col) == t)
        return;
    m_rows[row].cells[col].text = t;
    if (m_mergeCells != flexMergeNever)
        gridCellsChanged(0, 0, Rows() - 1, Cols() - 1);  // merged blocks around it may change
    else
        gridCellsChanged(row, col, row, col);
}

QString FlexGridData::TextDisplay(int row, int col) const
{
    return TextMatrix(row, col);
}

void FlexGridData::AddItem(const QString &item, int index)
{
    if (index >= 0 && index < m_fixedRows)
        return;  // rows are added below the fixed ones
    const int at = (index < 0 || index > Rows()) ? Rows() : index;
    gridRowsInserting(at, at);
    insertRows(at, 1);
    const QStringList parts = item.split(QLatin1Char('\t'));
    QList<Cell> &cells = m_rows[at].cells;
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        cells[c].text = parts[c];
    gridRowsInserted();
}

void FlexGridData::RemoveItem(int index)
{
    if (!validRow(index) || index < m_fixedRows)
        return;
    gridRowsRemoving(index, index);
    m_rows.removeAt(index);
    gridRowsRemoved();
}

QString FlexGridData::ColKey(int col) const
{
    return validCol(col) ? m_cols[col].key : QString();
}

void FlexGridData::setColKey(int col, const QString &key)
{
    if (validCol(col))
        m_cols[col].key = key;
}

int FlexGridData::ColIndex(const QString &key) const
{
    for (int c = 0; c < Cols(); ++c)
        if (m_cols[c].key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int FlexGridData::ColWidth(int col) const
{
    if (!validCol(col))
        return 0;
    return m_cols[col].width < 0 ? kDefaultColWidth : m_cols[col].width;
}

void FlexGridData::setColWidth(int col, int twips)
{
    if (!validCol(col) || twips < -1 || m_cols[col].width == twips)
        return;
    m_cols[col].width = twips;
    gridColLayoutChanged(col);
}

bool FlexGridData::ColHidden(int col) const
{
    return validCol(col) && m_cols[col].hidden;
}

void FlexGridData::setColHidden(int col, bool hidden)
{
    if (!validCol(col) || m_cols[col].hidden == hidden)
        return;
    m_cols[col].hidden = hidden;
    gridColLayoutChanged(col);
}

int FlexGridData::ColAlignment(int col) const
{
    return validCol(col) ? m_cols[col].alignment : int(flexAlignGeneral);
}

void FlexGridData::setColAlignment(int col, int alignment)
{
    if (!validCol(col) || m_cols[col].alignment == alignment)
        return;
    m_cols[col].alignment = alignment;
    gridCellsChanged(0, col, Rows() - 1, col);
}

int FlexGridData::ColDataType(int col) const
{
    return validCol(col) ? m_cols[col].dataType : int(flexDTEmpty);
}

void FlexGridData::setColDataType(int col, int type)
{
    if (!validCol(col) || m_cols[col].dataType == type)
        return;
    m_cols[col].dataType = type;
    gridCellsChanged(0, col, Rows() - 1, col);
}

int FlexGridData::RowHeight(int row) const
{
    if (!validRow(row))
        return 0;
    return m_rows[row].height < 0 ? kDefaultRowHeight : m_rows[row].height;
}

void FlexGridData::setRowHeight(int row, int twips)
{
    if (!validRow(row) || twips < -1 || m_rows[row].height == twips)
        return;
    m_rows[row].height = twips;
    gridRowLayoutChanged(row);
}

bool FlexGridData::RowHidden(int row) const
{
    return validRow(row) && m_rows[row].hidden;
}

void FlexGridData::setRowHidden(int row, bool hidden)
{
    if (!validRow(row) || m_rows[row].hidden == hidden)
        return;
    m_rows[row].hidden = hidden;
    gridRowLayoutChanged(row);
}

const FlexGridData::CellStyle &FlexGridData::style(int row, int col) const
{
    if (!isValidCell(row, col))
        return m_styles.first();
    return m_styles[m_rows[row].cells[col].style];
}

// Cells share their styles: a grid of thousands of rows holds a handful of them.
template <typename Change>
void FlexGridData::changeStyle(int row, int col, Change change)
{
    if (!isValidCell(row, col))
        return;
    CellStyle s = style(row, col);
    change(s);
    int index = m_styleIndex.value(s, -1);
    if (index < 0) {
        index = int(m_styles.size());
        m_styles.append(s);
        m_styleIndex.insert(s, index);
    }
    int &current = m_rows[row].cells[col].style;
    if (current == index)
        return;
    current = index;
    gridCellsChanged(row, col, row, col);
}

OleColor FlexGridData::CellBackColor(int row, int col) const
{
    return style(row, col).back;
}

void FlexGridData::setCellBackColor(int row, int col, OleColor color)
{
    changeStyle(row, col, [color](CellStyle &s) { s.back = color; });
}

OleColor FlexGridData::CellForeColor(int row, int col) const
{
    return style(row, col).fore;
}

void FlexGridData::setCellForeColor(int row, int col, OleColor color)
{
    changeStyle(row, col, [color](CellStyle &s) { s.fore = color; });
}

QString FlexGridData::CellFontName(int row, int col) const
{
    const QString &name = style(row, col).fontName;
    return name.isEmpty() ? m_fontName : name;
}

void FlexGridData::setCellFontName(int row, int col, const QString &name)
{
    changeStyle(row, col, [&name](CellStyle &s) { s.fontName = name; });
}

double FlexGridData::CellFontSize(int row, int col) const
{
    const double size = style(row, col).fontSize;
    return size > 0 ? size : m_fontSize;
}

void FlexGridData::setCellFontSize(int row, int col, double points)
{
    changeStyle(row, col, [points](CellStyle &s) { s.fontSize = points > 0 ? points : 0; });
}

bool FlexGridData::CellFontBold(int row, int col) const
{
    return style(row, col).bold;
}

void FlexGridData::setCellFontBold(int row, int col, bool bold)
{
    changeStyle(row, col, [bold](CellStyle &s) { s.bold = bold; });
}

bool FlexGridData::CellFontItalic(int row, int col) const
{
    return style(row, col).italic;
}

void FlexGridData::setCellFontItalic(int row, int col, bool italic)
{
    changeStyle(row, col, [italic](CellStyle &s) { s.italic = italic; });
}

bool FlexGridData::CellFontUnderline(int row, int col) const
{
    return style(row, col).underline;
}

void FlexGridData::setCellFontUnderline(int row, int col, bool underline)
{
    changeStyle(row, col, [underline](CellStyle &s) { s.underline = underline; });
}

void FlexGridData::setFontName(const QString &name)
{
    if (name.isEmpty() || name == m_fontName)
        return;
    m_fontName = name;
    gridLookChanged();
}

void FlexGridData::setFontSize(double points)
{
    if (points <= 0 || points == m_fontSize)
        return;
    m_fontSize = points;
    gridLookChanged();
}

void FlexGridData::setLook(OleColor &member, OleColor color)
{
    if (member == color)
        return;
    member = color;
    gridLookChanged();
}

void FlexGridData::setBackColor(OleColor color) { setLook(m_backColor, color); }
void FlexGridData::setForeColor(OleColor color) { setLook(m_foreColor, color); }
void FlexGridData::setBackColorFixed(OleColor color) { setLook(m_backColorFixed, color); }
void FlexGridData::setForeColorFixed(OleColor color) { setLook(m_foreColorFixed, color); }
void FlexGridData::setGridColor(OleColor color) { setLook(m_gridColor, color); }
void FlexGridData::setGridColorFixed(OleColor color) { setLook(m_gridColorFixed, color); }

void FlexGridData::setMergeCells(int setting)
{
    if (setting != flexMergeNever && setting != flexMergeFree)
        return;
    if (setting == m_mergeCells)
        return;
    m_mergeCells = setting;
    gridLookChanged();
}

bool FlexGridData::MergeRow(int row) const
{
    return validRow(row) && m_rows[row].merge;
}

void FlexGridData::setMergeRow(int row, bool merge)
{
    if (!validRow(row) || m_rows[row].merge == merge)
        return;
    m_rows[row].merge = merge;
    gridLookChanged();
}

bool FlexGridData::MergeCol(int col) const
{
    return validCol(col) && m_cols[col].merge;
}

void FlexGridData::setMergeCol(int col, bool merge)
{
    if (!validCol(col) || m_cols[col].merge == merge)
        return;
    m_cols[col].merge = merge;
    gridLookChanged();
}

// Whether row holds exactly the run col1..col2 of the text t: every cell of the run
// holds it, and the row's own run neither reaches further nor falls short.
bool FlexGridData::holdsRun(int row, int col1, int col2, const QString &t) const
{
    for (int c = col1; c <= col2; ++c)
        if (text(row, c) != t)
            return false;
    if (!m_rows[row].merge)
        return col1 == col2;
    const int zoneStart = col1 < m_fixedCols ? 0 : m_fixedCols;
    const int zoneEnd = col1 < m_fixedCols ? m_fixedCols : Cols();
    if (col1 - 1 >= zoneStart && text(row, col1 - 1) == t)
        return false;
    if (col2 + 1 < zoneEnd && text(row, col2 + 1) == t)
        return false;
    return true;
}

MergedRange FlexGridData::GetMergedRange(int row, int col) const
{
    MergedRange range{row, col, row, col};
    if (!isValidCell(row, col) || m_mergeCells == flexMergeNever)
        return range;
    const QString &t = text(row, col);
    if (t.isEmpty())
        return range;

    // Fixed cells merge only with fixed cells, scrolling cells only with scrolling ones.
    const bool fixedCol = col < m_fixedCols;
    const int colStart = fixedCol ? 0 : m_fixedCols;
    const int colEnd = fixedCol ? m_fixedCols : Cols();
    const bool fixedRow = row < m_fixedRows;
    const int rowStart = fixedRow ? 0 : m_fixedRows;
    const int rowEnd = fixedRow ? m_fixedRows : Rows();

    if (m_rows[row].merge) {
        while (range.col1 - 1 >= colStart && text(row, range.col1 - 1) == t)
            --range.col1;
        while (range.col2 + 1 < colEnd && text(row, range.col2 + 1) == t)
            ++range.col2;
    }
    for (int c = range.col1; c <= range.col2; ++c)
        if (!m_cols[c].merge)
            return range;
    while (range.row1 - 1 >= rowStart && holdsRun(range.row1 - 1, range.col1, range.col2, t))
        --range.row1;
    while (range.row2 + 1 < rowEnd && holdsRun(range.row2 + 1, range.col1, range.col2, t))
        ++range.row2;
    return range;
}

void FlexGridData::setOutlineCol(int col)
{
    if (!validCol(col) || col == m_outlineCol)
        return;
    m_outlineCol = col;
    gridLookChanged();
}

void FlexGridData::setOutlineBar(int style)
{
    if (style < 0 || style == m_outlineBar)
        return;
    m_outlineBar = style;
    gridLookChanged();
}

bool FlexGridData::IsSubtotal(int row) const
{
    return validRow(row) && m_rows[row].subtotal;
}

void FlexGridData::setIsSubtotal(int row, bool subtotal)
{
    if (validRow(row))
        m_rows[row].subtotal = subtotal;
}

int FlexGridData::RowOutlineLevel(int row) const
{
    return validRow(row) ? m_rows[row].outlineLevel : 0;
}

void FlexGridData::setRowOutlineLevel(int row, int level)
{
    if (validRow(row) && level >= 0)
        m_rows[row].outlineLevel = level;
}

}  // namespace ui
