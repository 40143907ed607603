/*
 * Checks the grid in two layers: ui::FlexGridData alone, for counts, texts, colours, merging and
 * row sources, and ui::FlexGrid as a shown widget, for what reaches its model, its own view and
 * the separate views that draw the headings. Widget tests usually change the grid through its own
 * calls and then ask the view or model whether it followed. Several tests also count
 * notifications, since a change of many rows must be told once and a refused change not at all.
 * Each test builds its own grid, so none depends on another having run.
 */
#include "testutils.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTableView>
#include <QSignalSpy>

#include <memory>

using ui::FlexGridData;

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the table whose rows are run one by one through the test of the same name.
class tst_FlexGrid : public QObject {
    Q_OBJECT

private slots:
    void newGridHasTheControlsCounts();
    void cellsOutsideTheGridChangeNothing();
    void fixedCountsFollowTheGrid();
    void addAndRemoveRows();
    void columnKeysWidthsAndHiding();
    void cellColoursAndFonts();
    void mergedRanges_data();
    void mergedRanges();
    void systemColoursFollowThePalette();

    void currentCellStartsBelowTheHeadings();
    void headingsCannotBeSelected();
    void hiddenRowsAndWidthsReachTheView();
    void rowsFilteredAtOnce();
    void rowsPutInOrderTakeTheirOwnAlong();
    void rowOrderThatIsNoOrderChangesNothing_data();
    void rowOrderThatIsNoOrderChangesNothing();
    void rowTextsVersionFollowsTheTexts_data();
    void rowTextsVersionFollowsTheTexts();
    void rowsLoadedLaterKeepTheirOwnSource();
    void headingsStillDrawAfterAFilter();
    void gridTakenDownTellsNoOneOfScrolling();
    void headingsStayInPlaceWhileScrolling_data();
    void headingsStayInPlaceWhileScrolling();
    void headingsFollowTheRowsLaidOut_data();
    void headingsFollowTheRowsLaidOut();
    void movingUpBringsTheCellOutFromUnderTheHeadings();
    void mergedCellsSpanInTheView();
};

void tst_FlexGrid::newGridHasTheControlsCounts()
{
    FlexGridData grid;
    QCOMPARE(grid.Rows(), 50);
    QCOMPARE(grid.Cols(), 10);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.ColWidth(0), FlexGridData::kDefaultColWidth);
    QCOMPARE(grid.ColAlignment(3), int(FlexGridData::flexAlignGeneral));
}

// The grid is 3 x 2, so row 3 and column 2 are the first ones outside it. The text in the last
// cell (2, 1) shows that the refused calls neither grew the grid nor disturbed what it holds.
void tst_FlexGrid::cellsOutsideTheGridChangeNothing()
{
    FlexGridData grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(2, 1, QStringLiteral("last"));

    grid.setTextMatrix(3, 0, QStringLiteral("below"));
    grid.setTextMatrix(0, 2, QStringLiteral("right"));
    grid.setTextMatrix(-1, 0, QStringLiteral("above"));
    grid.setCellBackColor(5, 5, ui::rgbColor(255, 0, 0));
    grid.setColWidth(7, 100);
    grid.setRowHidden(9, true);

    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.Cols(), 2);
    QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("last"));
    QCOMPARE(grid.TextMatrix(3, 0), QString());
    QCOMPARE(grid.TextMatrix(0, 2), QString());
    QCOMPARE(grid.TextMatrix(-1, 0), QString());
    // Reading outside gives neutral values instead of failing: an empty text, colour 0, width 0
    // and not hidden.
    QCOMPARE(grid.CellBackColor(5, 5), ui::OleColor(0));
    QCOMPARE(grid.ColWidth(7), 0);
    QVERIFY(!grid.RowHidden(9));
    // A cell outside is a block of just itself, so callers get back the place they asked for.
    QCOMPARE(grid.GetMergedRange(7, 7), (ui::MergedRange{7, 7, 7, 7}));
}

void tst_FlexGrid::fixedCountsFollowTheGrid()
{
    FlexGridData grid;
    grid.setRows(4);
    grid.setFixedRows(2);
    grid.setFixedRows(5);  // more than the grid has: refused
    QCOMPARE(grid.FixedRows(), 2);

    grid.setRows(1);  // fewer rows than fixed ones
    QCOMPARE(grid.FixedRows(), 1);

    grid.setCols(3);
    // All columns may be fixed; only a count above the grid's own is refused.
    grid.setFixedCols(3);
    QCOMPARE(grid.FixedCols(), 3);
    // Taking columns away cuts the fixed count along with them, from 3 to 2, so it never exceeds
    // the columns left.
    grid.setCols(2);
    QCOMPARE(grid.FixedCols(), 2);
    QVERIFY(grid.isFixedCell(0, 1));
}

void tst_FlexGrid::addAndRemoveRows()
{
    FlexGridData grid;
    grid.setRows(1);
    grid.setCols(3);
    // Tabs part the texts of the row, and the fourth has no column to go to in a grid of three, so
    // it is dropped.
    grid.AddItem(QStringLiteral("a\tb\tc\tbeyond"));
    grid.AddItem(QStringLiteral("x"), 1);
    grid.AddItem(QStringLiteral("header?"), 0);  // not among the fixed rows

    // The heading row, "x" put in at row 1, and the first row pushed down to row 2; the call for
    // row 0 added nothing.
    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("x"));
    QCOMPARE(grid.TextMatrix(1, 1), QString());
    QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("a"));
    QCOMPARE(grid.TextMatrix(2, 2), QStringLiteral("c"));

    grid.RemoveItem(0);  // the header row stays
    // Takes "x" away, so the row with "a", "b" and "c" moves back up to row 1.
    grid.RemoveItem(1);
    QCOMPARE(grid.Rows(), 2);
    QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("b"));
}

void tst_FlexGrid::columnKeysWidthsAndHiding()
{
    FlexGridData grid;
    grid.setCols(3);
    grid.setColKey(1, QStringLiteral("Location"));
    // Keys are found whatever their case, and an unknown key gives -1.
    QCOMPARE(grid.ColIndex(QStringLiteral("location")), 1);
    QCOMPARE(grid.ColIndex(QStringLiteral("Size")), -1);

    grid.setColWidth(1, 2100);
    grid.setColHidden(1, true);
    QCOMPARE(grid.ColWidth(1), 2100);  // hiding keeps the width
    QVERIFY(grid.ColHidden(1));
    // A width of -1 stands for the default width, and does not unhide or hide anything by itself.
    grid.setColWidth(1, -1);
    QCOMPARE(grid.ColWidth(1), FlexGridData::kDefaultColWidth);

    grid.setRowHeight(2, 0);
    QCOMPARE(grid.RowHeight(2), 0);
    // A height of 0 and the hidden state are kept apart: a row without height does not count as
    // hidden.
    QVERIFY(!grid.RowHidden(2));
}

void tst_FlexGrid::cellColoursAndFonts()
{
    FlexGridData grid;
    const ui::OleColor marked = 0x008AC2E1;
    grid.setCellBackColor(2, 1, marked);
    grid.setCellForeColor(2, 1, ui::rgbColor(0, 0, 255));
    grid.setCellFontBold(2, 1, true);
    grid.setCellFontName(3, 1, QStringLiteral("Arial"));

    QCOMPARE(grid.CellBackColor(2, 1), marked);
    // Red is the lowest byte of the number and blue the third, so blue 255 gives 0x00FF0000.
    QCOMPARE(grid.CellForeColor(2, 1), ui::OleColor(0x00FF0000));
    QVERIFY(grid.CellFontBold(2, 1));
    QVERIFY(!grid.CellFontBold(2, 2));
    QCOMPARE(grid.CellBackColor(2, 2), ui::OleColor(0));

    // A cell without a font of its own follows the grid's.
    grid.setFontName(QStringLiteral("Tahoma"));
    QCOMPARE(grid.CellFontName(2, 1), QStringLiteral("Tahoma"));
    QCOMPARE(grid.CellFontName(3, 1), QStringLiteral("Arial"));

    // Colour 0 means that the cell has no colour of its own; setting it takes the colour away but
    // leaves the cell's other formats, here the bold font.
    grid.setCellBackColor(2, 1, 0);
    QCOMPARE(grid.CellBackColor(2, 1), ui::OleColor(0));
    QVERIFY(grid.CellFontBold(2, 1));
}

// A 5 x 4 grid, one fixed row and column, texts by row:
//   row 0:  -  A  A  u
//   row 1:  x  T  T  u
//   row 2:  x  T  T  u
//   row 3:  x  T  v  ""
//   row 4:  y  w  v  ""
void tst_FlexGrid::mergedRanges_data()
{
    QTest::addColumn<int>("mergeCells");
    QTest::addColumn<QList<int>>("mergeRows");
    QTest::addColumn<QList<int>>("mergeCols");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<ui::MergedRange>("expected");

    const QList<int> none;
    // Mode 0 merges nothing, even with rows and columns marked for merging; the rows below use
    // mode 1, where the marks count.
    QTest::newRow("never merges") << 0 << QList<int>{0, 1, 2} << QList<int>{1, 2} << 1 << 1 << ui::MergedRange{1, 1, 1, 1};
    // Column 1 reads A T T T w. Asked from its middle at row 2, the block runs from row 1 to row
    // 3.
    QTest::newRow("down a merging column") << 1 << none << QList<int>{1} << 2 << 1 << ui::MergedRange{1, 1, 3, 1};
    QTest::newRow("not down another column") << 1 << none << QList<int>{1} << 1 << 2 << ui::MergedRange{1, 2, 1, 2};
    QTest::newRow("across a merging row") << 1 << QList<int>{0} << none << 0 << 2 << ui::MergedRange{0, 1, 0, 2};
    // The T at row 3 of column 1 stays out of the block: its neighbour in column 2 is "v", so
    // taking row 3 in would not leave a rectangle of equal texts.
    QTest::newRow("block over rows and columns") << 1 << QList<int>{1, 2} << QList<int>{1, 2} << 2 << 2 << ui::MergedRange{1, 1, 2, 2};
    QTest::newRow("fixed column stays apart") << 1 << none << QList<int>{0, 1} << 1 << 0 << ui::MergedRange{1, 0, 3, 0};
    // Rows 3 and 4 of column 3 are both empty, yet equal empty texts do not make a block.
    QTest::newRow("empty cells stay apart") << 1 << none << QList<int>{3} << 3 << 3 << ui::MergedRange{3, 3, 3, 3};
    // The "u" in row 0 equals those in rows 1 and 2, but row 0 is fixed, and a block does not
    // cross from fixed to other cells.
    QTest::newRow("header row stays apart from data") << 1 << none << QList<int>{3} << 0 << 3 << ui::MergedRange{0, 3, 0, 3};
    QTest::newRow("data below the header merges") << 1 << none << QList<int>{3} << 1 << 3 << ui::MergedRange{1, 3, 2, 3};
}

void tst_FlexGrid::mergedRanges()
{
    QFETCH(int, mergeCells);
    QFETCH(QList<int>, mergeRows);
    QFETCH(QList<int>, mergeCols);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(ui::MergedRange, expected);

    FlexGridData grid;
    grid.setRows(5);
    grid.setCols(4);
    // One string for each row and one letter for each cell; a space stands for an empty text. The
    // fixed row and column are the grid's default ones.
    const QStringList rows = {QStringLiteral("-AAu"), QStringLiteral("xTTu"), QStringLiteral("xTTu"),
                              QStringLiteral("xTv "), QStringLiteral("ywv ")};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(r, c, rows[r][c] == QLatin1Char(' ') ? QString() : QString(rows[r][c]));
    grid.setMergeCells(mergeCells);
    for (int r : mergeRows)
        grid.setMergeRow(r, true);
    for (int c : mergeCols)
        grid.setMergeCol(c, true);

    const ui::MergedRange range = grid.GetMergedRange(row, col);
    QCOMPARE(range, expected);
    // Every cell of a block names the same block.
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c)
            QCOMPARE(grid.GetMergedRange(r, c), expected);
}

void tst_FlexGrid::systemColoursFollowThePalette()
{
    const QPalette palette = QGuiApplication::palette();
    // The expected colours are taken from the palette as well, so the test holds under whatever
    // theme it runs.
    QCOMPARE(ui::colorFromOle(ui::systemColor(15)), palette.color(QPalette::Active, QPalette::Button));
    QCOMPARE(ui::colorFromOle(ui::systemColor(5)), palette.color(QPalette::Active, QPalette::Base));
    QCOMPARE(ui::colorFromOle(0x00FF0000), QColor(0, 0, 255));
    // The bytes are blue, green, red from the highest down: 8A is 138, C2 is 194 and E1 is 225.
    // The next line checks the way back.
    QCOMPARE(ui::colorFromOle(0x008AC2E1), QColor(225, 194, 138));
    QCOMPARE(ui::oleFromColor(QColor(225, 194, 138)), ui::OleColor(0x008AC2E1));
}

void tst_FlexGrid::currentCellStartsBelowTheHeadings()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.setRows(5);
    grid.setCols(3);
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.Col(), 1);

    // The spy starts after the grid is sized, so only the moves below are counted: one for the
    // row, one for the column and none for the refused row 9.
    QSignalSpy moved(&grid, &ui::FlexGrid::RowColChange);
    grid.setRow(3);
    grid.setCol(2);
    grid.setRow(9);  // outside: nothing
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.Col(), 2);
    QCOMPARE(moved.count(), 2);
}

void tst_FlexGrid::headingsCannotBeSelected()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    // The model holds the headings too, so its row and column numbers are the grid's own. Headings
    // are kept out of the selection by their flags, not by being left out of the model.
    QAbstractItemModel *model = grid.model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 3);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsSelectable));
    QVERIFY(!(model->flags(model->index(2, 0)) & Qt::ItemIsSelectable));
    QVERIFY(model->flags(model->index(2, 1)) & Qt::ItemIsSelectable);

    // Row 1 could be selected until now; the flags must follow the fixed count as it stands, not
    // as it was when the model was made.
    grid.setFixedRows(2);
    QVERIFY(!(model->flags(model->index(1, 1)) & Qt::ItemIsSelectable));
}

void tst_FlexGrid::hiddenRowsAndWidthsReachTheView()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.setRows(5);
    grid.setCols(3);
    grid.setColWidth(2, 1500);
    grid.setRowHeight(1, 600);
    grid.setRowHidden(3, true);
    grid.setTextMatrix(2, 1, QStringLiteral("12.5"));
    grid.setCellBackColor(2, 1, ui::rgbColor(255, 255, 0));

    // Sizes are set in twips, 15 to a pixel at 96 dots per inch: 1500 gives 100 pixels and 600
    // gives 40.
    QCOMPARE(grid.columnWidth(2), 100);
    QCOMPARE(grid.rowHeight(1), 40);
    QVERIFY(grid.isRowHidden(3));
    grid.setRowHidden(3, false);
    QVERIFY(!grid.isRowHidden(3));

    // Rows added later keep the grid's numbering.
    grid.AddItem(QStringLiteral("\tnew"));
    // The new row is put last, at row 5. Its text starts with a tab, so column 0 stays empty and
    // "new" goes to column 1.
    QCOMPARE(grid.model()->rowCount(), 6);
    QCOMPARE(grid.model()->index(5, 1).data().toString(), QStringLiteral("new"));

    const QModelIndex cell = grid.model()->index(2, 1);
    QCOMPARE(cell.data().toString(), QStringLiteral("12.5"));
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
    // No alignment was set for the cell: a text that reads as a number is put to the right by
    // itself.
    QVERIFY(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}

namespace {

// A grid that counts what its views are told of its rows' layout.
class CountingGrid : public ui::FlexGrid {
public:
    // Public, so that a test can set them back to 0 and count from the step it is about.
    int oneRow = 0;
    int manyRows = 0;
    int reordered = 0;

protected:
    // Each override counts and then calls the base class, which keeps the views in step; without
    // that call the checks of the view in the same tests would fail.
    void gridRowLayoutChanged(int row) override
    {
        ++oneRow;
        ui::FlexGrid::gridRowLayoutChanged(row);
    }
    void gridRowsLayoutChanged() override
    {
        ++manyRows;
        ui::FlexGrid::gridRowsLayoutChanged();
    }
    void gridRowsReordered(int first, const QList<int> &place, const std::function<void()> &move) override
    {
        ++reordered;
        ui::FlexGrid::gridRowsReordered(first, place, move);
    }
};

}  // namespace

// A filter over a long list hides and shows its rows in one change, which the view
// follows; the rows shown again keep their own heights.
void tst_FlexGrid::rowsFilteredAtOnce()
{
    testing::Sandbox sandbox;
    CountingGrid grid;
    grid.setCols(2);
    grid.setRows(2 + 1000);
    grid.setFixedRows(2);
    // Row 7 is odd, so the filter hides it and later shows it again; its own height must outlast
    // that.
    grid.setRowHeight(7, 600);
    grid.show();
    const auto odd = [](int row) { return row % 2 == 1; };
    // Sizing and showing the grid may have been counted already, so the counts start afresh here.
    grid.oneRow = grid.manyRows = 0;
    grid.setRowsHidden(2, odd);
    // A thousand rows are told as one change; telling them row by row would make the view lay
    // itself out again for each hidden row.
    QCOMPARE(grid.oneRow, 0);
    QCOMPARE(grid.manyRows, 1);
    for (int r = 0; r < grid.Rows(); ++r) {
        // Row 1 is odd as well but lies before the first row of the filter, so it stays shown.
        QCOMPARE(grid.RowHidden(r), r >= 2 && odd(r));
        QCOMPARE(grid.isRowHidden(r), grid.RowHidden(r));
    }
    // The same filter again changes nothing, so the views are not told.
    grid.setRowsHidden(2, odd);
    QCOMPARE(grid.manyRows, 1);
    // From a later row on only; rows before it stay as they were.
    grid.setRowsHidden(500, [](int) { return false; });
    // Row 499 is odd and just before the new start, so it stays hidden, while 501 is shown again.
    QVERIFY(grid.RowHidden(499));
    QVERIFY(!grid.RowHidden(501));
    QVERIFY(!grid.isRowHidden(501));
    grid.setRowsHidden(2, [](int) { return false; });
    QVERIFY(!grid.isRowHidden(7));
    QCOMPARE(grid.rowHeight(7), ui::twipsToPixels(600));
    QCOMPARE(grid.oneRow, 0);
}

// A sort puts whole rows in order: each keeps its texts (read yet or not), colours,
// height and hidden state, in the grid and in the views, and the current cell and the
// selection stay on their row without a change of the current cell being told.
void tst_FlexGrid::rowsPutInOrderTakeTheirOwnAlong()
{
    testing::Sandbox sandbox;
    CountingGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    // Rows 2 to 7 hold "r0".."r5"; their texts are asked for when first looked at.
    grid.LoadRows(2, 6, [](qsizetype i) { return QStringList{QStringLiteral("r%1").arg(i), QString::number(i)}; });
    // Row 3 is "r1" and gets colours, data and an edited text; row 4 is "r2", tall and soon the
    // current one; row 5 is "r3" and hidden. Each can then be told apart after the sort.
    grid.setCellBackColor(3, 0, ui::rgbColor(255, 0, 0));
    grid.setCellForeColor(3, 2, ui::rgbColor(0, 0, 255));
    grid.setRowHeight(4, 600);
    grid.setRowHidden(5, true);
    grid.setRowData(3, QStringLiteral("one"));
    grid.setTextMatrix(3, 2, QStringLiteral("edited"));
    // Taken after the edit, so that the sort alone could change it.
    const quint32 edited = grid.RowTextsVersion(3);
    grid.show();
    grid.setRow(4);
    grid.setCol(1);
    QSignalSpy moves(&grid, &ui::FlexGrid::RowColChange);

    // Reversed: r5 r4 r3 r2 r1 r0.
    grid.setRowOrder(2, {7, 6, 5, 4, 3, 2});
    // Row r goes to row 9 - r, so "r1" goes from 3 to 6, "r2" from 4 to 5 and "r3" from 5 to 4.
    QStringList texts;
    for (int r = 2; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, 0);
    QCOMPARE(texts, QStringList({"r5", "r4", "r3", "r2", "r1", "r0"}));
    // The text is the one of the row's place in the source, 1, and not of the place where the row
    // stands now.
    QCOMPARE(grid.TextMatrix(6, 1), QStringLiteral("1"));
    QCOMPARE(grid.CellBackColor(6, 0), ui::rgbColor(255, 0, 0));
    QCOMPARE(grid.CellForeColor(6, 2), ui::rgbColor(0, 0, 255));
    // Row 3 holds "r4" now; a colour left here would mean that formats stay with the row number
    // instead of the row.
    QCOMPARE(grid.CellBackColor(3, 0), 0u);
    QCOMPARE(grid.RowData(6), QVariant(QStringLiteral("one")));
    QVERIFY(!grid.RowData(3).isValid());
    // Moving a row changes none of its texts, so what was worked out from them still holds.
    QCOMPARE(grid.RowTextsVersion(6), edited);
    QCOMPARE(grid.RowHeight(5), 600);
    QCOMPARE(grid.RowHeight(4), FlexGridData::kDefaultRowHeight);
    QVERIFY(grid.RowHidden(4));
    QVERIFY(!grid.RowHidden(5));
    for (int r = 0; r < grid.Rows(); ++r) {
        QCOMPARE(grid.isRowHidden(r), grid.RowHidden(r));
        // A hidden row has height 0 in the view while the grid keeps its real height, so the two
        // are compared for shown rows only.
        if (!grid.RowHidden(r))
            QCOMPARE(grid.rowHeight(r), ui::twipsToPixels(grid.RowHeight(r)));
    }
    QCOMPARE(grid.model()->index(6, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    QCOMPARE(grid.model()->index(2, 0).data().toString(), QStringLiteral("r5"));
    // "r2" was current and selected: it is at row 5 now.
    QCOMPARE(grid.Row(), 5);
    QCOMPARE(grid.Col(), 1);
    QVERIFY(grid.selectionModel()->isSelected(grid.model()->index(5, 1)));
    QVERIFY(!grid.selectionModel()->isSelected(grid.model()->index(4, 1)));
    // The row number went from 4 to 5, but the current cell is still on the same record, so a
    // window must not be told to load it again.
    QCOMPARE(moves.count(), 0);
    QCOMPARE(grid.reordered, 1);
}

void tst_FlexGrid::rowOrderThatIsNoOrderChangesNothing_data()
{
    // The grid has five rows, so from row 2 on a right order names 2, 3 and 4 once each. The last
    // row of the table is such an order but moves nothing, so it must be as quiet as the wrong
    // ones.
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("a row twice") << 2 << QList<int>{3, 3, 2};
    QTest::newRow("a row left out") << 2 << QList<int>{4, 3};
    QTest::newRow("a row too many") << 2 << QList<int>{4, 3, 2, 5};
    QTest::newRow("a row before first") << 3 << QList<int>{2, 4};
    QTest::newRow("a row past the end") << 2 << QList<int>{5, 3, 2};
    QTest::newRow("first past the end") << 6 << QList<int>{};
    QTest::newRow("the same order") << 2 << QList<int>{2, 3, 4};
}

void tst_FlexGrid::rowOrderThatIsNoOrderChangesNothing()
{
    QFETCH(int, first);
    QFETCH(QList<int>, order);
    testing::Sandbox sandbox;
    CountingGrid grid;
    grid.setCols(1);
    grid.setRows(5);
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    // Each row holds its own number, so even one moved row shows.
    for (int r = 0; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    grid.setRowOrder(first, order);
    for (int r = 0; r < grid.Rows(); ++r)
        QCOMPARE(grid.TextMatrix(r, 0), QString::number(r));
    QCOMPARE(grid.reordered, 0);
}

// What a window works out of a row's texts holds while the row's count of changes
// stands: every way of changing a text of the row moves it on, and nothing else does.
void tst_FlexGrid::rowTextsVersionFollowsTheTexts_data()
{
    // The number picks the case in the switch of the test, so the two must be kept in step.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("moves");
    QTest::newRow("a text set") << 0 << true;
    QTest::newRow("the text it has set") << 1 << false;
    QTest::newRow("the row's texts set") << 2 << true;
    QTest::newRow("the texts it has set") << 3 << false;
    QTest::newRow("a column less") << 4 << true;
    QTest::newRow("a column moved") << 5 << true;
    QTest::newRow("a colour") << 6 << false;
    QTest::newRow("another row's text") << 7 << false;
    QTest::newRow("a row put in above it") << 8 << false;
}

// Rows loaded to be read when first looked at take their texts from the source they
// were loaded with, whatever is loaded after them; a source that no row waits for any
// more is let go, and what it holds with it.
void tst_FlexGrid::rowsLoadedLaterKeepTheirOwnSource()
{
    // The source holds a share of the counter, so the weak pointer expires just when the last copy
    // of the source is gone. That makes the letting go visible from outside.
    const auto source = [](const QString &name, const std::shared_ptr<int> &held) {
        return [name, held](qsizetype i) { return QStringList{QStringLiteral("%1%2").arg(name).arg(i)}; };
    };
    FlexGridData grid;
    grid.setCols(1);
    grid.setRows(1);
    auto first = std::make_shared<int>(1);
    const std::weak_ptr<int> firstHeld = first;
    grid.LoadRows(1, 4, source(QStringLiteral("a"), first));
    // Gives up the test's own share; from here on only the grid can keep the source alive.
    first.reset();
    // Rows 1 and 2 stay, not yet read; rows 3 and 4 come from another source.
    auto second = std::make_shared<int>(2);
    const std::weak_ptr<int> secondHeld = second;
    grid.LoadRows(3, 2, source(QStringLiteral("b"), second));
    second.reset();
    // No test line has looked at rows 1 and 2 yet, still their source is gone: their texts must
    // have been read before it was let go, which "a0" and "a1" below confirm.
    QVERIFY(firstHeld.expired());
    QStringList texts;
    for (int r = 1; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, 0);
    // The index given to a source counts from 0 at the first row of its own load, so row 3 is "b0"
    // and not "b2".
    QCOMPARE(texts, QStringList({"a0", "a1", "b0", "b1"}));

    // Rows filled at once in place of the waiting ones let their source go.
    auto third = std::make_shared<int>(3);
    const std::weak_ptr<int> thirdHeld = third;
    grid.LoadRows(1, 3, source(QStringLiteral("c"), third));
    third.reset();
    // The new load starts at row 1, so no row of the second load is left.
    QVERIFY(secondHeld.expired());
    grid.LoadRows(1, {{QStringLiteral("d")}});
    QVERIFY(thirdHeld.expired());
    QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("d"));

    // And so do rows taken away.
    auto fourth = std::make_shared<int>(4);
    const std::weak_ptr<int> fourthHeld = fourth;
    grid.LoadRows(1, 3, source(QStringLiteral("e"), fourth));
    fourth.reset();
    // Reads row 2 only; row 1 has not been looked at and still needs the source when the rows
    // after it are cut off.
    QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("e1"));
    grid.setRows(2);
    QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("e0"));
    grid.setRows(1);
    QVERIFY(fourthHeld.expired());
}

// The watched row starts as "a", "b", "c". After the change its count is compared with the one
// before, and its first text shows that the right row is being looked at.
void tst_FlexGrid::rowTextsVersionFollowsTheTexts()
{
    QFETCH(int, change);
    QFETCH(bool, moves);
    FlexGridData grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setRowTexts(2, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const quint32 before = grid.RowTextsVersion(2);
    int row = 2;
    switch (change) {
    case 0: grid.setTextMatrix(2, 1, QStringLiteral("B")); break;
    case 1: grid.setTextMatrix(2, 1, QStringLiteral("b")); break;
    case 2: grid.setRowTexts(2, {QStringLiteral("a"), QStringLiteral("x")}); break;
    // Only two texts for three columns: the column not named must keep its "c", or the count would
    // move on.
    case 3: grid.setRowTexts(2, {QStringLiteral("a"), QStringLiteral("b")}); break;
    // Takes away the column that holds "c", and so a text of the row.
    case 4: grid.setCols(2); break;
    // Column 0 goes to the end, which turns a b c into b c a; this is why "b" is expected in
    // column 0 below.
    case 5: grid.setColPosition(0, 2); break;
    case 6: grid.setCellBackColor(2, 1, ui::rgbColor(255, 0, 0)); break;
    case 7: grid.setTextMatrix(3, 1, QStringLiteral("b")); break;
    // The watched row is pushed down to row 3, and its count must go with it.
    case 8: grid.AddItem(QStringLiteral("new"), 1); row = 3; break;
    }
    QCOMPARE(grid.TextMatrix(row, 0), change == 5 ? QStringLiteral("b") : QStringLiteral("a"));
    QCOMPARE(grid.RowTextsVersion(row) != before, moves);
}

// The headings of a list with fixed rows and columns are views of their own over the
// grid: a filter that holds the drawing back while it hides rows lets them draw again.
void tst_FlexGrid::headingsStillDrawAfterAFilter()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.resize(400, 300);
    grid.setCols(3);
    grid.setRows(2 + 200);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.show();
    QCoreApplication::processEvents();
    // Only the grid's own children are taken, the views that draw the headings; with both fixed
    // rows and fixed columns there are three.
    const QList<QTableView *> headings = grid.findChildren<QTableView *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(headings.size(), 3);
    // Both ways are tried, hiding rows and then showing them all, as each holds the drawing back
    // for a while.
    for (const bool hide : {true, false}) {
        grid.setRowsHidden(2, [hide](int row) { return hide && row % 3 == 0; });
        QVERIFY(grid.updatesEnabled());
        for (QTableView *heading : headings)
            QVERIFY(heading->updatesEnabled());
    }
}

// A window takes its grid down with its other controls, some of them gone already:
// the grid's scroll bars going back to the start as its rows go are heard by no one.
void tst_FlexGrid::gridTakenDownTellsNoOneOfScrolling()
{
    testing::Sandbox sandbox;
    auto *grid = new ui::FlexGrid;
    grid->resize(300, 200);
    grid->setCols(2);
    grid->setRows(500);
    grid->show();
    QCoreApplication::processEvents();
    // The bar has to be away from the start: a bar already at 0 would tell nothing when the rows
    // go, and the test would pass without checking anything.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    // The listener outlives the grid, so the connections still stand while the grid is being
    // deleted.
    QObject listener;
    int heard = 0;
    for (QScrollBar *bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, &listener, [&heard] { ++heard; });
    delete grid;
    QCOMPARE(heard, 0);
}

namespace {

// The cell of row and column of whatever view shows the grid at a point of the grid.
QPair<int, int> cellAt(ui::FlexGrid &grid, const QPoint &point)
{
    // The child at a point is the viewport of a view, so the view itself is its parent. A point
    // where there is no such view gives -1, -1, as does a point beyond the cells.
    QWidget *w = grid.childAt(point);
    auto *view = w ? qobject_cast<QTableView *>(w->parentWidget()) : nullptr;
    if (!view)
        return {-1, -1};
    // Each view counts points from its own viewport, so the point is carried over before asking.
    const QModelIndex index = view->indexAt(view->viewport()->mapFrom(&grid, point));
    return {index.row(), index.column()};
}

}  // namespace

void tst_FlexGrid::headingsStayInPlaceWhileScrolling_data()
{
    QTest::addColumn<bool>("shownFirst");  // else filled and sized while hidden, shown after
    QTest::newRow("shown, then filled") << true;
    QTest::newRow("filled, then shown") << false;
}

void tst_FlexGrid::headingsStayInPlaceWhileScrolling()
{
    QFETCH(bool, shownFirst);
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.resize(400, 300);
    if (shownFirst) {
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    grid.setRows(200);
    grid.setCols(20);
    for (int r = 0; r < 200; ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    // Headings of their own size, and a hidden column the headings pass over too.
    grid.setColWidth(0, 1500);
    grid.setRowHeight(0, 450);
    grid.setColHidden(1, true);
    if (!shownFirst) {
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // Points are given from the grid's corner, while its viewport may start further in because of
    // the frame.
    const QPoint origin = grid.viewport()->geometry().topLeft();
    const QPoint inHeaderRow = origin + QPoint(grid.columnWidth(0) + 5, 3);
    const QPoint inFixedColumn = origin + QPoint(3, grid.rowHeight(0) + 3);
    // Column 1 is hidden, so the first cell beside the fixed column is of column 2.
    QCOMPARE(cellAt(grid, inHeaderRow), qMakePair(0, 2));
    QCOMPARE(cellAt(grid, inFixedColumn), qMakePair(1, 0));
    // Three pixels inside the far edges of the corner: a corner that kept the default size would
    // not reach this far or would end elsewhere.
    QCOMPARE(cellAt(grid, origin + QPoint(grid.columnWidth(0) - 3, grid.rowHeight(0) - 3)), qMakePair(0, 0));

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // The heading row stays row 0 but must have moved sideways with the grid, and the fixed column
    // below the same way downwards.
    QCOMPARE(cellAt(grid, inHeaderRow).first, 0);
    QVERIFY(cellAt(grid, inHeaderRow).second > 1);
    QVERIFY(cellAt(grid, inFixedColumn).first > 1);
    QCOMPARE(cellAt(grid, inFixedColumn).second, 0);
    QCOMPARE(cellAt(grid, origin + QPoint(2, 2)), qMakePair(0, 0));
}

// The fixed rows and columns show beside each row of the grid that row's own cells,
// after a sort of rows of their own heights among hidden ones, and where rows or
// columns are made fixed only once the rows are sorted; the grid still scrolls to its
// last row.
void tst_FlexGrid::headingsFollowTheRowsLaidOut_data()
{
    // The first number holds while the rows are filled and sorted, the other two are set after it.
    // So 0 then 1 makes the column fixed only when the rows already have their new order.
    QTest::addColumn<int>("fixedColsFirst");
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<int>("fixedRows");
    QTest::newRow("a fixed column, then sorted") << 1 << 1 << 1;
    QTest::newRow("sorted, then a fixed column") << 0 << 1 << 1;
    QTest::newRow("sorted, then more fixed rows") << 0 << 0 << 5;
}

void tst_FlexGrid::headingsFollowTheRowsLaidOut()
{
    QFETCH(int, fixedColsFirst);
    QFETCH(int, fixedCols);
    QFETCH(int, fixedRows);
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.resize(400, 600);
    grid.setCols(3);
    grid.setRows(1 + 300);
    grid.setFixedRows(1);
    grid.setFixedCols(fixedColsFirst);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QList<int> order;
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        if (r % 4 == 0)
            grid.setRowHeight(r, 450);
        // Putting each row in front gives 300, 299, down to 1, so the sort turns the list round.
        order.prepend(r);
    }
    // Only every third row stays shown, and of those every fourth is tall. Old row 300 is both,
    // and comes to stand at row 1.
    grid.setRowsHidden(1, [](int row) { return row % 3 != 0; });
    grid.setRowOrder(1, order);
    // Set after the sort on purpose: views of headings made now must take over the heights, hidden
    // rows and order that are already there.
    grid.setFixedCols(fixedCols);
    grid.setFixedRows(fixedRows);
    QCoreApplication::processEvents();

    const QPoint origin = grid.viewport()->geometry().topLeft();
    int shown = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        QCOMPARE(grid.isRowHidden(r), grid.RowHidden(r));
        if (grid.RowHidden(r))
            continue;
        // The middle of the row as the grid lays it out; a heading view with other heights or
        // hidden rows would show another row at that point.
        const int y = grid.rowViewportPosition(r) + grid.rowHeight(r) / 2;
        if (y >= grid.viewport()->height())
            break;
        // Three pixels in is the fixed column, or column 0 of the grid itself; five past its width
        // is column 1. Both must name the same row.
        QCOMPARE(cellAt(grid, origin + QPoint(3, y)), qMakePair(r, 0));
        QCOMPARE(cellAt(grid, origin + QPoint(grid.columnWidth(0) + 5, y)), qMakePair(r, 1));
        ++shown;
    }
    // Makes sure the loop looked at a fair number of rows before it ran out of the viewport.
    QVERIFY(shown > 5);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // The last rows may be hidden: rows 300 and 299 hold old rows 1 and 2, which the filter hid,
    // so the last one shown is row 298 with old row 3.
    int last = grid.Rows() - 1;
    while (grid.RowHidden(last))
        --last;
    // The last shown row ends exactly at the bottom edge, so the scroll range neither cuts it off
    // nor leaves a gap.
    QCOMPARE(grid.rowViewportPosition(last) + grid.rowHeight(last), grid.viewport()->height());
}

void tst_FlexGrid::movingUpBringsTheCellOutFromUnderTheHeadings()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.setRows(200);
    grid.setCols(4);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    grid.setRow(150);
    grid.setRow(100);
    grid.setRow(1);
    // The headings cover the top of the grid, so a row merely inside the viewport can still lie
    // behind them. Row 1 is in full view only from the height of row 0 down.
    const QRect first = grid.visualRect(grid.model()->index(1, 1));
    QCOMPARE(first.top(), grid.rowHeight(0));
    grid.setRow(150);
    grid.setRow(149);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + grid.rowHeight(0) * 3);
    grid.setRow(148);
    // Where the row comes to stand is left open; it just must not start above the lower edge of
    // the heading row.
    QVERIFY(grid.visualRect(grid.model()->index(148, 1)).top() >= grid.rowHeight(0));
}

void tst_FlexGrid::mergedCellsSpanInTheView()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    grid.setRows(5);
    grid.setCols(3);
    for (int r = 1; r < 4; ++r)
        grid.setTextMatrix(r, 1, QStringLiteral("Towel"));
    grid.setTextMatrix(4, 1, QStringLiteral("Sheet"));
    grid.setMergeCells(FlexGridData::flexMergeFree);
    grid.setMergeCol(1, true);
    // The view may put off working out its spans until events are handled, so they are handled
    // before each look at them.
    QCoreApplication::processEvents();
    QCOMPARE(grid.rowSpan(1, 1), 3);
    QCOMPARE(grid.rowSpan(4, 1), 1);

    // Row 3 leaves the first block and joins row 4, so there are two blocks of two rows, 1 to 2
    // and 3 to 4.
    grid.setTextMatrix(3, 1, QStringLiteral("Sheet"));
    QCoreApplication::processEvents();
    QCOMPARE(grid.rowSpan(1, 1), 2);
    QCOMPARE(grid.rowSpan(3, 1), 2);

    // The column is still marked for merging; the mode alone must take the spans away.
    grid.setMergeCells(FlexGridData::flexMergeNever);
    QCoreApplication::processEvents();
    QCOMPARE(grid.rowSpan(1, 1), 1);
}

// Makes the main function that runs the tests. The class is declared in a source file, so its moc
// output has to be included after it, below.
QTEST_MAIN(tst_FlexGrid)
#include "tst_FlexGrid.moc"
