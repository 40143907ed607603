/*
 * Exercises two notice windows and the household export dialog through their named child controls.
 * Each test builds its own testing::Sandbox before it touches a window or the database, and the
 * later two also read results back from it: programs started, exits asked for, files on its drive
 * C. The export test has the longest path: it fills a table, shows it in a grid, drives the modal
 * dialog from a queued timer and then reads the page written to disk.
 */
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/export/frmExcelDailog.h"
#include "common/picturemodule/FrmReportMsg.h"
#include "common/ui/DataGrid.h"
#include "household/frame/Davuvide.h"
#include "household/frame/FrmjrnlMsg.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class tst_householdNotices : public QObject {
    Q_OBJECT

private slots:
    void journalNoticeClosesAtItsFirstTick();
    void syncNoticeNamesThisProgramAndClosesOnEscape();
    void exportWritesTheListWithoutItsSelectorColumn();
};

void tst_householdNotices::journalNoticeClosesAtItsFirstTick()
{
    testing::Sandbox sandbox;
    household::FrmjrnlMsg notice;
    auto *timer = testing::control<QTimer>(&notice, QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(notice.windowTitle(), QStringLiteral("Data save to Olvane Journal"));
    QCOMPARE(testing::control<QLabel>(&notice, QStringLiteral("Label2"))->text(),
             QStringLiteral("This Data was also Saved to Olvane Journal Program"));
    QCOMPARE(testing::control<QLabel>(&notice, QStringLiteral("Label3"))->text(), QStringLiteral("Category -"));
    QVERIFY(testing::control<QLabel>(&notice, QStringLiteral("LblCat"))->text().isEmpty());
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(timer->isActive());
    // QTimer counts in milliseconds, so left to itself the notice would stay up for two seconds.
    QCOMPARE(timer->interval(), 2000);
    notice.show();
    // The tick, as the timer gives it; nothing waits for it.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QVERIFY(!notice.isVisible());
    // A repeating timer would go on ticking behind a closed notice, so hiding the window is not
    // enough.
    QVERIFY(!timer->isActive());
}

void tst_householdNotices::syncNoticeNamesThisProgramAndClosesOnEscape()
{
    testing::Sandbox sandbox;
    picturemodule::FrmReportMsg notice(nullptr, QStringLiteral("Olvane Zuze Rarevaz"));
    QCOMPARE(testing::control<QLabel>(&notice, "Label1")->text(), QStringLiteral("Olvane Zuze Rarevaz"));
    // The two spaces before the program's name are part of the expected text.
    QCOMPARE(testing::control<QLabel>(&notice, "Label3")->text(), QStringLiteral("Do you wish to close  Olvane Zuze Rarevaz & Open Olvane Tether"));
    notice.show();
    QTest::keyClick(&notice, Qt::Key_Escape);
    QVERIFY(!notice.isVisible());
    // Escape only closes the notice: it neither starts the other program nor ends this one.
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(sandbox.process.exits.isEmpty());
}

// The export of a list goes through the household dialog: the HTML page lands in the
// user-files tree's "Html" folder and leaves out the grid's selector column.
void tst_householdNotices::exportWritesTheListWithoutItsSelectorColumn()
{
    testing::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.driveC() + "/OVUserFiles/Exported Files/Html"));
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(),
                        "INSERT INTO WMA_HomeInventory (Category, Items, Qty) VALUES ('Linen', 'Towel', 3)"));
    db::RecordSource source(database);
    source.setRecordSource("select Items, Qty from WMA_HomeInventory");
    ui::DataGrid grid;
    grid.setDataSource(&source);
    // The source is bound to the grid first, so this refresh is what fills the grid.
    source.refresh();

    bool household = false;
    // The export call below blocks while its modal dialog is open. The timer is queued before it,
    // so that it fires inside the dialog's own event loop and can choose the format and press the
    // button.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<exporting::frmExcelDailog *>(QApplication::activeModalWidget());
        // With no dialog up, household stays false and the check after the call fails.
        if (!dialog)
            return;
        household = testing::control<QLabel>(dialog, "Label2") != nullptr;
        testing::control<QRadioButton>(dialog, QStringLiteral("SSOption4"))->setChecked(true);
        testing::control<QPushButton>(dialog, QStringLiteral("SSCommand1"))->click();
    });
    household::ShowExportDialog(&grid, QStringLiteral("Kestrow-Linen - 16 Dec-2026"));
    QVERIFY(household);
    QCOMPARE(household::ExportGrid.data(), &grid);

    const QString page = sandbox.driveC() + "/OVUserFiles/Exported Files/Html/Kestrow-Linen - 16 Dec-2026.html";
    QFile f(page);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(f.readAll());
    QVERIFY(html.contains("Towel"));
    QVERIFY(html.contains("Items"));
    // Two columns written in each row: the selector column is not among them.
    const int firstRow = html.indexOf("<TR>");
    const int firstRowEnd = html.indexOf("</TR>", firstRow);
    // Matching "<TD" without its closing bracket also counts cells with attributes, while "</TD>"
    // does not match. A selector column in the row would make the count 3.
    QCOMPARE(html.mid(firstRow, firstRowEnd - firstRow).count("<TD"), 2);
    // The finished page is opened exactly once through the shell, by its full path.
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed[0].second, page);
}

QTEST_MAIN(tst_householdNotices)
#include "tst_householdNotices.moc"
