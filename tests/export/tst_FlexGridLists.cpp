// The list grid as the database utility's viewer uses it: saved lists (.ovs) written
// and read back whole, lists that are not such files refused with the grid left as it
// was, outline rows folded and opened, columns moved, check boxes and typed cells and
// drop-down lists, every other row in its own colour.
#include "testutils.h"

#include "common/ui/FlexGrid.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

using ui::FlexGrid;
using ui::FlexGridData;

namespace {

// Reads every column from 0, fixed ones included, so a comparison of two such lists fails on a
// missing or extra column as well as on a wrong text.
QStringList rowTexts(const FlexGridData &grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c)
        out << grid.TextMatrix(row, c);
    return out;
}

// A list as the viewer leaves one: a header, texts with separators and quotes, a
// hidden row, cell colours and fonts, widths and heights.
void fillList(FlexGridData &grid)
{
    // The size is set first, because the calls below address cells, rows and columns of this 4 by
    // 3 grid. With no fixed columns, column 0 holds data like the others.
    grid.setRows(4);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Row 1 carries an apostrophe, a bar and a tab, row 2 letters outside ASCII and a line break,
    // row 3 empty texts and quotes: what a file format with weak quoting or encoding would lose.
    // Each row needs three texts, since the loop below indexes 0 to 2 in all of them.
    const QList<QStringList> rows{{"Name", "City", "Notes"},
                                  {"O'Brien", "Cork", "a|b\tc"},
                                  {"Zoë", "Δελφοί", "line\nbreak"},
                                  {"", "", "\"quoted\""}};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    grid.setColKey(1, QStringLiteral("City"));
    grid.setColWidth(2, 2400);
    grid.setRowHeight(2, 500);
    grid.setRowHidden(3, true);
    // Each style goes to a different cell, so that one restored to the wrong row or column shows
    // up in the comparison after loading.
    grid.setCellBackColor(1, 1, ui::rgbColor(255, 255, 0));
    grid.setCellForeColor(2, 0, ui::rgbColor(0, 128, 0));
    grid.setCellFontBold(2, 0, true);
    grid.setCellFontName(1, 2, QStringLiteral("Courier New"));
    grid.setBackColorAlternate(ui::rgbColor(206, 221, 198));
    grid.setFontName(QStringLiteral("Verdana"));
    grid.setFontSize(12);
    grid.setFontItalic(true);
}

}  // namespace

// Qt Test runs each slot as a test, and a slot ending in _data supplies the rows for the one of
// the same name, which runs once for each. Tests of contents and files work on a bare
// FlexGridData; those that need a view or its model build a FlexGrid, with a Sandbox declared
// before it so that the grid is destroyed first.
class tst_FlexGridLists : public QObject {
    Q_OBJECT

private slots:
    void savedListRoundTrip();
    void filesThatAreNoList_data();
    void filesThatAreNoList();
    void listThatCannotBeWritten();
    void outlineFoldsAndOpens();
    void columnMoves();
    void loadedRows();
    void checkBoxesAndTypedCells();
    void editToldAfterTheCommit_data();
    void editToldAfterTheCommit();
    void dropDownListOfAColumn_data();
    void dropDownListOfAColumn();
    void everyOtherRowInItsColour();
};

void tst_FlexGridLists::savedListRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.ovs"));
    FlexGridData saved;
    fillList(saved);
    QVERIFY(saved.SaveGrid(path));
    // The file is parsed here with Qt's own JSON classes, so that a mistake shared by SaveGrid and
    // LoadGrid cannot hide itself. Text that is not JSON gives an empty object, and the check of
    // the format mark then fails.
    const QJsonObject root = QJsonDocument::fromJson([&] {
                                 QFile f(path);
                                 f.open(QIODevice::ReadOnly);
                                 return f.readAll();
                             }())
                                 .object();
    QCOMPARE(root.value(QStringLiteral("format")).toString(), QStringLiteral("olvane-list"));
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);

    // Loading goes into a fresh grid, so whatever matches below can only have come from the file.
    FlexGridData loaded;
    QVERIFY(loaded.LoadGrid(path));
    QCOMPARE(loaded.Rows(), 4);
    QCOMPARE(loaded.Cols(), 3);
    QCOMPARE(loaded.FixedRows(), 1);
    QCOMPARE(loaded.FixedCols(), 0);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(rowTexts(loaded, r), rowTexts(saved, r));
    QCOMPARE(loaded.ColKey(1), QStringLiteral("City"));
    QCOMPARE(loaded.ColWidth(2), 2400);
    QCOMPARE(loaded.RowHeight(2), 500);
    QVERIFY(loaded.RowHidden(3));
    QCOMPARE(loaded.CellBackColor(1, 1), ui::rgbColor(255, 255, 0));
    QCOMPARE(loaded.CellForeColor(2, 0), ui::rgbColor(0, 128, 0));
    QVERIFY(loaded.CellFontBold(2, 0));
    // A neighbour in the same column is asked too: bold must belong to cell (2, 0) and not spread
    // over its column.
    QVERIFY(!loaded.CellFontBold(1, 0));
    QCOMPARE(loaded.CellFontName(1, 2), QStringLiteral("Courier New"));
    QCOMPARE(loaded.BackColorAlternate(), ui::rgbColor(206, 221, 198));
    QCOMPARE(loaded.FontName(), QStringLiteral("Verdana"));
    QCOMPARE(loaded.FontSize(), 12.0);
    QVERIFY(loaded.FontItalic());

    // Saved again, the same file.
    const QString again = dir.filePath(QStringLiteral("again.ovs"));
    // Comparing the bytes of a second save also covers what the getters above do not ask for, and
    // requires that the same list is written in the same order each time.
    QVERIFY(loaded.SaveGrid(again));
    QFile a(path), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
}

void tst_FlexGridLists::filesThatAreNoList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the literal contains zero bytes; without it the array would end
    // at the first of them, after 8 of the 16 bytes.
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Valid JSON with a size, but without the format mark.
    QTest::newRow("JSON of something else") << QByteArray(R"({"rows": 2, "cols": 2})");
    // Everything but the version is in order here, one row with one text, so the refusal must come
    // from the version number.
    QTest::newRow("a later version")
        << QByteArray(R"({"format":"olvane-list","version":2,"rows":1,"cols":1,"fixedRows":0,"fixedCols":0,)"
                      R"("columns":[{}],"cells":[["x"]]})");
    // Three rows are announced and the cells hold one.
    QTest::newRow("cells fewer than rows")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":3,"cols":1,"fixedRows":0,"fixedCols":0,)"
                      R"("columns":[{}],"cells":[["x"]]})");
    QTest::newRow("a row of the wrong width")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":1,"cols":2,"fixedRows":0,"fixedCols":0,)"
                      R"("columns":[{},{}],"cells":[["x"]]})");
    // The style list has an entry 0, but the cell named by 5, 0 lies outside a grid of one row and
    // one column.
    QTest::newRow("a style of a cell outside")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":1,"cols":1,"fixedRows":0,"fixedCols":0,)"
                      R"("columns":[{}],"cells":[["x"]],"styles":[{"bold":true}],"cellStyles":[[5,0,0]]})");
    // The reverse case: cell 0, 0 exists, but style 3 does not, as the file has no style list at
    // all.
    QTest::newRow("a style that is not there")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":1,"cols":1,"fixedRows":0,"fixedCols":0,)"
                      R"("columns":[{}],"cells":[["x"]],"cellStyles":[[0,0,3]]})");
    QTest::newRow("more fixed rows than rows")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":1,"cols":1,"fixedRows":2,"fixedCols":0,)"
                      R"("columns":[{}],"cells":[["x"]]})");
    // The announced size comes to 100,000,000 x 1,000 cells, or 10^11, with no contents behind it.
    // The refusal has to come before room is made for them.
    QTest::newRow("huge")
        << QByteArray(R"({"format":"olvane-list","version":1,"rows":100000000,"cols":1000,"fixedRows":0,)"
                      R"("fixedCols":0,"columns":[],"cells":[]})");
}

// Such a file changes nothing of the grid.
void tst_FlexGridLists::filesThatAreNoList()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.ovs"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing flushes the content to disk before LoadGrid opens the same path.
    f.close();
    FlexGridData grid;
    // The grid is filled beforehand so that a load given up halfway would be seen. None of the
    // broken files announces 4 rows, and the texts of row 1 show whether cells were overwritten.
    fillList(grid);
    QVERIFY(!grid.LoadGrid(path));
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(rowTexts(grid, 1), (QStringList{"O'Brien", "Cork", "a|b\tc"}));
    QVERIFY(!grid.LoadGrid(dir.filePath(QStringLiteral("missing.ovs"))));
}

// A list that cannot be written leaves the file there as it was.
void tst_FlexGridLists::listThatCannotBeWritten()
{
    QTemporaryDir dir;
    FlexGridData grid;
    fillList(grid);
    // SaveGrid does not create a folder that is missing; it returns false.
    QVERIFY(!grid.SaveGrid(dir.filePath(QStringLiteral("no such folder/list.ovs"))));
    const QString path = dir.filePath(QStringLiteral("list.ovs"));
    QVERIFY(grid.SaveGrid(path));
    // Here the target is the folder itself, which cannot be opened as a file. The list saved in it
    // just before must still load.
    QVERIFY(!grid.SaveGrid(dir.path()));
    FlexGridData back;
    QVERIFY(back.LoadGrid(path));
}

void tst_FlexGridLists::outlineFoldsAndOpens()
{
    testing::Sandbox sandbox;
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(7);
    // Two groups of records under level-1 rows.
    for (int g : {1, 4}) {
        // Row 1 heads records 2 and 3, row 4 heads records 5 and 6. A row counts as a node only
        // once it is marked as a subtotal; the level says how deep it lies.
        grid.setIsSubtotal(g, true);
        grid.setRowOutlineLevel(g, 1);
    }
    grid.setOutlineBar(1);
    // Folding to level 1 leaves the nodes of that level in view and hides what lies under them, so
    // of rows 1 to 6 only 1 and 4 remain.
    grid.Outline(1);
    for (int r = 1; r < 7; ++r)
        QCOMPARE(grid.RowHidden(r), r != 1 && r != 4);
    QVERIFY(grid.IsCollapsed(1));
    // Opening one group shows its own records, 5 and 6, and leaves the other group folded.
    grid.setIsCollapsed(4, false);
    QVERIFY(!grid.RowHidden(5) && !grid.RowHidden(6));
    QVERIFY(grid.RowHidden(2));
    QVERIFY(grid.isRowHidden(2));   // the view hides it too
    QVERIFY(!grid.isRowHidden(5));
    grid.setIsCollapsed(4, true);
    QVERIFY(grid.RowHidden(5));
    // Rows that are no nodes do not fold.
    grid.setIsCollapsed(2, false);
    QVERIFY(grid.RowHidden(2));
}

void tst_FlexGridLists::columnMoves()
{
    FlexGridData grid;
    grid.setRows(2);
    grid.setCols(3);
    // Texts and keys carry the number of the column they start in, so after the move they tell
    // where each column came from.
    for (int c = 0; c < 3; ++c) {
        grid.setTextMatrix(0, c, QString::number(c));
        grid.setTextMatrix(1, c, QStringLiteral("v%1").arg(c));
        grid.setColKey(c, QStringLiteral("k%1").arg(c));
    }
    grid.setColWidth(2, 1234);
    grid.setCellBackColor(1, 2, ui::rgbColor(255, 255, 0));
    // Column 2 goes to the front and the two before it shift right by one: 0, 1, 2 becomes 2, 0,
    // 1. Key and width must travel along with the texts.
    grid.setColPosition(2, 0);
    QCOMPARE(rowTexts(grid, 0), (QStringList{"2", "0", "1"}));
    QCOMPARE(rowTexts(grid, 1), (QStringList{"v2", "v0", "v1"}));
    QCOMPARE(grid.ColIndex(QStringLiteral("k2")), 0);
    QCOMPARE(grid.ColWidth(0), 1234);
    // A cell's colour goes with it, and a column added later is plain.
    QCOMPARE(grid.CellBackColor(1, 0), ui::rgbColor(255, 255, 0));
    // The place the coloured cell left now holds the former column 1. It is compared with an
    // uncoloured cell of the same column, so the test need not know the default colour.
    QCOMPARE(grid.CellBackColor(1, 2), grid.CellBackColor(0, 2));
    grid.setCols(4);
    QCOMPARE(grid.CellBackColor(1, 0), ui::rgbColor(255, 255, 0));
    QCOMPARE(grid.CellBackColor(1, 3), grid.CellBackColor(0, 3));
}

// Rows loaded at once fill every column, short rows with empty cells; a cell changed
// in the grid afterwards leaves the loaded rows as the caller holds them.
void tst_FlexGridLists::loadedRows()
{
    FlexGridData grid;
    grid.setRows(1);
    grid.setCols(3);
    // One row fits the three columns, one is too short and one too long.
    const QList<QStringList> rows{{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}};
    // Loading starts at row 1 and the grid grows from 1 row to 1 + 3 = 4. The column count stays,
    // so the "h" of the last row is dropped.
    grid.LoadRows(1, rows);
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(rowTexts(grid, 1), (QStringList{"a", "b", "c"}));
    QCOMPARE(rowTexts(grid, 2), (QStringList{"d", "", ""}));
    QCOMPARE(rowTexts(grid, 3), (QStringList{"e", "f", "g"}));
    grid.setTextMatrix(1, 1, QStringLiteral("changed"));
    grid.setCellFontBold(1, 1, true);
    QCOMPARE(rowTexts(grid, 1), (QStringList{"a", "changed", "c"}));
    QVERIFY(grid.CellFontBold(1, 1));
    QVERIFY(!grid.CellFontBold(1, 0));
    QCOMPARE(rows[0], (QStringList{"a", "b", "c"}));
}

// A Boolean column shows check boxes; the user ticks them and types into the other
// cells only while the grid is editable, and each change is told once.
void tst_FlexGridLists::checkBoxesAndTypedCells()
{
    testing::Sandbox sandbox;
    FlexGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.setFixedCols(0);
    // In a Boolean column the stored text decides the tick, and "-1" counts as ticked. The display
    // role is empty, so the view does not draw the text beside the box.
    grid.setColDataType(1, FlexGridData::flexDTBoolean);
    grid.setTextMatrix(1, 1, QStringLiteral("-1"));
    QAbstractItemModel *model = grid.model();
    QVERIFY(grid.CellChecked(1, 1));
    QCOMPARE(model->data(model->index(1, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(model->data(model->index(1, 1), Qt::DisplayRole).isNull());
    QSignalSpy edits(&grid, &FlexGrid::AfterEdit);

    // Only edits through the model, the way the user's arrive, are refused while the grid is not
    // editable; setTextMatrix above wrote the cell regardless.
    QVERIFY(!model->setData(model->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!model->setData(model->index(1, 2), QStringLiteral("typed"), Qt::EditRole));
    QCOMPARE(edits.size(), 0);
    grid.setEditable(FlexGridData::flexEDKbdMouse);
    QVERIFY(model->setData(model->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    // Unticking stores the word "False", although the tick was set as "-1"; code reading such a
    // cell must accept both forms.
    QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("False"));
    QVERIFY(model->setData(model->index(1, 2), QStringLiteral("typed"), Qt::EditRole));
    QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("typed"));
    // A check box takes no text, a text cell no tick; headings take nothing.
    QVERIFY(!model->setData(model->index(1, 1), QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model->setData(model->index(0, 2), QStringLiteral("x"), Qt::EditRole));
    // Each change is told after its commit, not inside it.
    QCOMPARE(edits.size(), 0);
    // The signal needs the event loop, which has not run since the edits; QTRY_COMPARE runs it
    // until the count fits. Two changes are told, the tick and the typed text, and the refused
    // attempts tell nothing. The arguments are row, then column.
    QTRY_COMPARE(edits.size(), 2);
    QCOMPARE(edits[1], (QList<QVariant>{1, 2}));
}

void tst_FlexGridLists::editToldAfterTheCommit_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("a click on another cell") << "click";
}

// A cell typed into is told of once the commit is over, however the typing ends: the
// cell holds the text and its editor has closed, so that a listener may show a message
// or read the grid again.
void tst_FlexGridLists::editToldAfterTheCommit()
{
    QFETCH(QString, end);
    testing::Sandbox sandbox;
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedCols(0);
    grid.setEditable(FlexGridData::flexEDKbdMouse);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    struct Told {
        int row, col;
        QString text;
        bool editorOnTheCell;
    };
    QList<Told> told;
    // The state is recorded inside the slot, because what counts is how the grid looks at the
    // moment of telling. indexWidget gives the editor while one is open on the cell, and null once
    // it has closed.
    connect(&grid, &FlexGrid::AfterEdit, &grid, [&](int row, int col) {
        told << Told{row, col, grid.TextMatrix(row, col), grid.indexWidget(grid.model()->index(row, col)) != nullptr};
    });
    // visualRect is in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the grid.
    const auto centre = [&grid](int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); };
    // The first click makes the cell current, and the double click opens its editor, which takes
    // the focus. If the focus stayed on the grid, the typing would not reach an editor.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(1, 1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &grid);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    // A click on cell (2, 2) ends the typing by leaving the editor; Return and Tab are sent to the
    // editor itself.
    if (end == "click")
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 2));
    else
        QTest::keyClick(editor, end == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told[0].row, 1);
    QCOMPARE(told[0].col, 1);
    QCOMPARE(told[0].text, QStringLiteral("typed"));
    QVERIFY(!told[0].editorOnTheCell);
}

void tst_FlexGridLists::dropDownListOfAColumn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("typedToo");
    // Bars separate the entries. A leading bar adds no empty entry but makes the box editable:
    // "|C|A|B" gives C, A, B in the order written, not sorted.
    QTest::newRow("fixed entries") << "A|B" << QStringList{"A", "B"} << false;
    QTest::newRow("typed values too") << "|C|A|B" << QStringList{"C", "A", "B"} << true;
}

// A column with a list is edited in a drop-down box holding its entries.
void tst_FlexGridLists::dropDownListOfAColumn()
{
    QFETCH(QString, list);
    QFETCH(QStringList, entries);
    QFETCH(bool, typedToo);
    testing::Sandbox sandbox;
    FlexGrid grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setEditable(FlexGridData::flexEDKbdMouse);
    grid.setColComboList(1, list);
    // The cell starts with "B", which is not the first entry in either list, so the box has to
    // look up the value of the cell, and choosing entry 0 later is a real change.
    grid.setTextMatrix(1, 1, QStringLiteral("B"));
    grid.show();
    const QModelIndex cell = grid.model()->index(1, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    // The view creates its editors as children of the viewport, so the open box is found there.
    auto *box = grid.viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(box->isEditable(), typedToo);
    QCOMPARE(box->currentText(), QStringLiteral("B"));
    box->setCurrentIndex(0);
    // The delegate is called directly, so the choice is written to the cell at once, without
    // closing the editor or waiting for events.
    grid.itemDelegate()->setModelData(box, grid.model(), cell);
    QCOMPARE(grid.TextMatrix(1, 1), entries.first());
}

void tst_FlexGridLists::everyOtherRowInItsColour()
{
    testing::Sandbox sandbox;
    FlexGrid grid;
    grid.setRows(5);
    grid.setCols(2);
    grid.setBackColor(ui::rgbColor(255, 255, 255));
    grid.setBackColorAlternate(ui::rgbColor(200, 220, 200));
    // Row 4 would take the alternate colour, so this cell sets its own colour against that one and
    // not just against the plain background.
    grid.setCellBackColor(4, 1, ui::rgbColor(255, 255, 0));
    const auto back = [&grid](int row, int col) {
        return grid.model()->data(grid.model()->index(row, col), Qt::BackgroundRole).value<QBrush>().color();
    };
    // Counting starts at the heading, row 0, so the even rows 2 and 4 take the alternate colour
    // and 1 and 3 the plain one.
    QCOMPARE(back(1, 1), QColor(255, 255, 255));
    QCOMPARE(back(2, 1), QColor(200, 220, 200));
    QCOMPARE(back(3, 1), QColor(255, 255, 255));
    QCOMPARE(back(4, 1), QColor(255, 255, 0));  // a cell's own colour wins
    // Zero stands for no alternate colour, not for black: row 2 falls back to the background of
    // the grid.
    grid.setBackColorAlternate(0);
    QCOMPARE(back(2, 1), QColor(255, 255, 255));
}

// The macro supplies main and the application object. The class with Q_OBJECT is defined in a
// .cpp, so its moc output is included after it.
QTEST_MAIN(tst_FlexGridLists)
#include "tst_FlexGridLists.moc"
