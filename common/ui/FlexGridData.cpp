/*
 * Holds a grid's rows, columns, cell texts, cell styles and outline in plain lists, and tells the
 * view about changes through the virtual grid... hooks. Setters that change what is shown check
 * their arguments first, return without a word when nothing would change, and otherwise store the
 * value and call the narrowest hook that covers it. Structural changes are bracketed by a hook
 * before and a hook after, so the lists must not be touched outside that pair. Row texts may be
 * given at once or left pending, to be fetched by fillRow from a function kept in m_rowTexts.
 * Styles are shared: a cell holds an index into m_styles, where index 0 is the default style.
 * SaveGrid and LoadGrid carry texts, layout and looks through a JSON file.
 */
#include "FlexGridData.h"

#include "common/text/NumberFormat.h"
#include "platform/KeptFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace ui {

FlexGridData::FlexGridData()
{
    // A new grid starts as the grid control does: 50 rows and 10 columns, one fixed of each.
    m_styles.append(CellStyle{});
    // The default style has to be number 0: style() answers with the first entry for invalid
    // cells, and setStyleOf takes 0 to mean that a row needs no style list.
    m_styleIndex.insert(CellStyle{}, 0);
    // The columns come before the rows, because insertRows gives each new row as many texts as
    // there are columns at that moment.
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

// Puts in copies of one blank row and calls no hook itself: setRows and AddItem call
// gridRowsInserting before it and gridRowsInserted after it.
void FlexGridData::insertRows(int at, int count)
{
    RowInfo blank;
    blank.texts.resize(Cols());
    m_rows.insert(at, count, blank);
}

// Adds or drops rows at the end. Going from 50 to 53 announces rows 50 to 52 as inserted, going
// from 50 to 10 announces rows 10 to 49 as removed; a negative count is ignored.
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
        releaseRowTextsIfDone();
        // The fixed count is cut before the closing hook, so that a view asking for it there never
        // finds more fixed rows than rows.
        if (m_fixedRows > rows)
            m_fixedRows = rows;
        gridRowsRemoved();
    }
}

// A change of the column count is told as a full reset, since each row's texts change length with
// it. Columns that remain keep their settings, and new ones start with defaults.
void FlexGridData::setCols(int cols)
{
    if (cols < 0 || cols == Cols())
        return;
    gridResetting();
    m_cols.resize(cols);
    for (RowInfo &r : m_rows) {
        r.texts.resize(cols);
        ++r.textsVersion;
        // An empty style list means that the whole row has the default style, so it stays empty; a
        // list that exists must be as long as the column list.
        if (!r.styles.isEmpty())
            r.styles.resize(cols);
    }
    if (m_fixedCols > cols)
        m_fixedCols = cols;
    if (m_outlineCol >= cols)
        m_outlineCol = 0;
    gridReset();
}

// All rows may be fixed, as the count may equal Rows(). The cells do not move, so the view is told
// of a new look and not of a reset.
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
    // A pending row must hold its own texts before this write, or fillRow would later replace the
    // new text with the one from the function.
    m_rows[row].texts[col] = t;
    ++m_rows[row].textsVersion;
    if (m_mergeCells != flexMergeNever)
        gridCellsChanged(0, 0, Rows() - 1, Cols() - 1);  // merged blocks around it may change
    else
        gridCellsChanged(row, col, row, col);
}

// Writes a row's texts from column 0 on with one notification and one step of the version, however
// many cells differ. Surplus texts are dropped and columns past the last text keep theirs: 3 texts
// in a grid of 10 columns touch columns 0 to 2.
void FlexGridData::setRowTexts(int row, const QStringList &texts)
{
    const int cols = int(qMin(texts.size(), qsizetype(Cols())));
    if (row < 0 || row >= Rows() || cols == 0)
        return;
    textsOf(row);  // a pending row takes its own texts first
    QStringList &cells = m_rows[row].texts;
    bool changed = false;
    for (int c = 0; c < cols; ++c) {
        if (cells[c] != texts[c]) {
            cells[c] = texts[c];
            changed = true;
        }
    }
    if (!changed)
        return;
    ++m_rows[row].textsVersion;
    if (m_mergeCells != flexMergeNever)
        gridCellsChanged(0, 0, Rows() - 1, Cols() - 1);  // merged blocks around it may change
    else
        gridCellsChanged(row, 0, row, cols - 1);
}

QString FlexGridData::TextDisplay(int row, int col) const
{
    return TextMatrix(row, col);
}

// Adds one row whose cells are separated by tabs in the item, so "a\tb" fills columns 0 and 1 and
// leaves the others blank. A negative index, or one past the end, appends the row.
void FlexGridData::AddItem(const QString &item, int index)
{
    if (index >= 0 && index < m_fixedRows)
        return;  // rows are added below the fixed ones
    const int at = (index < 0 || index > Rows()) ? Rows() : index;
    gridRowsInserting(at, at);
    insertRows(at, 1);
    const QStringList parts = item.split(QLatin1Char('\t'));
    QStringList &texts = m_rows[at].texts;
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        texts[c] = parts[c];
    gridRowsInserted();
}

// Fixed rows cannot be removed this way; an index among them, or outside the grid, is ignored.
void FlexGridData::RemoveItem(int index)
{
    if (!validRow(index) || index < m_fixedRows)
        return;
    gridRowsRemoving(index, index);
    m_rows.removeAt(index);
    gridRowsRemoved();
}

// Replaces the rows from first to the end and keeps those before it, header rows for instance. The
// number of columns stays, and each list is cut or padded to it.
void FlexGridData::LoadRows(int first, const QList<QStringList> &rows)
{
    if (first < 0 || first > Rows())
        return;
    gridResetting();
    // Rows before first may still be pending on the old function, so they take their texts now,
    // before it is dropped.
    fillRowsBefore(first);
    m_rows.resize(first);
    m_rowTexts = {};
    m_rows.reserve(first + rows.size());
    const int cols = Cols();
    for (const QStringList &texts : rows) {
        // The row takes the list itself: a long list costs no copy of its texts.
        RowInfo info;
        info.texts = texts;
        // The size is tested first because resizing a shared list makes a copy of it even when the
        // length is already right.
        if (info.texts.size() != cols)
            info.texts.resize(cols);
        m_rows.append(std::move(info));
    }
    // The new list may be shorter than the fixed part: with 2 fixed rows, first 0 and a single row
    // loaded, the fixed count becomes 1.
    if (m_fixedRows > Rows())
        m_fixedRows = Rows();
    gridReset();
}

// Loads rows without their texts: each keeps only its number in the load and asks rowTexts for its
// texts when fillRow runs for it. What the function refers to must therefore stay alive as long as
// a row is pending.
void FlexGridData::LoadRows(int first, qsizetype count, RowTexts rowTexts)
{
    if (first < 0 || first > Rows() || count < 0)
        return;
    gridResetting();
    fillRowsBefore(first);
    // Cutting to first and then growing again gives fresh rows, so no height, hidden state, style
    // or data of the old ones survives.
    m_rows.resize(first);
    m_rowTexts = std::move(rowTexts);
    m_rows.resize(first + count);
    // The number kept is the position in the load, not the row: with first 1, row 1 has number 0.
    // It travels with the row, so inserting, removing or reordering rows does not make a pending
    // row fetch another's texts.
    for (qsizetype i = 0; i < count; ++i)
        m_rows[first + i].pending = i;
    if (m_fixedRows > Rows())
        m_fixedRows = Rows();
    gridReset();
}

void FlexGridData::fillRowsBefore(int first)
{
    if (!m_rowTexts)
        return;
    for (int r = 0; r < qMin(first, Rows()); ++r)
        if (m_rows[r].pending >= 0)
            fillRow(r);
}

// Drops the function, and whatever it captured, once no row is pending. The search stops at the
// first pending row but otherwise runs through all of them.
void FlexGridData::releaseRowTextsIfDone()
{
    if (m_rowTexts && std::none_of(m_rows.cbegin(), m_rows.cend(), [](const RowInfo &r) { return r.pending >= 0; }))
        m_rowTexts = {};
}

void FlexGridData::fillRow(int row) const
{
    // The texts of a row are the grid's from the moment they are first looked at.
    RowInfo &info = const_cast<FlexGridData *>(this)->m_rows[row];
    // The function is given the load number, not the grid row. Its list is fitted to the present
    // column count, and pending becomes -1 so that the row is not asked for again. The version is
    // left alone, as the texts seen by callers have not changed.
    info.texts = m_rowTexts ? m_rowTexts(info.pending) : QStringList();
    info.texts.resize(Cols());
    info.pending = -1;
}

void FlexGridData::setEditable(int setting)
{
    if (setting == m_editable)
        return;
    m_editable = setting;
    gridLookChanged();
}

// The check state is read from the cell's text and not from its CellCheckBox setting: "True" in
// any case, or a number other than 0, counts as checked. Blanks around it are ignored, so " true "
// is checked too.
bool FlexGridData::CellChecked(int row, int col) const
{
    const QString t = TextMatrix(row, col).trimmed();
    const std::optional<double> value = text::storedNumber(t);
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (value && *value != 0);
}

// Stores the state as text through setTextMatrix, which brings the version and the notification
// with it and is what CellChecked reads back.
void FlexGridData::setCellChecked(int row, int col, bool checked)
{
    setTextMatrix(row, col, checked ? QStringLiteral("True") : QStringLiteral("False"));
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

// Compares without case and returns the first match, since setColKey does not prevent two columns
// from sharing a key; -1 when no column has it.
int FlexGridData::ColIndex(const QString &key) const
{
    // Texts of other lengths never compare equal without case: the cheap test first, as
    // windows look columns up by key for every row.
    for (int c = 0; c < Cols(); ++c)
        if (m_cols[c].key.size() == key.size() && m_cols[c].key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// A stored width of -1 stands for the default width, while 0 is a real width of nothing. Callers
// get the width in effect, never the -1.
int FlexGridData::ColWidth(int col) const
{
    if (!validCol(col))
        return 0;
    return m_cols[col].width < 0 ? kDefaultColWidth : m_cols[col].width;
}

// Passing -1 returns the column to the default width; anything below that is ignored.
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

// Hiding leaves the stored width alone, so the column comes back as wide as it was.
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

// Works as ColWidth does: a stored -1 gives the default height, and a row outside the grid has
// height 0.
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

// Asks the function once for each row from first on and tells the view once at the end, where
// setRowHidden would tell it for each row. The function may read the grid but must not remove
// rows, because its answer is stored at the same index right after the call.
void FlexGridData::setRowsHidden(int first, const std::function<bool(int row)> &hidden)
{
    bool changed = false;
    for (int r = qMax(first, 0); r < Rows(); ++r) {
        const bool hide = hidden(r);
        changed = changed || m_rows[r].hidden != hide;
        m_rows[r].hidden = hide;
    }
    if (changed)
        gridRowsLayoutChanged();
}

// order[i] names the row that is to stand at first + i, and place holds the reverse, the new row
// of each old one. With 4 rows, first 1 and order {3, 1, 2}, place becomes {2, 3, 1}: row 1 goes
// to 2, row 2 to 3 and row 3 to 1.
void FlexGridData::setRowOrder(int first, const QList<int> &order)
{
    if (first < 0 || first > Rows() || order.size() != Rows() - first)
        return;
    QList<int> place(order.size(), -1);
    bool moved = false;
    for (int i = 0; i < order.size(); ++i) {
        const int row = order[i];
        // Refuses a row out of range or named twice. Together with the size check above this
        // proves that order names each row exactly once, so no row can be lost or moved from
        // twice.
        if (row < first || row >= Rows() || place[row - first] >= 0)
            return;
        place[row - first] = first + i;
        moved = moved || row != first + i;
    }
    if (!moved)
        return;
    // The move is handed to the hook, which must run it between its own steps for before and
    // after. It refers to order by reference, so it has to run before this call returns.
    gridRowsReordered(first, place, [this, first, &order] {
        // The rows pass through a second list, because moving them straight into place would
        // overwrite rows that are still to be moved.
        QList<RowInfo> rows;
        rows.reserve(order.size());
        for (const int row : order)
            rows.append(std::move(m_rows[row]));
        std::move(rows.begin(), rows.end(), m_rows.begin() + first);
    });
}

// Returns a reference into the row, or to one shared empty value for a row outside the grid. Copy
// it before adding, removing or reordering rows, which can leave the reference dangling.
const QVariant &FlexGridData::RowData(int row) const
{
    static const QVariant none;
    return validRow(row) ? m_rows[row].data : none;
}

void FlexGridData::setRowData(int row, const QVariant &value)
{
    if (validRow(row))
        m_rows[row].data = value;
}

// A number that rises when the row's texts change, so a caller that derives something from them
// can keep it until the number differs. Changing the number of columns or their order raises it
// too; filling a pending row does not.
quint32 FlexGridData::RowTextsVersion(int row) const
{
    return validRow(row) ? m_rows[row].textsVersion : 0;
}

// The reference points into m_styles and may be invalid after a new style is appended there, so
// changeStyle works on a copy.
const FlexGridData::CellStyle &FlexGridData::style(int row, int col) const
{
    if (!isValidCell(row, col))
        return m_styles.first();
    return m_styles[styleOf(m_rows[row], col)];
}

void FlexGridData::setStyleOf(RowInfo &info, int col, int style) const
{
    // A row gets a style list only with its first style other than the default; until then setting
    // style 0 costs nothing.
    if (info.styles.isEmpty()) {
        if (style == 0)
            return;
        info.styles.resize(Cols());
    }
    info.styles[col] = style;
}

// Cells share their styles: a grid of thousands of rows holds a handful of them.
template <typename Change>
void FlexGridData::changeStyle(int row, int col, Change change)
{
    if (!isValidCell(row, col))
        return;
    CellStyle s = style(row, col);
    change(s);
    // Styles are looked up by value, so making 1000 plain cells bold adds one entry and not 1000.
    // The entry for the old style stays in the list, because other cells may still use its number.
    int index = m_styleIndex.value(s, -1);
    if (index < 0) {
        // The number is taken before the append, so it is the position the style is about to get:
        // 1 for the first style after the default. The list and the hash must grow together.
        index = int(m_styles.size());
        m_styles.append(s);
        m_styleIndex.insert(s, index);
    }
    if (styleOf(m_rows[row], col) == index)
        return;
    setStyleOf(m_rows[row], col, index);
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

// An empty name in the style means that the cell follows the grid's font, so a later setFontName
// reaches such cells as well.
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

// A size of 0 or less removes the cell's own size, and CellFontSize then gives the grid's.
void FlexGridData::setCellFontSize(int row, int col, double points)
{
    changeStyle(row, col, [points](CellStyle &s) { s.fontSize = points > 0 ? points : 0; });
}

// Tells only the cell's own setting; unlike the font's name and size it does not fall back on the
// grid's font.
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

int FlexGridData::CellAlignment(int row, int col) const
{
    return style(row, col).alignment;
}

// -1 takes away the cell's own alignment. CellAlignment returns that -1 as it is, without turning
// to the column's alignment.
void FlexGridData::setCellAlignment(int row, int col, int alignment)
{
    if (alignment < -1 || alignment > flexAlignGeneral)
        return;
    changeStyle(row, col, [alignment](CellStyle &s) { s.alignment = alignment; });
}

int FlexGridData::CellCheckBox(int row, int col) const
{
    return style(row, col).check;
}

void FlexGridData::setCellCheckBox(int row, int col, int setting)
{
    // The check relies on the order of the constants, with flexNoCheckbox lowest and flexUnchecked
    // highest.
    if (setting < flexNoCheckbox || setting > flexUnchecked)
        return;
    changeStyle(row, col, [setting](CellStyle &s) { s.check = setting; });
}

void FlexGridData::setFontName(const QString &name)
{
    // An empty name is refused because CellFontName falls back on this one and has nothing after
    // it.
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

// The one path for the grid's colours: the caller passes the member itself, so comparing, storing
// and telling the view are the same for each.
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

// The flag is kept whatever the merge setting is, but GetMergedRange heeds it only while merging
// is switched on.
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
    // In a row that does not merge, each cell stands alone, so it can only continue a block one
    // column wide.
    if (!m_rows[row].merge)
        return col1 == col2;
    const int zoneStart = col1 < m_fixedCols ? 0 : m_fixedCols;
    const int zoneEnd = col1 < m_fixedCols ? m_fixedCols : Cols();
    // A longer run of the same text does not fit the block: if the block covers columns 1 to 2 and
    // this row holds the text in 1 to 3, it stays out. That keeps blocks rectangular and gives
    // their cells the same answer.
    if (col1 - 1 >= zoneStart && text(row, col1 - 1) == t)
        return false;
    if (col2 + 1 < zoneEnd && text(row, col2 + 1) == t)
        return false;
    return true;
}

// Widens the cell along its row first and then stacks rows that hold the same run. With one fixed
// row and column, merging on for rows 2 and 3 and columns 1 and 2, and "A" in those four cells
// only, asking for row 2, column 1 gives rows 2 to 3 and columns 1 to 2. Empty cells do not merge.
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
    // Growing up and down needs merging in each column of the run; a single column without it
    // leaves the range one row high.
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

// Stores the mark without calling a hook or working out hidden rows again; setIsCollapsed and
// Outline use it when they next run.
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

QString FlexGridData::ColComboList(int col) const
{
    return validCol(col) ? m_cols[col].comboList : QString();
}

void FlexGridData::setColComboList(int col, const QString &list)
{
    if (validCol(col))
        m_cols[col].comboList = list;
}

// Moves a column with its settings, texts and styles; the ones between shift by one, so moving 1
// to 3 brings 2 and 3 to 1 and 2. The fixed count and the outline column are numbers of positions
// and do not follow the column.
void FlexGridData::setColPosition(int col, int position)
{
    if (!validCol(col) || !validCol(position) || col == position)
        return;
    gridResetting();
    m_cols.move(col, position);
    // Pending rows are filled before the texts are moved: the function gives texts in the old
    // column order, and a row filled later would have them under the wrong columns.
    for (int row = 0; row < Rows(); ++row)
        textsOf(row);
    for (RowInfo &r : m_rows) {
        r.texts.move(col, position);
        ++r.textsVersion;
        if (!r.styles.isEmpty())
            r.styles.move(col, position);
    }
    gridReset();
}

void FlexGridData::setBackColorAlternate(OleColor color)
{
    setLook(m_backColorAlternate, color);
}

void FlexGridData::setFontBold(bool bold)
{
    if (bold != m_fontBold) {
        m_fontBold = bold;
        gridLookChanged();
    }
}

void FlexGridData::setFontItalic(bool italic)
{
    if (italic != m_fontItalic) {
        m_fontItalic = italic;
        gridLookChanged();
    }
}

void FlexGridData::setFontUnderline(bool underline)
{
    if (underline != m_fontUnderline) {
        m_fontUnderline = underline;
        gridLookChanged();
    }
}

void FlexGridData::setFontStrikethru(bool strikethru)
{
    if (strikethru != m_fontStrikethru) {
        m_fontStrikethru = strikethru;
        gridLookChanged();
    }
}

void FlexGridData::setGridLines(int setting)
{
    if (setting != m_gridLines) {
        m_gridLines = setting;
        gridLookChanged();
    }
}

void FlexGridData::setRowSelection(bool wholeRows)
{
    if (wholeRows != m_rowSelection) {
        m_rowSelection = wholeRows;
        gridLookChanged();
    }
}

bool FlexGridData::IsCollapsed(int row) const
{
    return validRow(row) && m_rows[row].collapsed;
}

// Acts on nodes only, that is, rows marked as subtotals. It sets the hidden state of each row
// under the node anew, so one set there by setRowHidden is lost.
void FlexGridData::setIsCollapsed(int row, bool collapsed)
{
    if (!validRow(row) || !m_rows[row].subtotal)
        return;
    m_rows[row].collapsed = collapsed;
    // The rows under the node: hidden when it is folded; shown when it opens, except
    // those under a folded node below it.
    const int level = m_rows[row].outlineLevel;
    int foldedLevel = -1;
    for (int r = row + 1; r < Rows(); ++r) {
        const RowInfo &info = m_rows[r];
        // The node's rows end at the next node of the same or a lower level number; plain rows do
        // not end it.
        if (info.subtotal && info.outlineLevel <= level)
            break;
        // Say a level 0 node opens over a folded level 1 node, a plain row, an open level 1 node
        // and another plain row. The first sets foldedLevel to 1, which hides the plain row after
        // it; the second level 1 node clears it here, so that node and its row are shown.
        if (foldedLevel >= 0 && info.subtotal && info.outlineLevel <= foldedLevel)
            foldedLevel = -1;
        m_rows[r].hidden = collapsed || foldedLevel >= 0;
        // Noted after the row's own hidden state is set, so a folded node stays visible itself.
        // Inside a fold, deeper folded nodes are passed over, since the outer one has to decide
        // where hiding ends.
        if (!collapsed && info.subtotal && info.collapsed && foldedLevel < 0)
            foldedLevel = info.outlineLevel;
    }
    gridRowsLayoutChanged();
    gridCellsChanged(row, 0, row, Cols() - 1);
}

void FlexGridData::Outline(int level)
{
    // From the bottom up, so that opening a node does not show what a folded node
    // below it holds.
    for (int r = Rows() - 1; r >= m_fixedRows; --r) {
        RowInfo &info = m_rows[r];
        if (!info.subtotal)
            continue;
        // Nodes at the given level or deeper are folded and those above it opened: Outline(1)
        // opens level 0 nodes and folds levels 1, 2 and so on, and Outline(0) folds each node.
        const bool fold = info.outlineLevel >= level;
        info.collapsed = fold;
        // Finds the first row after the node's own, by the same rule as in setIsCollapsed.
        int end = r + 1;
        while (end < Rows() && !(m_rows[end].subtotal && m_rows[end].outlineLevel <= info.outlineLevel))
            ++end;
        for (int k = r + 1; k < end; ++k)
            if (fold || !m_rows[k].subtotal)
                m_rows[k].hidden = fold;
    }
    gridRowsLayoutChanged();
    gridCellsChanged(0, 0, Rows() - 1, Cols() - 1);
}

namespace {

QJsonObject styleObject(OleColor back, OleColor fore, const QString &font, double size, bool bold, bool italic,
                        bool underline)
{
    return QJsonObject{{QStringLiteral("back"), qint64(back)}, {QStringLiteral("fore"), qint64(fore)},
                       {QStringLiteral("font"), font},         {QStringLiteral("size"), size},
                       {QStringLiteral("bold"), bold},         {QStringLiteral("italic"), italic},
                       {QStringLiteral("underline"), underline}};
}

OleColor colorValue(const QJsonValue &v)
{
    // Read as a 64-bit integer, because toInt() would give 0 for a colour above the signed 32-bit
    // range, such as 2147483653.
    return OleColor(quint32(v.toInteger()));
}

}  // namespace

// Writes the whole grid as compact JSON, keeping row layouts and cell styles only where they
// differ from the default. Merging, outline, data types, combo lists and row data are not written.
// Reading the texts fills pending rows, so saving a list loaded with a function fetches all of it.
bool FlexGridData::SaveGrid(const QString &path) const
{
    QJsonObject root;
    // LoadGrid compares this name and the version below and refuses the file if either differs.
    root.insert(QStringLiteral("format"), QStringLiteral("olvane-list"));
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("rows"), Rows());
    root.insert(QStringLiteral("cols"), Cols());
    root.insert(QStringLiteral("fixedRows"), m_fixedRows);
    root.insert(QStringLiteral("fixedCols"), m_fixedCols);
    root.insert(QStringLiteral("font"),
                QJsonObject{{QStringLiteral("name"), m_fontName}, {QStringLiteral("size"), m_fontSize},
                            {QStringLiteral("bold"), m_fontBold}, {QStringLiteral("italic"), m_fontItalic},
                            {QStringLiteral("underline"), m_fontUnderline},
                            {QStringLiteral("strikethru"), m_fontStrikethru}});
    root.insert(QStringLiteral("colors"),
                QJsonObject{{QStringLiteral("back"), qint64(m_backColor)},
                            {QStringLiteral("fore"), qint64(m_foreColor)},
                            {QStringLiteral("backAlternate"), qint64(m_backColorAlternate)},
                            {QStringLiteral("backFixed"), qint64(m_backColorFixed)},
                            {QStringLiteral("foreFixed"), qint64(m_foreColorFixed)},
                            {QStringLiteral("grid"), qint64(m_gridColor)},
                            {QStringLiteral("gridFixed"), qint64(m_gridColorFixed)}});
    root.insert(QStringLiteral("gridLines"), m_gridLines);
    QJsonArray columns;
    for (const ColInfo &c : m_cols)
        columns.append(QJsonObject{{QStringLiteral("key"), c.key}, {QStringLiteral("width"), c.width},
                                   {QStringLiteral("hidden"), c.hidden}, {QStringLiteral("alignment"), c.alignment}});
    root.insert(QStringLiteral("columns"), columns);
    QJsonArray rowLayout;
    QJsonArray cells;
    QJsonArray cellStyles;
    QHash<int, int> styleNumbers;  // m_styles index -> index in the file
    QJsonArray styles;
    for (int r = 0; r < Rows(); ++r) {
        const RowInfo &info = m_rows[r];
        if (info.height != -1 || info.hidden)
            rowLayout.append(QJsonArray{r, info.height, info.hidden});
        QJsonArray texts;
        for (int c = 0; c < Cols(); ++c) {
            texts.append(text(r, c));
            const int style = styleOf(info, c);
            if (style == 0)
                continue;
            // Styles get file numbers in the order in which cells first use them, so one at index
            // 7 in m_styles may be 0 in the file. Those no cell uses are left out.
            if (!styleNumbers.contains(style)) {
                const CellStyle &s = m_styles[style];
                styleNumbers.insert(style, int(styles.size()));
                QJsonObject o = styleObject(s.back, s.fore, s.fontName, s.fontSize, s.bold, s.italic, s.underline);
                if (s.alignment >= 0)
                    o.insert(QStringLiteral("alignment"), s.alignment);
                if (s.check != flexNoCheckbox)
                    o.insert(QStringLiteral("check"), s.check);
                styles.append(o);
            }
            cellStyles.append(QJsonArray{r, c, styleNumbers.value(style)});
        }
        cells.append(texts);
    }
    root.insert(QStringLiteral("rowLayout"), rowLayout);
    root.insert(QStringLiteral("cells"), cells);
    root.insert(QStringLiteral("styles"), styles);
    root.insert(QStringLiteral("cellStyles"), cellStyles);

    // QSaveFile writes beside the target and replaces it only on commit, so a failed or short
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return file.write(bytes) == bytes.size() && file.commit();
}

bool FlexGridData::LoadGrid(const QString &path)
{
    bool read = false;
    const QByteArray data = platform::readFile(path, -1, &read);
    if (!read)
        return false;
    // Data that is not JSON gives an empty object here, which then fails the format check below.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("olvane-list")
        || root.value(QStringLiteral("version")).toInt() != 1)
        return false;
    const int rows = root.value(QStringLiteral("rows")).toInt(-1);
    const int cols = root.value(QStringLiteral("cols")).toInt(-1);
    const int fixedRows = root.value(QStringLiteral("fixedRows")).toInt(-1);
    const int fixedCols = root.value(QStringLiteral("fixedCols")).toInt(-1);
    const QJsonArray cells = root.value(QStringLiteral("cells")).toArray();
    const QJsonArray columns = root.value(QStringLiteral("columns")).toArray();
    // The product is formed in 64 bits so that large counts cannot wrap round the limit, and it is
    // checked before anything is allocated. A missing count was read as -1 and fails here too.
    if (rows < 0 || cols < 0 || qint64(rows) * cols > kMostListCells || fixedRows < 0 || fixedRows > rows
        || fixedCols < 0 || fixedCols > cols || cells.size() != rows || columns.size() != cols)
        return false;

    // Everything is read into a new grid first, so that a file that fails half-way
    // leaves this one as it was.
    QList<RowInfo> newRows(rows);
    for (int r = 0; r < rows; ++r) {
        const QJsonArray texts = cells[r].toArray();
        if (texts.size() != cols)
            return false;
        newRows[r].texts.resize(cols);
        for (int c = 0; c < cols; ++c)
            newRows[r].texts[c] = texts[c].toString();
    }
    QList<ColInfo> newCols(cols);
    for (int c = 0; c < cols; ++c) {
        const QJsonObject col = columns[c].toObject();
        newCols[c].key = col.value(QStringLiteral("key")).toString();
        // A width below -1 or missing becomes -1, the default width; odd values of this kind are
        // corrected, whereas wrong counts and indexes make the load fail.
        newCols[c].width = qMax(-1, col.value(QStringLiteral("width")).toInt(-1));
        newCols[c].hidden = col.value(QStringLiteral("hidden")).toBool();
        newCols[c].alignment = qBound(0, col.value(QStringLiteral("alignment")).toInt(flexAlignGeneral), 9);
    }
    for (const QJsonValue &v : root.value(QStringLiteral("rowLayout")).toArray()) {
        const QJsonArray layout = v.toArray();
        const int r = layout.at(0).toInt(-1);
        if (r < 0 || r >= rows)
            return false;
        newRows[r].height = qMax(-1, layout.at(1).toInt(-1));
        newRows[r].hidden = layout.at(2).toBool();
    }
    QList<CellStyle> fileStyles;
    for (const QJsonValue &v : root.value(QStringLiteral("styles")).toArray()) {
        const QJsonObject o = v.toObject();
        CellStyle s;
        s.back = colorValue(o.value(QStringLiteral("back")));
        s.fore = colorValue(o.value(QStringLiteral("fore")));
        s.fontName = o.value(QStringLiteral("font")).toString();
        s.fontSize = qMax(0.0, o.value(QStringLiteral("size")).toDouble());
        s.bold = o.value(QStringLiteral("bold")).toBool();
        s.italic = o.value(QStringLiteral("italic")).toBool();
        s.underline = o.value(QStringLiteral("underline")).toBool();
        s.alignment = std::clamp(o.value(QStringLiteral("alignment")).toInt(-1), -1, int(flexAlignGeneral));
        s.check = std::clamp(o.value(QStringLiteral("check")).toInt(0), 0, int(flexUnchecked));
        fileStyles.append(s);
    }
    // The style list is built anew with the default at 0, as the constructor does, and takes in
    // only the file's styles that cells refer to.
    QList<CellStyle> styles{CellStyle{}};
    QHash<CellStyle, int> styleIndex{{CellStyle{}, 0}};
    for (const QJsonValue &v : root.value(QStringLiteral("cellStyles")).toArray()) {
        const QJsonArray entry = v.toArray();
        const int r = entry.at(0).toInt(-1);
        const int c = entry.at(1).toInt(-1);
        const int s = entry.at(2).toInt(-1);
        if (r < 0 || r >= rows || c < 0 || c >= cols || s < 0 || s >= fileStyles.size())
            return false;
        int &index = styleIndex[fileStyles[s]];
        // The lookup above inserts 0 for a style not seen yet, and 0 is also the default's number,
        // so the comparison tells the two apart. The first other style gets 1, and equal styles in
        // the file end up with one number.
        if (index == 0 && !(fileStyles[s] == CellStyle{})) {
            index = int(styles.size());
            styles.append(fileStyles[s]);
        }
        setStyleOf(newRows[r], c, index);
    }

    // Nothing can fail from here on, so the grid is replaced in one go between the two reset
    // hooks.
    gridResetting();
    m_rows = std::move(newRows);
    m_cols = std::move(newCols);
    m_styles = std::move(styles);
    m_styleIndex = std::move(styleIndex);
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    if (m_outlineCol >= cols)
        m_outlineCol = 0;
    const QJsonObject font = root.value(QStringLiteral("font")).toObject();
    // A missing font name or size keeps the grid's present one, while the four flags after them
    // become false when missing.
    m_fontName = font.value(QStringLiteral("name")).toString(m_fontName);
    m_fontSize = font.value(QStringLiteral("size")).toDouble(m_fontSize);
    m_fontBold = font.value(QStringLiteral("bold")).toBool();
    m_fontItalic = font.value(QStringLiteral("italic")).toBool();
    m_fontUnderline = font.value(QStringLiteral("underline")).toBool();
    m_fontStrikethru = font.value(QStringLiteral("strikethru")).toBool();
    const QJsonObject colors = root.value(QStringLiteral("colors")).toObject();
    const auto color = [&colors](const char *name, OleColor fallback) {
        const QJsonValue v = colors.value(QLatin1String(name));
        return v.isDouble() ? colorValue(v) : fallback;
    };
    m_backColor = color("back", m_backColor);
    m_foreColor = color("fore", m_foreColor);
    // Without an entry this becomes 0 and does not keep the grid's colour as the others do.
    m_backColorAlternate = color("backAlternate", 0);
    m_backColorFixed = color("backFixed", m_backColorFixed);
    m_foreColorFixed = color("foreFixed", m_foreColorFixed);
    m_gridColor = color("grid", m_gridColor);
    m_gridColorFixed = color("gridFixed", m_gridColorFixed);
    m_gridLines = root.value(QStringLiteral("gridLines")).toInt(m_gridLines);
    gridReset();
    // The reset covers the cells; the fonts, colours and lines read above were stored without
    // their setters, so the new look is announced separately.
    gridLookChanged();
    return true;
}

}  // namespace ui
