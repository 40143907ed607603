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

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Columns: "Item"; an empty header (left out); "Qty" hidden (left out); "Note".
// Row 2 is hidden; the notes hold a comma, double quotes and a line break.
void fillLinenList(FlexGridData &grid)
{
    grid.setRows(5);
    grid.setCols(4);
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

class tst_GridFiles : public QObject {
    Q_OBJECT

private slots:
    void exportedColumns();
    void delimitedFiles_data();
    void delimitedFiles();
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
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("comma-separated, quoted where needed")
        << true
        << QByteArray("Item,Note\r\n"
                      "Towel,\"soft, white\"\r\n"
                      "\r\n"
                      ",\"He said \"\"hi\"\"\"\r\n"
                      "Bl\xC3\xA5" "b\xC3\xA6r \xE5\x90\x8D,\"line1\nline2\"\r\n");
    QTest::newRow("tab-separated, as the cells stand")
        << false
        << QByteArray("Item\tNote\r\n"
                      "Towel\tsoft, white\r\n"
                      "\r\n"
                      "\tHe said \"hi\"\r\n"
                      "Bl\xC3\xA5" "b\xC3\xA6r \xE5\x90\x8D\tline1\nline2\r\n");
}

void tst_GridFiles::delimitedFiles()
{
    QFETCH(bool, csv);
    QFETCH(QByteArray, expected);
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    const QString path = sandbox.file(QStringLiteral("list.out"));
    writeFile(path, QByteArray("an older, longer export that must go entirely\r\n").repeated(20));

    QString error;
    QVERIFY(csv ? exporting::WriteCsvFile(grid, path, &error) : exporting::WriteTabTextFile(grid, path, &error));
    QCOMPARE(contents(path), expected);
}

void tst_GridFiles::headerWithoutTextsGivesEmptyLines()
{
    FlexGridData grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(1, 0, QStringLiteral("orphan"));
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
    const QMap<QString, QString> expected = {
        {QStringLiteral("A1"), QStringLiteral("Item")},
        {QStringLiteral("B1"), QStringLiteral("Note")},
        {QStringLiteral("A2"), QStringLiteral("Towel")},
        {QStringLiteral("B2"), QStringLiteral("soft, white")},
        {QStringLiteral("B4"), QStringLiteral("He said \"hi\"")},
        {QStringLiteral("A5"), QStringLiteral("Bl\u00E5b\u00E6r \u540D")},
        {QStringLiteral("B5"), QStringLiteral("line1\nline2")},
    };
    QCOMPARE(sheet.cells, expected);
    QCOMPARE(sheet.bold, (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
    QFile::Permissions permissions = QFile::permissions(path);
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
    QCOMPARE(QDir(sandbox.programFolder() + QStringLiteral("/exports")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
}

void tst_GridFiles::failedWorkbookLeavesTheOldFileAndNoLitter()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    grid.setTextMatrix(1, 3, QString(40000, QLatin1Char('x')));  // beyond what a worksheet cell holds
    const QString path = sandbox.file(QStringLiteral("exports/list.xlsx"));
    writeFile(path, "the previous export");

    QString error;
    QVERIFY(!exporting::ExportToExcel(grid, path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(path), QByteArray("the previous export"));
    QCOMPARE(QDir(sandbox.programFolder() + QStringLiteral("/exports")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
}

void tst_GridFiles::fileThatCannotBeWritten()
{
    testing::Sandbox sandbox;
    FlexGridData grid;
    fillLinenList(grid);
    const QString blocker = sandbox.file(QStringLiteral("notafolder"));
    writeFile(blocker, "x");
    const QString inside = blocker + QStringLiteral("/list");
    QString error;
    QVERIFY(!exporting::WriteCsvFile(grid, inside + QStringLiteral(".csv"), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!exporting::WriteTabTextFile(grid, inside + QStringLiteral(".txt"), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!exporting::ExportToExcel(grid, inside + QStringLiteral(".xlsx"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(tst_GridFiles)
#include "tst_GridFiles.moc"
