// The "Folder Details Report" window: the report of FOLDERREPORT in its viewer, the
// added tools (saves, print, exit), the two orders, Esc and the help button.
#include "common/report/ReportViewer.h"
#include "common/ui/LongJob.h"
#include "utility/organizer/folderReport.h"
#include "organizerControls.h"
#include "testutils.h"
#include "treeFixture.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/frame/utilityModule.h"

#include <QAction>
#include <QComboBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTimer>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextTable>
#include <QToolBar>

using namespace controls;
using namespace utility;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QLabel *Label14(QObject *w) { return testing::control<QLabel>(w, "Label14"); }
// Checked when the window opens. Clicking it while it is already checked still makes the window
// read the report again, which the test of the cancelled count relies on.
QRadioButton *Option1(QObject *w) { return testing::control<QRadioButton>(w, "Option1"); }
QRadioButton *Option2(QObject *w) { return testing::control<QRadioButton>(w, "Option2"); }

// Looks among the objects the toolbar owns, by object name, so an action merely added to the
// toolbar but owned elsewhere is not found. The result is null for an unknown name and the tests
// use it unchecked, so the names here must match the window's.
QAction *tool(ReportFolder &w, const QString &name)
{
    return arV(&w)->toolBar()->findChild<QAction *>(name);
}

// Names the tools in toolbar order, so that a test can compare the end of the row. Separators,
// hidden actions and actions without an object name are left out.
QStringList visibleTools(ReportFolder &w)
{
    QStringList names;
    for (QAction *a : arV(&w)->toolBar()->actions())
        if (a->isVisible() && !a->isSeparator() && !a->objectName().isEmpty())
            names << a->objectName();
    return names;
}

// The file lines of the page on screen, in the order printed.
QStringList fileLines(ReportFolder &w)
{
    // Without a page on screen the list stays empty, so a comparison with expected names fails
    // plainly instead of reading through a null page.
    QStringList names;
    if (!arV(&w)->shownPage())
        return names;
    for (const report::PageItem &item : arV(&w)->shownPage()->items)
        if (item.name == QLatin1String("txtFileName"))
            names << item.text;
    return names;
}

// The window as the organizer opens it: shown, its report read once it is drawn.
bool opened(ReportFolder &w)
{
    // The window reads its report after it is shown, so show() has to come first and the event
    // loop has to run.
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // Runs the event loop until the report is there. When the wait times out the result is false,
    // and the calling test fails at its QVERIFY.
    return QTest::qWaitFor([&] { return arV(&w)->hasReport(); });
}

// A folder of count files, as the builder writes it, in one transaction.
void insertLargeReport(const db::DatabasePtr &database, int count)
{
    // A QSqlDatabase copy is a handle to the same connection, so the transaction begun here takes
    // in the statements run on that connection until the commit.
    QSqlDatabase sql = database->sql();
    QVERIFY(sql.transaction());
    QVERIFY(db::execute(sql, QStringLiteral("DELETE FROM FOLDERREPORT")));
    // The folder's own row, told from a sub-folder's by the single space as its folder path. No
    // sub-folder rows are written, so the totals must show 0 sub-folders.
    fixture::insertReportRow(database, {"/big", " ", "9Mb", "01-Jan-2026", "05-Jan-2026", "-", "-", "-", "-"});
    // Five digits with leading zeros make the text order the same as the number order: i = 7 gives
    // file00007.txt. A test can therefore work out the name expected at any place in the report,
    // and no name is part of another.
    for (int i = 0; i < count; ++i)
        fixture::insertReportRow(database, {"/big", "-", "1Kb", "01-Jan-2026", "09-Mar-2026",
                                            QStringLiteral("file%1.txt").arg(i, 5, 10, QLatin1Char('0')), "txt",
                                            "Text Document", "A"});
    // A single commit for the whole set keeps 20,000 inserts quick; committing row by row would be
    // far slower.
    QVERIFY(sql.commit());
}

// Reads the page number printed on the page itself, not the viewer's spin box, which is also named
// txtPage. Without a page or such an item the text is empty and matches no expected footer.
QString footerOf(ReportFolder &w)
{
    const report::PageItem *page = arV(&w)->shownPage() ? arV(&w)->shownPage()->find(QStringLiteral("txtPage")) : nullptr;
    return page ? page->text : QString();
}

// Sixteen bytes are enough to tell a format by its opening or to compare a very short file whole.
// A file that cannot be opened gives an empty array.
QByteArray head(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

}  // namespace

// Each test builds its own sandbox and window. What they share is the global UserDatabase, so a
// test that needs rows opens it and fills it before the window is made.
class tst_ReportFolder : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale, so texts formatted through it, such as month names, do not change
    // with the settings of the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test, also after a failed one. The help button test depends on it, as it
    // starts by checking that no database is open.
    void cleanup() { UserDatabase.reset(); }

    void opensOnTheTablesReport();
    void withoutRowsTheReportToolsDoNothing();
    void savesWriteTheChosenFile_data();
    void savesWriteTheChosenFile();
    void saveDialogProposesTheNameChosenLast();
    void savedHtmlShowsEachLineWholeInThePreview();
    void printAsksForThePrinterFirst();
    void folderDateWiseReordersTheReport();
    void longReportPagesThroughEveryPage();
    void cancelledCountOrSaveLeavesNothingHalfDone();
    void escapeClosesFromAnyControl();
    void helpButtonReadsItsTip();
};

void tst_ReportFolder::opensOnTheTablesReport()
{
    // Declared before the window, so it stands when the database is opened and is destroyed after
    // the window.
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);

    ReportFolder w;
    QCOMPARE(w.objectName(), QStringLiteral("ReportFolder"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Folder Details Report"));
    // Without title bar buttons the window is left through its Exit tool or the Esc key, both
    // tested below.
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(Label14(&w)->text(), QStringLiteral("Report - Folder Details"));
    QCOMPARE(SSActiveTabs1(&w)->tabText(0), QStringLiteral("Reports"));
    QVERIFY(Option1(&w)->isChecked());
    QCOMPARE(Option2(&w)->text(), QStringLiteral("Folder date Wise"));
    QCOMPARE(arV(&w)->zoomPercent(), 75);
    // Nothing is read before the window stands on screen.
    QVERIFY(!arV(&w)->hasReport());
    QVERIFY(opened(w));
    // Names are sorted within their folder, not over the whole report: n.txt lies in a sub-folder
    // and so follows zulu.txt, which lies in the report's own folder.
    QCOMPARE(fileLines(w), (QStringList{"Alpha.txt", "zulu.txt", "n.txt"}));

    // The window's tools in place of the viewer's own print and saves.
    const QStringList tools = visibleTools(w);
    // The viewer's own tools would bypass the window's proposed names and prompts, so none of them
    // may be visible beside the added five.
    for (const char *own : {"cmdPrint", "cmdSavePdf", "cmdSaveRtf", "cmdSaveHtml"})
        QVERIFY(!tools.contains(QLatin1String(own)));
    QCOMPARE(tools.mid(tools.size() - 5), (QStringList{"ExportPdf", "ExportRtf", "ExportHtml", "PrintReport", "ExitReport"}));
    QStringList captions;
    QList<int> ids;
    for (const QString &name : tools.mid(tools.size() - 5)) {
        captions << tool(w, name)->text() + "/" + tool(w, name)->toolTip();
        ids << tool(w, name)->data().toInt();
        QVERIFY(tool(w, name)->isEnabled());
    }
    QCOMPARE(captions, (QStringList{"Save as PDF/Save As PDF", "Save as RTF/Save As RTF", "Save as HTML/Save As HTML",
                                    "Print/Print", "Exit/Exit"}));
    // These are the numbers arV_ToolClick takes. They do not follow the order on the toolbar:
    // Print stands before Exit but has 5, and Exit has 4.
    QCOMPARE(ids, (QList<int>{1, 2, 3, 5, 4}));

    // The viewer reaches the window's right and bottom edges.
    const QRect viewer(arV(&w)->mapTo(&w, QPoint(0, 0)), arV(&w)->size());
    // QRect::right() is left + width - 1, so a viewer reaching the edge of a window 800 wide ends
    // at 799. The same holds for the bottom.
    QCOMPARE(viewer.right(), w.width() - 1);
    QCOMPARE(viewer.bottom(), w.height() - 1);
}

void tst_ReportFolder::withoutRowsTheReportToolsDoNothing()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    ReportFolder w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Lets the reading that waits for the window take its turn. Otherwise the missing report could
    // merely mean that nothing had been tried yet.
    QCoreApplication::processEvents();
    QVERIFY(!arV(&w)->hasReport());
    for (const char *name : {"ExportPdf", "ExportRtf", "ExportHtml", "PrintReport"})
        QVERIFY(!tool(w, QLatin1String(name))->isEnabled());
    // Calls the handler directly, past the disabled actions, so the handler itself must do nothing
    // without a report. Number 4 is left out because it closes the window.
    for (int id : {1, 2, 3, 5})
        w.arV_ToolClick(id);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(w.isVisible());
    // trigger() has no effect on a disabled action, so this also shows that Exit stays enabled
    // when there is nothing to report.
    tool(w, QStringLiteral("ExitReport"))->trigger();
    QVERIFY(!w.isVisible());
}

void tst_ReportFolder::savesWriteTheChosenFile_data()
{
    // The chosen name is what the user gives in the dialog and the written name is the file that
    // must result. The folder column holds the whole path proposed, file name included.
    QTest::addColumn<QString>("toolName");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("starts");
    // A name without an extension gets the one of its format: report becomes report.pdf.
    QTest::newRow("pdf") << "ExportPdf" << "report" << "report.pdf" << "Exported Files/PDF/Folder Details.pdf"
                         << QByteArray("%PDF");
    QTest::newRow("rtf") << "ExportRtf" << "report.rtf" << "report.rtf" << "Exported Files/RTF/Folder Details.rtf"
                         << QByteArray("{\\rtf");
    QTest::newRow("html") << "ExportHtml" << "report.html" << "report.html" << "Exported Files/Html/Folder Details.html"
                          << QByteArray("<");
    // The extension is recognised in any letter case and kept as typed, so REPORT.HTM must not
    // become REPORT.HTM.htm.
    QTest::newRow("htm in capitals") << "ExportHtml" << "REPORT.HTM" << "REPORT.HTM"
                                     << "Exported Files/Html/Folder Details.html" << QByteArray("<");
}

void tst_ReportFolder::savesWriteTheChosenFile()
{
    QFETCH(QString, toolName);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, folder);
    QFETCH(QByteArray, starts);
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    QTemporaryDir out;
    ReportFolder w;
    QVERIFY(opened(w));

    // The answer has to be queued before the tool is triggered, because the save dialog is asked
    // for during the trigger. With no answer queued the dialog counts as cancelled.
    sandbox.prompts.texts << out.filePath(chosen);
    tool(w, toolName)->trigger();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("save"));
    // The dialog opens in the exports folder, made for it, with a name of its own.
    QCOMPARE(sandbox.prompts.asked.first().folder, sandbox.driveC() + "/OVUserFiles/" + folder);
    // The recorded folder is a path ending in a file name, so path() gives the directory around
    // it. That directory must already exist when the dialog opens.
    QVERIFY(QFileInfo(QFileInfo(sandbox.prompts.asked.first().folder).path()).isDir());
    QVERIFY(head(out.filePath(written)).trimmed().startsWith(starts));
    // Comparing the whole listing also rules out a leftover temporary file or a second copy under
    // the name without its extension.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{written});
}

void tst_ReportFolder::saveDialogProposesTheNameChosenLast()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    QTemporaryDir out;
    ReportFolder w;
    QVERIFY(opened(w));

    sandbox.prompts.texts << out.filePath("first.pdf");
    tool(w, "ExportPdf")->trigger();
    tool(w, "ExportRtf")->trigger();  // cancelled: nothing written
    sandbox.prompts.texts << out.filePath("second.htm");
    tool(w, "ExportHtml")->trigger();

    QStringList proposed;
    for (const auto &asked : sandbox.prompts.asked)
        proposed << asked.folder;
    // The first proposal is the default. The cancelled RTF save does not change the remembered
    // name, and the name is shared by the three formats, so both later dialogs propose first.pdf
    // with its extension unchanged.
    QCOMPARE(proposed, (QStringList{sandbox.driveC() + "/OVUserFiles/Exported Files/PDF/Folder Details.pdf", out.filePath("first.pdf"),
                                    out.filePath("first.pdf")}));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"first.pdf", "second.htm"}));
}

// The report saved as HTML and read back as the organizer's preview reads it: the
// fields of one printed line stand side by side in one row, each as far across as on
// paper, and the lines follow one another.
void tst_ReportFolder::savedHtmlShowsEachLineWholeInThePreview()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    QTemporaryDir out;
    ReportFolder w;
    QVERIFY(opened(w));
    sandbox.prompts.texts << out.filePath("report.html");
    tool(w, "ExportHtml")->trigger();
    QFile file(out.filePath("report.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextBrowser preview;
    // Goes through Qt's rich text reader, which knows a limited part of HTML. The checks below are
    // made on the tables it builds, not on the tags in the file.
    preview.setHtml(QString::fromUtf8(file.readAll()));
    QTextDocument *read = preview.document();

    // The lines of the report as printed: its texts by their top on the page.
    QCOMPARE(arV(&w)->pageCount(), 1);
    // A copy, because the map below keeps pointers to the items and these must stay valid to the
    // end of the test.
    const report::ReportPage printed = *arV(&w)->shownPage();
    const int pageWidth = arV(&w)->pageSizeTwips().width();
    // A QMap walks its keys in rising order, so the lines come from the top of the page downwards.
    // Fields belong to one line only when their tops are exactly equal.
    QMap<int, QList<const report::PageItem *>> lines;
    for (const report::PageItem &item : printed.items)
        if (item.kind == report::ControlKind::Text && !item.text.trimmed().isEmpty() && item.clip.isNull())
            lines[item.rect.top()] << &item;

    QTextTable *previousTable = nullptr;
    int previousPosition = -1;
    // Counts the lines with more than one field, so that the test cannot pass on single texts
    // without checking any order across the page.
    int linesOfSeveral = 0;
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
        QList<const report::PageItem *> fields = line.value();
        // The page's items need not be stored from left to right, while the column check below
        // needs them so.
        std::sort(fields.begin(), fields.end(), [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
        linesOfSeveral += fields.size() > 1;
        QTextTable *table = nullptr;
        int lastColumn = -1;
        for (const report::PageItem *field : fields) {
            const QString text = field->lines.value(0);
            // The search starts behind the table of the previous line. A text printed on several
            // lines, such as a file type, is thus found in the present line and not in an earlier
            // one.
            const QTextCursor found = read->find(text, previousPosition < 0 ? 0 : previousPosition);
            QVERIFY2(!found.isNull(), qPrintable(text));
            QTextTable *in = found.currentTable();
            QVERIFY2(in, qPrintable(text));
            if (!table)
                table = in;
            // One line, one row; the fields in their order across the page.
            QVERIFY2(in == table && table->rows() == 1, qPrintable(text));
            const int column = table->cellAt(found).column();
            // Strictly rising columns mean that no two fields share a cell and none has changed
            // places with its neighbour.
            QVERIFY2(column > lastColumn, qPrintable(text));
            lastColumn = column;
            // Each stands where it stands on paper.
            const auto widths = table->format().columnWidthConstraints();
            QCOMPARE(widths.size(), table->columns());
            qreal before = 0;
            for (int c = 0; c < column; ++c)
                before += widths[c].rawValue();
            // The widths of the columns before a field, in percent, must add up to its left edge
            // as a share of the page. A field 1,200 twips in on a page 12,000 wide needs 10
            // percent before it.
            QVERIFY2(qAbs(before - 100.0 * field->rect.left() / pageWidth) < 0.01, qPrintable(text));
        }
        QVERIFY(table != previousTable);
        previousTable = table;
        // The next line is searched for from here, so its table has to follow this one in the
        // document.
        previousPosition = table->lastPosition();
    }
    // The sample has three files, and the line of each prints several fields.
    QVERIFY(linesOfSeveral >= 3);
}

void tst_ReportFolder::printAsksForThePrinterFirst()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    ReportFolder w;
    QVERIFY(opened(w));
    tool(w, "PrintReport")->trigger();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("print"));
}

void tst_ReportFolder::folderDateWiseReordersTheReport()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    ReportFolder w;
    QVERIFY(opened(w));

    // The table's rows are read afresh at each choice.
    QVERIFY(db::execute(UserDatabase->sql(), QStringLiteral(R"(UPDATE FOLDERREPORT SET "mdate" = '01-Jan-2026')"
                                                            R"( WHERE "FileName" = 'zulu.txt')")));
    QTest::mouseClick(Option2(&w), Qt::LeftButton);
    QVERIFY(Option2(&w)->isChecked());
    // In the sample Alpha.txt comes before zulu.txt by date as well. Only the date just written to
    // the table puts zulu.txt first, so this order shows that the rows were read again.
    QCOMPARE(fileLines(w), (QStringList{"zulu.txt", "Alpha.txt", "n.txt"}));
    QTest::mouseClick(Option1(&w), Qt::LeftButton);
    QCOMPARE(fileLines(w), (QStringList{"Alpha.txt", "zulu.txt", "n.txt"}));
}

// A report of many pages: each page laid out as it is turned to, numbered against the
// count of all, and saved whole.
void tst_ReportFolder::longReportPagesThroughEveryPage()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    insertLargeReport(UserDatabase, 600);
    ReportFolder w;
    QVERIFY(opened(w));
    auto *pageCount = testing::control<QLabel>(arV(&w), QStringLiteral("lblPageCount"));
    auto *pageBox = testing::control<QSpinBox>(arV(&w), QStringLiteral("txtPage"));
    const int pages = arV(&w)->pageCount();
    QVERIFY2(pages >= 10, qPrintable(QString::number(pages)));
    QCOMPARE(pageCount->text().trimmed(), QStringLiteral("of %1").arg(pages));
    QCOMPARE(footerOf(w), QStringLiteral("Page 1 of %1").arg(pages));

    // Turned page by page with the tool, the lines follow on without a gap.
    QToolBar *bar = arV(&w)->toolBar();
    // The button behind the action, so that the page is turned by a real mouse click and not by
    // triggering the action.
    QWidget *next = bar->widgetForAction(tool(w, QStringLiteral("cmdNextPage")));
    QStringList printed = fileLines(w);
    for (int page = 2; page <= 3; ++page) {
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(footerOf(w), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
        printed << fileLines(w);
    }
    // The file at place i must carry number i, so a line lost or repeated at a page break shifts
    // all that follow and fails here.
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), QStringLiteral("file%1.txt").arg(i, 5, 10, QLatin1Char('0')));

    // A page typed in, then the last page with the totals; the zoom keeps the page.
    pageBox->setFocus();
    // With the old number selected, the typed digits replace it instead of being added to it.
    pageBox->selectAll();
    QTest::keyClicks(pageBox, QString::number(pages - 1));
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(footerOf(w), QStringLiteral("Page %1 of %2").arg(pages - 1).arg(pages));
    QTest::mouseClick(bar->widgetForAction(tool(w, QStringLiteral("cmdLastPage"))), Qt::LeftButton);
    QCOMPARE(footerOf(w), QStringLiteral("Page %1 of %1").arg(pages));
    QVERIFY(arV(&w)->shownPage()->texts().contains(QStringLiteral("Sub-folders: 0    Files: 600")));
    // The numbering starts at 0, so the last of 600 files is 599.
    QCOMPARE(fileLines(w).last(), QStringLiteral("file00599.txt"));
    auto *zoom = testing::control<QComboBox>(arV(&w), QStringLiteral("cboZoom"));
    zoom->setCurrentIndex(zoom->findData(150));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it.
    emit zoom->activated(zoom->currentIndex());
    QCOMPARE(arV(&w)->zoomPercent(), 150);
    QCOMPARE(footerOf(w), QStringLiteral("Page %1 of %1").arg(pages));

    // Saved, the file holds every page, each numbered against all.
    QTemporaryDir out;
    sandbox.prompts.texts << out.filePath("big.html");
    tool(w, "ExportHtml")->trigger();
    QFile file(out.filePath("big.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The < directly after the total makes sure the number ends there: without it, "Page 1 of 12"
    // would also be found in "Page 1 of 120".
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(html.contains(QStringLiteral("Page %1 of %2<").arg(page).arg(pages)), qPrintable(QString::number(page)));
    // Takes every 37th name, from 0 to 592, as a sample. Each must occur exactly once, so pages
    // saved twice show up as well as missing ones.
    for (int i = 0; i < 600; i += 37)
        QCOMPARE(html.count(QStringLiteral("file%1.txt").arg(i, 5, 10, QLatin1Char('0'))), 1);

    // Printed, every page comes out.
    const QString printedPdf = out.filePath("printed.pdf");
    // Stands in for the user's choice in the print dialog: the output goes to a PDF file, and true
    // accepts the dialog.
    sandbox.prompts.printer = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPdf);
        return true;
    };
    tool(w, "PrintReport")->trigger();
    QFile pdf(printedPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Counts the page objects in the raw file. The line break in the pattern keeps out the /Type
    // /Pages object of the page tree. The pattern depends on how Qt's PDF writer spells its
    // objects.
    QCOMPARE(int(pdf.readAll().count("/Type /Page\n")), pages);
}

void tst_ReportFolder::cancelledCountOrSaveLeavesNothingHalfDone()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    // So many rows that counting the pages takes long enough for the progress dialog to appear and
    // be cancelled.
    insertLargeReport(UserDatabase, 20000);
    ReportFolder w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    {
        // Cancel while the pages are counted: no report, and nothing to save or print.
        fixture::CancelsProgress user(&w);
        // The dialog must have been seen before its absence means anything; the next check alone
        // would already pass before the dialog first appeared. The helper goes out of scope with
        // this block, so the recount below is not cancelled.
        QTRY_VERIFY(user.seen > 0);
        QTRY_VERIFY(!w.findChild<QProgressDialog *>());
        QVERIFY(!arV(&w)->hasReport());
        for (const char *name : {"ExportPdf", "ExportRtf", "ExportHtml", "PrintReport"})
            QVERIFY(!tool(w, QLatin1String(name))->isEnabled());
    }
    // Chosen again, the report is counted to its end.
    QTest::mouseClick(Option1(&w), Qt::LeftButton);
    // No wait is needed: by the time the click returns, the report has been counted.
    QVERIFY(arV(&w)->hasReport());
    QVERIFY(arV(&w)->pageCount() > 300);
    QVERIFY(tool(w, "ExportPdf")->isEnabled());

    // A save cancelled on its way leaves the file there before whole.
    QTemporaryDir out;
    QFile earlier(out.filePath("big.pdf"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    sandbox.prompts.texts << out.filePath("big.pdf");
    // The chosen file exists, so a question whether to replace it follows the dialog and needs its
    // own answer.
    sandbox.prompts.answers << platform::Prompts::Answer::Yes;  // replace it
    fixture::CancelsProgress user(&w);
    tool(w, "ExportPdf")->trigger();
    // Shows that the save really was interrupted. A save that finished before any dialog appeared
    // would prove nothing about cancelling.
    QVERIFY(user.seen > 0);
    QCOMPARE(head(out.filePath("big.pdf")), QByteArray("earlier"));
    // What was written before the cancel must not remain beside the earlier file.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"big.pdf"});
}

void tst_ReportFolder::escapeClosesFromAnyControl()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    ReportFolder w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Keyboard focus goes to a control only in an active window, so the test waits for that before
    // it uses Esc.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Option2(&w)->setFocus();
    // The key goes to the radio button and not to the window, so the window has to act on Esc
    // whichever control has the focus.
    QTest::keyClick(Option2(&w), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void tst_ReportFolder::helpButtonReadsItsTip()
{
    testing::Sandbox sandbox;
    ReportFolder w;
    // The window can be built without opening the database. The check also makes the last one
    // meaningful: it is the pointer entering the button that opens it.
    QVERIFY(!UserDatabase);
    QEvent enter(QEvent::Enter);
    // Sends the event straight to the button, so the test does not depend on where the real
    // pointer is.
    QApplication::sendEvent(CmdHelp(&w), &enter);
    QVERIFY(!CmdHelp(&w)->toolTip().isEmpty());
    QVERIFY(UserDatabase);
}

QTEST_MAIN(tst_ReportFolder)
#include "tst_ReportFolder.moc"
