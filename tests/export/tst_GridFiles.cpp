/*
 * Checks how a grid is written out as comma-separated text, tab-separated text and an Excel
 * workbook. The tests fill a FlexGridData in memory, pass it to the exporting functions and
 * compare the text, bytes or cells that come back with literals. Files go to paths given by a
 * testing::Sandbox, and workbooks are read back through readZip and readFirstSheet. The choice of
 * columns and the reading of a cell's text as number, date or plain text are also tested on their
 * own. The test class has no fields, so no test hands state to the next.
 */
#include "testutils.h"
#include "ZipReader.h"

#include "common/export/GridFiles.h"

#include <QDir>
#include <QFile>

using ui::FlexGridData;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns only from the function it stands in: if the file can't be opened, the failure is
// recorded but the calling test goes on with its next line. WriteOnly empties an existing file
// first.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Columns: "Item"; an empty header (left out); "Qty" hidden (left out); "Note".
// Row 2 is hidden (left out of every file, as the hidden column is); the notes hold a
// comma, double quotes and a line break.
void fillLinenList(FlexGridData &grid)
{
    grid.setRows(5);
    grid.setCols(4);
    // The column without a header still holds an x in two rows, so leaving it out shows that the
    // header decides, not the cells. The empty Item in row 3 has to stay as an empty field.
    const QStringList rows[] = {
        {QStringLiteral("Item"), QString(), QStringLiteral("Qty"), QStringLiteral("Note")},
        {QStringLiteral("Towel"), QStringLiteral("x"), QStringLiteral("3"), QStringLiteral("soft, white")},
        {QStringLiteral("Sheet"), QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("hidden")},
        {QString(), QString(), QString(), QStringLiteral("He said \"hi\"")},
        {QStringLiteral("Bl\u00E5b\u00E6r \u540D"), QString(), QStringLiteral("1"), QStringLiteral("line1\nline2")},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    grid.setColHidden(2, true);
    grid.setRowHidden(2, true);
}

}  // namespace

// Qt Test runs the private slots in declared order. A slot ending in _data is no test itself: it
// fills the table with which the slot of the same name then runs, once per row, so the two names
// must change together.
class tst_GridFiles : public QObject {
    Q_OBJECT

private slots:
    void exportedColumns();
    void delimitedFiles_data();
    void delimitedFiles();
    void tabTextKeepsRowsWhole_data();
    void tabTextKeepsRowsWhole();
    void sheetValues_data();
    void sheetValues();
    void workbookWritesNumbersAndDatesAsValues();
    void headerWithoutTextsGivesEmptyLines();
    void workbookHoldsTheCellsWithABoldHeader();
    void workbookReplacesAnOldFile();
    void failedWorkbookLeavesTheOldFileAndNoLitter();
    void fileThatCannotBeWritten();
};

void tst_GridFiles::exportedColumns()
{
    FlexGridData grid;
    fillLinenList(grid);
    QCOMPARE(exporting::ExportedColumns(grid), (QList<int>{0, 3}));
}

void tst_GridFiles::delimitedFiles_data()
{
    QTest::addColumn<bool>("csv");
    // The literals below break off after \xA5 because a hex escape takes in all hex digits that
    // follow it; written together, the letter b would become part of the escape.
    QTest::addColumn<QByteArray>("expected");
    // UTF-8 with its mark, so that spreadsheet programs read every script.
    QTest::newRow("comma-separated, quoted where needed")
        << true
        << QByteArray("\xEF\xBB\xBF" "Item,Note\r\n"
                      "Towel,\"soft, white\"\r\n"
                      ",\"He said \"\"hi\"\"\"\r\n"
                      "Bl\xC3\xA5" "b\xC3\xA6r \xE5\x90\x8D,\"line1\nline2\"\r\n");
    // Tab-separated fields get no quoting: the comma and the double quotes stand as they are and
    // the line feed becomes a space, while the comma-separated row above keeps it inside quotes.
    QTest::newRow("tab-separated, a line break as a space")
        << false
        << QByteArray("\xEF\xBB\xBF" "Item\tNote\r\n"
                      "Towel\tsoft, white\r\n"
                      "\tHe said \"hi\"\r\n"
                      "Bl\xC3\xA5" "b\xC3\xA6r \xE5\x90\x8D\tline1 line2\r\n");
}

void tst_GridFiles::delimitedFiles()
{
    QFETCH(bool, csv);
    QFETCH(QByteArray, expected);
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    const QString path = sandbox.file(QStringLiteral("list.out"));
    // 47 bytes repeated 20 times make 940, far more than the new export, so a writer that didn't
    // empty the file would leave a tail the comparison catches.
    writeFile(path, QByteArray("an older, longer export that must go entirely\r\n").repeated(20));

    QString error;
    QVERIFY(csv ? exporting::WriteCsvFile(grid, path, &error) : exporting::WriteTabTextFile(grid, path, &error));
    QCOMPARE(contents(path), expected);
}

void tst_GridFiles::tabTextKeepsRowsWhole_data()
{
    // Here cell is the text put into the grid and field what must stand for it in the output. A
    // carriage return with its line feed counts as one break and gives one space; two line feeds
    // give two.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("field");
    QTest::newRow("tab") << "a\tb" << "a b";
    QTest::newRow("line feed") << "a\nb" << "a b";
    QTest::newRow("carriage return and line feed") << "a\r\nb" << "a b";
    QTest::newRow("carriage return") << "a\rb" << "a b";
    QTest::newRow("two line breaks") << "a\n\nb" << "a  b";
    QTest::newRow("tab alone") << "\t" << " ";
    QTest::newRow("plain") << "a b" << "a b";
}

void tst_GridFiles::tabTextKeepsRowsWhole()
{
    QFETCH(QString, cell);
    QFETCH(QString, field);
    FlexGridData grid;
    grid.setRows(3);
    grid.setCols(3);
    // The varied cell has a neighbour on both sides, so a tab that got through would push the 3
    // into a fourth column, and a line break would split the Towel row.
    const QStringList rows[] = {{"Item", "Note", "Qty"}, {"Towel", cell, "3"}, {"Sheet", "plain", "2"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    const QString text = exporting::TabText(grid);
    QCOMPARE(text, QStringLiteral("Item\tNote\tQty\r\nTowel\t%1\t3\r\nSheet\tplain\t2\r\n").arg(field));
    // Every row reads back as one line of three columns.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    for (const QString &line : lines) {
        // The split above cuts only at the pair, so a lone carriage return or line feed would
        // still be inside a line here.
        QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        QCOMPARE(line.split(QLatin1Char('\t')).size(), 3);
    }
}

void tst_GridFiles::sheetValues_data()
{
    using Kind = exporting::SheetValue::Kind;
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("number");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("numberFormat");
    // A null value fills this column for rows that are not dates; sheetValues compares when only
    // for dates and number only for numbers.
    const QDateTime none;
    auto at = [](int y, int m, int d, int h = 0, int min = 0, int sec = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, sec), Qt::UTC);
    };

    // The format has as many zeros after the point as the text has decimals: "-3.50" becomes -3.5
    // with "0.00" and still shows two.
    QTest::newRow("whole number") << "C" << "42" << Kind::Number << 42.0 << none << "0";
    QTest::newRow("zero") << "C" << "0" << Kind::Number << 0.0 << none << "0";
    QTest::newRow("negative with decimals") << "C" << "-3.50" << Kind::Number << -3.5 << none << "0.00";
    QTest::newRow("fraction below one") << "C" << "0.25" << Kind::Number << 0.25 << none << "0.00";
    QTest::newRow("zero with a decimal") << "C" << "0.0" << Kind::Number << 0.0 << none << "0.0";
    // A double reliably keeps 15 significant decimal digits, hence the limit. Leading zeros don't
    // count, so 0.000123456789012345 passes with 18 decimals; trailing zeros do, which makes
    // 1.000000000000000 sixteen digits long and thus text.
    QTest::newRow("15 significant digits") << "C" << "123456789012345" << Kind::Number << 123456789012345.0 << none << "0";
    QTest::newRow("15 digits after leading zeros") << "C" << "0.000123456789012345" << Kind::Number << 0.000123456789012345
                                                   << none << "0.000000000000000000";
    QTest::newRow("16 significant digits") << "C" << "1234567890123456" << Kind::Text << 0.0 << none << "";
    QTest::newRow("16 digits, trailing zeros count") << "C" << "1.000000000000000" << Kind::Text << 0.0 << none << "";
    // As numbers these texts would lose what they show: 007 would turn into 7, and -0 would drop
    // its sign.
    QTest::newRow("leading zero") << "C" << "007" << Kind::Text << 0.0 << none << "";
    QTest::newRow("leading zero before a point") << "C" << "01.5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("negative zero") << "C" << "-0" << Kind::Text << 0.0 << none << "";
    QTest::newRow("negative zero with decimals") << "C" << "-0.00" << Kind::Text << 0.0 << none << "";
    QTest::newRow("plus sign") << "C" << "+5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("exponent") << "C" << "1e5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("point first") << "C" << ".5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("point last") << "C" << "5." << Kind::Text << 0.0 << none << "";
    QTest::newRow("thousands separator") << "C" << "1,234" << Kind::Text << 0.0 << none << "";
    QTest::newRow("blank around") << "C" << " 5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("not a number") << "C" << "Infinity" << Kind::Text << 0.0 << none << "";
    QTest::newRow("hexadecimal") << "C" << "0x1F" << Kind::Text << 0.0 << none << "";
    // Under de_DE the comma is the decimal point and a period is accepted as one too, but a text
    // with both stays text. Under C the comma is not accepted.
    QTest::newRow("the region's point") << "de_DE" << "-3,50" << Kind::Number << -3.5 << none << "0.00";
    QTest::newRow("a period under a decimal comma") << "de_DE" << "0.25" << Kind::Number << 0.25 << none << "0.00";
    QTest::newRow("grouped under a decimal comma") << "de_DE" << "1.234,5" << Kind::Text << 0.0 << none << "";
    QTest::newRow("a comma is no point in C") << "C" << "2,5" << Kind::Text << 0.0 << none << "";

    QTest::newRow("ISO date") << "C" << "2024-03-05" << Kind::Date << 0.0 << at(2024, 3, 5) << "yyyy-mm-dd";
    QTest::newRow("ISO date and time") << "C" << "2024-03-05 09:30:15" << Kind::Date << 0.0 << at(2024, 3, 5, 9, 30, 15)
                                       << "yyyy-mm-dd hh:mm:ss";
    QTest::newRow("ISO date, hours and minutes") << "C" << "2024-03-05 21:05" << Kind::Date << 0.0 << at(2024, 3, 5, 21, 5)
                                                 << "yyyy-mm-dd hh:mm";
    // The prefix [$-409] ties the format to US English, so a spreadsheet in another language still
    // shows Mar. The all-digit formats go without it.
    QTest::newRow("day first") << "C" << "05 Mar-2024" << Kind::Date << 0.0 << at(2024, 3, 5) << "[$-409]dd mmm-yyyy";
    QTest::newRow("month first") << "C" << "Mar 05-2024" << Kind::Date << 0.0 << at(2024, 3, 5) << "[$-409]mmm dd-yyyy";
    QTest::newRow("with hyphens") << "C" << "05-Mar-2024" << Kind::Date << 0.0 << at(2024, 3, 5) << "[$-409]dd-mmm-yyyy";
    QTest::newRow("day first with time") << "C" << "05 Mar-2024 09:30" << Kind::Date << 0.0 << at(2024, 3, 5, 9, 30)
                                         << "[$-409]dd mmm-yyyy hh:mm";
    // Two-digit years turn between 29 and 30: 29 is read as 2029 and 30 as 1930, while yy keeps
    // the short year on display.
    QTest::newRow("two-digit year, this century") << "C" << "31 Dec-29" << Kind::Date << 0.0 << at(2029, 12, 31)
                                                   << "[$-409]dd mmm-yy";
    QTest::newRow("two-digit year, last century") << "C" << "Jan 01-30" << Kind::Date << 0.0 << at(1930, 1, 1)
                                                   << "[$-409]mmm dd-yy";
    QTest::newRow("no such day") << "C" << "2024-02-30" << Kind::Text << 0.0 << none << "";
    QTest::newRow("day without its zero") << "C" << "5 Mar-2024" << Kind::Text << 0.0 << none << "";
    QTest::newRow("month in capitals") << "C" << "05 MAR-2024" << Kind::Text << 0.0 << none << "";
    QTest::newRow("month named in full") << "C" << "05 March-2024" << Kind::Text << 0.0 << none << "";
    QTest::newRow("no such hour") << "C" << "2024-03-05 25:00" << Kind::Text << 0.0 << none << "";
    // Excel's day count includes a 29 February 1900 that never existed. Counted from 30 Dec 1899,
    // 28 February 1900 is day 60 but Excel's day 59; from 1 March, day 61, both agree. Earlier
    // dates therefore stay text.
    QTest::newRow("before worksheets agree on days") << "C" << "1900-02-28" << Kind::Text << 0.0 << none << "";
    QTest::newRow("first day they agree on") << "C" << "1900-03-01" << Kind::Date << 0.0 << at(1900, 3, 1) << "yyyy-mm-dd";
    QTest::newRow("day and month only") << "C" << "05 Mar" << Kind::Text << 0.0 << none << "";
}

void tst_GridFiles::sheetValues()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(exporting::SheetValue::Kind, kind);
    QFETCH(double, number);
    QFETCH(QDateTime, when);
    QFETCH(QString, numberFormat);
    // The region must be set before SheetValueOf runs and last through the call, hence a named
    // object and not a temporary: -3,50 is a number under de_DE, while 2,5 is text under C.
    const testing::Region region(locale);
    const exporting::SheetValue value = exporting::SheetValueOf(text);
    QCOMPARE(value.kind, kind);
    QCOMPARE(value.numberFormat, numberFormat);
    if (kind == exporting::SheetValue::Kind::Number)
        QCOMPARE(value.number, number);
    if (kind == exporting::SheetValue::Kind::Date)
        QCOMPARE(value.when, when);
}

void tst_GridFiles::workbookWritesNumbersAndDatesAsValues()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    grid.setRows(4);
    grid.setCols(4);
    // The last column has a number as its header but only text below it, so the kind has to be
    // settled cell by cell, not by column.
    const QStringList rows[] = {
        {"Item", "Qty", "Bought", "2024"},
        {"Towel", "3", "05 Mar-2024", "007"},
        {"Sheet", "-2.50", "2024-03-05 09:30", "1234567890123456"},
        {"Total", "0.5", "Mar 05", "x"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    const QString path = sandbox.file(QStringLiteral("exports/values.xlsx"));
    QString error;
    QVERIFY2(exporting::ExportToExcel(grid, path, &error), qPrintable(error));

    const testing::Sheet sheet = testing::readFirstSheet(path);
    // Maps a cell to its number format. The whole map is compared, so a text cell such as D2 or C4
    // that was given a format would fail too.
    const QMap<QString, QString> numbers = {
        {QStringLiteral("D1"), QStringLiteral("0")},
        {QStringLiteral("B2"), QStringLiteral("0")},
        {QStringLiteral("C2"), QStringLiteral("[$-409]dd mmm-yyyy")},
        {QStringLiteral("B3"), QStringLiteral("0.00")},
        {QStringLiteral("C3"), QStringLiteral("yyyy-mm-dd hh:mm")},
        {QStringLiteral("B4"), QStringLiteral("0.0")},
    };
    QCOMPARE(sheet.numbers, numbers);
    QCOMPARE(sheet.cells.value(QStringLiteral("D1")), QStringLiteral("2024"));
    QCOMPARE(sheet.cells.value(QStringLiteral("B2")), QStringLiteral("3"));
    QCOMPARE(sheet.cells.value(QStringLiteral("C2")), QStringLiteral("45356"));  // days since 30 Dec 1899
    QCOMPARE(sheet.cells.value(QStringLiteral("B3")), QStringLiteral("-2.5"));
    // The time is a fraction of a day: 09:30 is 9.5 / 24, about 0.396. The comparison is tolerant
    // because the value passes through decimal text.
    QVERIFY(qFuzzyCompare(sheet.cells.value(QStringLiteral("C3")).toDouble(), 45356 + 9.5 / 24));
    QCOMPARE(sheet.cells.value(QStringLiteral("D2")), QStringLiteral("007"));
    QCOMPARE(sheet.cells.value(QStringLiteral("D3")), QStringLiteral("1234567890123456"));
    QCOMPARE(sheet.cells.value(QStringLiteral("C4")), QStringLiteral("Mar 05"));
    // The header stays bold whether it holds text or a number.
    QCOMPARE(sheet.bold, (QStringList{"A1", "B1", "C1", "D1"}));
}

void tst_GridFiles::headerWithoutTextsGivesEmptyLines()
{
    FlexGridData grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(1, 0, QStringLiteral("orphan"));
    // With no header text no column is exported, so "orphan" is dropped, yet each of the three
    // rows still gives its line break.
    QCOMPARE(exporting::CsvText(grid), QStringLiteral("\r\n\r\n\r\n"));
}

void tst_GridFiles::workbookHoldsTheCellsWithABoldHeader()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    const QString path = sandbox.file(QStringLiteral("Exported/list.xlsx"));
    QString error;
    QVERIFY2(exporting::ExportToExcel(grid, path, &error), qPrintable(error));

    const QMap<QString, QByteArray> zip = testing::readZip(path);
    QVERIFY(zip.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY(zip.contains(QStringLiteral("[Content_Types].xml")));

    const testing::Sheet sheet = testing::readFirstSheet(path);
    // Hidden rows and columns leave no gap: grid row 0 is sheet row 1, but grid row 3 lands on
    // sheet row 3 because row 2 is skipped, and grid column 3 becomes B. The empty Item of that
    // row has no entry, so A3 is absent.
    const QMap<QString, QString> expected = {
        {QStringLiteral("A1"), QStringLiteral("Item")},
        {QStringLiteral("B1"), QStringLiteral("Note")},
        {QStringLiteral("A2"), QStringLiteral("Towel")},
        {QStringLiteral("B2"), QStringLiteral("soft, white")},
        {QStringLiteral("B3"), QStringLiteral("He said \"hi\"")},
        {QStringLiteral("A4"), QStringLiteral("Bl\u00E5b\u00E6r \u540D")},
        {QStringLiteral("B4"), QStringLiteral("line1\nline2")},
    };
    QCOMPARE(sheet.cells, expected);
    QCOMPARE(sheet.bold, (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
    QFile::Permissions permissions = QFile::permissions(path);
    // Other users of the machine must be able to open the export; a file readable by its owner
    // alone would fail here.
    QVERIFY(permissions & QFile::ReadOther);
}

void tst_GridFiles::workbookReplacesAnOldFile()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    const QString path = sandbox.file(QStringLiteral("exports/list.xlsx"));
    writeFile(path, "not a workbook");
    QVERIFY(exporting::ExportToExcel(grid, path));
    QCOMPARE(testing::readFirstSheet(path).cells.value(QStringLiteral("A2")), QStringLiteral("Towel"));
    // Hidden files are listed too, so a temporary file left beside the workbook would show up.
    QCOMPARE(QDir(sandbox.programFolder() + QStringLiteral("/exports")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
}

void tst_GridFiles::failedWorkbookLeavesTheOldFileAndNoLitter()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    // The limit in Excel is 32767 characters. The long text goes into Note because a column that
    // is left out would not reach the workbook, and the export would succeed.
    grid.setTextMatrix(1, 3, QString(40000, QLatin1Char('x')));  // beyond what a worksheet cell holds
    const QString path = sandbox.file(QStringLiteral("exports/list.xlsx"));
    writeFile(path, "the previous export");

    QString error;
    QVERIFY(!exporting::ExportToExcel(grid, path, &error));
    QVERIFY(!error.isEmpty());
    // The old bytes survive only if the target stays untouched until the new workbook is complete;
    // writing straight into it would lose the previous export.
    QCOMPARE(contents(path), QByteArray("the previous export"));
    QCOMPARE(QDir(sandbox.programFolder() + QStringLiteral("/exports")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
}

void tst_GridFiles::fileThatCannotBeWritten()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    // A plain file stands where a folder would be needed, so no path beneath it can be created,
    // whatever rights the user running the test has.
    const QString blocker = sandbox.file(QStringLiteral("notafolder"));
    writeFile(blocker, "x");
    const QString inside = blocker + QStringLiteral("/list");
    QString error;
    QVERIFY(!exporting::WriteCsvFile(grid, inside + QStringLiteral(".csv"), &error));
    QVERIFY(!error.isEmpty());
    // Cleared so that the next writer has to set a message of its own; the old one would otherwise
    // satisfy the check.
    error.clear();
    QVERIFY(!exporting::WriteTabTextFile(grid, inside + QStringLiteral(".txt"), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!exporting::ExportToExcel(grid, inside + QStringLiteral(".xlsx"), &error));
    QVERIFY(!error.isEmpty());
}

// The Q_OBJECT class is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(tst_GridFiles)
#include "tst_GridFiles.moc"
