/*
 * Checks the HTML page made from a grid: its colours, fonts, alignment, merged cells, column
 * widths and outline indentation. The small helpers for font names, colours, escaping and numeric
 * text are tested first, with data tables where there are many cases. Whole pages are then
 * compared with text put together from kHead, tableLine, row literals and kEnd, while narrower
 * tests pick out single cells with rowCells. Expected font names are looked up on the running
 * system, since the page names installed families. The last tests write to disk and check the
 * encoding and the failure path.
 */
#include "testutils.h"

#include "common/export/GridHtml.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

using ui::FlexGridData;
using ui::rgbColor;

namespace {

// A grid with the width of a window of its own.
class SizedGrid : public FlexGridData {
public:
    int Width() const override { return width; }
    // In twips, 15 to a pixel. At 0 the table is as wide as its columns together; a value above
    // their sum sets the table's width instead.
    int width = 0;
};

const QString kHead = QStringLiteral(
    "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=windows-1252\">\r\n"
    "<META NAME=\"Generator\" CONTENT=\"VSFlexGrid Pro\">\r\n<TITLE>VSFlexGrid Pro</TITLE>\r\n</HEAD>\r\n"
    "<BODY>\r\n\r\n\r\n");
const QString kEnd = QStringLiteral("</TABLE>\r\n</FONT>\r\n\r\n</BODY>\r\n</HTML>\r\n\r\n\r\n");

// The family this system draws a font name with, as the page names it.
QString installedFace(const QString &name)
{
    // Font lookups need the GUI application, so this is called from functions and not from a
    // global constant such as kHead, which is built before main runs.
    return QFontInfo(QFont(name)).family();
}

QString tableLine(int width)
{
    // White comes from plainLook and the face from the grid's default font, so a grid compared
    // with this line needs that look and an unchanged font.
    return QStringLiteral("<FONT FACE=\"%1, sans-serif\" SIZE=1>\r\n<TABLE BORDER CELLSPACING=0 CELLPADDING=2 "
                          "VALIGN=CENTER BGCOLOR=\"#FFFFFF\" BORDERCOLOR=\"#C0C0C0\" WIDTH=%2>\r\n\r\n")
        .arg(installedFace(QStringLiteral("MS Sans Serif")))
        .arg(width);
}

// Fixes the colours that the expected pages spell out in hex: 212, 208, 200 is D4D0C8 and 0, 0,
// 128 is 000080.
void plainLook(FlexGridData &grid)
{
    grid.setBackColor(rgbColor(255, 255, 255));
    grid.setBackColorFixed(rgbColor(212, 208, 200));
    grid.setForeColorFixed(rgbColor(0, 0, 128));
}

// Five columns (the last hidden), a header row and a fixed first column; row 2 hidden;
// the header's "Details" merged over two columns and "Sheet" over two rows.
void fillHouseholdList(FlexGridData &grid)
{
    plainLook(grid);
    grid.setRows(5);
    grid.setCols(5);
    // Together 5100 twips, the hidden column included: 5100 x 1.3 / 15 = 442 pixels, the table
    // width householdListPage expects.
    const int widths[] = {300, 1500, 1500, 1200, 600};
    for (int c = 0; c < 5; ++c)
        grid.setColWidth(c, widths[c]);
    grid.setColHidden(4, true);
    const QStringList rows[] = {
        {QString(), QStringLiteral("Item"), QStringLiteral("Details"), QStringLiteral("Details"), QStringLiteral("Secret")},
        {QStringLiteral("1"), QStringLiteral("Towel"), QStringLiteral("3"), QStringLiteral("R&D <1>"), QStringLiteral("x")},
        {QStringLiteral("2"), QStringLiteral("Hidden"), QStringLiteral("9"), QStringLiteral("gone"), QStringLiteral("x")},
        {QStringLiteral("3"), QStringLiteral("Sheet"), QStringLiteral("12"), QString(), QStringLiteral("x")},
        {QStringLiteral("4"), QStringLiteral("Sheet"), QStringLiteral("-1.5"), QStringLiteral("blue"), QStringLiteral("x")},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    grid.setRowHidden(2, true);
    grid.setColAlignment(2, FlexGridData::flexAlignRightCenter);
    // Free merging joins neighbours with equal text, but only in rows and columns switched on for
    // it: row 0 joins the two Details cells, column 1 the Sheet cells of rows 3 and 4.
    grid.setMergeCells(FlexGridData::flexMergeFree);
    grid.setMergeRow(0, true);
    grid.setMergeCol(1, true);
    grid.setCellFontBold(1, 1, true);
    grid.setCellFontItalic(1, 1, true);
    grid.setCellBackColor(1, 3, rgbColor(255, 255, 0));
    grid.setCellFontUnderline(3, 1, true);
    grid.setCellFontName(4, 2, QStringLiteral("Arial"));
    grid.setCellForeColor(4, 3, rgbColor(0, 0, 255));
}

const QString kFixedCell = QStringLiteral(
    "<TD WIDTH=\"6%\" BGCOLOR=\"#D4D0C8\" ALIGN=RIGHT BORDERCOLOR=\"#000000\"><FONT COLOR=\"#000080\">%1</FONT></TD>\r\n");

// Percentages are shares of all 5100 twips, rounded: 300 gives 6, 1500 gives 29, 1200 gives 24 and
// the merged 2700 gives 53. A visible row thus adds up to 88, the rest being the hidden column.
// Grid row 4 has no cell for column 1 because the ROWSPAN=2 in row 3 covers it. The merged header
// is right-aligned like column 2, where it starts.
QString householdListPage(bool withFirstColumn)
{
    auto fixed = [&](const QString &text) { return withFirstColumn ? kFixedCell.arg(text) : QString(); };
    return kHead + tableLine(442)
        + QStringLiteral("<TR>\r\n") + fixed(QStringLiteral("&nbsp;"))
        + QStringLiteral("<TD WIDTH=\"29%\" BGCOLOR=\"#D4D0C8\" BORDERCOLOR=\"#000000\"><FONT COLOR=\"#000080\">Item</FONT></TD>\r\n"
                         "<TD WIDTH=\"53%\" BGCOLOR=\"#D4D0C8\" ALIGN=RIGHT BORDERCOLOR=\"#000000\" COLSPAN=2><FONT COLOR=\"#000080\">Details</FONT></TD>\r\n"
                         "</TR>\r\n")
        + QStringLiteral("<TR>\r\n") + fixed(QStringLiteral("1"))
        + QStringLiteral("<TD WIDTH=\"29%\"><B><I>Towel</B></I></TD>\r\n"
                         "<TD WIDTH=\"29%\" ALIGN=RIGHT>3</TD>\r\n"
                         "<TD WIDTH=\"24%\" BGCOLOR=\"#FFFF00\">R&amp;D &lt;1&gt;</TD>\r\n"
                         "</TR>\r\n")
        + QStringLiteral("<TR>\r\n") + fixed(QStringLiteral("3"))
        + QStringLiteral("<TD WIDTH=\"29%\" ROWSPAN=2><U>Sheet</U></TD>\r\n"
                         "<TD WIDTH=\"29%\" ALIGN=RIGHT>12</TD>\r\n"
                         "<TD WIDTH=\"24%\" ALIGN=RIGHT>&nbsp;</TD>\r\n"
                         "</TR>\r\n")
        + QStringLiteral("<TR>\r\n") + fixed(QStringLiteral("4"))
        + QStringLiteral("<TD WIDTH=\"29%\" ALIGN=RIGHT><FONT FACE=\"%1, sans-serif\">-1.5</FONT></TD>\r\n"
                         "<TD WIDTH=\"24%\"><FONT COLOR=\"#0000FF\">blue</FONT></TD>\r\n")
              .arg(installedFace(QStringLiteral("Arial")))
        + QStringLiteral("</TR>\r\n")
        + kEnd;
}

// The lines of a page between "<TR>" and "</TR>" of the row-th written row.
QStringList rowCells(const QString &page, int row)
{
    QStringList cells;
    // Starts at -1 so that the first TR line makes it 0. Rows count as written, so hidden grid
    // rows take no number; a row the page doesn't have gives an empty list.
    int seen = -1;
    for (const QString &line : page.split(QStringLiteral("\r\n"))) {
        if (line == QLatin1String("<TR>"))
            ++seen;
        else if (seen == row && line.startsWith(QLatin1String("<TD")))
            cells << line;
    }
    return cells;
}

}  // namespace

class tst_GridHtml : public QObject {
    Q_OBJECT

private slots:
    void fontFaces_data();
    void fontFaces();
    void colorToHtml_data();
    void colorToHtml();
    void htmlEscape();
    void isNumericText_data();
    void isNumericText();

    void pageOfAListWithColoursMergesAndHiddenRows();
    void householdPageLeavesOutTheFirstColumn();
    void gridWithoutVisibleRows();
    void rowWhoseColumnsAreAllHidden();
    void mergedBlockStartingInAHiddenRowIsNotWritten();
    void narrowColumnGetsABarePercentSign();
    void windowWiderThanItsColumns();
    void booleanAndDateColumns();
    void outlineIndentationCarriesOver();

    void writesTheDeclaredCharacterSet();
    void fileThatCannotBeCreated();
};

void tst_GridHtml::fontFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("generic");
    QTest::newRow("a name of another system") << "MS Sans Serif" << "sans-serif";
    QTest::newRow("no font at all") << "Sans Serif" << "sans-serif";
    QTest::newRow("a serif face") << "Times New Roman" << "serif";
    QTest::newRow("a typewriter face") << "Courier New" << "monospace";
}

// A page names a family that is there, then the kind of face a browser without it
// takes instead.
void tst_GridHtml::fontFaces()
{
    QFETCH(QString, name);
    QFETCH(QString, generic);
    const QStringList face = exporting::FontFace(name).split(QStringLiteral(", "));
    // Checked first because the lines below index both parts. The family itself depends on the
    // machine, so only its being installed is tested.
    QCOMPARE(face.size(), 2);
    QVERIFY2(QFontDatabase::families().contains(face[0]), qPrintable(face[0]));
    QCOMPARE(face[1], generic);
}

void tst_GridHtml::colorToHtml_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QString>("html");
    // The lowest byte is red and the third is blue, the reverse of HTML order: 0x008AC2E1 has red
    // E1, green C2 and blue 8A. The double quotes belong to the result.
    QTest::newRow("pure blue") << quint32(0x00FF0000) << QStringLiteral("\"#0000FF\"");
    QTest::newRow("mid grey") << quint32(0x00808080) << QStringLiteral("\"#808080\"");
    QTest::newRow("red") << quint32(255) << QStringLiteral("\"#FF0000\"");
    QTest::newRow("organizer mark") << quint32(0x008AC2E1) << QStringLiteral("\"#E1C28A\"");
    // A set top bit marks a system colour, here number 15, instead of a colour value. Its shade
    // comes from the palette, so the expected text is worked out at run time.
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    QTest::newRow("button face") << quint32(0x8000000F)
                                 << QStringLiteral("\"#%1\"").arg(face.name(QColor::HexRgb).mid(1).toUpper());
}

void tst_GridHtml::colorToHtml()
{
    QFETCH(quint32, color);
    QFETCH(QString, html);
    QCOMPARE(exporting::ColorToHtml(color), html);
}

void tst_GridHtml::htmlEscape()
{
    QCOMPARE(exporting::HtmlEscape(QStringLiteral("R&D <1>")), QStringLiteral("R&amp;D &lt;1&gt;"));
    // An empty text gives a non-breaking space, so the table cell is not left without content.
    QCOMPARE(exporting::HtmlEscape(QString()), QStringLiteral("&nbsp;"));
    QCOMPARE(exporting::HtmlEscape(QStringLiteral("\"a\" & 'b'")), QStringLiteral("\"a\" &amp; 'b'"));
    // An ampersand that already begins an entity is escaped again, so the browser shows the
    // characters the grid holds and not a less-than sign.
    QCOMPARE(exporting::HtmlEscape(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"));
}

void tst_GridHtml::isNumericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("thousands and decimals") << QStringLiteral("1,234.50") << true;
    QTest::newRow("negative") << QStringLiteral("-12") << true;
    QTest::newRow("blanks around") << QStringLiteral("  42 ") << true;
    // Blank and empty texts count as numeric, which goes with the right alignment of the empty
    // cells on the household page.
    QTest::newRow("blank") << QStringLiteral("   ") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("plus sign") << QStringLiteral("+5") << false;
    QTest::newRow("inner minus") << QStringLiteral("1-2") << false;
    QTest::newRow("two points") << QStringLiteral("1.2.3") << false;
    QTest::newRow("letter") << QStringLiteral("12a") << false;
    QTest::newRow("inner blank") << QStringLiteral("1 2") << false;
}

void tst_GridHtml::isNumericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(exporting::IsNumericText(text), numeric);
}

void tst_GridHtml::pageOfAListWithColoursMergesAndHiddenRows()
{
    SizedGrid grid;
    fillHouseholdList(grid);
    QCOMPARE(exporting::GridHtmlPage(grid), householdListPage(true));
}

void tst_GridHtml::householdPageLeavesOutTheFirstColumn()
{
    SizedGrid grid;
    fillHouseholdList(grid);
    // The table keeps its full width, so the cells add up to less than the whole.
    QCOMPARE(exporting::GridHtmlPage(grid, 1), householdListPage(false));
}

void tst_GridHtml::gridWithoutVisibleRows()
{
    SizedGrid grid;
    plainLook(grid);
    grid.setRows(3);
    grid.setCols(2);
    grid.setRowHidden(0, true);
    grid.setRowHidden(1, true);
    // A height of 0 hides a row just as setRowHidden does. The opening and closing of the table
    // are still written, with no rows between them.
    grid.setRowHeight(2, 0);
    // Two columns of 960 twips: 2 x 960 x 1.3 / 15 = 166.4 pixels.
    QCOMPARE(exporting::GridHtmlPage(grid), kHead + tableLine(166) + kEnd);
}

void tst_GridHtml::rowWhoseColumnsAreAllHidden()
{
    SizedGrid grid;
    plainLook(grid);
    grid.setRows(1);
    grid.setCols(2);
    grid.setColHidden(0, true);
    grid.setColWidth(1, 0);
    // The row is visible, so it is written even without cells. The width of the hidden column
    // still counts: 960 x 1.3 / 15 = 83.2 pixels.
    QCOMPARE(exporting::GridHtmlPage(grid), kHead + tableLine(83) + QStringLiteral("<TR>\r\n</TR>\r\n") + kEnd);
}

void tst_GridHtml::mergedBlockStartingInAHiddenRowIsNotWritten()
{
    SizedGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    // Equal texts in rows 1 to 3 of column 1 form one merged block, written with its first row.
    // Once row 1 is hidden, rows 2 and 3 leave their cell out and do not start a shorter block.
    for (int r = 1; r < 4; ++r) {
        grid.setTextMatrix(r, 1, QStringLiteral("Towel"));
        grid.setTextMatrix(r, 2, QString::number(r));
    }
    grid.setMergeCells(FlexGridData::flexMergeFree);
    grid.setMergeCol(1, true);
    grid.setRowHidden(1, true);

    const QString page = exporting::GridHtmlPage(grid);
    QCOMPARE(rowCells(page, 1).size(), 2);  // the fixed cell and column 2; the block belongs to row 1
    QVERIFY(!page.contains(QLatin1String("Towel")));
    QVERIFY(!page.contains(QLatin1String("ROWSPAN")));
}

void tst_GridHtml::narrowColumnGetsABarePercentSign()
{
    SizedGrid grid;
    grid.setRows(1);
    grid.setCols(2);
    grid.setFixedCols(0);
    // 15 of 9015 twips is 0.17 percent, which rounds to 0 and is written without a digit; 9000 is
    // 99.8 percent and rounds to 100.
    grid.setColWidth(0, 15);
    grid.setColWidth(1, 9000);
    const QStringList cells = rowCells(exporting::GridHtmlPage(grid), 0);
    QCOMPARE(cells.size(), 2);
    QVERIFY2(cells[0].startsWith(QLatin1String("<TD WIDTH=\"%\"")), qPrintable(cells[0]));
    QVERIFY2(cells[1].startsWith(QLatin1String("<TD WIDTH=\"100%\"")), qPrintable(cells[1]));
}

void tst_GridHtml::windowWiderThanItsColumns()
{
    SizedGrid grid;
    plainLook(grid);
    grid.setRows(1);
    grid.setCols(1);
    grid.setColWidth(0, 1500);
    grid.width = 6000;  // 6000 x 1.3 / 15 = 520 pixels; the column takes a quarter
    const QString page = exporting::GridHtmlPage(grid);
    QVERIFY(page.contains(tableLine(520)));
    QVERIFY(page.contains(QLatin1String("<TD WIDTH=\"25%\"")));
}

void tst_GridHtml::booleanAndDateColumns()
{
    SizedGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setFixedCols(0);
    grid.setColDataType(1, FlexGridData::flexDTBoolean);
    grid.setColDataType(2, FlexGridData::flexDTDate);
    // Both -1 and True give a centred Y, and 0 gives an empty cell. The first text is the header,
    // which is not converted.
    const QStringList flags = {QStringLiteral("Packed"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("True")};
    for (int r = 0; r < 4; ++r) {
        grid.setTextMatrix(r, 1, flags[r]);
        grid.setTextMatrix(r, 2, QStringLiteral("2024"));
    }
    const QString page = exporting::GridHtmlPage(grid);
    QVERIFY(rowCells(page, 0)[1].endsWith(QLatin1String(">Packed</FONT></TD>")));  // the header keeps its text
    QCOMPARE(rowCells(page, 1)[1], QStringLiteral("<TD WIDTH=\"33%\" ALIGN=CENTER>Y</TD>"));
    QCOMPARE(rowCells(page, 2)[1], QStringLiteral("<TD WIDTH=\"33%\" ALIGN=CENTER>&nbsp;</TD>"));
    QCOMPARE(rowCells(page, 3)[1], QStringLiteral("<TD WIDTH=\"33%\" ALIGN=CENTER>Y</TD>"));
    QCOMPARE(rowCells(page, 1)[2], QStringLiteral("<TD WIDTH=\"33%\">2024</TD>"));  // a date is not a number
}

void tst_GridHtml::outlineIndentationCarriesOver()
{
    SizedGrid grid;
    grid.setRows(5);
    grid.setCols(2);
    grid.setFixedCols(0);
    for (int r = 0; r < 5; ++r)
        grid.setTextMatrix(r, 1, QStringLiteral("n%1").arg(r));
    // Each level adds four spaces, and a row that is no subtotal takes the level of the last
    // subtotal above it: rows 1 and 2 get two levels, rows 3 and 4 one, and row 0, before any
    // subtotal, none.
    grid.setOutlineCol(1);
    grid.setOutlineBar(1);
    grid.setIsSubtotal(1, true);
    grid.setRowOutlineLevel(1, 2);
    grid.setIsSubtotal(3, true);
    grid.setRowOutlineLevel(3, 1);

    // Written without semicolons, so it can't match the non-breaking space of an empty cell. The
    // checks put the closing bracket of the tag right before it, which rules out extra
    // indentation.
    const QString four = QStringLiteral("&nbsp&nbsp&nbsp&nbsp");
    const QString page = exporting::GridHtmlPage(grid);
    QVERIFY(rowCells(page, 0)[1].contains(QLatin1String(">n0<")));
    QVERIFY(rowCells(page, 1)[1].contains(QLatin1Char('>') + four + four + QStringLiteral("n1<")));
    QVERIFY(rowCells(page, 2)[1].contains(QLatin1Char('>') + four + four + QStringLiteral("n2<")));
    QVERIFY(rowCells(page, 3)[1].contains(QLatin1Char('>') + four + QStringLiteral("n3<")));
    QVERIFY(rowCells(page, 4)[1].contains(QLatin1Char('>') + four + QStringLiteral("n4<")));
    QVERIFY(!rowCells(page, 1)[0].contains(QLatin1String("&nbsp&nbsp")));

    // The outline column and the row levels stay set; switching the bar off is enough to remove
    // the indentation.
    grid.setOutlineBar(0);
    QVERIFY(!exporting::GridHtmlPage(grid).contains(four));
}

void tst_GridHtml::writesTheDeclaredCharacterSet()
{
    testing::Sandbox sandbox;
    SizedGrid grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setTextMatrix(1, 1, QStringLiteral("Zo\u00EB \u2013 \u540D"));
    const QString path = sandbox.file(QStringLiteral("page.html"));
    QVERIFY(exporting::WriteGridHtml(grid, path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("<HTML>\r\n<HEAD>\r\n"));
    // In windows-1252 the e with diaeresis is byte EB and the en dash is 96. The last character is
    // not in that set, so it becomes a numeric reference: hex 540D is 21517.
    QVERIFY(bytes.contains(QByteArray("Zo\xEB \x96 &#21517;")));
}

void tst_GridHtml::fileThatCannotBeCreated()
{
    testing::Sandbox sandbox;
    SizedGrid grid;
    const QString blocker = sandbox.file(QStringLiteral("notafolder"));
    // Opening creates an empty plain file, which the temporary QFile closes at the end of the
    // statement. As it is no folder, nothing can be created beneath it.
    QFile(blocker).open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!exporting::WriteGridHtml(grid, blocker + QStringLiteral("/page.html"), 0, &error));
    QVERIFY(!error.isEmpty());
}

// The application object is created here before the slots run; the font and palette lookups in the
// tests and their data tables depend on it.
QTEST_MAIN(tst_GridHtml)
#include "tst_GridHtml.moc"
