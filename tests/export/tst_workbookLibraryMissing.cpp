// Without its workbook library a program still exports the other formats; a workbook
// fails with a message saying what is missing and writes nothing. One process, so the
// library is looked for only here.
#include "common/export/GridFiles.h"
#include "common/ui/FlexGridData.h"
#include "testutils.h"

#include <QTemporaryDir>

class tst_workbookLibraryMissing : public QObject {
    Q_OBJECT
private slots:
    void workbookSaysTheLibraryIsMissing();
};

void tst_workbookLibraryMissing::workbookSaysTheLibraryIsMissing()
{
    testing::Sandbox sandbox;
    QTemporaryDir programs;
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));
    ui::FlexGridData grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setTextMatrix(0, 1, QStringLiteral("Item"));
    grid.setTextMatrix(1, 1, QStringLiteral("Bowl"));

    const QString workbook = sandbox.file("list.xlsx");
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library olvane-workbook: ")));
    QVERIFY(!exporting::ExportToExcel(grid, workbook, &error));
    QVERIFY2(error.contains(QStringLiteral("workbook library")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(workbook));
    QVERIFY(QDir(sandbox.programFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("list.xlsx")).isEmpty());
    QVERIFY(exporting::WriteCsvFile(grid, sandbox.file("list.csv"), &error));
}

QTEST_MAIN(tst_workbookLibraryMissing)
#include "tst_workbookLibraryMissing.moc"
